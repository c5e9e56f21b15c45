/*
 * Reads the code tables in two ways. The list methods run a query through Lista, which turns each
 * row into an object with a loader given by the caller; the CarregaLookup methods answer from the
 * shared TCachesRemessa instead. The existence tests count through a procedure by code and then
 * commit the transaction if it is active.
 */
#include "store/TabelasRemessaDAO.h"

#include "domain/declaracao/CodigoRetencao.h"
#include "domain/valores/Dinheiro.h"
#include "store/CachesRemessa.h"
#include "store/VerificaAnexosLeitura.h"

namespace {

QString Texto(const Consulta &consulta, const char *coluna)
{
    return consulta.campo(QLatin1String(coluna)).texto();
}

int32_t Inteiro(const Consulta &consulta, const char *coluna)
{
    return consulta.campo(QLatin1String(coluna)).inteiro();
}

void LeCodigo(const Consulta &consulta, std::unique_ptr<TCodigoRetencao> &codigo)
{
    // Each row needs an object of its own, because Lista moves the previous pointer into its
    // result. The caller of the list ends up owning them.
    codigo = std::make_unique<TCodigoRetencao>();
    codigo->SetCodigo(Texto(consulta, "TCRR_CD_RETENCAO"));
    codigo->SetResumo(Texto(consulta, "TCRR_DESCRICAO"));
    codigo->SetNatDeclarante(Texto(consulta, "TCRR_NATUREZAS_VALIDAS"));
    codigo->SetPfPjAmbos(Texto(consulta, "TCRR_TP_BENEFICIARIO"));
    codigo->SetAnexo(Texto(consulta, "TCRR_IN_FUNDO_CLUBE"));
}

// "%", "_" and the escape itself stand for themselves.
QString PadraoLiteral(const QString &texto)
{
    QString padrao;
    for (const QChar c : texto) {
        // The text "10%_a" becomes "%10\%\_a%", which finds those characters anywhere in the
        // column. It works only in a query that declares the backslash as its escape. An empty
        // text gives "%%", which accepts any value but NULL.
        if (c == u'%' || c == u'_' || c == u'\\')
            padrao += u'\\';
        padrao += c;
    }
    return u'%' + padrao + u'%';
}

template <typename Linha, typename Carga>
std::vector<Linha> Lista(TColecao &colecao, Transacao &transacao, const QString &sql,
                         const QVariantList &parametros, Carga carga)
{
    std::vector<Linha> linhas;
    // The transaction must be active before the reading object starts the query on it.
    transacao.garanteAtiva();
    TLeituraConsulta<Linha> leitura(colecao, transacao, sql, parametros, carga);
    // One variable serves all rows and is left moved-from after each, so a loader must set every
    // field it wants and not count on defaults. No rows give an empty vector.
    for (Linha linha; leitura.Proxima(linha);)
        linhas.push_back(std::move(linha));
    return linhas;
}

} // namespace

std::vector<TkroPais> TkroPaisDAO::ListaPaises()
{
    // Without an ORDER BY, the countries come in whatever order the procedure gives them.
    return Lista<TkroPais>(*this, m_transacao, QStringLiteral("SELECT * FROM CONSULT_TODOS_PAISES"), {},
                           [](const Consulta &consulta, TkroPais &pais) {
                               pais.TPAI_CD = Inteiro(consulta, "TPAI_CD");
                               pais.TPAI_NOME = Texto(consulta, "TPAI_NOME");
                           });
}

bool TkroPaisDAO::ExistePais(int32_t codigo)
{
    const bool existe = Conta(QStringLiteral("CONSULT_TPAI_POR_CD"), QStringLiteral("TPAI_CD_I"), codigo);
    // The answer is already held in existe, so ending the work here can't affect it.
    if (m_transacao.ativa())
        m_transacao.confirmaRetendo();
    return existe;
}

bool TkroPaisDAO::CarregaLookup(int32_t codigo)
{
    return TCachesRemessa::Obtem(*this).paises.contains(codigo);
}

bool TkroRelFonteBeneficiarioDAO::ExisteCodigo(const QString &codigo)
{
    const bool existe = Conta(QStringLiteral("CONSULT_TQVT_POR_CD"), QStringLiteral("TQVT_CD_I"), codigo);
    if (m_transacao.ativa())
        m_transacao.confirmaRetendo();
    return existe;
}

std::vector<std::unique_ptr<TCodigoRetencao>> TkroCdRetencaoRemessaDAO::ListaCodigos()
{
    return Lista<std::unique_ptr<TCodigoRetencao>>(
        *this, m_transacao, QStringLiteral("SELECT * FROM CONSULT_TODOS_TCRR ORDER BY TCRR_CD_RETENCAO"), {},
        LeCodigo);
}

