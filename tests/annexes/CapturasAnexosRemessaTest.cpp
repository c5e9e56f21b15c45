#include "annexes/RemessaTeste.h"
#include "domain/anexos/Remessa.h"
#include "store/RemessaDAO.h"

#include <QDir>

#include <gtest/gtest.h>

// Pictures of the payments-abroad editor, for a look by eye: only when
// ZELM_CAPTURAS names the folder to write them to (scripts/capturas-anexos
// runs this under a virtual display).
namespace {

class CapturasAnexosRemessa : public TesteRemessa
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
    }

    QString m_pasta;
};

// A company beneficiary with its relation's text and three payments, with
// their totals in the footer.
TEST_F(CapturasAnexosRemessa, Editor)
{
    TkroRemessa remessa;
    remessa.SetInTipoBeneficiario(QStringLiteral("2"));
    remessa.SetCdPais(QStringLiteral("249"));
    remessa.SetNif(QStringLiteral("US98765432"));
    remessa.SetInBenefDispensaNif(QStringLiteral("N"));
    remessa.SetInPaisDispensaNif(QStringLiteral("N"));
    remessa.SetCdRelFonteBeneficiario(QStringLiteral("520"));
    remessa.SetNome(QStringLiteral("GLOBAL ENGINEERING SERVICES INC."));
    remessa.SetLogradouro(QStringLiteral("FIFTH AVENUE"));
    remessa.SetNumero(QStringLiteral("725"));
    remessa.SetComplemento(QStringLiteral("SUITE 1200"));
    remessa.SetBairro(QStringLiteral("MIDTOWN"));
    remessa.SetCxPostal(QStringLiteral("10022"));
    remessa.SetCidade(QStringLiteral("NEW YORK"));
    remessa.SetEstado(QStringLiteral("NEW YORK"));
    remessa.SetTelefone(QStringLiteral("12125550100"));
    TkroRemessaDAO remessas(m_declaracao);
    const std::optional<int32_t> id = remessas.Inclui(remessa);
    ASSERT_TRUE(id.has_value());

    struct Linha
    {
        const char *data, *codigo, *tipo, *forma, *pago, *irrf;
    };
    const Linha linhas[] = {{"15/01/2015", "0422", "110", "10", "125000", "18750"},
                            {"20/04/2015", "0473", "150", "12", "48350,75", "12087,68"},
                            {"30/09/2015", "0481", "140", "40", "7200", "0"}};
    TkroValorRemessaDAO pagamentos(m_declaracao);
    for (const Linha &linha : linhas) {
        TkroValorRemessa valor;
        valor.SetIdRemessa(*id);
        valor.SetData(QString::fromLatin1(linha.data));
        valor.SetCdRetencao(QString::fromLatin1(linha.codigo));
        valor.SetCdTipoRendimento(QString::fromLatin1(linha.tipo));
        valor.SetCdFormaTributacao(QString::fromLatin1(linha.forma));
        valor.SetVlRendimentoPago(QString::fromLatin1(linha.pago));
        valor.SetVlIrrf(QString::fromLatin1(linha.irrf));
        ASSERT_TRUE(pagamentos.Inclui(valor).has_value());
    }

    TfrmRemessa &folha = abre();
    m_janela->resize(1280, 700);
    folha.Recarrega();
    folha.Posicionar(QString::number(*id), QStringLiteral("8"), QStringLiteral("-1"));
    grade()->setFocus();
    grade()->setCurrentIndex(grade()->model()->index(1, 0));
    QApplication::processEvents();
    EXPECT_FALSE(controle<QLabel>("wwdbedit3")->text().isEmpty());
    EXPECT_EQ(valores()->Quantidade(), 3);
    EXPECT_LE(m_janela->frameGeometry().width(), 1366);
    EXPECT_LE(m_janela->frameGeometry().height(), 768);
    EXPECT_TRUE(m_janela->grab().save(QDir(m_pasta).filePath(QStringLiteral("anexos-remessa-editor.png"))));
}

} // namespace
