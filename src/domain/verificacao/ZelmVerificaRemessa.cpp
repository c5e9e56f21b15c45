#include "domain/declaracao/Zelm.h"

#include "domain/ambiente/UtilTexto.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/Ni.h"
#include "domain/verificacao/BuscaFundoRaiz.h"
#include "domain/verificacao/QuadroVerifica.h"
#include "domain/verificacao/VerificaAnexos.h"

#include <vector>

namespace {

constexpr uint16_t CodigoReceitaExclusivoPJ = 67;
constexpr uint16_t CodigoReceitaExclusivoPF = 68;
constexpr uint16_t CodigoReceitaNatureza = 69;
constexpr uint16_t TipoBeneficiarioAusente = 196;
constexpr uint16_t PaisAusente = 198;
constexpr uint16_t NifInvalido = 199;
constexpr uint16_t RelacaoInvalida = 200;
constexpr uint16_t NomeInvalido = 201;
constexpr uint16_t ComplementoInvalido = 202;
constexpr uint16_t CodigoPostalInvalido = 203;
constexpr uint16_t NumeroLogradouroInvalido = 204;
constexpr uint16_t CidadeInvalida = 205;
constexpr uint16_t LogradouroInvalido = 206;
constexpr uint16_t TelefoneInvalido = 207;
constexpr uint16_t BairroInvalido = 208;
constexpr uint16_t DataPagamentoInvalida = 209;
constexpr uint16_t CodigoReceitaInvalido = 211;
constexpr uint16_t IrrfInvalido = 214;
constexpr uint16_t TipoRendimentoInvalido = 215;
constexpr uint16_t RendimentoZero = 216;
constexpr uint16_t FormaNaoPermitidaIrrfZero = 218;
constexpr uint16_t FormaNaoPermitidaIrrfNaoZero = 219;
constexpr uint16_t TipoRendimentoInexistente = 220;
constexpr uint16_t EstadoInvalido = 221;
constexpr uint16_t RemessaSemValores = 222;
constexpr uint16_t CnpjInvalido = 223;
constexpr uint16_t CpfInvalido = 224;
constexpr uint16_t PaisInexistente = 232;
constexpr uint16_t DispensaBeneficiarioInvalida = 283;
constexpr uint16_t DispensaPaisInvalida = 284;
constexpr uint16_t CaracteresInvalidos = 290;
constexpr uint16_t NifObrigatorio = 293;
constexpr uint16_t FilialDeFundo = 297;
constexpr uint16_t TipoRendimentoSoPessoaFisica = 311;
constexpr uint16_t TipoRendimentoSoCopa = 312;
constexpr uint16_t TipoRendimentoSoOlimpiada = 313;
constexpr uint16_t TipoRendimentoSoCodigos = 314;
constexpr uint16_t CodigoReceitaPais = 317;
constexpr uint16_t TipoRendimentoCodigo = 318;

constexpr uint8_t ObjetoRemessa = 7;
constexpr uint8_t ObjetoValorRemessa = 8;

bool SimNao(const QString &texto)
{
    return texto == QLatin1String("S") || texto == QLatin1String("N");
}

bool SomenteLetrasEDigitos(const QString &texto)
{
    bool digito = false;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            digito = true;
        else if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return digito;
}

bool TemLetra(const QString &minusculo)
{
    for (const QChar c : minusculo)
        if (c >= u'a' && c <= u'z')
            return true;
    return false;
}

// False at a run of more than three equal characters (blanks neither count
// nor break a run), at a "|" or when no letter is seen.
bool TextoValido(const QString &texto)
{
    const QString minusculo = texto.toLower();
    QChar anterior;
    int iguais = 0;
    for (const QChar c : minusculo) {
        if (c == u' ')
            continue;
        if (c == u'|')
            return false;
        iguais = c == anterior ? iguais + 1 : 1;
        if (iguais > 3)
            return false;
        anterior = c;
    }
    return TemLetra(minusculo);
}

// The name's message, or 0; as TextoValido, but the same punctuation sign
// twice in a row is refused too and a "|" has a message of its own.
uint16_t ValidaNome(const QString &nome)
{
    if (nome.isEmpty())
        return NomeInvalido;
    const QString minusculo = nome.toLower();
    QChar anterior;
    int iguais = 0;
    for (const QChar c : minusculo) {
        if (c == u' ')
            continue;
        if (c == u'|')
            return CaracteresInvalidos;
        if (c == anterior) {
            if (++iguais > 3 || QStringView(u",.:;").contains(c))
                return NomeInvalido;
        } else {
            iguais = 1;
        }
        anterior = c;
    }
    return TemLetra(minusculo) ? 0 : NomeInvalido;
}

bool Um(const QString &texto, std::initializer_list<const char16_t *> valores)
{
    for (const char16_t *valor : valores)
        if (texto == QStringView(valor))
            return true;
    return false;
}

struct TContextoRemessa
{
    IConsultaRemessa &consulta;
    IBuscaFundoRaiz &fundos;
    const TZelm &declaracao;
};

// A beneficiary abroad, field by field in the sheet's order.
std::vector<TkroErro> ValidaRemessa(const TLinhaRemessa &remessa, const TContextoRemessa &contexto)
{
    std::vector<TkroErro> erros;
    erros.reserve(8);
    const auto erro = [&erros](uint8_t campo, uint16_t codigo, const QString &extra = QString()) {
        erros.push_back(TkroErro{campo, codigo, extra});
    };
    const bool empresa = remessa.tipoBeneficiario == QLatin1String("2");
    if (remessa.tipoBeneficiario.isEmpty())
        erro(0, TipoBeneficiarioAusente);
    if (!remessa.tipoBeneficiario.isEmpty()) {
        bool numero = false;
        const int32_t pais = remessa.cdPais.toInt(&numero);
        if (remessa.cdPais.isEmpty())
            erro(1, PaisAusente);
        else if (!numero || !contexto.consulta.ExistePais(pais))
            erro(1, PaisInexistente);
    }
    const bool dispensaBeneficiario = remessa.benefDispensaNif == QLatin1String("S");
    const bool dispensaPais = remessa.paisDispensaNif == QLatin1String("S");
    if (remessa.nif.isEmpty() && remessa.benefDispensaNif == QLatin1String("N") &&
        remessa.paisDispensaNif == QLatin1String("N"))
        erro(3, NifObrigatorio);
    else if (!remessa.nif.isEmpty() && (dispensaBeneficiario || dispensaPais))
        erro(3, NifObrigatorio);
    else if (dispensaBeneficiario && dispensaPais)
        erro(1, DispensaBeneficiarioInvalida);
    else if (remessa.nif.contains(u'|'))
        erro(3, NifInvalido);
    if (!SimNao(remessa.benefDispensaNif))
        erro(4, DispensaBeneficiarioInvalida);
    if (!SimNao(remessa.paisDispensaNif))
        erro(5, DispensaPaisInvalida);
    const QString relacao = remessa.relacao.trimmed();
    if (relacao.isEmpty() ? empresa && contexto.declaracao.GetContribuinte().GetTipo() == tniCnpj
                          : !contexto.consulta.ExisteRelacao(relacao))
        erro(6, RelacaoInvalida);
    // The number is kept without its check digits.
    const QString base = remessa.ni.trimmed();
    if (!base.isEmpty()) {
        const QString ni = base + TNi::CalculaDigitosNi(base);
        const TTipoNi tipo = TNi::TipoNiPorTamanho(ni);
        if (const uint16_t codigo = TNi::ValidaNi(ni, tniPorTamanho, false, true))
            erro(8, codigo);
        else if (tipo == tniCpf && empresa)
            erro(8, CnpjInvalido);
        else if (tipo == tniCnpj && remessa.tipoBeneficiario == QLatin1String("1"))
            erro(8, CpfInvalido);
        else if (contexto.declaracao.GetVerificacaoEmCurso() &&
                 contexto.declaracao.GetAdministradoraFundos() && empresa &&
                 TNi::ObtemFilial(ni, true) > QLatin1String("0001") &&
                 contexto.fundos.FundoComRaizIgual(ni).has_value())
            erro(8, FilialDeFundo, TNi::FormataNi(ni));
    }
    if (const uint16_t codigo = ValidaNome(remessa.nome))
        erro(9, codigo,
             codigo == CaracteresInvalidos
                 ? (empresa ? QStringLiteral("no nome empresarial") : QStringLiteral("no nome"))
                 : QString());
    const auto textoLivre = [&erro](uint8_t campo, const QString &texto, uint16_t codigo,
                                    const QString &palavras) {
        if (texto.trimmed().isEmpty() || TextoValido(texto))
            return;
        if (texto.contains(u'|'))
            erro(campo, CaracteresInvalidos, palavras);
        else
            erro(campo, codigo);
    };
    textoLivre(10, remessa.complemento, ComplementoInvalido, QStringLiteral("no complemento"));
    if (!remessa.cxPostal.isEmpty() && !SomenteDigitos(remessa.cxPostal))
        erro(11, CodigoPostalInvalido);
    if (!remessa.numero.isEmpty() && !SomenteLetrasEDigitos(remessa.numero))
        erro(12, NumeroLogradouroInvalido);
    textoLivre(13, remessa.cidade, CidadeInvalida, QStringLiteral("na cidade"));
    textoLivre(14, remessa.logradouro, LogradouroInvalido, QStringLiteral("no logradouro"));
    if (!remessa.telefone.isEmpty() && !SomenteDigitos(remessa.telefone))
        erro(15, TelefoneInvalido);
    textoLivre(16, remessa.bairro, BairroInvalido, QStringLiteral("no bairro"));
    textoLivre(17, remessa.estado, EstadoInvalido, QStringLiteral("no estado"));
    return erros;
}

} // namespace

