/*
 * Runs the payments-abroad controller against a fake window and the declaration's real store.
 * Building the controller puts its callbacks and its hidden payments view into the fake, so each
 * test builds it before firing a callback. From then on a test sets the fake's public fields as if
 * a user had typed them, fires a stored callback, and looks for the effect in one of three places:
 * what the fake recorded, the state of the payments view, or the rows read back through the DAOs.
 */
#include "annexes/payments_abroad/RemessaControlador.h"
#include "annexes/payments_abroad/RemessaVisao.h"
#include "annexes/payments_abroad/ValoresRemessaControlador.h"
#include "annexes/payments_abroad/ValoresRemessaOcultos.h"
#include "domain/anexos/TabelasRemessa.h"
#include "store/ItensTeste.h"
#include "store/RemessaDAO.h"
#include "store/ValorRemessaDAO.h"

#include <gtest/gtest.h>

namespace {

// A beneficiaries window as the controller sees it: fields to fill, the
// handlers it was given and what it was told.
class VisaoFalsa : public IkroRemessaVisao
{
public:
    // The starting values describe a payee that IncluiNovo can store as it stands, so a test
    // changes only the fields it is about.
    QString bairro, cdPais = QStringLiteral("249"), cidade = QStringLiteral("BOSTON"), complemento, cxPostal;
    // The fake never learns a key by itself: a test copies in the one IncluiNovo returned before
    // it saves, moves to or deletes that record.
    int32_t id = 0;
    QString relacao = QStringLiteral("900"), tipo = QStringLiteral("1"), logradouro,
            nif = QStringLiteral("NIF1");
    QString benefDispensa = QStringLiteral("N"), paisDispensa = QStringLiteral("N"), numero, ni,
            nome = QStringLiteral("JOHN SMITH"), telefone, estado;
    // Not owned. The fixture sets it before any controller is built over the window.
    TZelm *declaracao = nullptr;

    std::vector<TkroPais> paises;
    int inclusoes = 0;
    std::vector<std::tuple<QString, QString, QString>> posicoes;
    std::vector<std::pair<int32_t, QString>> erros;
    std::vector<int32_t> idas;
    // Points into the controller that handed it over, so it is good only while that controller
    // lives.
    IkroValoresRemessaVisao *valores = nullptr;
    // Empty until the controller fills them; the tests call them directly where a real window
    // would react to its buttons and fields.
    Acao aoSalvar, aoExcluir, aoIncluir, aoHabilitar, aoMudar, aoLimpar;
    ValidacaoCampo aoValidar;
    Verificacao aoVerificar;

    void Posicionar(const QString &c, const QString &t, const QString &f) override
    {
        posicoes.emplace_back(c, t, f);
    }
    void AdicionaPais(const TkroPais &pais) override { paises.push_back(pais); }
    // Only counts the call. The fields keep their values, so what a test has set survives the
    // start of a new beneficiary.
    void IncluiRemessa() override { ++inclusoes; }
    QString GetBairro() const override { return bairro; }
    QString GetCdPais() const override { return cdPais; }
    QString GetCidade() const override { return cidade; }
    QString GetComplemento() const override { return complemento; }
    QString GetCxPostal() const override { return cxPostal; }
    int32_t GetId() const override { return id; }
    QString GetCdRelFonteBeneficiario() const override { return relacao; }
    QString GetInTipoBeneficiario() const override { return tipo; }
    QString GetLogradouro() const override { return logradouro; }
    QString GetNif() const override { return nif; }
    QString GetInBenefDispensaNif() const override { return benefDispensa; }
    QString GetInPaisDispensaNif() const override { return paisDispensa; }
    QString GetNumero() const override { return numero; }
    QString GetNi() const override { return ni; }
    QString GetNome() const override { return nome; }
    QString GetTelefone() const override { return telefone; }
    QString GetEstado() const override { return estado; }
    void SetAoSalvar(Acao a) override { aoSalvar = std::move(a); }
    void SetAoExcluir(Acao a) override { aoExcluir = std::move(a); }
    void SetAoIncluir(Acao a) override { aoIncluir = std::move(a); }
    void SetAoHabilitarValores(Acao a) override { aoHabilitar = std::move(a); }
    void SetAoMudarRegistro(Acao a) override { aoMudar = std::move(a); }
    void SetAoLimparValores(Acao a) override { aoLimpar = std::move(a); }
    void SetAoValidarCampo(ValidacaoCampo a) override { aoValidar = std::move(a); }
    void SetAoVerificarExistencia(Verificacao a) override { aoVerificar = std::move(a); }
    TZelm *GetDeclaracao() const override { return declaracao; }
    void SetFormValores(IkroValoresRemessaVisao *v) override { valores = v; }
    void MostraErro(const TkroErro &erro) override { erros.emplace_back(erro.Campo(), erro.Mensagem()); }
    void IrPara(int32_t codigo) override { idas.push_back(codigo); }
};

class RemessaControladorTest : public TesteComItens
{
protected:
    // The base class is built first, so its declaration already exists when its address is taken
    // here.
    RemessaControladorTest() { m_visao.declaracao = &m_declaracao; }

