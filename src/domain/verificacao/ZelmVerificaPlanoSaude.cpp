/*
 * Checks the health-plan sheet as three nested loops: operators, the holders of each operator and
 * the dependants of each holder. Every record gathers its findings in the shared list, has the
 * headings it needs written, and is then counted, which hands the findings to the frame and
 * empties the list. Headings are written only once a finding needs them, the operator's before the
 * holder's, so that records without findings leave no line. A finding also lowers the
 * declaration's health-plan flag, which the caller reads afterwards. Interruption is tested before
 * each read.
 */
#include "domain/declaracao/Zelm.h"

#include "domain/anexos/DependentePlanoSaude.h"
#include "domain/anexos/RegistroAns.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/NomeContribuinte.h"
#include "domain/verificacao/QuadroVerifica.h"
#include "domain/verificacao/VerificaAnexos.h"

namespace {

constexpr uint16_t CpfNaoInformado = 38;
constexpr uint16_t CnpjNaoInformado = 39;
constexpr uint16_t ValorInvalido = 70;
constexpr uint16_t NomeNaoInformado = 194;
constexpr uint16_t RegistroAnsAusente = 248;
constexpr uint16_t NomeDependenteInvalido = 250;
constexpr uint16_t CpfDependenteDoTitular = 255;
constexpr uint16_t DependenteSemValor = 259;
constexpr uint16_t OperadoraSemTitular = 265;
constexpr uint16_t NascimentoAposEvento = 267;
constexpr uint16_t NascimentoAntesDe1901 = 268;
constexpr uint16_t TitularSemValor = 269;
constexpr uint16_t TitularSemDependenteSemValor = 270;
constexpr uint16_t VerifiqueNascimento = 274;
constexpr uint16_t DependenteSemIdentificacao = 276;
constexpr uint16_t ValorAcimaDoLimite = 310;

constexpr uint8_t ObjetoOperadora = 54;
constexpr uint8_t ObjetoTitular = 55;
constexpr uint8_t ObjetoDependente = 56;
constexpr int32_t AjudaTitularSemValor = 3;
// 999,999,999 cents, that is 9,999,999.99. The tests use "greater than", so exactly this amount is
// accepted and 10,000,000.00 is not.
constexpr Dinheiro LimiteValor = Dinheiro::deCentavos(999'999'999);

void anota(TErros &lista, uint16_t codigo, TErro::Tipo tipo, const QString &aQuemPertence,
           const QString &quemEh, uint8_t objeto, const QString &argumento = QString(), int32_t ajuda = 0)
{
    AnotaErro(&lista, EZelmError(TErro::CreateOrigem(codigo, argumento, tipo, TErro::BotoesOk, ajuda,
                                                     aQuemPertence, quemEh, objeto)));
}

} // namespace

// The health-plan sheet: each operator, its holders and their dependants,
// with the headings written once each.
class TZelm::VerificacaoPlanoSaude
{
public:
    VerificacaoPlanoSaude(TZelm &zelm, TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                          IConsultaPlanoSaude &planos)
        : m_zelm(zelm), m_lista(lista), m_quadro(quadro), m_contador(contador), m_planos(planos)
    {
    }

    void Executa()
    {
        const std::unique_ptr<ILeituraAnexo<TLinhaOperadora>> operadoras = m_planos.Operadoras();
        // Anything left in the list would be taken for a finding of the first operator and would
        // bring up its heading.
        m_lista.Limpa();
        TLinhaOperadora operadora;
        while (!m_quadro.Interrompida() && operadoras->Proxima(operadora)) {
            // The mark for the operator heading is kept in the declaration, not in this class, and
            // has to be lowered for each operator, or only the first one would get a heading.
            m_zelm.SetTituloOperadoraIncluido(false);
            // The stored number lacks its check digits, so they are calculated and appended before
            // formatting. An empty number stays empty instead of having digits calculated for it.
            m_operadoraFormatada =
                operadora.nrPfPj.isEmpty()
                    ? QString()
                    : TNi::FormataNi(operadora.nrPfPj + TNi::CalculaDigitosNi(operadora.nrPfPj));
            m_idOperadora = QString::number(operadora.id);
            VerificaOperadora(operadora);
            // The heading has to come before Conta, which transfers the findings; the other way
            // round they would appear under the previous operator.
            if (m_lista.Count() > 0) {
                m_zelm.SetPlanoSaudeSemPendencias(false);
                TituloOperadora();
            }
            Conta();
            VerificaTitulares(operadora.id);
            m_quadro.ProcessaMensagens();
        }
    }

private:
    void VerificaOperadora(const TLinhaOperadora &operadora)
    {
        const auto achado = [&](uint16_t codigo, const QString &quemEh) {
            anota(m_lista, codigo, TErro::Erro, m_idOperadora, quemEh, ObjetoOperadora);
        };
        if (operadora.nrPfPj.isEmpty())
            achado(CnpjNaoInformado, QStringLiteral("cnpj"));
        // A registration made up only of blanks counts as missing, so the format check sees just
        // values with some content.
        if (operadora.registroAns.trimmed().isEmpty())
            achado(RegistroAnsAusente, QStringLiteral("ans"));
        else if (const uint16_t codigo = ValidaRegistroAns(operadora.registroAns))
            achado(codigo, QStringLiteral("ans"));
        QString nome = operadora.nome;
        if (nome.isEmpty())
            achado(NomeNaoInformado, QStringLiteral("nome"));
        else if (const uint16_t codigo = TNomeContribuinte::ValidaNome(nome, tniCnpj, false))
            achado(codigo, QStringLiteral("nome"));
    }

