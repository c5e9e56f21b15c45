// The item's part of the declaration's verification walk.
#include "domain/itens/ZelmItem.h"

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/verificacao/BuscaFundoRaiz.h"

#include <QDate>

namespace {

constexpr uint16_t LaudoPosteriorAoAno = 228;
constexpr uint16_t BeneficiarioEhFundo = 297;

// The field codes of an item's findings, by the sheet it is on.
struct CamposFolha
{
    uint8_t geral;
    uint8_t ni;
    uint8_t nome;
};

constexpr CamposFolha CamposDeclarante{22, 23, 24};
constexpr CamposFolha CamposFundo{30, 31, 32};
constexpr CamposFolha CamposProcesso{38, 39, 40};

} // namespace

// Every finding carries the keys of the source and of the item, so it can be traced back to both.
// With a null list the finding is dropped.
void TZelmItem::Anota(TErros *lista, uint16_t codigo, const QString &argumentos, uint8_t objeto,
                      TErro::Tipo tipo) const
{
    AnotaErro(lista, EZelmItemError(TErro::CreateOrigem(codigo, argumentos, tipo, TErro::BotoesOk, 0,
                                                        m_fonte->GetChaveFonte(), m_chave, objeto)));
}

void TZelmItem::Verifica(TErros *lista, IBuscaFundoRaiz &fundos)
{
    // m_itemProcesso matters only when the source is not of type 0; the constructor of
    // VerificacaoMeses repeats this choice for its blocks.
    const CamposFolha campos =
        m_tipoFonte == u"0" ? CamposDeclarante : (m_itemProcesso == 0 ? CamposFundo : CamposProcesso);
    const QString &fonte = m_fonte->GetChaveFonte();

    m_beneficiario.AdicionaErroNi(lista, fonte, m_chave, campos.ni);
    m_beneficiario.AdicionaErroNome(lista, fonte, m_chave, campos.nome);

    const QString argumentos = m_codigoRetencao.GetCodigo() + u';' + m_beneficiario.GetNiFormatado();
    // Unlike Valida, a bad number or name does not stop the code checks. The second check runs
    // only if the first is silent, so an item gets at most one code finding.
    uint16_t codigo = ValidaCodigoRetencao();
    if (codigo == 0)
        codigo = ValidaCodigoBeneficiario();
    if (codigo != 0)
        Anota(lista, codigo, argumentos, campos.geral);

    if (!m_dataLaudo.SemData()) {
        // An unreadable date counts as no date, and no date is refused here.
        const QDate laudo = QDate::fromString(Apara(m_dataLaudo.GetTexto()), QStringLiteral("dd/MM/yyyy"));
        // Only the year counts: for 2010, a report of 31/12/2010 passes and one of 01/01/2011 is
        // refused. Molestia compares the months.
        if (!laudo.isValid() || laudo.year() > m_declaracao->GetAnoCalendario().toInt())
            Anota(lista, LaudoPosteriorAoAno, argumentos, campos.geral);
    }

    // Branch 0001 is not questioned; the search for a fund with the same root is made only from
    // 0002 upwards.
    if (m_declaracao->GetAdministradoraFundos() && m_beneficiario.GetTipo() == tniCnpj &&
        TNi::ObtemFilial(m_beneficiario.GetNi(), false) > u"0001" &&
        fundos.FundoComRaizIgual(m_beneficiario.GetNi()).has_value())
        Anota(lista, BeneficiarioEhFundo, m_beneficiario.GetNiFormatado(), campos.ni);

    VerificaMeses(lista);
}
