/*
 * Takes a print command from the menu to a finished report. MiImprimirClick checks the printer,
 * asks the window's gate, copies the open declaration into a working one and hands that to the
 * wizard. The code the wizard returns, not the kind the user clicked, decides in Executa which
 * report runs and whether it is previewed or printed. The reports receive the working copy, so the
 * gate has to run before the copy is taken. The window is reached only through the callbacks in
 * TJanela.
 */
#include "shell/impressao/DespachoImpressao.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/impressao/Impressora.h"

#include <QDir>
#include <QFile>

namespace {
constexpr int MensagemSemImpressora = 104;
constexpr int MensagemImpressoraIndisponivel = 304;
const QString SemDadosImpressao = QStringLiteral("Não existem dados a serem impressos.");

// An empty number clears the target explicitly instead of going through the setter.
void copiaNi(const TNi &de, TNi &para)
{
    if (de.GetNi().isEmpty())
        para.Limpa();
    else
        para.SetNiTolerante(de.GetNi());
}

void copiaFone(const TFone &de, TFone &para)
{
    para.Ddd().SetTextoTolerante(de.Ddd().GetTexto());
    para.Numero().SetTextoTolerante(de.Numero().GetTexto());
    para.Ramal().SetTextoTolerante(de.Ramal().GetTexto());
}

// The working declaration gets, beyond what CopiaPara gives, the rest of the
// header that the reports print: the responsible's phones and e-mail, the
// responsible before the CNPJ, the kind, special situation, event, receipt
// and the yes/no indicators.
void copiaCabecalho(const TZelm &aberta, TZelm &trabalho)
{
    // Runs first, so that the fields set below land on top of what it gives.
    aberta.CopiaPara(trabalho);
    const TResponsavel &responsavel = aberta.GetResponsavel();
    copiaFone(responsavel.Fone(), trabalho.GetResponsavel().Fone());
    copiaFone(responsavel.Fax(), trabalho.GetResponsavel().Fax());
    trabalho.GetResponsavel().Email().SetTextoTolerante(responsavel.Email().GetTexto());
    copiaNi(aberta.GetRespCnpj(), trabalho.GetRespCnpj());
    copiaNi(aberta.GetNiEstabelecimento(), trabalho.GetNiEstabelecimento());
    trabalho.GetNrRecibo().SetTextoTolerante(aberta.GetNrRecibo().GetTexto());
    trabalho.SetTipoDeclaracaoTolerante(aberta.GetTipoDeclaracao());
    // A refusal by this setter must not end the copy: the event, the dates and the indicators
    // below still have to be carried over.
    try {
        trabalho.SetSituacaoEspecial(aberta.GetSituacaoEspecial());
    } catch (const TErro &) {
        // The open declaration holds it for its year already.
    }
    trabalho.SetDataEvento(aberta.GetDataEvento());
    trabalho.SetTipoEvento(aberta.GetTipoEvento());
    trabalho.SetDataGeracao(aberta.GetDataGeracao());
    trabalho.SetArquivo(aberta.GetArquivo());
    trabalho.SetRemessa(aberta.GetRemessa());
    trabalho.SetLucrosDividendos(aberta.GetLucrosDividendos());
    trabalho.SetPagamentoTitularMicro(aberta.GetPagamentoTitularMicro());
    trabalho.SetPlanoSaude(aberta.GetPlanoSaude());
    trabalho.SetServicoNotarial(aberta.GetServicoNotarial());
    trabalho.SetCopa(aberta.GetCopa());
    trabalho.SetOlimpiada(aberta.GetOlimpiada());
}
} // namespace

// The report object is kept by reference and must outlive this one. The callbacks are called
// without a test, and calling an empty std::function throws, so the window has to fill in all
// four.
TDespachoImpressao::TDespachoImpressao(IRelatoriosImpressao &relatorios, TJanela janela)
    : m_relatorios(relatorios), m_janela(std::move(janela))
{
}

// Kinds without a title, such as 4, give a null string.
QString TDespachoImpressao::Titulo(int32_t tipo)
{
    switch (tipo) {
    case 1:
        return QStringLiteral("Declaração completa");
    case 2:
        return QStringLiteral("Recibo de entrega");
    case 3:
        return QStringLiteral("Comprovante de rendimento");
    case 5:
        return QStringLiteral("Lista de beneficiários");
    case 6:
        return QStringLiteral("Totais por código - Analítico");
    case 7:
        return QStringLiteral("Totais por código - Sintético");
    case 8:
        return QStringLiteral("Total mensal por código");
    case 9:
        return QStringLiteral("Gerencial");
    case 10:
        return QStringLiteral("Resumo da declaração");
    default:
        return QString();
    }
}

