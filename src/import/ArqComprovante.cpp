/*
 * Imports a text file of exempt income into the statements of beneficiaries the declaration
 * already has. Importa reads line by line, and ProcessaLinha answers each complete line with an
 * empty text when it was saved or with the reason it was not, which Rejeita writes to the log. A
 * single beneficiary object and a single statement object serve the whole file, so each line has
 * to clear what the one before left in them and in the shared error list. Saved statements gather
 * in one batch, which is committed when the guard around the reading loop goes out of scope.
 */
#include "import/ArqComprovante.h"

#include "domain/ambiente/ArquivoTexto.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "store/ColecaoBeneficiario.h"
#include "store/ColecaoComprovante.h"
#include "store/ColecaoComprovantePF.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <exception>

namespace {
constexpr uint16_t MensagemArquivoInacessivel = 95;

// The exempt amounts of a line, with the label a failure is reported under.
struct TValorIsento
{
    // The field of the line the amount is read from; the member pointer below says which line of
    // the statement receives it, so one loop in ConverteValores serves the whole table.
    TRegistroComprovante::Campo campo;
    const char16_t *rotulo;
    TMonetario TQuadroRendIsentos::*linha;
};

// Besides line 1, the 65-or-older portion, which has a class of its own.
const std::array<TValorIsento, 6> ValoresIsentos{{
    {TRegistroComprovante::Diarias, u"Diarias", &TQuadroRendIsentos::Linha2},
    {TRegistroComprovante::Invalidez, u"Pensão Alimentícia", &TQuadroRendIsentos::Linha3},
    {TRegistroComprovante::LucroPJ, u"Lucro de PJ", &TQuadroRendIsentos::Linha4},
    {TRegistroComprovante::TitularMicroempresa, u"Titular de Microempresa", &TQuadroRendIsentos::Linha5},
    {TRegistroComprovante::Indenizacoes, u"Indenizações", &TQuadroRendIsentos::Linha6},
    {TRegistroComprovante::Outros, u"Outros", &TQuadroRendIsentos::AnualOutros},
}};

// The collections' modes for the length of an import, as they were after.
class TModosImportacao
{
public:
    // The initialisers read the beneficiaries' modes before the body switches them off, so that
    // the destructor can put them back. The statements' interactive mode is not remembered: it is
    // simply on again afterwards.
    TModosImportacao(TColecaoBeneficiario &beneficiarios, TColecaoComprovantePF &comprovantes)
        : m_beneficiarios(beneficiarios), m_comprovantes(comprovantes),
          m_sequencial(beneficiarios.ModoSequencial()), m_interativo(beneficiarios.ModoInterativo())
    {
        m_beneficiarios.SetModoSequencial(false);
        m_beneficiarios.SetModoInterativo(false);
        m_comprovantes.SetModoInterativo(false);
    }
    // The commit comes first, while the collections are still in the modes of the import.
    ~TModosImportacao()
    {
        // The batch is committed whole, cancelled or not; a failure on its
        // way out leaves the commit to whoever handles it.
        if (std::uncaught_exceptions() == 0)
            m_comprovantes.SalvaAlteracoesRetendo();
        m_comprovantes.SetModoInterativo(true);
        m_beneficiarios.SetModoInterativo(m_interativo);
        m_beneficiarios.SetModoSequencial(m_sequencial);
    }
    // A copy would commit and restore the modes a second time.
    TModosImportacao(const TModosImportacao &) = delete;
    TModosImportacao &operator=(const TModosImportacao &) = delete;

private:
    TColecaoBeneficiario &m_beneficiarios;
    TColecaoComprovantePF &m_comprovantes;
    bool m_sequencial;
    bool m_interativo;
};
} // namespace

// Ends in a colon and a blank because Importa appends the size found: a line of size 400 is logged
// as "Tamanho de Linha Inválido: 400".
const QString TArqComprovante::MensagemTamanhoInvalido = QStringLiteral("Tamanho de Linha Inválido: ");
const QString TArqComprovante::MensagemNaoConsta = QStringLiteral("Beneficiário não consta da Zelm.");
const QString TArqComprovante::MensagemSomenteFinanceiros =
    QStringLiteral("Beneficiário possui apenas rendimentos financeiros.  Este programa não emite comprovante "
                   "de rendimentos financeiros.");
const QString TArqComprovante::MensagemDuplicado = QStringLiteral("Beneficiário duplicado no arquivo.");

TArqComprovante::TArqComprovante(TZelm &declaracao, const QString &arquivo)
    : m_declaracao(declaracao), m_arquivo(arquivo)
{
}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the full types.
TArqComprovante::~TArqComprovante() = default;

