/*
 * Records what the main window does to its declaration frame and answers its messages from a
 * script, so tests can compare plain lists of strings. The fixture installs a factory that creates
 * the frame when the window asks for one, and keeps a borrowed pointer to it. Tests steer the
 * window by setting the frame's public fields, the queued answers and the start callback, then
 * read the recorded calls, the message texts and the counters.
 */
#pragma once

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "shell/principal/Substitutos.h"
#include "support/BancoTeste.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// A declaration frame that writes down what the main window asks of it.
class QuadroGravador final : public QWidget, public IQuadroDeclaracao
{
public:
    explicit QuadroGravador(QWidget *pai) : QWidget(pai) {}

    // Calls in the order they arrived, each as a word followed by its arguments. Methods with an
    // empty body and plain queries leave no entry.
    QStringList chamadas;
    TPaginaDeclaracao pagina = TPaginaDeclaracao::TsInformacoes;
    // One switch answers all four edit confirmations; setting it to false makes the frame refuse
    // to let any of them pass.
    bool confirma = true;
    // The source frame refuses to find the source.
    bool falhaAnexo = false;
    // Names of controls that Foca reports as not focusable. The attempt is recorded even when
    // refused.
    QStringList recusaFoco;
    QString controleAtivo;
    // The window's callback for a page change. Nothing in this class calls it, so a test that
    // imitates the user changing pages sets pagina and calls it itself.
    std::function<void()> mudouPagina;
    // Kind of every source; empty: no source collection in either frame.
    std::optional<int> tipoFonte;

    QWidget *Widget() override { return this; }
    void Inicia(const TPosicionarCampoEvent &, QWidget *) override { anota(QStringLiteral("Inicia")); }
    void Encerra() override { anota(QStringLiteral("Encerra")); }
    void SetDeclaracao(TZelm *) override {}
    void SetColecao(TColecaoZelm *) override {}
    void AtualizaColecao() override {}
    void SetSincronizarComprovante(bool) override {}
    // Goes back to the first page without an entry in chamadas, unlike SelecionaPagina.
    void OcultaAbas() override { pagina = TPaginaDeclaracao::TsInformacoes; }
    void LigaEventosArvore(const TEventosArvore &) override {}
    void LigaMudancaPagina(const std::function<void()> &aoMudar) override { mudouPagina = aoMudar; }
    bool ConfirmaEdicao() override { return confirma; }
    bool ConfirmaEdicaoBeneficiarios(TQuadroBeneficiarios) override { return confirma; }
    bool ConfirmaEdicaoComprovante() override { return confirma; }
    bool ConfirmaFolhaAtual() override { return confirma; }
    TPaginaDeclaracao PaginaAtiva() const override { return pagina; }
    // Stores the page so that PaginaAtiva answers with it from then on, but does not call
    // mudouPagina.
    void SelecionaPagina(TPaginaDeclaracao nova) override
    {
        pagina = nova;
        anota(QStringLiteral("Pagina ") + NomePagina(nova));
    }
    void SelecionaPaginaAnterior() override { anota(QStringLiteral("PaginaAnterior")); }
    void SetContextoAjudaPaginas(int32_t contexto) override
    {
        anota(QStringLiteral("Ajuda %1").arg(contexto));
    }
    bool Foca(const QString &quadro, const QString &paginaInterna, const QString &controle) override
    {
        anota(QStringLiteral("Foca ") + quadro + QLatin1Char(' ') + paginaInterna + QLatin1Char(' ') +
              controle);
        return !recusaFoco.contains(controle);
    }
    QString ControleAtivo() const override { return controleAtivo; }
    bool TemColecaoAnexos(TQuadroBeneficiarios) const override { return tipoFonte.has_value(); }
    // An empty tipoFonte gives 0 here, so only TemColecaoAnexos tells a missing collection from a
    // source of kind 0.
    int TipoDoAnexo(TQuadroBeneficiarios, int) override { return tipoFonte.value_or(0); }
    void PosicionarAnexo(TQuadroBeneficiarios quadro, const QString &valor, int tipo) override
    {
        // Recorded before the throw, so a failed search for the source still shows in chamadas.
        anota(QStringLiteral("Anexo %1 %2 %3").arg(NomeQuadro(quadro), valor).arg(tipo));
        if (falhaAnexo)
            throw TErro(0, QStringLiteral("fonte"));
    }
    void PosicionarBeneficiario(TQuadroBeneficiarios quadro, const QString &valor) override
    {
        anota(QStringLiteral("Beneficiario %1 %2").arg(NomeQuadro(quadro), valor));
    }
    void RefazTelaDependeCodigo(TQuadroBeneficiarios quadro) override
    {
        anota(QStringLiteral("Refaz ") + NomeQuadro(quadro));
    }
    void FrameEnter(TQuadroBeneficiarios quadro) override
    {
        anota(QStringLiteral("Entra ") + NomeQuadro(quadro));
    }
    void PosicionarBeneficiarioComprovante(const QString &valor) override
    {
        anota(QStringLiteral("Comprovante ") + valor);
    }
    bool NomeComprovantePodeFocar() const override { return true; }
    void CarregaComprovante() override { anota(QStringLiteral("CarregaComprovante")); }
    void PosicionarRemessa(const QString &id, const QString &codigo, const QString &valor) override
    {
        // The three texts go into a single arg call, so a value that itself contains something
        // like %2 is not taken for a placeholder.
        anota(QStringLiteral("Remessa %1 %2 %3").arg(id, codigo, valor));
    }
    void PosicionarPlanoSaude(const QString &id, const QString &codigo, const QString &valor) override
    {
        anota(QStringLiteral("PlanoSaude %1 %2 %3").arg(id, codigo, valor));
    }
    void PosicionarRra(const QString &id, const QString &valor, uint8_t codigo) override
    {
        anota(QStringLiteral("Rra %1 %2 %3").arg(id, valor).arg(codigo));
    }
    void MostraFundos(bool mostra) override
    {
        // The flag is written as 1 or 0, so showing gives "MostraFundos 1". The stored value is
        // what FundosMostrados returns afterwards.
        anota(QStringLiteral("MostraFundos %1").arg(mostra));
        fundos = mostra;
    }
    void MostraProcessos(bool mostra) override
    {
        anota(QStringLiteral("MostraProcessos %1").arg(mostra));
        processos = mostra;
    }
    void MostraComprovante(bool mostra) override
    {
        anota(QStringLiteral("MostraComprovante %1").arg(mostra));
        comprovante = mostra;
    }
    bool FundosMostrados() const override { return fundos; }
    bool ProcessosMostrados() const override { return processos; }
    bool ComprovanteMostrado() const override { return comprovante; }
    void MostraFicha(int32_t codigo) override
    {
        anota(QStringLiteral("MostraFicha %1").arg(codigo));
        // Kept so that FichaAtual returns the last form shown, or 0 if none was.
        ficha = codigo;
    }
    int32_t FichaAtual() const override { return ficha; }
    void DefineDescricao(TQuadroBeneficiarios quadro, const QString &descricao) override
    {
        anota(QStringLiteral("Descricao %1 %2").arg(NomeQuadro(quadro), descricao));
    }
    // Public so that a test can also start from a part already shown without leaving an entry in
    // chamadas.
    bool fundos = false;
    bool processos = false;
    bool comprovante = false;
    int32_t ficha = 0;

private:
    void anota(const QString &chamada) { chamadas << chamada; }
};

