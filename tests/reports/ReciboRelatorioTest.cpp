#include "reports/recibo/RelatoRecibo.h"

#include "RelatorioTexto.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "reports/ReciboTeste.h"
#include "reports/recibo/VerificadorRecibo.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/SobreposicaoTeste.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
class ReciboRelatorioTest : public TesteRecibo
{
protected:
    void SetUp() override
    {
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
    }

    QString comRecibo(const QString &declaracao, TGeradorRecibo gerador = {})
    {
        if (gerador.ni.isEmpty())
            gerador.ni = m_declaracao.GetContribuinte().GetNi();
        gerador.Grava(recibo(declaracao));
        return declaracao;
    }

    // A copy of the delivery file under another name, for a list.
    static QString copia(const QString &declaracao, const QString &nome)
    {
        const QString destino = QFileInfo(declaracao).absoluteDir().filePath(nome);
        EXPECT_TRUE(QFile::copy(declaracao, destino));
        return destino;
    }

    static void trocaNoArquivo(const QString &caminho, const QByteArray &de, const QByteArray &para)
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        QByteArray bytes = arquivo.readAll();
        arquivo.close();
        ASSERT_TRUE(bytes.contains(de)) << de.constData();
        bytes.replace(bytes.indexOf(de), de.size(), para);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(bytes);
    }

    void esperaLinhas(const QStringList &linhas, const char *esperado)
    {
        const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QString::fromLatin1(esperado)));
        EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    }

    QStringList fimDaImpressao() const { return mensagens().filter(QStringLiteral("Fim da Impressão.")); }
};

// The whole receipt of a company that manages funds: extract, fund list
// with its continuation, responsible person, reception, receipt number and
// instructions, pending items.
TEST_F(ReciboRelatorioTest, EmpresaComFundosEPendencias)
{
    empresaComFundos();
    TGeradorRecibo gerador;
    gerador.pendencias = {QStringList{QStringLiteral("2015"), QStringLiteral("2014")}, QStringList{},
                          QStringList{QStringLiteral("2013")}};
    const QString arquivo = comRecibo(entrega(), gerador);
    imprime({arquivo});
    QList<int> paginas;
    const QList<QStringList> documentos = impressos(&paginas);
    ASSERT_EQ(documentos.size(), 1) << mensagens().join(u'\n').toStdString();
    esperaLinhas(documentos[0], "recibo_empresa.txt");
    EXPECT_EQ(fimDaImpressao().size(), 1);
    EXPECT_EQ(mensagens().size(), 1) << mensagens().join(u'\n').toStdString();
}

// A fund list that runs over the first page carries on under its
// continuation title, on that page only.
TEST_F(ReciboRelatorioTest, ListaDeFundosContinuaNaPagina2)
{
    empresaComFundos();
    for (int i = 0; i < 60; ++i)
        fundo(QStringLiteral("%1").arg(10000000 + i) + QStringLiteral("0001"), QStringLiteral("Fundo"));
    imprime({comRecibo(entrega())});
    QList<int> paginas;
    const QList<QStringList> documentos = impressos(&paginas);
    ASSERT_EQ(documentos.size(), 1);
    const QString continuacao =
        QStringLiteral("Relação dos CNPJ dos Fundos ou Clubes de Investimentos (continuação)");
    const QStringList linhas = documentos[0];
    ASSERT_EQ(linhas.count(continuacao), 1) << linhas.join(u'\n').toStdString();
    const qsizetype titulo = linhas.indexOf(continuacao);
    EXPECT_GT(titulo, linhas.indexOf(QStringLiteral("A1B2C3D4E5 Página: 1 de %1").arg(paginas.value(0))));
    EXPECT_TRUE(linhas.value(titulo + 1).contains(QStringLiteral("/0001-")));
}

