#include "import/ArqComprovante.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/Win1252.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "import/LogErros.h"
#include "import/RegistroComprovante.h"
#include "store/ColecaoComprovante.h"
#include "store/ItensTeste.h"
#include "support/ConteudoBanco.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace {
const QString Ana = QStringLiteral("111222333");
const QString Bruno = QStringLiteral("222333444");
const QString Carla = QStringLiteral("333444555");
const QString Davi = QStringLiteral("444555666");
// The declarant's CNPJ root, the log name.
const QString NomeLog = QStringLiteral("11222333");

QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

QString Cpf(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

// A line of the file: the CPF, every amount zero but those given (by field
// number, as their 15 characters), the description and the complementary
// text; 421 characters.
QString Linha(const QString &cpf, std::map<int, QString> campos = {})
{
    QString linha = cpf.leftJustified(11, QLatin1Char(' '));
    for (int campo = 2; campo <= 10; ++campo)
        linha += campos.count(campo) ? campos[campo] : QString(15, QLatin1Char('0'));
    linha += campos[11].leftJustified(60, QLatin1Char(' '));
    linha += campos.count(12) ? campos[12] : QString(15, QLatin1Char('0'));
    linha += campos[13].leftJustified(200, QLatin1Char(' '));
    return linha;
}

QString Centavos(int64_t centavos)
{
    return QString::number(centavos).rightJustified(15, QLatin1Char('0'));
}

// The lines of a file of the error log, one per line of the answer, so a
// difference shows as text.
std::string LinhasDoArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return "<ausente>";
    const QString texto = Win1252::decodifica(arquivo.readAll());
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
    return texto.chopped(2).split(QStringLiteral("\r\n")).join(u'\n').toStdString();
}

std::string Linhas(const QStringList &linhas)
{
    return linhas.join(u'\n').toStdString();
}

// A declaration whose beneficiaries Ana and Bruno have a salary, Carla only
// financial income, and Davi no item at all; the statement file is written
// into the test's folder.
class ArqComprovanteTest : public TesteComItens
{
protected:
    ArqComprovanteTest()
    {
        itens().SalvaItem(*novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA")));
        itens().SalvaItem(*novoItem(QStringLiteral("0561"), Bruno, QStringLiteral("BRUNO")));
        itens().SalvaItem(*novoItem(QStringLiteral("3426"), Carla, QStringLiteral("CARLA")));
        m_arquivoImportacao = QDir(m_programa.caminho()).filePath(QStringLiteral("comprovantes.txt"));
    }

    void Grava(const QStringList &linhas)
    {
        QFile arquivo(m_arquivoImportacao);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &linha : linhas)
            arquivo.write(Win1252::codifica(linha) + "\r\n");
    }

    QString NaPastaErros(const QString &nome) const { return QDir(TLogErros::Pasta()).filePath(nome); }

    QList<QVariantList> Comprovante(const QString &base)
    {
        return LinhasArquivo(
            m_arquivo,
            QStringLiteral("SELECT Q4L1, Q4L2, Q4L3, Q4L4, Q4L5, Q4L7, Q4L8, Q4L8DESCR, INFO_COMPL "
                           "FROM COMPROV_PF WHERE NR_PF = ?"),
            {base});
    }

    QString m_arquivoImportacao;
};
} // namespace