    VisaoFalsa m_visao;
};

} // namespace

// Made over a window: countries offered, handlers given, payments view
// handed over and a new beneficiary started with the payments enabled.
TEST_F(RemessaControladorTest, CriacaoEFiltroPorTipo)
{
    TkroRemessaControlador controlador(m_visao);
    EXPECT_FALSE(m_visao.paises.empty());
    EXPECT_EQ(m_visao.inclusoes, 1);
    // Compares addresses: the window must get the very view that Valores() returns, since the
    // checks below read the state through it.
    ASSERT_EQ(m_visao.valores, &controlador.Valores());
    ASSERT_TRUE(m_visao.aoSalvar && m_visao.aoIncluir && m_visao.aoValidar && m_visao.aoVerificar);
    const TValoresRemessaOcultos &valores = controlador.Valores();
    EXPECT_FALSE(valores.Tipos().empty());
    EXPECT_FALSE(valores.Formas().empty());
    // Nature 0 without funds: the funds' code and those of other natures stay out.
    QStringList codigos;
    for (const auto &codigo : valores.Codigos())
        codigos << codigo.codigo;
    EXPECT_TRUE(codigos.contains(QStringLiteral("0473")));
    EXPECT_FALSE(codigos.contains(QStringLiteral("0490")));

    m_visao.aoIncluir();
    EXPECT_TRUE(valores.Habilitado());

    // A person inserted: the persons' codes and those for both.
    const std::optional<int32_t> id = controlador.IncluiNovo();
    // Stops the test here on a failed insert, as the key is dereferenced below.
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(valores.Filtro(), QStringLiteral("F"));
    EXPECT_TRUE(valores.CodigosOferecidos().contains(QStringLiteral("9466")));
    // The save works on the record whose key the window shows. Type "1" gave filter "F" with 9466
    // offered; saving the same record as "2" must turn the filter to "J", drop 9466 and keep 0473.
    m_visao.id = *id;
    m_visao.tipo = QStringLiteral("2");
    m_visao.aoSalvar();
    EXPECT_EQ(valores.Filtro(), QStringLiteral("J"));
    EXPECT_FALSE(valores.CodigosOferecidos().contains(QStringLiteral("9466")));
    EXPECT_TRUE(valores.CodigosOferecidos().contains(QStringLiteral("0473")));
    TkroRemessaDAO dao(m_declaracao);
    // Read back through a DAO of its own, which shows that the new type reached the store and not
    // just the filter. Only one row was inserted, so it is at index 0.
    EXPECT_EQ(dao.ListaRemessas().at(0)->GetInTipoBeneficiario(), QStringLiteral("2"));
    EXPECT_TRUE(m_visao.aoVerificar());
}