// A person never shows the funds; without its receipt file (the print
// right after the file is written, which names it apart from the list) the
// first page prints alone, without reception data.
TEST_F(ReciboRelatorioTest, PessoaSemReciboSoPrimeiraPagina)
{
    declarante(QStringLiteral("123456789"), QStringLiteral("Paulo Pereira"));
    registra();
    salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 1,
                 Dinheiro::deCentavos(100000));
    const QString arquivo = entrega();
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
    ImprimeRecibos({QStringLiteral("Recibo.ini")}, true, arquivo);
    QList<int> paginas;
    const QList<QStringList> documentos = impressos(&paginas);
    ASSERT_EQ(documentos.size(), 1) << mensagens().join(u'\n').toStdString();
    esperaLinhas(documentos[0], "recibo_pessoa.txt");
    EXPECT_EQ(paginas, QList<int>{1});
    const QString texto = documentos[0].join(u'\n');
    for (const char *ausente :
         {"26. Beneficiários PF", "Relação dos CNPJ", "O NÚMERO DO RECIBO", " às ", "PENDÊNCIAS:", "DALQEN"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente;
}

// A company whose nature begins with 1 shows neither the funds band nor
// its fund list.
TEST_F(ReciboRelatorioTest, NaturezaSemFundos)
{
    empresaComFundos(1);
    imprime({comRecibo(entrega())});
    const QList<QStringList> documentos = impressos();
    ASSERT_EQ(documentos.size(), 1);
    const QString texto = documentos[0].join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("25. Imposto retido")));
    EXPECT_FALSE(texto.contains(QStringLiteral("26. Beneficiários PF")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Relação dos CNPJ")));
}

// Each refused file tells why and prints nothing; the files after it
// still print, in the list's order, names matched without regard to case,
// and the run ends once.
TEST_F(ReciboRelatorioTest, RecusasNaoImpedemOsSeguintes)
{
    declarante(QStringLiteral("123456789"), QStringLiteral("Paulo Pereira"));
    registra();
    salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 1,
                 Dinheiro::deCentavos(100000));
    const QString original = entrega();
    const auto recepcao = [this](int hora) {
        TGeradorRecibo gerador;
        gerador.ni = m_declaracao.GetContribuinte().GetNi();
        gerador.recepcao = QDateTime(QDate(2016, 3, 14), QTime(hora, 0, 0));
        return gerador;
    };
    const QString alterado = comRecibo(copia(original, QStringLiteral("ALTERADO.DEC")), recepcao(1));
    trocaNoArquivo(alterado, "ANA SOUZA", "ANA SOUZB");
    const QString primeiro = comRecibo(copia(original, QStringLiteral("PRIMEIRO.DEC")), recepcao(10));

    const QString rc = comRecibo(copia(original, QStringLiteral("RC.DEC")), recepcao(2));
    QStringList linhas = recepcao(2).Linhas();
    linhas[1][35] = u'Z';
    TGeradorRecibo::Grava(recibo(rc), linhas);

    TGeradorRecibo outro = recepcao(3);
    outro.ni = ni(QStringLiteral("444555666"));
    const QString deOutro = comRecibo(copia(original, QStringLiteral("OUTRO.DEC")), outro);
    const QString segundo = comRecibo(copia(original, QStringLiteral("segundo.dec")), recepcao(11));
    const QString danificado = comRecibo(copia(original, QStringLiteral("DANIFICADO.DEC")), recepcao(4));
    trocaNoArquivo(danificado, "RTRT|100000|", "RTRT|1000x0|");
    const QString terceiro = comRecibo(copia(original, QStringLiteral("TERCEIRO.DEC")), recepcao(12));

    imprime({alterado, primeiro, rc, deOutro, segundo.chopped(3) + QStringLiteral("REC"), danificado,
             terceiro.chopped(3) + QStringLiteral("rec")});
    const QList<QStringList> documentos = impressos();
    ASSERT_EQ(documentos.size(), 3) << mensagens().join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(documentos[i].contains(QStringLiteral("em 14/03/2016 às %1:00:00").arg(10 + i)))
            << documentos[i].join(u'\n').toStdString();
    const QString naoCorresponde = TErro::FormataMensagem(5, {});
    const QString corrompido = TErro::FormataMensagem(4, {});
    EXPECT_EQ(mensagens(), (QStringList{naoCorresponde, corrompido, naoCorresponde,
                                        TErro::FormataMensagem(7, {}), QStringLiteral("Fim da Impressão.")}));
}