// The fields cut by position; an amount shows as an amount only when its
// digits convert; the unread fields answer nothing.
TEST(RegistroComprovanteTest, CamposPorPosicao)
{
    TRegistroComprovante registro;
    registro.SetLinha(Linha(QStringLiteral("12345678909"), {{2, Centavos(1)},
                                                            {5, Centavos(123456)},
                                                            {6, QStringLiteral("0000000001A3400")},
                                                            {10, Centavos(7)},
                                                            {11, q("DESCRIÇÃO")},
                                                            {12, Centavos(99)},
                                                            {13, QStringLiteral("TEXTO FINAL")}}) +
                      QStringLiteral("   \t"));
    EXPECT_EQ(registro.Linha().size(), 221 + 11);
    EXPECT_TRUE(registro.Completa());
    EXPECT_EQ(registro.Texto(TRegistroComprovante::Beneficiario), QStringLiteral("12345678909"));
    EXPECT_EQ(registro.Texto(TRegistroComprovante::PrevidenciaOficial), QString());
    EXPECT_EQ(registro.Texto(TRegistroComprovante::Aposentadoria), Centavos(123456));
    EXPECT_EQ(registro.TextoExibicao(TRegistroComprovante::Aposentadoria), QStringLiteral("1234,56"));
    EXPECT_EQ(registro.TextoExibicao(TRegistroComprovante::Diarias), QStringLiteral("0000000001A3400"));
    EXPECT_EQ(registro.TextoExibicao(TRegistroComprovante::Indenizacoes), QStringLiteral("0,07"));
    EXPECT_EQ(registro.Texto(TRegistroComprovante::DescricaoOutros), q("DESCRIÇÃO").leftJustified(60));
    EXPECT_EQ(registro.TextoExibicao(TRegistroComprovante::Outros), QStringLiteral("0,99"));
    EXPECT_EQ(registro.Texto(TRegistroComprovante::InformacoesComplementares), QStringLiteral("TEXTO FINAL"));

    registro.SetLinha(QStringLiteral("   "));
    EXPECT_TRUE(registro.EmBranco());
    registro.SetLinha(QString(220, QLatin1Char('1')) + QStringLiteral("  "));
    EXPECT_FALSE(registro.Completa());
}