// The name and number messages are replaced by the beneficiary's kind.
TEST_F(RemessaControladorTest, MensagensDoNomeEDoNi)
{
    TkroRemessaControlador controlador(m_visao);
    struct Caso
    {
        const char *tipo;
        QString nome;
        QString ni;
        uint8_t campo;
        QString mensagem;
    };
    // The check digits for 123456789 are 09, so the ending 00 makes this CPF wrong. With 11 digits
    // it cannot pass as a 14-digit CNPJ either.
    const QString cpfErrado = QStringLiteral("12345678900");
    // Field 9 is the name and field 8 the number. The bar is what spoils the names, as "JOHN
    // SMITH" passes at the end of the test. With no type chosen, the message names both kinds of
    // number and quotes the one typed.
    const Caso casos[] = {
        {"2", QStringLiteral("ACME|LTD"), {}, 9, QStringLiteral("Nome empresarial inválido")},
        {"1", QStringLiteral("JOHN|SMITH"), {}, 9, QStringLiteral("Nome inválido")},
        {"1", QStringLiteral("JOHN SMITH"), cpfErrado, 8, QStringLiteral("CPF inválido")},
        {"2", QStringLiteral("ACME LTD"), cpfErrado, 8, QStringLiteral("CNPJ inválido")},
        {"", QStringLiteral("JOHN SMITH"), cpfErrado, 8,
         QStringLiteral("CPF/CNPJ inválido: ") + TNi::FormataCpf(cpfErrado) + QStringLiteral(".")},
    };
    for (const Caso &caso : casos) {
        m_visao.erros.clear();
        m_visao.tipo = QLatin1String(caso.tipo);
        m_visao.nome = caso.nome;
        m_visao.ni = caso.ni;
        // CampoValido is shared and still false from the case before; without this reset a
        // validation that did nothing would pass the check below.
        CampoValido = true;
        m_visao.aoValidar(caso.campo);
        EXPECT_FALSE(CampoValido) << caso.tipo;
        ASSERT_EQ(m_visao.erros.size(), 1u) << caso.tipo;
        EXPECT_EQ(m_visao.erros[0].first, caso.campo);
        EXPECT_EQ(m_visao.erros[0].second, caso.mensagem);
    }
    m_visao.erros.clear();
    m_visao.tipo = QStringLiteral("1");
    m_visao.nome = QStringLiteral("JOHN SMITH");
    // The last case left the wrong CPF here. CampoValido is left false on purpose of the check:
    // the validation itself has to turn it back to true for a good name.
    m_visao.ni.clear();
    m_visao.aoValidar(9);
    EXPECT_TRUE(CampoValido);
    EXPECT_TRUE(m_visao.erros.empty());
}

// A key "0" positions nowhere; the frame's codes reach the window.
TEST_F(RemessaControladorTest, PosicionarEIrPara)
{
    TkroRemessaControlador controlador(m_visao);
    controlador.Posicionar(QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("3"));
    EXPECT_TRUE(m_visao.posicoes.empty());
    controlador.Posicionar(QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("3"));
    ASSERT_EQ(m_visao.posicoes.size(), 1u);
    EXPECT_EQ(std::get<0>(m_visao.posicoes[0]), QStringLiteral("12"));
    controlador.IrPara(601);
    EXPECT_EQ(m_visao.idas, std::vector<int32_t>{601});
}

// Moving to a beneficiary loads its payments (none as well), then the
// date range is set; clearing disables the group.
TEST_F(RemessaControladorTest, PagamentosDoBeneficiarioMostrado)
{
    TkroRemessaControlador controlador(m_visao);
    // Both inserts read the same window fields, so the two payees differ only in their keys, and
    // the payment below belongs to the first alone.
    const int32_t com = *controlador.IncluiNovo();
    const int32_t sem = *controlador.IncluiNovo();
    TkroValorRemessaDAO dao(m_declaracao);
    TkroValorRemessa valor;
    valor.SetIdRemessa(com);
    valor.SetData(QStringLiteral("10/03/2015"));
    valor.SetCdRetencao(QStringLiteral("0473"));
    valor.SetCdTipoRendimento(QStringLiteral("110"));
    valor.SetCdFormaTributacao(QStringLiteral("10"));
    valor.SetVlRendimentoPago(QStringLiteral("100"));
    valor.SetVlIrrf(QStringLiteral("15"));
    const int32_t pago = *dao.Inclui(valor);

    const TValoresRemessaOcultos &valores = controlador.Valores();
    m_visao.id = com;
    // Loads by the window's key, which therefore has to be set first.
    m_visao.aoMudar();
    ASSERT_EQ(valores.Valores().size(), 1u);
    EXPECT_EQ(valores.Valores()[0].id, pago);
    EXPECT_EQ(valores.Valores()[0].rendimentoPago, QStringLiteral("100"));
    // Exactly 1 means that neither building the controller nor the two inserts touched the date
    // range; the move to a payee without payments must then bring it to 2.
    EXPECT_EQ(valores.AjustesPeriodo(), 1);
    m_visao.id = sem;
    m_visao.aoMudar();
    // The first payee's payment must not linger in the list when the next one has none.
    EXPECT_TRUE(valores.Valores().empty());
    EXPECT_EQ(valores.AjustesPeriodo(), 2);
    m_visao.aoHabilitar();
    EXPECT_TRUE(valores.Habilitado());
    m_visao.aoLimpar();
    EXPECT_FALSE(valores.Habilitado());

    m_visao.id = com;
    // Deleting the payee takes its payments along: the one row left is the second payee, and no
    // payment remains under the deleted key.
    m_visao.aoExcluir();
    TkroRemessaDAO remessas(m_declaracao);
    EXPECT_EQ(remessas.Total(), 1);
    EXPECT_TRUE(dao.ListaValores(com).empty());
}