// The revenue code against the declarant and the beneficiary; 0 when valid.
uint16_t ValidaCodigoRetencaoRemessa(const TLinhaValorRemessa &valor, const TLinhaRemessa &remessa,
                                     IConsultaRemessa &consulta, const TZelm &declaracao)
{
    const QString &tipo = remessa.tipoBeneficiario;
    const QString letra = Um(tipo, {u"1", u"F"})   ? QStringLiteral("F")
                          : Um(tipo, {u"2", u"J"}) ? QStringLiteral("J")
                                                   : QString();
    TLinhaCodigoRemessa codigo;
    if (!consulta.CodigoRetencao(valor.codigoRetencao, codigo))
        return CodigoReceitaInvalido;
    // Without a nature the identification section already reports it.
    const uint8_t natureza = declaracao.GetCodigoNatureza();
    if (natureza <= 9 && !codigo.naturezasValidas.contains(QChar(u'0' + natureza)))
        return CodigoReceitaNatureza;
    if (!declaracao.GetAdministradoraFundos() && codigo.inFundoClube == QLatin1String("S"))
        return CodigoReceitaInvalido;
    if (codigo.tpBeneficiario != letra && codigo.tpBeneficiario != QLatin1String("A"))
        return codigo.tpBeneficiario == QLatin1String("J") ? CodigoReceitaExclusivoPJ
                                                           : CodigoReceitaExclusivoPF;
    if (valor.codigoRetencao == QLatin1String("0610") && remessa.cdPais != QLatin1String("586"))
        return CodigoReceitaPais;
    return 0;
}