// The kind only picks the wizard's title and the test for missing data; the report itself comes
// from the wizard's code.
void TDespachoImpressao::MiImprimirClick(int32_t tipo)
{
    QStringList arquivos;
    // Stays blank when no declaration is open, and the wizard then works on the blank one.
    TZelm trabalho;

    if (ImpressoraPadrao().isEmpty()) {
        TErro::CreateTipo(MensagemSemImpressora, QString(), TErro::Informacao, TErro::BotoesOk, 0).Exibe();
        return;
    }
    // A refused gate ends the command: another window holds the print.
    if (!m_janela.podeAbrirForm(QStringLiteral("FoAssistRelatorios")))
        return;
    // Copied only once the gate has committed the field being edited, and
    // with the whole header, so the report shows what was just typed.
    if (TZelm *aberta = m_janela.declaracaoAberta())
        copiaCabecalho(*aberta, trabalho);
    // Unlike the missing default printer above, this only warns: the command goes on to the
    // wizard, whose reports can also be previewed.
    if (ImpressoraIndisponivel())
        TErro::CreateTipo(MensagemImpressoraIndisponivel, QString(), TErro::Aviso, TErro::BotoesOk, 0)
            .Exibe();
    QString ni;
    // The wizard also fills the two lists of choices: arquivos serves only code 12, and ni only
    // codes 18 and 19.
    const uint8_t codigo = m_relatorios.ExecutaAssistenteRelatorios(arquivos, trabalho, Titulo(tipo), ni);
    if (codigo == 0)
        return;

    // Tested after the wizard, on the copy as it left it. Kinds 1, 2, 6, 7 and 10 run even without
    // data; 9 depends on the catalogue instead of the declaration; the others, such as 3, 5 and 8,
    // need data in the copy.
    const bool semDados = [&] {
        switch (tipo) {
        case 1:
        case 2:
        case 6:
        case 7:
        case 10:
            return false;
        case 9:
            return m_janela.catalogoVazio();
        default:
            return m_relatorios.SemDados(trabalho);
        }
    }();
    if (semDados) {
        MostraMensagem(SemDadosImpressao, TErro::Aviso, TErro::BotoesOk, 0);
        return;
    }
    Executa(codigo, trabalho, arquivos, ni);
}

// For example, 5 previews the beneficiary list and 6 prints it. Code 12 stands alone, without a
// partner, and codes with no case, such as 9 and 13, do nothing.
void TDespachoImpressao::Executa(uint8_t codigo, TZelm &trabalho, const QStringList &arquivos,
                                 const QString &ni)
{
    // Each pair of codes runs one report: the first previews, the second prints.
    switch (codigo) {
    case 1:
    case 2:
        m_relatorios.ImprimeTotaisPorCodigo(trabalho, codigo == 1, true);
        break;
    case 3:
    case 4:
        m_relatorios.ImprimeTotaisPorCodigo(trabalho, codigo == 3, false);
        break;
    case 5:
    case 6:
        m_relatorios.ImprimeListaBeneficiarios(trabalho, codigo == 5);
        break;
    case 7:
        // A filled number in the working copy is taken as the sign that a declaration is open. The
        // preview closes it first, while printing with code 8 leaves it open.
        if (!trabalho.GetContribuinte().GetNi().isEmpty())
            m_janela.fecharDeclaracao();
        m_relatorios.ImprimeRelatorioGerencial(true);
        break;
    case 8:
        m_relatorios.ImprimeRelatorioGerencial(false);
        break;
    case 10:
    case 11:
        m_relatorios.ImprimeDeclaracaoCompleta(trabalho, codigo == 10);
        break;
    case 12: {
        m_relatorios.ImprimeRecibos(arquivos, false, QString());
        // The receipt file in the data folder is removed only after ImprimeRecibos has returned;
        // it is no error if there is none.
        const QString recibo = QDir(PastaPrograma::dados()).filePath(NomesArquivos::Recibo);
        if (QFile::exists(recibo))
            QFile::remove(recibo);
        break;
    }
    case 14:
    case 15:
        // No beneficiary is named here; codes 18 and 19 pass the one the wizard returned in ni.
        m_relatorios.ImprimeComprovantes(trabalho, QString(), codigo == 14);
        break;
    case 16:
    case 17:
        m_relatorios.ImprimePendencias(codigo == 16);
        break;
    case 18:
    case 19:
        m_relatorios.ImprimeComprovantes(trabalho, ni, codigo == 18);
        break;
    case 20:
    case 21:
        m_relatorios.ImprimeTotalMensalPorCodigo(trabalho, codigo == 20);
        break;
    case 22:
    case 23:
        m_relatorios.ImprimeResumoDeclaracao(trabalho, codigo == 22);
        break;
    default:
        break;
    }
}
