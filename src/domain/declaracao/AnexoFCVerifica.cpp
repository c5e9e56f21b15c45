/*
 * Holds the rules that the fund walk and the process walk apply to an annex. The methods change
 * nothing in the annex: each compares its data and adds findings to the list it is given, so the
 * caller decides how they are shown. Facts that need a lookup, such as whether an operator or a
 * fund already exists, come in as Booleans. A finding carries a code, a severity, the key of its
 * owner and the number of the field it concerns.
 */
#include "domain/declaracao/AnexoFC.h"

#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/AnotaErro.h"

namespace {

constexpr uint16_t FundoSemBeneficiarios = 88;
// BeneficiarioZelm.cpp defines the same code for its own check of this rule, so the two must
// change together.
constexpr uint16_t FundoBeneficiarioDeleMesmo = 133;
constexpr uint16_t RaizJaEhFundo = 134;
constexpr uint16_t EscritorioEhDeclarante = 137;
constexpr uint16_t ProcessoSemBeneficiarios = 170;
constexpr uint16_t AdvogadoNaoPreenchido = 175;
constexpr uint16_t CaractereInvalidoProcesso = 176;
constexpr uint16_t ProcessoSemNumeros = 177;
constexpr uint16_t AdvogadoSemNome = 233;
constexpr uint16_t CnpjEhOperadora = 271;

constexpr uint8_t CampoNiFundo = 28;
constexpr uint8_t CampoBeneficiarios = 30;
constexpr uint8_t CampoNumeroProcesso = 31;
// Shares 31 with the process number; the exception class differs, EZelmItemError here and
// EAnexoInvalido there.
constexpr uint8_t CampoBeneficiarioFundo = 31;
constexpr uint8_t CampoNiAdvogado = 36;
constexpr uint8_t CampoNomeAdvogado = 37;
constexpr uint8_t CampoBeneficiariosProcesso = 38;

const QString PrimeiraLinha = QStringLiteral("0");

// The caller picks the exception class as the template argument, and the finding is built with an
// OK button only.
template <typename Erro>
void anota(TErros *lista, uint16_t codigo, const QString &argumento, TErro::Tipo tipo,
           const QString &aQuemPertence, const QString &quemEh, uint8_t objeto)
{
    AnotaErro(lista, Erro(TErro::CreateOrigem(codigo, argumento, tipo, TErro::BotoesOk, 0, aQuemPertence,
                                              quemEh, objeto)));
}

// Plain ASCII on purpose of the range test: an accented letter is neither letter nor digit and
// ends up as an invalid character.
bool letra(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

void TAnexoFC::VerificaOperadora(TErros *lista, bool operadoraJaExiste) const
{
    if (!operadoraJaExiste)
        return;
    anota<EZelmError>(lista, CnpjEhOperadora, m_declarante->GetNiFormatado(), TErro::Erro,
                      QString::number(m_declaracao->GetTipoAnexo()), GetChaveFonte(), CampoNiFundo);
}

// Compares the first eight digits, the CNPJ root: 11222333000181 and 11222333000262 share 11222333
// and are reported. An empty fund number is left out, since two empty roots would compare equal.
void TAnexoFC::VerificaBeneficiario(TErros *lista, const TZelmItem &item) const
{
    const TBeneficiarioZelm &beneficiario = item.Beneficiario();
    if (beneficiario.Nome().Tipo() != tniCnpj || m_declarante->GetNi().isEmpty() ||
        m_declarante->GetNi().left(8) != beneficiario.GetNi().left(8))
        return;
    anota<EZelmItemError>(lista, FundoBeneficiarioDeleMesmo, beneficiario.GetNiFormatado(), TErro::Erro,
                          GetChaveFonte(), PrimeiraLinha, CampoBeneficiarioFundo);
}

void TAnexoFC::VerificaSemBeneficiarios(TErros *lista) const
{
    if (m_declarante->GetTipoFonte() == TipoProcesso)
        anota<EZelmError>(lista, ProcessoSemBeneficiarios, QString(), TErro::Erro, GetChaveFonte(), QString(),
                          CampoBeneficiariosProcesso);
    else
        anota<EZelmError>(lista, FundoSemBeneficiarios, QString(), TErro::Erro, GetChaveFonte(), QString(),
                          CampoBeneficiarios);
}

// Runs from the most basic lack to the finer rules. A missing number is only a warning and ends
// the check, a missing name is an error and ends it too. The last two rules are for companies and
// do not exclude each other, so one lawyer can receive both findings.
void TAnexoFC::VerificaAdvogado(TErros *lista, bool advogadoEhFundo) const
{
    const QString &chave = GetChaveFonte();
    const QString formatado = m_advogado.GetNiFormatado();
    if (formatado.isEmpty()) {
        anota<EAnexoInvalido>(lista, AdvogadoNaoPreenchido, QString(), TErro::Aviso, chave, QString(),
                              CampoNiAdvogado);
        return;
    }
    if (m_advogado.Nome().GetTexto().isEmpty()) {
        anota<EAnexoInvalido>(lista, AdvogadoSemNome, QString(), TErro::Erro, chave, PrimeiraLinha,
                              CampoNomeAdvogado);
        return;
    }
    if (m_advogado.GetTipo() != tniCnpj)
        return;
    // Ten characters of the punctuated CNPJ are its root, as 11.222.333 in 11.222.333/0001-81.
    if (advogadoEhFundo)
        anota<EAnexoInvalido>(lista, RaizJaEhFundo, formatado.left(10), TErro::Erro, chave, PrimeiraLinha,
                              CampoNiAdvogado);
    if (formatado == m_declaracao->GetContribuinte().GetNiFormatado())
        anota<EAnexoInvalido>(lista, EscritorioEhDeclarante, formatado, TErro::Erro, chave, PrimeiraLinha,
                              CampoNiAdvogado);
}

void TAnexoFC::VerificaNumeroProcesso(TErros *lista) const
{
    const QString &chave = GetChaveFonte();
    int digitos = 0;
    int letras = 0;
    // Each invalid character adds its own finding, so 12-34/5 gives two.
    for (const QChar c : m_declarante->GetNi()) {
        if (digito(c))
            ++digitos;
        else if (letra(c))
            ++letras;
        else
            anota<EAnexoInvalido>(lista, CaractereInvalidoProcesso, QString(), TErro::Erro, chave,
                                  PrimeiraLinha, CampoNumeroProcesso);
    }
    // Equal counts pass: AB12 has two of each and is accepted, while ABC12 has two digits against
    // three letters and is reported.
    if (digitos < letras)
        anota<EAnexoInvalido>(lista, ProcessoSemNumeros, QString(), TErro::Erro, chave, PrimeiraLinha,
                              CampoNumeroProcesso);
}