    void VerificaTitulares(int32_t idOperadora)
    {
        const std::unique_ptr<ILeituraAnexo<TLinhaTitular>> titulares = m_planos.Titulares(idOperadora);
        TLinhaTitular titular;
        bool algum = false;
        while (!m_quadro.Interrompida() && titulares->Proxima(titular)) {
            // Set as soon as one holder is read, whatever its findings, so that the error for an
            // operator without holders depends on the rows and not on their quality.
            algum = true;
            m_tituloTitularEscrito = false;
            const QString id = QString::number(titular.id);
            const auto achado = [&](uint16_t codigo, const QString &quemEh, TErro::Tipo tipo = TErro::Erro) {
                anota(m_lista, codigo, tipo, id, quemEh, ObjetoTitular);
            };
            const QString cpf =
                titular.nrPfPj.isEmpty() ? QString() : titular.nrPfPj + TNi::CalculaDigitosNi(titular.nrPfPj);
            // Prepared for every holder but written only by TituloTitular. It is a member because
            // the finding that needs it may turn up later, in one of the dependants.
            m_linhaTitular =
                QStringLiteral("10Titular - ") + TNi::FormataNi(cpf) + QStringLiteral(" - ") + titular.nome;
            if (titular.nrPfPj.isEmpty())
                achado(CpfNaoInformado, QStringLiteral("cpf"));
            QString nome = titular.nome;
            if (nome.isEmpty())
                achado(NomeNaoInformado, QStringLiteral("nome"));
            else if (const uint16_t codigo = TNomeContribuinte::ValidaNome(nome, tniCpf, false))
                achado(codigo, QStringLiteral("nome"));
            // A zero amount is only a warning at this point, since the holder may have dependants.
            // VerificaDependentes adds an error if there turn out to be none.
            if (titular.valorPago < Dinheiro())
                achado(ValorInvalido, QStringLiteral("valor"));
            else if (titular.valorPago == Dinheiro())
                achado(TitularSemValor, QStringLiteral("valor"), TErro::Aviso);
            else if (titular.valorPago > LimiteValor)
                achado(ValorAcimaDoLimite, QStringLiteral("valor"));
            if (m_lista.Count() > 0) {
                m_zelm.SetPlanoSaudeSemPendencias(false);
                TituloTitular();
            }
            // Empties the list before the dependants are read, so the holder's findings are not
            // mistaken for those of the first dependant.
            Conta();
            VerificaDependentes(titular, cpf);
            m_quadro.ProcessaMensagens();
        }
        // An interrupted read does not prove that there are no holders, hence the second
        // condition. Transfere is used instead of Conta because no further record was checked and
        // the counter must stay as it is.
        if (!algum && !m_quadro.Interrompida()) {
            m_zelm.SetPlanoSaudeSemPendencias(false);
            TituloOperadora();
            anota(m_lista, OperadoraSemTitular, TErro::Erro, m_idOperadora, QStringLiteral("cnpj"),
                  ObjetoOperadora);
            Transfere();
        }
    }