// Every kind of line in one file: what is accepted is saved as the file
// says, each rejected line is logged with its number and reason beside the
// line as read, blank lines count for nothing, and the log ends under the
// declarant's root.
TEST_F(ArqComprovanteTest, ImportaAceitaERejeitaLinhaALinha)
{
    const QString ana = Linha(Cpf(Ana), {{5, Centavos(100000)},
                                         {6, Centavos(2550)},
                                         {7, Centavos(1)},
                                         {8, Centavos(2)},
                                         {9, Centavos(3)},
                                         {10, Centavos(4)},
                                         {11, q("BOLSA DE ESTUDO  ")},
                                         {12, Centavos(12345)},
                                         {13, q("INFORMAÇÃO DA ANA")}});
    const QString curta = Linha(Cpf(Bruno)).left(220);
    const QString letra = Linha(Cpf(Bruno), {{6, QStringLiteral("0000000001A3400")}});
    const QString duas =
        Linha(Cpf(Bruno), {{7, QStringLiteral("00000000000000X")}, {12, QString(15, QLatin1Char('9'))}});
    const QString carla = Linha(Cpf(Carla));
    const QString davi = Linha(Cpf(Davi));
    const QString invalido = Linha(QStringLiteral("12345678900"));
    const QString repetida = Linha(Cpf(Ana));
    // Field 13 empty: 221 characters are enough.
    const QString bruno = Linha(Cpf(Bruno), {{12, Centavos(500)}}).left(221);
    Grava(
        {ana, QString(), curta, letra, duas, QStringLiteral("   "), carla, davi, invalido, repetida, bruno});

    std::vector<std::pair<int64_t, int64_t>> progresso;
    TArqComprovante importacao(m_declaracao, m_arquivoImportacao);
    importacao.Progresso = [&](int64_t posicao, int64_t maximo) { progresso.emplace_back(posicao, maximo); };
    ASSERT_TRUE(importacao.Importa());

    EXPECT_EQ(importacao.Importados(), 2);
    EXPECT_EQ(importacao.Rejeitados(), 7);
    EXPECT_EQ(importacao.NomeArquivoErros(), NomeLog);
    const int64_t maximo = QFileInfo(m_arquivoImportacao).size() / 423;
    ASSERT_EQ(progresso.size(), 12u);
    EXPECT_EQ(progresso[0], std::make_pair(int64_t{1}, maximo));
    EXPECT_EQ(progresso[10], std::make_pair(int64_t{11}, maximo));
    EXPECT_EQ(progresso[11], std::make_pair(maximo, maximo));

    const QString cpfInvalido =
        TErro::FormataMensagem(TCpf().Valida(QStringLiteral("12345678900")), QStringLiteral("12345678900"));
    EXPECT_EQ(
        LinhasDoArquivo(NaPastaErros(NomeLog + QStringLiteral(".dsc"))),
        Linhas({
            q("Linha: 3 - Tamanho de Linha Inválido: 220"),
            q("Linha: 4 - Diarias: Valor inválido"),
            q("Linha: 5 - Pensão Alimentícia: Valor inválido; Outros: Valor excede o máximo permitido pelo "
              "programa: 99.999.999.999,99"),
            q("Linha: 7 - Beneficiário possui apenas rendimentos financeiros.  Este programa não emite "
              "comprovante de rendimentos financeiros."),
            q("Linha: 8 - Beneficiário não consta da Zelm."),
            QStringLiteral("Linha: 9 - ") + cpfInvalido,
            q("Linha: 10 - Beneficiário duplicado no arquivo."),
        }));
    EXPECT_FALSE(cpfInvalido.isEmpty());
    EXPECT_EQ(LinhasDoArquivo(NaPastaErros(NomeLog + QStringLiteral(".txt"))),
              Linhas({curta, letra.trimmed(), duas.trimmed(), carla.trimmed(), davi.trimmed(),
                      invalido.trimmed(), repetida.trimmed()}));
    EXPECT_FALSE(QFile::exists(NaPastaErros(NomesArquivos::MensagensErroImportacao)));
    EXPECT_FALSE(QFile::exists(NaPastaErros(NomesArquivos::LinhasErroImportacao)));

    EXPECT_EQ(Comprovante(Ana),
              (QList<QVariantList>{{1000.0, 25.5, 0.01, 0.02, 0.03, 0.04, 123.45,
                                    QStringLiteral("BOLSA DE ESTUDO"), q("INFORMAÇÃO DA ANA")}}));
    EXPECT_EQ(Comprovante(Bruno),
              (QList<QVariantList>{{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 5.0, QString(), QVariant()}}));
    EXPECT_TRUE(Comprovante(Carla).isEmpty());

    // Out of the batch, a person of the import is saved again as usual.
    TBeneficiarioZelm beneficiario(&m_declaracao);
    beneficiario.SetNi(Cpf(Ana));
    TComprovantePF comprovante(beneficiario);
    m_declaracao.GetComprovantes().CarregaComprovante(comprovante);
    comprovante.InfoCompl().SetTexto(QStringLiteral("OUTRA"));
    EXPECT_EQ(m_declaracao.GetComprovantes().SalvaComprovante(comprovante), 2);
}

// A file of 4,230 bytes is ten lines for the gauge. A second import of the
// same declarant replaces the log of the first.
TEST_F(ArqComprovanteTest, SegundaImportacaoSubstituiOLog)
{
    Grava({Linha(Cpf(Davi)), Linha(Cpf(Carla))});
    TArqComprovante primeira(m_declaracao, m_arquivoImportacao);
    ASSERT_TRUE(primeira.Importa());
    EXPECT_EQ(primeira.Rejeitados(), 2);

    Grava(QStringList(10, Linha(Cpf(Davi))));
    ASSERT_EQ(QFileInfo(m_arquivoImportacao).size(), 4230);
    int64_t maximo = -1;
    TArqComprovante segunda(m_declaracao, m_arquivoImportacao);
    segunda.Progresso = [&](int64_t, int64_t total) { maximo = total; };
    ASSERT_TRUE(segunda.Importa());
    EXPECT_EQ(maximo, 10);
    EXPECT_EQ(segunda.Importados(), 0);
    EXPECT_EQ(segunda.Rejeitados(), 10);
    QStringList mensagens;
    for (int linha = 1; linha <= 10; ++linha)
        mensagens << q("Linha: %1 - Beneficiário não consta da Zelm.").arg(linha);
    EXPECT_EQ(LinhasDoArquivo(NaPastaErros(NomeLog + QStringLiteral(".dsc"))), Linhas(mensagens));
    EXPECT_EQ(LinhasDoArquivo(NaPastaErros(NomeLog + QStringLiteral(".txt"))),
              Linhas(QStringList(10, Linha(Cpf(Davi)).trimmed())));
}

