#include "store/VerificaAnexos.h"

#include "store/fb/Transacao.h"

#include "domain/declaracao/Zelm.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/Procedimento.h"
#include "store/VerificaAnexosLeitura.h"

#include <QDate>

namespace {

// An amount as the sheet's text: empty when not stored.
QString TextoValor(const Campo &campo)
{
    return campo.nulo() ? QString() : campo.dinheiro().texto();
}

// Whether a lookup procedure counts the code given.
bool Existe(TColecao &colecao, Transacao &transacao, const QString &procedure, const QString &entrada,
            const QVariant &codigo)
{
    Procedimento procedimento(procedure);
    procedimento.defineTransacao(&transacao);
    procedimento.defineParametro(entrada, codigo);
    return colecao.ExecutaProcedure(procedimento) &&
           procedimento.saida(QStringLiteral("COUNT_O")).inteiro() > 0;
}

} // namespace

TConsultaRemessaZelm::TConsultaRemessaZelm(TZelm &declaracao)
{
    m_transacaoDeclaracao = &TColecoesZelm::De(declaracao).TransacaoFontes();
    AbreBancoDeclaracao(TColecaoZelm::ArquivoDe(declaracao), false);
}

TConsultaRemessaZelm::TConsultaRemessaZelm(Transacao &transacao)
{
    m_transacaoDeclaracao = &transacao;
    m_bancoDeclaracao = transacao.conexao();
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

bool TConsultaRemessaZelm::ExistePais(int32_t codigo)
{
    return Existe(*this, *m_transacaoDeclaracao, QStringLiteral("CONSULT_TPAI_POR_CD"),
                  QStringLiteral("TPAI_CD_I"), codigo);
}

bool TConsultaRemessaZelm::ExisteRelacao(const QString &codigo)
{
    return Existe(*this, *m_transacaoDeclaracao, QStringLiteral("CONSULT_TQVT_POR_CD"),
                  QStringLiteral("TQVT_CD_I"), codigo);
}

bool TConsultaRemessaZelm::ExisteTipoRendimento(int32_t tipo)
{
    CarregaTabelas();
    return m_tiposRendimento.contains(tipo);
}

bool TConsultaRemessaZelm::CodigoRetencao(const QString &codigo, TLinhaCodigoRemessa &linha)
{
    CarregaTabelas();
    const auto achado = m_codigos.constFind(codigo);
    if (achado == m_codigos.constEnd())
        return false;
    linha = *achado;
    return true;
}

bool TConsultaRemessaZelm::FormaTributacao(int32_t forma, TLinhaFormaTributacao &linha)
{
    CarregaTabelas();
    const auto achada = m_formas.constFind(forma);
    if (achada == m_formas.constEnd())
        return false;
    linha = *achada;
    return true;
}

void TConsultaRemessaZelm::CarregaTabelas()
{
    if (m_tabelasCarregadas)
        return;
    m_tabelasCarregadas = true;
    struct TCodigo
    {
        QString codigo;
        TLinhaCodigoRemessa linha;
    };
    TLeituraConsulta<TCodigo> codigos(
        *this, *m_transacaoDeclaracao,
        QStringLiteral("SELECT * FROM CONSULT_TODOS_TCRR ORDER BY TCRR_CD_RETENCAO"), QVariantList{},
        [](const Consulta &consulta, TCodigo &linha) {
            linha.codigo = consulta.campo(QStringLiteral("TCRR_CD_RETENCAO")).texto();
            linha.linha.naturezasValidas = consulta.campo(QStringLiteral("TCRR_NATUREZAS_VALIDAS")).texto();
            linha.linha.tpBeneficiario = consulta.campo(QStringLiteral("TCRR_TP_BENEFICIARIO")).texto();
            linha.linha.inFundoClube = consulta.campo(QStringLiteral("TCRR_IN_FUNDO_CLUBE")).texto();
        });
    for (TCodigo codigo; codigos.Proxima(codigo);)
        m_codigos.insert(codigo.codigo, codigo.linha);
    struct TForma
    {
        int32_t codigo = 0;
        TLinhaFormaTributacao linha;
    };
    TLeituraConsulta<TForma> formas(
        *this, *m_transacaoDeclaracao,
        QStringLiteral("SELECT * FROM CONSULT_TODOS_TFOT ORDER BY TFOT_CD_FORMA_TRIBUTACAO"), QVariantList{},
        [](const Consulta &consulta, TForma &linha) {
            linha.codigo = consulta.campo(QStringLiteral("TFOT_CD_FORMA_TRIBUTACAO")).inteiro();
            linha.linha.inZero = consulta.campo(QStringLiteral("TFOT_IN_ZERO")).texto();
            linha.linha.inNaoZero = consulta.campo(QStringLiteral("TFOT_IN_NAO_ZERO")).texto();
        });
    for (TForma forma; formas.Proxima(forma);)
        m_formas.insert(forma.codigo, forma.linha);
    TLeituraConsulta<int32_t> tipos(
        *this, *m_transacaoDeclaracao,
        QStringLiteral("SELECT TTIR_CD_TIPO_RENDIMENTO FROM TB_TIPO_RENDIMENTO"), QVariantList{},
        [](const Consulta &consulta, int32_t &tipo) {
            tipo = consulta.campo(QStringLiteral("TTIR_CD_TIPO_RENDIMENTO")).inteiro();
        });
    for (int32_t tipo = 0; tipos.Proxima(tipo);)
        m_tiposRendimento.insert(tipo);
}
