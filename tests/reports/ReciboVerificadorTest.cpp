#include "reports/recibo/VerificadorRecibo.h"

#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
class ReciboVerificadorTest : public TesteComPasta
{
protected:
    // QFile::copy does not overwrite, so a second call in one test would fail. A failed ASSERT
    // here leaves this helper and not the test that called it.
    void instala(const char *pastaDuplo)
    {
        ASSERT_TRUE(
            QFile::copy(QDir(QString::fromUtf8(pastaDuplo)).filePath(TVerificadorHobrak::NomeBiblioteca),
                        QDir(m_programa.caminho()).filePath(TVerificadorHobrak::NomeBiblioteca)));
    }
};

TEST_F(ReciboVerificadorTest, SemPluginNadaACarregar)
{
    EXPECT_EQ(TVerificadorHobrak(m_programa.caminho()).Estado(), IVerificadorRecibo::TEstado::Ausente);
    // An empty folder name must count as no plug-in as well.
    EXPECT_EQ(TVerificadorHobrak(QString()).Estado(), IVerificadorRecibo::TEstado::Ausente);
}

// The stand-in answers true unless the code begins with "FALSO", and only
// for the arguments in their order.
TEST_F(ReciboVerificadorTest, PluginResponde)
{
    instala(ZELM_DUPLO_VERIFICADOR);
    TVerificadorHobrak verificador(m_programa.caminho());
    ASSERT_EQ(verificador.Estado(), IVerificadorRecibo::TEstado::Pronto);
    EXPECT_TRUE(verificador.VA5(QStringLiteral("A1B2C3D4E5"), QStringLiteral("11222333000181"),
                                QStringLiteral("1234567890"), 14, 3, 2016, 9, 5, 7));
    EXPECT_FALSE(verificador.VA5(QStringLiteral("FALSO12345"), QStringLiteral("11222333000181"),
                                 QStringLiteral("1234567890"), 14, 3, 2016, 9, 5, 7));
    // Differs from the accepted call in the day alone, 32 for 14, so a false answer shows that the
    // day reaches the library.
    EXPECT_FALSE(verificador.VA5(QStringLiteral("A1B2C3D4E5"), QStringLiteral("11222333000181"),
                                 QStringLiteral("1234567890"), 32, 3, 2016, 9, 5, 7));
}

TEST_F(ReciboVerificadorTest, PluginSemEntradaOuDanificado)
{
    instala(ZELM_DUPLO_VERIFICADOR_SEM_ENTRADA);
    // The verifier is a temporary, gone at the end of the statement and so before the library file
    // is rewritten below.
    EXPECT_EQ(TVerificadorHobrak(m_programa.caminho()).Estado(), IVerificadorRecibo::TEstado::Inutilizavel);
    QFile danificado(QDir(m_programa.caminho()).filePath(TVerificadorHobrak::NomeBiblioteca));
    ASSERT_TRUE(danificado.open(QIODevice::WriteOnly | QIODevice::Truncate));
    danificado.write("not a library");
    // Closing flushes the text to disk before the next verifier looks at the file.
    danificado.close();
    EXPECT_EQ(TVerificadorHobrak(m_programa.caminho()).Estado(), IVerificadorRecibo::TEstado::Inutilizavel);
}
} // namespace
