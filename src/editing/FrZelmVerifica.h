#pragma once

#include "domain/verificacao/QuadroVerifica.h"
#include "shell/principal/QuadroDeclaracao.h"
#include "store/TabelaMemoria.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class ModeloTabelaMemoria;
class QCheckBox;
class QFrame;
class QLabel;
class QModelIndex;
class QTableView;
class TBotaoPainel;
class TErros;

// The columns of the pending-items list, in the order of the saved file.
namespace ColunasVerificacao {
inline const QString Descricao = QStringLiteral("DESCRICAO");
inline const QString AQuemPertence = QStringLiteral("A_QUEM_PERTENCE");
inline const QString QuemEh = QStringLiteral("QUEM_EH");
inline const QString Gravidade = QStringLiteral("GRAVIDADE");
inline const QString Objeto = QStringLiteral("OBJETO");
const QStringList &Todas();
} // namespace ColunasVerificacao

// Test hook: the default printer's name and whether it is unreachable, in
// place of the printer layer's answers; empty members ask the layer.
struct TImpressorasVerificacao
{
    std::function<QString()> padrao;
    std::function<bool()> indisponivel;
};

// "FrZelmVerifica": runs the pending-items check of one or more declarations
// and lists what the declaration walk finds, with counters, stop, locate and
// report buttons. Hosts: the pending-items window and the wizards.
class TFrZelmVerifica : public QWidget, public IQuadroVerificaDeclaracao
{
    Q_OBJECT

public:
    explicit TFrZelmVerifica(QWidget *pai);
    ~TFrZelmVerifica() override;

    // Each entry: the calendar year (4 characters) and the declarant's NI
    // base.
    void SetDeclaracoes(const QStringList &declaracoes) { m_declaracoes = declaracoes; }
    static QString EntradaDeclaracao(const QString &ano, const QString &niBase) { return ano + niBase; }
    void SetAoPosicionar(const TPosicionarCampoEvent &aoPosicionar) { m_aoPosicionar = aoPosicionar; }
    void SetSemNavegacao(bool valor) { m_semNavegacao = valor; }
    void SetPodePosicionar(bool valor) { m_podePosicionar = valor; }
    void SetPermiteParar(bool valor) { m_permiteParar = valor; }
    void SetVisualizar(bool valor) { m_visualizar = valor; }
    bool Visualizar() const { return m_visualizar; }

    void ExecutaVerificacao(int32_t &verificados);
    bool SemPendencias() const { return m_numErros == 0 && !m_interrompida; }
    void SetInterrompida(bool valor);
    // The hosts call it when they close; it has nothing to do.
    void Finaliza() {}
    // Prints or previews the list (by Visualizar).
    void BbImprimirClick();
    static void DefineImpressoras(TImpressorasVerificacao impressoras);

    int32_t NumAvisos() const { return m_numAvisos; }
    bool Concluida() const { return m_concluida; }
    bool SocioOstensivo() const { return m_socioOstensivo; }
    const TabelaMemoria &Lista() const { return m_lista; }
    // The name of the first declarant the last run checked.
    const QString &NomeDeclarante() const { return m_nomeDeclarante; }
    // The row drawn as current (the list's cursor).
    int LinhaAtual() const;
    void SelecionaLinha(int linha);
    // Goes to the current row's item, under the conditions of the list.
    void DbgErrosEncontradosDblClick();

    // IQuadroVerificaDeclaracao
    void AdicionaTituloFundo(const QString &niFormatado, const QString &nome) override;
    void AdicionaTituloProcesso(const QString &numero, const QString &justica) override;
    void AdicionaLinha(const QString &texto) override;
    void TransfereErros(TErros &lista) override;
    void SetVerificados(int32_t quantidade) override;
    void ProcessaMensagens() override;
    bool MostraAvisos() const override;
    bool Interrompida() const override { return m_interrompida; }
    void AdicionaTituloExterior() override;
    void AdicionaTituloBeneficiario(const QString &nome) override;
    void AdicionaTituloPlanoSaude(const QString &texto) override;
    void AdicionaTituloRra(const QString &texto) override;
    void AdicionaSubtituloRra(const QString &texto) override;
    void SetConcluida(bool concluida) override;
    void LiberaTeclas() override;
    int32_t NumErros() const override { return m_numErros; }

    void AdicionaTituloDeclaracao(const QString &niFormatado, const QString &nome, const QString &ano);

protected:
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct TBotaoGemeo;

    void CriaControles();
    void Acrescenta(const QString &descricao, const QString &aQuemPertence = QString(),
                    const QString &quemEh = QString(), int gravidade = 255, int objeto = 255);
    // Shows what was appended and lets the window breathe, at most every
    // refresh step unless forced.
    void Mostra(bool forcar);
    void AtualizaBotoes(bool encerrada);
    void BbStopClick();
    void AposRolagem();
    void AoClicarCelula(const QModelIndex &indice);
    void LayoutCompacto(bool compacto);
    void GravaLista() const;
    void AtualizaContadores();

    TabelaMemoria m_lista;
    ModeloTabelaMemoria *m_modelo;
    QTableView *m_dbgErrosEncontrados;
    QFrame *m_painelInferior;
    QWidget *m_painelAvisos;
    QWidget *m_espacador;
    QLabel *m_lbErros;
    QLabel *m_lbAvisos;
    QLabel *m_lbVerificados;
    QLabel *m_panelNumErros;
    QLabel *m_panelNumAvisos;
    QLabel *m_pnVerificados;
    QLabel *m_labelMens;
    QLabel *m_labelStop;
    QCheckBox *m_ckbAvisos;
    std::unique_ptr<TBotaoGemeo> m_stop;
    std::unique_ptr<TBotaoGemeo> m_posicionar;
    std::unique_ptr<TBotaoGemeo> m_relatorio;

    bool m_semNavegacao = false;
    QStringList m_declaracoes;
    QString m_nomeDeclarante;
    std::unique_ptr<TErros> m_erros;
    int32_t m_numErros = 0;
    int32_t m_numAvisos = 0;
    bool m_interrompida = false;
    bool m_concluida = true;
    TPosicionarCampoEvent m_aoPosicionar;
    // The host's switch; the current row's own state is m_linhaLocalizavel.
    bool m_podePosicionar = true;
    bool m_linhaLocalizavel = false;
    bool m_limiteAvisosMostrado = false;
    bool m_permiteParar = true;
    bool m_visualizar = true;
    bool m_socioOstensivo = false;
    bool m_imprimindo = false;
    QElapsedTimer m_ultimaAtualizacao;
};