// Answers the program's messages from a list (a closed window once the
// list is used up) and keeps their texts.
class RespostasMensagens : public IExibidorMensagens
{
public:
    // Installs itself for its whole lifetime and passes nullptr on destruction, so two instances
    // should not overlap.
    RespostasMensagens() { InstalaExibidorMensagens(this); }
    ~RespostasMensagens() override { InstalaExibidorMensagens(nullptr); }

    QList<int32_t> respostas;
    QStringList textos;

    int32_t Mostra(const QString &texto, const QString &, int32_t estilo) override
    {
        textos << texto;
        // Answers are used in order. With two queued, the first two messages take them and a third
        // gets the closed-window answer for its style.
        return respostas.isEmpty() ? RespostaJanelaFechada(estilo) : respostas.takeFirst();
    }
    bool PendenciasAberta() override { return false; }
    void MinimizaPesquisa() override {}
};

// A main window over the test's own program folder, with a recording
// declaration frame and the start, what's-new and backup windows counted.
class TesteFoPrincipal : public TesteComBanco
{
protected:
    TesteFoPrincipal();
    ~TesteFoPrincipal() override;

    // Builds the window on the first call and returns the same one later. Changes to the services
    // must be made before that first call if construction is to see them.
    TZelm2016 &principal();
    // The pointer is null until the window has asked for its frame, so the window must exist
    // before this is called.
    QuadroGravador &quadro() { return *m_quadro; }
    // A declaration made in the catalogue, then opened as the start dialog
    // would leave it.
    void abreDeclaracao(const QString &ni, const QString &nome);
    // A declaration's own file in the data folder that the catalogue does
    // not list.
    QString criaArquivoSemCatalogo(const QString &ni, const QString &nome);
    // Writes the number straight into the declaration's own database file, given by its name
    // within the data folder.
    void mudaVersao(const QString &arquivo, int versao);
    QString dados(const QString &arquivo) const;

    RespostasMensagens m_mensagens;
    // These three counters are raised by the service replacements set in the constructor, which
    // show no window.
    int m_iniciais = 0;
    int m_novidades = 0;
    int m_copias = 0;
    // Stands for the user's choice in the start dialog: its return value becomes the dialog's
    // result, and when it is empty the result is false.
    std::function<bool(TZelm &, TColecaoZelm &)> m_inicial;

private:
    QuadroGravador *m_quadro = nullptr;
    std::unique_ptr<TZelm2016> m_principal;
};

QString cpfValido(const QString &base);
void preencheDeclaracao(TZelm &declaracao, const QString &ni, const QString &nome);