// The income type against the revenue code and the declaration's event
// flags; 0 when valid.
uint16_t ValidaTipoRendimentoRemessa(const TLinhaValorRemessa &valor, const TLinhaRemessa &remessa,
                                     IConsultaRemessa &consulta, const TZelm &declaracao)
{
    const QString &tipo = valor.tipoRendimento;
    const bool empresa = remessa.tipoBeneficiario == QLatin1String("2");
    const bool copa = Um(tipo, {u"240", u"250"});
    if (tipo.size() < 3)
        return TipoRendimentoInvalido;
    if (empresa && copa)
        return TipoRendimentoSoPessoaFisica;
    if (!declaracao.GetCopa() && copa)
        return TipoRendimentoSoCopa;
    if (!declaracao.GetOlimpiada() && tipo == QLatin1String("260"))
        return TipoRendimentoSoOlimpiada;
    if (tipo == QLatin1String("260") && empresa)
        return TipoRendimentoSoPessoaFisica;
    if (tipo == QLatin1String("270") && !Um(valor.codigoRetencao, {u"0473", u"9412", u"0610"}))
        return TipoRendimentoSoCodigos;
    bool numero = false;
    const int32_t codigo = tipo.toInt(&numero);
    if (!numero || !consulta.ExisteTipoRendimento(codigo))
        return TipoRendimentoInexistente;
    if (valor.codigoRetencao == QLatin1String("0610") && !Um(tipo, {u"110", u"270"}))
        return TipoRendimentoCodigo;
    return 0;
}

// The taxation form against the IRRF; 0 when valid. A missing IRRF counts
// as zero.
uint16_t ValidaFormaTributacaoRemessa(const TLinhaValorRemessa &valor, IConsultaRemessa &consulta)
{
    const QString &forma = valor.formaTributacao;
    if (!forma.isEmpty() && !SomenteDigitos(forma))
        return 0;
    const Dinheiro irrf = Dinheiro::leTexto(valor.irrf).value_or(Dinheiro());
    TLinhaFormaTributacao linha;
    const bool permitida = !forma.trimmed().isEmpty() && consulta.FormaTributacao(forma.toInt(), linha) &&
                           ((irrf > Dinheiro() && linha.inNaoZero == QLatin1String("V")) ||
                            (irrf == Dinheiro() && linha.inZero == QLatin1String("V")));
    if (permitida)
        return 0;
    return irrf == Dinheiro() ? FormaNaoPermitidaIrrfZero : FormaNaoPermitidaIrrfNaoZero;
}