// Cancelled from the gauge: the line being read is finished, nothing after
// it is read, and what was saved stays saved with its log.
TEST_F(ArqComprovanteTest, CancelarTerminaALinhaEGuardaOLog)
{
    Grava({Linha(Cpf(Davi)), Linha(Cpf(Ana), {{13, QStringLiteral("ANA")}}), Linha(Cpf(Bruno))});
    TArqComprovante importacao(m_declaracao, m_arquivoImportacao);
    importacao.Progresso = [&](int64_t posicao, int64_t) {
        if (posicao == 2)
            importacao.Cancela();
    };
    ASSERT_TRUE(importacao.Importa());
    EXPECT_EQ(importacao.Importados(), 1);
    EXPECT_EQ(importacao.Rejeitados(), 1);
    EXPECT_EQ(importacao.NomeArquivoErros(), NomeLog);
    EXPECT_EQ(Comprovante(Ana).value(0).value(8), QStringLiteral("ANA"));
    EXPECT_TRUE(Comprovante(Bruno).isEmpty());
}

// The log's files cannot be put under the log name (a folder holds the
// name): the user is told, the import's counts stand, and no log name is
// handed on for a report.
TEST_F(ArqComprovanteTest, FalhaAoGuardarOLogEhInformada)
{
    const QString ocupado = NaPastaErros(NomeLog + QStringLiteral(".dsc"));
    ASSERT_TRUE(QDir().mkpath(QDir(ocupado).filePath(QStringLiteral("dentro"))));
    Grava({Linha(Cpf(Davi)), Linha(Cpf(Ana))});
    TArqComprovante importacao(m_declaracao, m_arquivoImportacao);
    ASSERT_TRUE(importacao.Importa());
    EXPECT_EQ(importacao.Importados(), 1);
    EXPECT_EQ(importacao.Rejeitados(), 1);
    EXPECT_TRUE(importacao.NomeArquivoErros().isEmpty());
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(mensagens().last(), TErro::FormataMensagem(95, QDir::toNativeSeparators(ocupado)));
    // What was written is still there to be read.
    EXPECT_EQ(LinhasDoArquivo(NaPastaErros(NomesArquivos::MensagensErroImportacao)),
              Linhas({q("Linha: 1 - Beneficiário não consta da Zelm.")}));
}

// A folder in place of the file is refused with a message before anything
// is read or logged.
TEST_F(ArqComprovanteTest, PastaNoLugarDoArquivoEhRecusada)
{
    ASSERT_TRUE(QDir().mkpath(m_arquivoImportacao));
    TArqComprovante importacao(m_declaracao, m_arquivoImportacao);
    EXPECT_FALSE(importacao.Importa());
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(mensagens()[0], TErro::FormataMensagem(95, QDir::toNativeSeparators(m_arquivoImportacao)));
    EXPECT_FALSE(QDir(TLogErros::Pasta()).exists());
}

// A log name is a plain base name of the error folder: anything that would
// reach outside it is refused with 121 and nothing is made.
TEST_F(ArqComprovanteTest, NomeDoLogSoDentroDaPasta)
{
    for (const QString &nome :
         {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../fora"),
          QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("/tmp/x")}) {
        TLogErros log;
        EXPECT_FALSE(log.Inicia(nome)) << nome.toStdString();
        EXPECT_FALSE(log.AbreLeitura(nome)) << nome.toStdString();
    }
    EXPECT_EQ(Linhas(mensagens()), Linhas(QStringList(14, TErro::FormataMensagem(121, QString()))));
    EXPECT_FALSE(QDir(TLogErros::Pasta()).exists());
    EXPECT_FALSE(QFile::exists(QDir(m_programa.dados()).filePath(QStringLiteral("fora.dsc"))));
}
