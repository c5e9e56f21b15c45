/*
 * Checks TArquivoIni against the bytes on disk: a case writes a raw file or starts with none,
 * reads or changes values by section and key, then compares the whole file. The contents are read
 * back while the object is still alive, so each write has to reach the file at once.
 */
#include "domain/ambiente/ArquivoIni.h"
#include "domain/mensagens/Erro.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>

namespace {
class ArquivoIniTest : public TesteComPasta
{
protected:
    QString caminho() const { return QDir(m_programa.caminho()).filePath(QStringLiteral("teste.ini")); }

    void escreve(const QByteArray &bytes) const
    {
        QFile arquivo(caminho());
        // A failed assertion leaves only this helper, not the test that called it. The file is
        // closed on return, so the bytes are on disk before the test reads them.
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
    }

    QByteArray conteudo() const
    {
        // A missing file and an empty one look the same here, which is why the case about not
        // creating the file asks QFile::exists instead.
        QFile arquivo(caminho());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
};
} // namespace

TEST_F(ArquivoIniTest, SemArquivoLeOPadraoENaoCriaArquivo)
{
    const TArquivoIni ini(caminho());
    EXPECT_EQ(ini.LeString("Geral", "x", "padrão"), QStringLiteral("padrão"));
    EXPECT_TRUE(ini.LeBooleano("Geral", "x", true));
    EXPECT_EQ(ini.LeInteiro("Geral", "x", 7), 7);
    EXPECT_FALSE(QFile::exists(caminho()));
}

TEST_F(ArquivoIniTest, GravaSecoesComBrancosEmCrLfEWindows1252)
{
    const TArquivoIni ini(caminho());
    ini.GravaString("Copia de Seguranca", "DirCsDefault", QStringLiteral("/home/joão/Cópias"));
    ini.GravaBooleano("Geral", "JahMostrou", true);
    // Written after [Geral] was begun, yet it must land in the section already there and not open
    // a second one of the same name.
    ini.GravaInteiro("Copia de Seguranca", "Mascara", 2);
    // In Windows-1252 the ã is the single byte E3 and the ó is F3; true is stored as 1.
    EXPECT_EQ(conteudo(), QByteArray("[Copia de Seguranca]\r\n"
                                     "DirCsDefault=/home/jo\xe3o/C\xf3pias\r\n"
                                     "Mascara=2\r\n"
                                     "[Geral]\r\n"
                                     "JahMostrou=1\r\n"));
    EXPECT_EQ(ini.LeString("Copia de Seguranca", "DirCsDefault", QString()),
              QStringLiteral("/home/joão/Cópias"));
}

TEST_F(ArquivoIniTest, SecaoEChaveSemDiferencaDeMaiusculas)
{
    escreve("[Copia de Seguranca]\r\ndirCsUltimo=/media/pen\r\n");
    const TArquivoIni ini(caminho());
    EXPECT_EQ(ini.LeString("COPIA DE SEGURANCA", "DirCsUltimo", QString()), QStringLiteral("/media/pen"));

    // The key already there keeps its place and its spelling.
    ini.GravaString("copia de seguranca", "DIRCSULTIMO", "/media/outro");
    EXPECT_EQ(conteudo(), QByteArray("[Copia de Seguranca]\r\ndirCsUltimo=/media/outro\r\n"));
}

TEST_F(ArquivoIniTest, ArquivoEditadoAMaoGuardaOQueNaoFoiTocado)
{
    escreve("; escolhas do usuario\n"
            "[Geral]\n"
            "  JahMostrou = 1  \n"
            "\n"
            "[Analisador]\n"
            "exibe=0\n"
            "[Geral]\n"
            "JahMostrou=0\n");
    const TArquivoIni ini(caminho());
    // Blanks around names and values do not count; the first section of a
    // name is the one read.
    EXPECT_TRUE(ini.LeBooleano("Geral", "JahMostrou", false));

    // The new key goes into the first [Geral], right after its last key and before the blank line
    // that parts it from [Analisador]. The second [Geral] stays untouched.
    ini.GravaString("Geral", "SincronizarComprovante", "1");
    // The CR and the LF each become a blank, giving "a  b"; kept as they are, they would split the
    // value and leave "b" as a line of its own.
    ini.GravaString("Nova", "chave", "a\r\nb");
    // The input had bare LF ends and the whole file comes back with CR LF, while comments, blank
    // lines and the blanks around JahMostrou are kept.
    EXPECT_EQ(conteudo(), QByteArray("; escolhas do usuario\r\n"
                                     "[Geral]\r\n"
                                     "  JahMostrou = 1  \r\n"
                                     "SincronizarComprovante=1\r\n"
                                     "\r\n"
                                     "[Analisador]\r\n"
                                     "exibe=0\r\n"
                                     "[Geral]\r\n"
                                     "JahMostrou=0\r\n"
                                     "[Nova]\r\n"
                                     "chave=a  b\r\n"));
}

TEST_F(ArquivoIniTest, ValoresQueNaoSaoNumerosDaoOPadrao)
{
    escreve("[S]\r\nsim=yes\r\ndois=2\r\nzero=0\r\nvazio=\r\nnegativo=-3\r\n");
    const TArquivoIni ini(caminho());
    // "yes" is no number, so the answer follows the default; asking with both defaults shows that
    // it is not simply read as false.
    EXPECT_FALSE(ini.LeBooleano("S", "sim", false));
    EXPECT_TRUE(ini.LeBooleano("S", "sim", true));
    // A number other than zero counts as true, and the zero below beats a default of true.
    EXPECT_TRUE(ini.LeBooleano("S", "dois", false));
    EXPECT_FALSE(ini.LeBooleano("S", "zero", true));
    EXPECT_EQ(ini.LeInteiro("S", "vazio", 5), 5);
    EXPECT_EQ(ini.LeInteiro("S", "negativo", 5), -3);
    // An empty value is still a value for text, so the default is not used, whereas the integer
    // read of the same key falls back to 5.
    EXPECT_EQ(ini.LeString("S", "vazio", "padrão"), QString());
}

TEST_F(ArquivoIniTest, ArquivoIlegivelDaPadroesERecusaGravar)
{
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(caminho()));
    const TArquivoIni ini(caminho());
    EXPECT_EQ(ini.LeString("Geral", "x", "p"), QStringLiteral("p"));
    EXPECT_THROW(ini.GravaString("Geral", "x", "1"), TErro);
    // The refused write must leave the folder in place and not put a file where it stood.
    EXPECT_TRUE(QFileInfo(caminho()).isDir());
}
