/*
 * Checks that the catalogue, the model and both settings files are located from the program
 * folder, and that a fixed clock gives its moment and day.
 */
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "support/PastaPrograma.h"

#include <QDir>

class PastaProgramaTest : public TesteComPasta
{
};

TEST_F(PastaProgramaTest, PastasDerivamDaPastaDoPrograma)
{
    EXPECT_EQ(PastaPrograma::programa(), m_programa.caminho());
    EXPECT_EQ(PastaPrograma::catalogo(), QDir(m_programa.caminho()).filePath("DADOS/ZELM.FDB"));
    EXPECT_EQ(PastaPrograma::modelo(), QDir(m_programa.caminho()).filePath("DADOS/ZELM2016PD.FDB"));
    EXPECT_EQ(PastaPrograma::arquivoConfiguracao(), QDir(m_programa.caminho()).filePath("Zelm2016.ini"));
    // Unlike Zelm2016.ini, which lies beside the program, this file belongs to the DADOS folder.
    EXPECT_EQ(PastaPrograma::arquivoEscolhasRelatorio(),
              QDir(m_programa.caminho()).filePath("DADOS/Zelm.ini"));
}

TEST_F(PastaProgramaTest, RelogioFixadoRespondeOMomentoFixado)
{
    // One minute before midnight on the last day of a month: a shift to a later time zone would
    // make hoje() answer 1 May.
    const QDateTime momento(QDate(2016, 4, 30), QTime(23, 59, 0));
    Relogio::fixa(momento);
    EXPECT_EQ(Relogio::agora(), momento);
    EXPECT_EQ(Relogio::hoje(), QDate(2016, 4, 30));
}
