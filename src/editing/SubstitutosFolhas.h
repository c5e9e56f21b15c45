/*
 * Stands in for the sheets behind three interfaces with widgets that keep no declaration and do no
 * editing. Calls with an empty body drop what they are given, so a caller can drive these objects
 * through the same sequence as a working sheet. The queries give fixed answers that let the caller
 * carry on: commits succeed, and there are no annexes and no name field to focus.
 */
#pragma once

#include "editing/FolhasDeclaracao.h"

#include <QWidget>

// The sheets of later work: each says in its place that it is not built
// yet and passes every commit.

class TSubstitutoBeneficiarios final : public QWidget, public IQuadroBeneficiarios
{
    Q_OBJECT

public:
    TSubstitutoBeneficiarios(QWidget *pai, TQuadroBeneficiarios quadro);

    QWidget *Widget() override { return this; }
    void SetDeclaracao(TZelm *) override {}
    void SetSincronizarComprovante(bool) override {}
    void Inicia(int, const TPosicionarCampoEvent &) override {}
    void Encerra() override {}
    bool ConfirmaEdicao() override { return true; }
    void MostraFicha(int32_t) override {}
    void LigaEventosArvore(const TEventosArvore &) override {}
    // Agrees with TipoDoAnexo, which gives 0 for any index.
    bool TemColecaoAnexos() const override { return false; }
    int TipoDoAnexo(int) override { return 0; }
    void PosicionarAnexo(const QString &, int) override {}
    void PosicionarBeneficiario(const QString &) override {}
    void RefazTelaDependeCodigo() override {}
    void FrameEnter() override {}
    void DefineDescricao(const QString &descricao) override;
    void RecarregaItem() override {}

private:
    // Writing class QLabel here names the Qt type without including its header; the pointer is
    // null until a label is assigned.
    class QLabel *m_pnlDesc = nullptr;
};

class TSubstitutoComprovante final : public QWidget, public IQuadroComprovante
{
    Q_OBJECT

public:
    explicit TSubstitutoComprovante(QWidget *pai);

    QWidget *Widget() override { return this; }
    void SetDeclaracao(TZelm *) override {}
    void Inicia() override {}
    void Encerra() override {}
    bool ConfirmaEdicao() override { return true; }
    void SetGeracao(bool) override {}
    void Atualiza() override {}
    void SetEntradaArvore(bool) override {}
    void Reposiciona() override {}
    void MostraNo(int32_t) override {}
    void PosicionarBeneficiario(const QString &) override {}
    // False keeps a caller from sending the focus to a name field that is not there.
    bool NomePodeFocar() const override { return false; }
    void CarregaComprovante() override {}
};

class TSubstitutoAnexo final : public QWidget, public IJanelaAnexo
{
    Q_OBJECT

public:
    TSubstitutoAnexo(QWidget *pai, TJanelaAnexo janela);

    QWidget *Widget() override { return this; }
    void Inicializa(TZelm *) override {}
    void Mostra(int32_t) override {}
    void Posicionar(const QString &, const QString &, const QString &) override {}
    // True from the start, as Inicializa has no work to wait for.
    bool Inicializado() const override { return true; }
    void Recarrega() override {}
    bool ConfirmaEdicao() override { return true; }
};