namespace {

// A dated payment: date, revenue code, income type, amount, IRRF and
// taxation form.
std::vector<TkroErro> ValidaValorRemessa(const TLinhaValorRemessa &valor, const TLinhaRemessa &remessa,
                                         const TContextoRemessa &contexto)
{
    std::vector<TkroErro> erros;
    erros.reserve(6);
    const auto erro = [&erros](uint8_t campo, uint16_t codigo) {
        if (codigo)
            erros.push_back(TkroErro{campo, codigo, QString()});
    };
    erro(0, valor.data.isEmpty() ? DataPagamentoInvalida : 0);
    erro(2, ValidaCodigoRetencaoRemessa(valor, remessa, contexto.consulta, contexto.declaracao));
    erro(7, ValidaTipoRendimentoRemessa(valor, remessa, contexto.consulta, contexto.declaracao));
    // A stored amount always reads; only a zero one is refused.
    erro(1, Dinheiro::leTexto(valor.rendimentoPago) == Dinheiro() ? RendimentoZero : 0);
    erro(6, valor.irrf.isEmpty() ? IrrfInvalido : 0);
    erro(4, ValidaFormaTributacaoRemessa(valor, contexto.consulta));
    return erros;
}

void anota(TErros &lista, uint16_t codigo, const QString &quemEh, int32_t idRemessa, uint8_t objeto,
           const QString &argumento = QString())
{
    AnotaErro(&lista, EZelmError(TErro::CreateOrigem(codigo, argumento, TErro::Erro, TErro::BotoesOk, 0,
                                                     QString::number(idRemessa), quemEh, objeto)));
}

} // namespace

void TZelm::VerificaRemessas(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                             IVerificaAnexos &anexos)
{
    lista.Limpa();
    m_tituloExteriorIncluido = false;
    const TContextoRemessa contexto{anexos.Remessas(), anexos.FundosRaiz(), *this};
    const std::unique_ptr<ILeituraAnexo<TLinhaRemessa>> remessas = anexos.Remessas().ListaRemessas();
    TLinhaRemessa remessa;
    while (!quadro.Interrompida() && remessas->Proxima(remessa)) {
        m_tituloBeneficiarioIncluido = false;
        const std::vector<TkroErro> erros = ValidaRemessa(remessa, contexto);
        for (const TkroErro &erro : erros) {
            m_exteriorSemPendencias = false;
            if (!m_tituloExteriorIncluido)
                quadro.AdicionaTituloExterior();
            m_tituloExteriorIncluido = true;
            if (!m_tituloBeneficiarioIncluido)
                quadro.AdicionaTituloBeneficiario(remessa.nome);
            m_tituloBeneficiarioIncluido = true;
            anota(lista, erro.codigo, QString::number(erro.campo), remessa.id, ObjetoRemessa,
                  erro.textoExtra);
            quadro.TransfereErros(lista);
            lista.Limpa();
        }
        if (!erros.empty()) {
            quadro.TransfereErros(lista);
            lista.Limpa();
        }
        VerificaValoresRemessa(remessa, lista, quadro, contador, anexos);
        lista.Limpa();
        quadro.SetVerificados(++contador);
        quadro.ProcessaMensagens();
    }
}

void TZelm::VerificaValoresRemessa(const TLinhaRemessa &remessa, TErros &lista,
                                   IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                                   IVerificaAnexos &anexos)
{
    const auto titulos = [&] {
        m_exteriorSemPendencias = false;
        if (!m_tituloExteriorIncluido)
            quadro.AdicionaTituloExterior();
        m_tituloExteriorIncluido = true;
        if (!m_tituloBeneficiarioIncluido)
            quadro.AdicionaTituloBeneficiario(remessa.nome);
        m_tituloBeneficiarioIncluido = true;
    };
    const std::unique_ptr<ILeituraAnexo<TLinhaValorRemessa>> valores =
        anexos.Remessas().CarregaValores(remessa.id);
    const TContextoRemessa contexto{anexos.Remessas(), anexos.FundosRaiz(), *this};
    TLinhaValorRemessa valor;
    bool algum = false;
    while (!quadro.Interrompida() && valores->Proxima(valor)) {
        algum = true;
        lista.Limpa();
        const std::vector<TkroErro> erros = ValidaValorRemessa(valor, remessa, contexto);
        if (!erros.empty()) {
            titulos();
            quadro.AdicionaLinha(QStringLiteral("10         Data - ") + valor.data);
            for (const TkroErro &erro : erros)
                anota(lista, erro.codigo, QString::number(erro.campo), remessa.id, ObjetoValorRemessa);
            quadro.TransfereErros(lista);
        }
        quadro.SetVerificados(++contador);
    }
    if (!algum && !quadro.Interrompida()) {
        lista.Limpa();
        titulos();
        anota(lista, RemessaSemValores, QStringLiteral("0"), remessa.id, ObjetoValorRemessa);
        quadro.TransfereErros(lista);
    }
}
