/*
 * Checks beneficiary (BRPDE) and payment (VRPDE) lines by running the rules of their layout
 * records against the template database and comparing the log lines each check adds. The fixture
 * fills the shared import state, one helper builds beneficiary lines, and another parses a line,
 * validates it and returns the new messages. Order matters: a beneficiary line leaves its country
 * in the shared state, and the payment lines, which carry no country of their own, are judged
 * against it.
 */
#include "domain/declaracao/Zelm.h"
#include "import/DataAccess.h"
#include "layouts/AnaliseTeste.h"
#include "layouts/RegistroFactory.h"
#include "layouts/RegistroTeste.h"

#include <gtest/gtest.h>

using T = TTipoRegistro;

namespace {
// Beneficiaries abroad and their payments checked against the tables of the
// template, as the rule pass of a new declaration reads them.
class RemessaExterior : public TesteAnaliseComBanco
{
protected:
    RemessaExterior()
    {
        // The template is opened before the data access that reads it; the state then receives a
        // bare pointer into m_dados, which the fixture owns.
        TColecao::AbreBancoModelo();
        m_dados = std::make_unique<TDataAccess>();
        estado().ConsultaRemessa = &m_dados->Remessas();
        estado().AnoCalendario = QStringLiteral("2015");
        estado().TipoDeclarante = 2;
        estado().Declaracao().SetCodigoNaturezaTolerante(0);
        estado().Declaracao().GetContribuinte().SetNiTolerante(QStringLiteral("11222333000181"));
        AbreEstrutura();
    }
    // The destructor body runs before m_dados is destroyed, so the shared state is not left
    // pointing at a dead query object.
    ~RemessaExterior() override { estado().ConsultaRemessa = nullptr; }

    // The log lines of one line checked with the current layout's record.
    static QStringList verifica(const QString &texto)
    {
        TLinha linha;
        linha.SetTexto(texto, texto.size() + 2);
        const T tipo = TipoRegistroDeNome(linha.GetCampo(0));
        PreparaEstrutura(tipo);
        const std::unique_ptr<TRegistro> registro = TRegistroFactory::CriaRegistro(6, tipo);
        registro->Linha = &linha;
        // The log grows from call to call; its size beforehand lets mid() return just what this
        // validation added.
        const qsizetype antes = log().size();
        registro->Valida();
        return log().mid(antes);
    }

    std::unique_ptr<TDataAccess> m_dados;
};

// Beneficiario("2", "23", "", "") gives BRPDE|2|23|AB12|N|N||ACME GMBH| followed by empty fields.
QString Beneficiario(const char *tipo, const char *pais, const char *ni, const char *relacao)
{
    return QStringLiteral("BRPDE|%1|%2|AB12|N|N|%3|ACME GMBH|%4|||||||||")
        .arg(QLatin1String(tipo), QLatin1String(pais), QLatin1String(ni), QLatin1String(relacao));
}
} // namespace

TEST_F(RemessaExterior, BeneficiarioNoExterior)
{
    EXPECT_TRUE(verifica(Beneficiario("2", "23", "11444777000161", "500")).isEmpty())
        << verifica(Beneficiario("2", "23", "11444777000161", "500")).join(u'\n');
    EXPECT_TRUE(verifica(Beneficiario("2", "999", "", ""))
                    .join(u'\n')
                    .endsWith(QStringLiteral(" Erro: País inválido.")));
    EXPECT_TRUE(verifica(Beneficiario("2", "23", "", "999"))
                    .join(u'\n')
                    .endsWith(QStringLiteral("Aviso: Relação fonte pagadora inválida.")));
    // The 14-digit number accepted above for type 2 is refused for type 1.
    EXPECT_TRUE(verifica(Beneficiario("1", "23", "11444777000161", ""))
                    .join(u'\n')
                    .endsWith(QStringLiteral("Aviso: CPF/CNPJ inválido.")));
    EXPECT_TRUE(verifica(Beneficiario("1", "23", "", "500"))
                    .join(u'\n')
                    .contains(QStringLiteral("Aviso: Campo não permitido para beneficiário pessoa física.")));
    // The last line checked drew a notice, yet its type and country are kept.
    EXPECT_EQ(estado().Remessa.tipoBeneficiario, QStringLiteral("1"));
    EXPECT_EQ(estado().Remessa.cdPais, QStringLiteral("23"));
}

TEST_F(RemessaExterior, PagamentosAoBeneficiario)
{
    ASSERT_TRUE(verifica(Beneficiario("2", "23", "", "")).isEmpty());
    EXPECT_TRUE(verifica(QStringLiteral("VRPDE|20150310|0473|110|100000|1500|10|")).isEmpty())
        << verifica(QStringLiteral("VRPDE|20150310|0473|110|100000|1500|10|")).join(u'\n');
    EXPECT_TRUE(verifica(QStringLiteral("VRPDE|20150310|0473|110|100000|1500|40|"))
                    .join(u'\n')
                    .contains(QStringLiteral("Campo: XXXXX Valor: XXXXX      Erro: ")))
        << verifica(QStringLiteral("VRPDE|20150310|0473|110|100000|1500|40|")).join(u'\n');
    EXPECT_TRUE(verifica(QStringLiteral("VRPDE|20150310|0610|110|100000|1500|10|"))
                    .join(u'\n')
                    .endsWith(QStringLiteral("Código de receita não permitido para o país informado.")));
    // Fields are numbered from 1, the record name included: VRPDE is 1, the date 2, the code 3.
    EXPECT_TRUE(verifica(QStringLiteral("VRPDE|20150310|9999|110|100000|1500|10|"))
                    .join(u'\n')
                    .contains(QStringLiteral("Campo: 3  Valor: 9999      Erro: ")));
    EXPECT_TRUE(verifica(QStringLiteral("VRPDE|20150310|0473|999|100000|1500|10|"))
                    .join(u'\n')
                    .contains(QStringLiteral("Campo: 4  Valor: 999      Erro: ")));
}