bool TArqComprovante::Importa()
{
    // Made on the first call and kept for later ones. The beneficiary comes first because the
    // statement is built on it, and its errors go to m_erros, where ProcessaLinha looks for them.
    if (!m_beneficiario) {
        m_beneficiario = std::make_unique<TBeneficiarioZelm>(&m_declaracao);
        m_beneficiario->SetErros(&m_erros);
        m_comprovante = std::make_unique<TComprovantePF>(*m_beneficiario);
    }
    m_beneficiarios = &m_declaracao.GetBeneficiarios();
    m_comprovantes = &m_declaracao.GetComprovantes();
    m_importados = 0;
    m_rejeitados = 0;
    m_linha = 0;
    // Cleared before the early returns below, so a failed start does not show the log name of an
    // earlier import.
    m_nomeArquivoErros.clear();

    // Only a regular file is read: a folder or a pipe would never end.
    const QFileInfo info(m_arquivo);
    if (!info.isFile()) {
        TErro(MensagemArquivoInacessivel, QDir::toNativeSeparators(m_arquivo)).Exibe();
        return false;
    }
    TArquivoTexto arquivo;
    if (!arquivo.AbreLeitura(m_arquivo))
        return false;
    // An estimate by integer division: 42300 bytes give 100, and 42700 still give 100. Blank or
    // short lines also count in m_linha, so the position can pass this maximum.
    const int64_t maximo = info.size() / TRegistroComprovante::TamanhoRegistro;
    const QString nomeLog = m_declaracao.GetContribuinte().GetNi().left(8);
    // Started before the modes change and before a line is read, so a failure here leaves the
    // declaration untouched.
    if (!m_log.Inicia(nomeLog))
        return false;

    {
        // The inner block ends the guard's life: the batch is committed and the modes are back
        // before an error is shown or the log is closed.
        TModosImportacao modos(*m_beneficiarios, m_comprovantes->PessoaFisica());
        QString texto;
        // The cancel is tested before the next read, so the line in hand is finished and no other
        // is taken from the file.
        while (!m_cancelado && arquivo.LeLinha(texto)) {
            m_registro.SetLinha(texto);
            ++m_linha;
            if (Progresso)
                Progresso(m_linha, maximo);
            if (m_registro.EmBranco())
                continue;
            const QString motivo = m_registro.Completa()
                                       ? ProcessaLinha()
                                       : MensagemTamanhoInvalido + QString::number(m_registro.Linha().size());
            if (motivo.isEmpty())
                ++m_importados;
            else
                Rejeita(motivo);
        }
    }
    // A read error ends the import where it is, and the user is told.
    if (arquivo.Erro())
        TErro(MensagemArquivoInacessivel, QDir::toNativeSeparators(m_arquivo)).Exibe();
    // Sent after a cancel or a read error too, so the gauge ends full.
    if (Progresso)
        Progresso(maximo, maximo);
    arquivo.Fecha();
    if (m_log.Finaliza())
        m_nomeArquivoErros = nomeLog;
    // Also true after a cancel, after a read error or with every line rejected; the counters tell
    // the outcome.
    return true;
}

// Takes the number and text of the line from the members, so it must run before the next line is
// loaded into m_registro.
void TArqComprovante::Rejeita(const QString &mensagem)
{
    ++m_rejeitados;
    m_log.Registra(m_linha, mensagem, m_registro.Linha());
}

QString TArqComprovante::ProcessaLinha()
{
    // Errors left from the previous line would otherwise reject this one. Only the first error of
    // the line becomes its reason.
    m_erros.Limpa();
    m_beneficiario->SetNiTolerante(m_registro.Texto(TRegistroComprovante::Beneficiario));
    if (m_erros.Count() > 0)
        return m_erros.GetItem(0).GetMensagem();
    if (!m_beneficiarios->CarregaBeneficiario(*m_beneficiario))
        return MensagemNaoConsta;

    // The statement object still holds the last line's values, including those of a rejected line.
    // The stored statement is loaded next, and the test for data comes before the file's amounts
    // are put in, so it judges only what was stored.
    m_comprovante->Limpa();
    m_comprovantes->CarregaComprovante(*m_comprovante);
    if (!m_comprovante->PossuiDados())
        return MensagemSomenteFinanceiros;
    const QString falhas = ConverteValores();
    TQuadroRendIsentos &isentos = m_comprovante->Quadro4();
    isentos.DescricaoLinha7.SetTexto(AparaDireita(m_registro.Texto(TRegistroComprovante::DescricaoOutros)));
    m_comprovante->InfoCompl().SetTexto(
        AparaDireita(m_registro.Texto(TRegistroComprovante::InformacoesComplementares)));
    // Nothing has been saved up to here, so leaving now drops the good amounts of the line
    // together with the bad ones.
    if (!falhas.isEmpty())
        return falhas;
    // Every accepted line is written, so the batch sees each person once.
    m_comprovante->SetAlterado(true);
    // A result of 3 is the one turned into a rejection here.
    if (m_comprovantes->SalvaComprovante(*m_comprovante) == 3)
        return MensagemDuplicado;
    return QString();
}

// Converts every amount even after one fails, so the log shows all the faults of the line at once:
// with two bad fields the text reads "Diarias: ...; Outros: ...". An empty result means that all
// were converted.
QString TArqComprovante::ConverteValores()
{
    QStringList falhas;
    const auto converte = [&](TMonetario &valor, TRegistroComprovante::Campo campo, const QString &rotulo) {
        const uint16_t codigo = valor.ConverteValorArquivo(m_registro.Texto(campo));
        if (codigo != 0)
            falhas << rotulo + QStringLiteral(": ") + TErro::TextoMensagem(codigo);
    };
    TQuadroRendIsentos &isentos = m_comprovante->Quadro4();
    // Kept out of the table because a pointer to a member of a derived class does not convert to
    // the table's pointer to a TMonetario member.
    converte(isentos.Linha1, TRegistroComprovante::Aposentadoria, QStringLiteral("Aposentadoria"));
    for (const TValorIsento &valor : ValoresIsentos)
        converte(isentos.*valor.linha, valor.campo, QString::fromUtf16(valor.rotulo));
    return falhas.join(QStringLiteral("; "));
}
