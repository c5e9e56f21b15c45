#pragma once

#include "domain/valores/Dinheiro.h"
#include "domain/verificacao/VerificaAnexos.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class ICampoEmEdicao;
class QTableView;
class QToolButton;
class TDelegadoValoresRemessa;
class TMensagensGrade;
class TModeloValoresRemessa;
class TRodapeValoresRemessa;
class TValoresRemessaOcultos;
class TZelm;
class TfrmRemessa;

// The dated payments of the beneficiary shown, edited in place: one row per
// payment, stored through the payments' controller when the row is posted
// (leaving the row or the grid), after which the payments are read again.
class TfrValoresRemessa final : public QWidget
{
    Q_OBJECT

public:
    enum Coluna {
        ColData = 0,
        ColCdRetencao,
        ColTipoRendimento,
        ColFormaTributacao,
        ColValorPago,
        ColIrrf,
        Colunas
    };

    TfrValoresRemessa(TfrmRemessa &janela, QWidget *pai);
    ~TfrValoresRemessa() override;

    QTableView *Grade() const { return m_grdValores; }
    void Inicializa(TZelm *declaracao, TValoresRemessaOcultos *valores);
    // The payments the controller loaded for the beneficiary shown.
    void Carrega();
    // The declarant changed: the payments and the date limits again.
    void Atualiza();
    // Leaving the grid: an empty row goes, a row in edit is posted. False
    // when it was refused.
    bool ConfirmaValores();
    void HabilitaBotoes(bool comBeneficiario);

    // The rows' texts and the lookups, for the model and the editors.
    int Quantidade() const { return static_cast<int>(m_linhas.size()); }
    const TLinhaValorRemessa &Linha(int linha) const { return m_linhas.at(static_cast<size_t>(linha)); }
    QString TextoCelula(int linha, int coluna) const;
    QString TextoEdicao(int linha, int coluna) const;
    // The choices of a lookup column as "code-description".
    QStringList Opcoes(int coluna) const;
    // The cell's check when an editor gives its text back. False refuses
    // the text: its message shows and the editor stays open with it.
    bool AceitaTexto(int linha, int coluna, const QString &texto);
    QString AnoCalendario() const;
    QDate DataMinima() const { return m_dataMinima; }
    QDate DataMaxima() const { return m_dataMaxima; }
    Dinheiro TotalPago() const { return m_totalPago; }
    Dinheiro TotalIrrf() const { return m_totalIrrf; }

    // Esc: a row in edit may be dropped, when the user says so.
    void PerguntaCancelar();

    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    enum class Estado { Navegando, Editando, Inserindo };

    void Entra();
    void Sai(QWidget *destino);
    void AjustaLimites(bool entrando);
    void Inclui();
    bool Grava();
    // A check's error, shown after the grid's commit of the cell going on.
    void MostraErro(const QString &mensagem, const QString &titulo);
    bool Recusa(int coluna, const QString &mensagem, const QString &titulo);
    void RetomaFoco();
    void Cancela();
    bool LinhaVazia(const TLinhaValorRemessa &linha) const;
    void IniciaEdicao(int linha);
    void MudouLinha(int atual, int anterior);
    void Seleciona(int linha, int coluna);
    void SelecionaId(int32_t id, int coluna);
    void Recarrega(int32_t id, int coluna);
    void AtualizaTotais();
    bool FechaEditor();
    bool TipoSoPessoaFisica(const QString &tipo, bool comOlimpiada) const;

    TfrmRemessa &m_janela;
    TZelm *m_declaracao = nullptr;
    TValoresRemessaOcultos *m_valores = nullptr;
    QTableView *m_grdValores = nullptr;
    TMensagensGrade *m_mensagens = nullptr;
    // The grid as the field in hand: its open cell editor.
    ICampoEmEdicao *m_celula = nullptr;
    TModeloValoresRemessa *m_modelo = nullptr;
    TDelegadoValoresRemessa *m_delegado = nullptr;
    TRodapeValoresRemessa *m_rodape = nullptr;
    QToolButton *m_speedButton9 = nullptr;
    QToolButton *m_speedButton10 = nullptr;
    QToolButton *m_speedButton11 = nullptr;

    std::vector<TLinhaValorRemessa> m_linhas;
    Estado m_estado = Estado::Navegando;
    int m_linhaEditada = -1;
    TLinhaValorRemessa m_copia;
    QDate m_dataMinima;
    QDate m_dataMaxima;
    Dinheiro m_totalPago;
    Dinheiro m_totalIrrf;
    bool m_formaTributacaoInvalida = false;
    bool m_mudandoLinha = false;
};