    void VerificaDependentes(const TLinhaTitular &titular, const QString &cpfTitular)
    {
        const std::unique_ptr<ILeituraAnexo<TLinhaDependente>> dependentes = m_planos.Dependentes(titular.id);
        // Cuts off the two check digits that the caller appended, going from 11 digits back to 9,
        // because the dependant's number is compared in its stored form without them.
        const QString baseTitular = cpfTitular.left(9);
        TLinhaDependente dependente;
        bool algum = false;
        while (!m_quadro.Interrompida() && dependentes->Proxima(dependente)) {
            algum = true;
            const QString id = QString::number(dependente.id);
            const auto achado = [&](uint16_t codigo, const QString &quemEh, TErro::Tipo tipo = TErro::Erro,
                                    const QString &argumento = QString()) {
                anota(m_lista, codigo, tipo, id, quemEh, ObjetoDependente, argumento);
            };
            // The warning needs all three identifying fields to be absent. The comparison with the
            // holder's number is made only when the dependant has a number.
            if (dependente.semInPfPj && dependente.semNrPfPj && dependente.semDataNascimento)
                achado(DependenteSemIdentificacao, QStringLiteral("cpf"), TErro::Aviso);
            else if (!dependente.semNrPfPj && dependente.nrPfPj == baseTitular)
                achado(CpfDependenteDoTitular, QStringLiteral("cpf"));
            // The name comes from one of two fields: nomeProprio when both kind and number are
            // absent, nomeGuardado as soon as one of them is present.
            const QString nomeLido = (dependente.semInPfPj && dependente.semNrPfPj) ? dependente.nomeProprio
                                                                                    : dependente.nomeGuardado;
            // Validation gets a copy, so the heading and the argument of the missing-amount
            // finding show the name exactly as it was read.
            QString nome = nomeLido;
            if (nome.isEmpty())
                achado(NomeDependenteInvalido, QStringLiteral("nome"));
            else if (const uint16_t codigo = TNomeContribuinte::ValidaNome(nome, tniCpf, false))
                achado(codigo, QStringLiteral("nome"));
            // An absent or blank birth date raises nothing here; only a filled one is validated.
            if (!dependente.semDataNascimento && !dependente.dataNascimento.trimmed().isEmpty()) {
                const QString data = InverteDataAaaaMmDd(dependente.dataNascimento);
                const uint16_t codigo = TkroDependentePlanoSaude::ValidaDataNascimento(
                    data, m_zelm.GetAnoCalendario(), m_zelm.GetSituacaoEspecial(), m_zelm.GetDataEvento());
                const QString quemEh = QStringLiteral("dt_nascimento");
                // The code decides the severity: a birth after the event is an error that carries
                // the formatted date, codes 268 and 274 are warnings, and any other code except 0
                // is an error.
                if (codigo == NascimentoAposEvento)
                    achado(codigo, quemEh, TErro::Erro, FormataDataNascimento(data));
                else if (codigo == NascimentoAntesDe1901 || codigo == VerifiqueNascimento)
                    achado(codigo, quemEh, TErro::Aviso);
                else if (codigo != 0)
                    achado(codigo, quemEh);
            }
            // Unlike for the holder, zero is an error straight away.
            if (dependente.valorPago == Dinheiro())
                achado(DependenteSemValor, QStringLiteral("valor"), TErro::Erro, nomeLido);
            else if (dependente.valorPago < Dinheiro())
                achado(ValorInvalido, QStringLiteral("valor"));
            else if (dependente.valorPago > LimiteValor)
                achado(ValorAcimaDoLimite, QStringLiteral("valor"));
            if (m_lista.Count() > 0) {
                m_zelm.SetPlanoSaudeSemPendencias(false);
                // The holder and the operator may both have passed without findings, in which case
                // their headings are still missing and must precede the dependant's line.
                TituloTitular();
                m_quadro.AdicionaLinha(QStringLiteral("10         Dependente - ") + nomeLido);
            }
            Conta();
            m_quadro.ProcessaMensagens();
        }
        // Without dependants nothing explains the holder's zero amount, so this error joins the
        // warning already given. A holder with a negative amount has its own error and is left
        // out.
        if (!algum && !m_quadro.Interrompida() && titular.valorPago == Dinheiro()) {
            m_zelm.SetPlanoSaudeSemPendencias(false);
            anota(m_lista, TitularSemDependenteSemValor, TErro::Erro, QString::number(titular.id),
                  QStringLiteral("valor"), ObjetoTitular, QString(), AjudaTitularSemValor);
            TituloTitular();
            Conta();
        }
    }

    void TituloOperadora()
    {
        if (!m_zelm.GetTituloOperadoraIncluido())
            m_quadro.AdicionaTituloPlanoSaude(m_operadoraFormatada);
        m_zelm.SetTituloOperadoraIncluido(true);
    }

    void TituloTitular()
    {
        // Brings in the operator's heading first, which keeps the nesting right even when the
        // holder is the first to have a finding.
        TituloOperadora();
        if (!m_tituloTitularEscrito)
            m_quadro.AdicionaLinha(m_linhaTitular);
        m_tituloTitularEscrito = true;
    }

    void Transfere()
    {
        m_quadro.TransfereErros(m_lista);
        m_lista.Limpa();
    }

    // One more record checked; its findings go to the frame.
    void Conta()
    {
        // The counter is a reference to the caller's, so the number shown continues from the
        // sections checked before.
        m_quadro.SetVerificados(++m_contador);
        Transfere();
    }

    // References only: the object must not outlive what it was given. VerificaPlanosSaude uses it
    // as a temporary within a single call.
    TZelm &m_zelm;
    TErros &m_lista;
    IQuadroVerificaDeclaracao &m_quadro;
    int32_t &m_contador;
    IConsultaPlanoSaude &m_planos;
    QString m_operadoraFormatada;
    QString m_idOperadora;
    QString m_linhaTitular;
    bool m_tituloTitularEscrito = false;
};

void TZelm::VerificaPlanosSaude(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                                IVerificaAnexos &anexos)
{
    VerificacaoPlanoSaude(*this, lista, quadro, contador, anexos.PlanosSaude()).Executa();
}
