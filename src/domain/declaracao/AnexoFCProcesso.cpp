/*
 * Checks the judicial processes of a declaration in a single pass over rows that pair a process
 * with one of its items. A change of key starts a new process: its data is loaded into this same
 * annex, then the identification, the lawyer and the process number are checked. After that each
 * row's item is loaded and checked. Findings gather in the caller's list, which is handed to the
 * panel and emptied between steps. The rows of one process must come together, because a key that
 * returns later is treated as a new process.
 */
#include "domain/declaracao/AnexoFC.h"

#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erros.h"
#include "domain/verificacao/ConsultaFontes.h"
#include "domain/verificacao/QuadroVerifica.h"

namespace {

constexpr int32_t RitmoProgresso = 100;

const QString LinhaIdentificacaoProcesso = QStringLiteral("10Identificação do processo");
const QString LinhaBeneficiarios = QStringLiteral("10Beneficiários");

// Gives the court name for the title; a kind other than 1, 2 or 3 gives an empty text.
QString textoJustica(const QString &tipoProcesso)
{
    if (tipoProcesso == u"1")
        return QStringLiteral("Justiça federal");
    if (tipoProcesso == u"2")
        return QStringLiteral("Justiça do trabalho");
    if (tipoProcesso == u"3")
        return QStringLiteral("Justiça estadual e do Distrito Federal");
    return QString();
}

// Attaches a list to a value and gives the value its own list back.
class TListaEmprestada
{
public:
    // The value's own list is remembered before the body replaces it, so the destructor can put it
    // back however the scope is left.
    TListaEmprestada(TContribuinte &valor, TErros &lista) : m_valor(valor), m_anterior(valor.ListaErros())
    {
        m_valor.SetErros(&lista);
    }
    ~TListaEmprestada() { m_valor.SetErros(m_anterior); }
    // A copy would put the old list back a second time, possibly while the other object still
    // relies on the loan.
    TListaEmprestada(const TListaEmprestada &) = delete;
    TListaEmprestada &operator=(const TListaEmprestada &) = delete;

private:
    TContribuinte &m_valor;
    TErros *m_anterior;
};

} // namespace

void TAnexoFC::VerificaProcesso(TErros &lista, IQuadroVerifica &quadro, int32_t &contador,
                                IConsultaFontes &fontes, IBuscaFundoRaiz &fundos)
{
    const std::unique_ptr<IProcessosValores> linhas = fontes.ProcessosValores();
    TZelmItem item(*m_declaracao, *this);
    // The loads report into the walk's list until the walk ends.
    const TListaEmprestada identificacao(*m_declarante, lista);
    const TListaEmprestada advogado(m_advogado, lista);

    QString justica;
    bool tituloEscrito = false;
    bool beneficiariosEscritos = false;
    const auto escreveTitulo = [&] {
        if (!tituloEscrito)
            quadro.AdicionaTituloProcesso(m_declarante->GetNiFormatado(), justica);
        tituloEscrito = true;
    };
    const auto transfere = [&] {
        quadro.TransfereErros(lista);
        lista.Limpa();
    };
    const auto soAvisosOcultos = [&] { return lista.SemErros() && !quadro.MostraAvisos(); };
    const auto pendencias = [&] { m_declaracao->SetProcessosSemPendencias(false); };

    QString processoAtual;
    bool primeiraLinha = true;
    TLinhaProcessoValor linha;
    while (!quadro.Interrompida() && linhas->Proxima(linha)) {
        // The first row needs its own flag: processoAtual starts empty, so a first row with an
        // empty key would pass for a process already loaded.
        if (primeiraLinha || linha.chaveFonte != processoAtual) {
            primeiraLinha = false;
            linhas->CarregaProcesso(*this);
            // VerificaSemBeneficiarios reads this kind to choose the process finding instead of
            // the fund one.
            m_declarante->SetTipoFonte(TipoProcesso);
            // Set before any title is written, because escreveTitulo reads justica by reference
            // when it runs.
            justica = textoJustica(linha.tipoProcesso);
            tituloEscrito = false;
            if (lista.Count() > 0) {
                pendencias();
                if (!soAvisosOcultos()) {
                    escreveTitulo();
                    quadro.AdicionaLinha(LinhaIdentificacaoProcesso);
                }
                transfere();
            }
            // These findings stay in the list after the title is written; the transfer below the
            // block hands them over.
            VerificaAdvogado(&lista, linha.advogadoEhFundo);
            VerificaNumeroProcesso(&lista);
            if (lista.Count() > 0) {
                pendencias();
                if (!soAvisosOcultos())
                    escreveTitulo();
            }
            processoAtual = linha.chaveFonte;
            beneficiariosEscritos = false;
        }
        transfere();

        // A row without an item stands for a process with no beneficiaries. It is reported and
        // does not raise the counter: two item rows of one process and an empty row of another add
        // 2.
        if (!linha.temItem) {
            pendencias();
            escreveTitulo();
            VerificaSemBeneficiarios(&lista);
            quadro.AdicionaLinha(LinhaBeneficiarios);
            transfere();
            continue;
        }
        linhas->CarregaItem(item);
        item.SetItemProcesso(TipoProcesso);
        if (++contador % RitmoProgresso == 0) {
            quadro.SetVerificados(contador);
            quadro.ProcessaMensagens();
        }
        item.Verifica(&lista, fundos);
        // A stop during this item marks the processes as pending even when the item has no
        // findings.
        if (lista.Count() > 0 || quadro.Interrompida()) {
            pendencias();
            if (!soAvisosOcultos() && !beneficiariosEscritos) {
                escreveTitulo();
                quadro.AdicionaLinha(LinhaBeneficiarios);
                beneficiariosEscritos = true;
            }
            transfere();
            quadro.SetVerificados(contador);
        }
        lista.Limpa();
    }
    quadro.SetVerificados(contador);
}