// A pipe named like a delivery file is never opened (that would wait for a
// writer for ever): it is a file that cannot be opened, and the next one
// still prints.
TEST_F(ReciboRelatorioTest, FifoNaoEAbertoEOsSeguintesImprimem)
{
    declarante(QStringLiteral("123456789"), QStringLiteral("Paulo Pereira"));
    registra();
    const QString entregue = comRecibo(entrega());
    const QString fifo = QFileInfo(entregue).absoluteDir().filePath(QStringLiteral("FIFO.DEC"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    imprime({fifo, entregue});
    EXPECT_EQ(impressos().size(), 1) << mensagens().join(u'\n').toStdString();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Não foi possível abrir o arquivo ") + fifo +
                                     QStringLiteral(". Tentar Novamente?")))
        << mensagens().join(u'\n').toStdString();
}

// An installed plug-in that cannot be used refuses the receipt.
TEST_F(ReciboRelatorioTest, PluginInutilizavelRecusa)
{
    declarante(QStringLiteral("123456789"), QStringLiteral("Paulo Pereira"));
    registra();
    const QString arquivo = comRecibo(entrega());
    QFile plugin(QDir(m_programa.caminho()).filePath(TVerificadorHobrak::NomeBiblioteca));
    ASSERT_TRUE(plugin.open(QIODevice::WriteOnly));
    plugin.write("?");
    plugin.close();
    imprime({arquivo});
    EXPECT_TRUE(impressos().isEmpty());
    EXPECT_EQ(mensagens().value(0), TErro::FormataMensagem(6, {}));
}
} // namespace

// Names and an e-mail as long as their fields allow, funds named at their
// longest, pending items: the printed receipt keeps every text in its box,
// apart from its neighbours and inside the page.
TEST_F(ReciboRelatorioTest, TextosLongosSemTextoSobreOutro)
{
    declarante(QStringLiteral("112223330001"), TextoDePalavras(QStringLiteral("EMPRESA"), 150));
    m_declaracao.SetAdministradoraFundos(true);
    m_declaracao.GetResponsavel().Nome().SetTexto(TextoDePalavras(QStringLiteral("JOSE"), 85));
    m_declaracao.GetResponsavel().Email().SetTexto(QString(30, QLatin1Char('j')) +
                                                   QStringLiteral("@exemplo-dominio.com"));
    registra();
    salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"),
                 TextoDePalavras(QStringLiteral("ANA"), 150), 1, Dinheiro::deCentavos(9999999999999),
                 Dinheiro::deCentavos(9999999999999));
    for (const char *base : {"333444550001", "444555660001", "555666770001"})
        fundo(QString::fromLatin1(base), TextoDePalavras(QStringLiteral("FUNDO"), 150));
    TGeradorRecibo gerador;
    gerador.pendencias = {QStringList{QStringLiteral("2015"), QStringLiteral("2014")},
                          QStringList{QStringLiteral("2013")}, QStringList{QStringLiteral("2012")}};
    const QString arquivo = comRecibo(entrega(), gerador);
    TVigiaPaginas vigia;
    imprime({arquivo});
    ASSERT_EQ(impressos().size(), 1) << mensagens().join(u'\n').toStdString();
    EXPECT_GT(vigia.Paginas(), 0);
    EXPECT_TRUE(vigia.Problemas().isEmpty()) << vigia.Problemas().join(u'\n').toStdString();
    // The declarant's name on two lines, split after its 70th character;
    // the responsible person's whole.
    const QStringList textos = vigia.Textos();
    const QString empresa = TextoDePalavras(QStringLiteral("EMPRESA"), 150);
    EXPECT_TRUE(textos.contains(empresa.left(70))) << textos.join(u'\n').toStdString();
    EXPECT_TRUE(textos.contains(empresa.mid(70)));
    EXPECT_TRUE(textos.join(u' ').contains(TextoDePalavras(QStringLiteral("JOSE"), 85)));
}