std::vector<std::unique_ptr<TCodigoRetencao>>
TkroCdRetencaoRemessaDAO::ListaCodigosPorNatureza(const QString &natureza)
{
    return Lista<std::unique_ptr<TCodigoRetencao>>(
        *this, m_transacao,
        QStringLiteral("SELECT * FROM CONSULT_TODOS_TCRR WHERE TCRR_NATUREZAS_VALIDAS LIKE ? ESCAPE '\\' "
                       "ORDER BY TCRR_CD_RETENCAO"),
        {PadraoLiteral(natureza)}, LeCodigo);
}

void TkroCdRetencaoRemessaDAO::CarregaLookup(TCodigoRetencao &codigo)
{
    const TCachesRemessa &caches = TCachesRemessa::Obtem(*this);
    const auto achado = caches.codigos.constFind(codigo.GetCodigo());
    // A code that isn't in the cache clears the object, so that no description from an earlier
    // code stays in it. When found, the four properties are replaced and the code is left as it
    // was.
    if (achado == caches.codigos.constEnd()) {
        codigo.Limpa();
        return;
    }
    codigo.SetResumo(achado->descricao);
    codigo.SetAnexo(achado->inFundoClube);
    codigo.SetPfPjAmbos(achado->tpBeneficiario);
    codigo.SetNatDeclarante(achado->naturezasValidas);
}

std::vector<TkroFormaTributacao> TkroFormaTributacaoDAO::ListaFormas()
{
    return Lista<TkroFormaTributacao>(
        *this, m_transacao,
        QStringLiteral("SELECT * FROM CONSULT_TODOS_TFOT ORDER BY TFOT_CD_FORMA_TRIBUTACAO"), {},
        [](const Consulta &consulta, TkroFormaTributacao &forma) {
            forma.TFOT_CD_FORMA_TRIBUTACAO = Inteiro(consulta, "TFOT_CD_FORMA_TRIBUTACAO");
            forma.TFOT_IN_ZERO = Texto(consulta, "TFOT_IN_ZERO");
            forma.TFOT_DESCRICAO = Texto(consulta, "TFOT_DESCRICAO");
            forma.TFOT_IN_NAO_ZERO = Texto(consulta, "TFOT_IN_NAO_ZERO");
        });
}

bool TkroFormaTributacaoDAO::CarregaLookup(const QString &forma, const QString &irrf)
{
    if (forma.trimmed().isEmpty())
        return false;
    bool numero = false;
    const int32_t codigo = forma.trimmed().toInt(&numero);
    // An empty tax counts as zero; a text that can't be read gives no value, and the form is then
    // refused.
    const std::optional<Dinheiro> valor = irrf.isEmpty() ? Dinheiro() : Dinheiro::leTexto(irrf);
    if (!numero || !valor)
        return false;
    const TCachesRemessa &caches = TCachesRemessa::Obtem(*this);
    const auto achada = caches.formas.constFind(codigo);
    if (achada == caches.formas.constEnd())
        return false;
    // A tax above zero needs the form's non-zero flag to be "V", and a tax of exactly zero needs
    // the zero flag. A form with only the zero flag thus accepts an empty tax and refuses a
    // positive one; a negative tax fails both tests.
    return (*valor > Dinheiro() && achada->inNaoZero == QLatin1String("V")) ||
           (*valor == Dinheiro() && achada->inZero == QLatin1String("V"));
}

std::vector<TkroTipoRendimento> TkroTipoRendimentoDAO::ListaTipos()
{
    return Lista<TkroTipoRendimento>(*this, m_transacao, QStringLiteral("SELECT * FROM CONSULT_TODOS_TTIR"),
                                     {}, [](const Consulta &consulta, TkroTipoRendimento &tipo) {
                                         tipo.TTIR_CD_TIPO_RENDIMENTO =
                                             Inteiro(consulta, "TTIR_CD_TIPO_RENDIMENTO");
                                         tipo.TTIR_DESCRICAO = Texto(consulta, "TTIR_DESCRICAO");
                                         tipo.TTIR_TCRR_NAO_PERMITIDO =
                                             Texto(consulta, "TTIR_TCRR_NAO_PERMITIDO");
                                     });
}

bool TkroTipoRendimentoDAO::ExisteTipo(const QString &tipo)
{
    const bool existe =
        Conta(QStringLiteral("CONSULT_TTIR_POR_CD"), QStringLiteral("TTIR_CD_TIPO_RENDIMENTO_I"), tipo);
    if (m_transacao.ativa())
        m_transacao.confirmaRetendo();
    return existe;
}

bool TkroTipoRendimentoDAO::CarregaLookup(const QString &tipo)
{
    bool numero = false;
    const int32_t codigo = tipo.toInt(&numero);
    // The cache is keyed by number, so "01" and "1" find the same type. Empty or non-numeric text
    // gives false before the cache is consulted.
    return numero && TCachesRemessa::Obtem(*this).tiposRendimento.contains(codigo);
}
