#pragma once

#include "shell/principal/QuadroDeclaracao.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class TColecaoZelm;
class TFrDeclaracao;
class TZelm;

// The sheet in hand, answered by every sheet that holds a record (a
// beneficiary item, a statement, the payee abroad, a dependant, an RRA
// item) as every editor answers the field in hand: the gate, every change
// of sheet and a signal ask it before the record could be left.
class IFolhaEmMao
{
public:
    // Stores the record the sheet holds when it changed. False when it was
    // refused: its one message has been shown, and the sheet, the record
    // and the focus stay on the field concerned.
    virtual bool ConfirmaEdicao() = 0;

protected:
    ~IFolhaEmMao() = default;
};

// The sheets the declaration frame hosts, each behind the little it needs
// of them. The table of makers holds the built ones and, for the sheets of
// later work, placeholders that say they are not built yet; tests put
// stand-ins there.

// The beneficiary editor, in three instances: the declarant's beneficiaries
// (kind 0), funds and clubs, and judicial processes (kind 1).
class IQuadroBeneficiarios : public IFolhaEmMao
{
public:
    virtual ~IQuadroBeneficiarios() = default;
    virtual QWidget *Widget() = 0;
    virtual void SetDeclaracao(TZelm *declaracao) = 0;
    virtual void SetSincronizarComprovante(bool sincronizar) = 0;
    virtual void Inicia(int tipo, const TPosicionarCampoEvent &posicionarCampo) = 0;
    virtual void Encerra() = 0;
    virtual void MostraFicha(int32_t codigo) = 0;
    virtual void LigaEventosArvore(const TEventosArvore &eventos) = 0;
    virtual bool TemColecaoAnexos() const = 0;
    virtual int TipoDoAnexo(int id) = 0;
    virtual void PosicionarAnexo(const QString &valor, int tipo) = 0;
    virtual void PosicionarBeneficiario(const QString &valor) = 0;
    virtual void RefazTelaDependeCodigo() = 0;
    virtual void FrameEnter() = 0;
    // The header panel.
    virtual void DefineDescricao(const QString &descricao) = 0;
    // Reads the item shown again from the database.
    virtual void RecarregaItem() = 0;
};

// The income-statement frame.
class IQuadroComprovante : public IFolhaEmMao
{
public:
    virtual ~IQuadroComprovante() = default;
    virtual QWidget *Widget() = 0;
    virtual void SetDeclaracao(TZelm *declaracao) = 0;
    virtual void Inicia() = 0;
    virtual void Encerra() = 0;
    // Whether the statements may be generated now.
    virtual void SetGeracao(bool permitida) = 0;
    virtual void Atualiza() = 0;
    virtual void SetEntradaArvore(bool entrou) = 0;
    virtual void Reposiciona() = 0;
    virtual void MostraNo(int32_t codigo) = 0;
    virtual void PosicionarBeneficiario(const QString &valor) = 0;
    virtual bool NomePodeFocar() const = 0;
    virtual void CarregaComprovante() = 0;
};

// An annex window: payments abroad, health plans, the declarant's RRA and
// the courts' RRA.
class IJanelaAnexo : public IFolhaEmMao
{
public:
    virtual ~IJanelaAnexo() = default;
    virtual QWidget *Widget() = 0;
    // Binds the window to a declaration; nullptr unbinds it.
    virtual void Inicializa(TZelm *declaracao) = 0;
    // Shows the sheet of a tree code (600-602, 800, 801, 150, 450).
    virtual void Mostra(int32_t codigo) = 0;
    virtual void Posicionar(const QString &id, const QString &codigo, const QString &valor) = 0;
    // The RRA windows: the item shown passed its check.
    virtual bool Inicializado() const = 0;
    // Reads what it shows again from the database.
    virtual void Recarrega() = 0;
};

// The declarant and responsible-person frame.
class IQuadroInformacoes : public IFolhaEmMao
{
public:
    virtual ~IQuadroInformacoes() = default;
    virtual QWidget *Widget() = 0;
    virtual void SetDeclaracao(TZelm *declaracao) = 0;
    virtual void SetColecao(TColecaoZelm *colecao) = 0;
    virtual void Inicia(TFrDeclaracao *declaracao) = 0;
    virtual void Encerra() = 0;
};

// The summary frame.
class IQuadroResumo
{
public:
    virtual ~IQuadroResumo() = default;
    virtual QWidget *Widget() = 0;
    virtual void SetDeclaracao(TZelm *declaracao) = 0;
    virtual void Inicia() = 0;
    virtual void Encerra() = 0;
    virtual void SetComFundos(bool comFundos) = 0;
    virtual void SetComProcessos(bool comProcessos) = 0;
    virtual void FrameEnter() = 0;
};

enum class TJanelaAnexo : uint8_t { Remessa, PlanoSaude, RraDeclarante, RraJustica };

struct TFabricasFolhas
{
    std::function<std::unique_ptr<IQuadroInformacoes>(QWidget *pai)> Informacoes;
    // Made with its object name (FrBeneficiariosZelm and so on).
    std::function<std::unique_ptr<IQuadroBeneficiarios>(QWidget *pai, TQuadroBeneficiarios quadro)>
        Beneficiarios;
    std::function<std::unique_ptr<IQuadroResumo>(QWidget *pai)> Resumo;
    std::function<std::unique_ptr<IQuadroComprovante>(QWidget *pai)> Comprovante;
    std::function<std::unique_ptr<IJanelaAnexo>(QWidget *pai, TJanelaAnexo janela)> Anexo;
};

TFabricasFolhas &FabricasFolhas();
void RestauraFabricasFolhas();
