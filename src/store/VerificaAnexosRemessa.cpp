#include "store/VerificaAnexos.h"

#include "domain/Zelm.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/VerificaAnexosLeitura.h"

#include <QDate>

namespace {

// An amount as the sheet's text: empty when not stored.
QString TextoValor(const Campo &campo)
{
    return campo.nulo() ? QString() : campo.dinheiro().texto();
}

} // namespace

TConsultaRemessaZelm::TConsultaRemessaZelm(TZelm &declaracao)
{
    m_transacaoDeclaracao = &TColecoesZelm::De(declaracao).TransacaoFontes();
    AbreBancoDeclaracao(TColecaoZelm::NomeArquivo(declaracao), false);
}

void TConsultaRemessaZelm::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

int32_t TConsultaRemessaZelm::Total()
{
    return ContaLinhas(*this, *m_transacaoDeclaracao,
                       QStringLiteral("SELECT COUNT(*) AS TOTAL FROM TB_REMESSA"));
}

std::unique_ptr<ILeituraAnexo<TLinhaRemessa>> TConsultaRemessaZelm::ListaRemessas()
{
    return std::make_unique<TLeituraConsulta<TLinhaRemessa>>(
        *this, *m_transacaoDeclaracao, QStringLiteral("SELECT * FROM CONSULT_TODAS_REMESSA"), QVariantList{},
        [](const Consulta &consulta, TLinhaRemessa &linha) {
            const auto texto = [&consulta](const char *coluna) {
                return consulta.campo(QLatin1String(coluna)).texto();
            };
            linha.id = consulta.campo(QStringLiteral("TREM_ID")).inteiro();
            linha.nif = texto("TREM_NIF");
            linha.benefDispensaNif = texto("TREM_IN_BENEF_DISPENSA_NIF");
            linha.paisDispensaNif = texto("TREM_IN_PAIS_DISPENSA_NIF");
            linha.cdPais = texto("TREM_CD_PAIS");
            linha.tipoBeneficiario = texto("TREM_IN_TIPO_BENEFICIARIO");
            linha.relacao = texto("TREM_CD_REL_FONTE_BENEFICIARIO");
            linha.inPfPj = texto("TREM_IN_PF_PJ");
            linha.ni = texto("TREM_NI");
            linha.nome = texto("TREM_NOME");
            linha.logradouro = texto("TREM_LOGRADOURO");
            linha.numero = texto("TREM_NUMERO");
            linha.complemento = texto("TREM_COMPLEMENTO");
            linha.bairro = texto("TREM_BAIRRO");
            linha.cxPostal = texto("TREM_CX_POSTAL");
            linha.cidade = texto("TREM_CIDADE");
            linha.estado = texto("TREM_ESTADO");
            linha.telefone = texto("TREM_TELEFONE");
        });
}

std::unique_ptr<ILeituraAnexo<TLinhaValorRemessa>> TConsultaRemessaZelm::CarregaValores(int32_t idRemessa)
{
    return std::make_unique<TLeituraConsulta<TLinhaValorRemessa>>(
        *this, *m_transacaoDeclaracao, QStringLiteral("SELECT * FROM CONSULT_VL_POR_REMESSA(?)"),
        QVariantList{idRemessa}, [](const Consulta &consulta, TLinhaValorRemessa &linha) {
            linha.id = consulta.campo(QStringLiteral("TVRE_ID")).inteiro();
            const QDate data = consulta.campo(QStringLiteral("TVRE_DATA")).data();
            linha.data = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
            linha.codigoRetencao = consulta.campo(QStringLiteral("TVRE_CD_RETENCAO")).texto();
            linha.tipoRendimento = consulta.campo(QStringLiteral("TVRE_CD_TIPO_RENDIMENTO")).texto();
            linha.formaTributacao = consulta.campo(QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO")).texto();
            linha.rendimentoPago = TextoValor(consulta.campo(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")));
            linha.irrf = TextoValor(consulta.campo(QStringLiteral("TVRE_VL_IRRF")));
        });
}
