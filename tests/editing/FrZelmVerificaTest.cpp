#include "editing/VerificacaoTeste.h"

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Win1252.h"
#include "domain/mensagens/Erros.h"
#include "store/fb/Comando.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {
const QString Linha18 = QString(18, QLatin1Char(' '));
const QString TextoLimiteAvisos =
    QStringLiteral("08ATINGIDOS 5000 AVISOS! AGORA SOMENTE ERROS SERÃO MOSTRADOS.");

// The rows of the saved list, each as its five attributes in file order,
// and the field names of its metadata.
struct ListaSalva
{
    QStringList campos;
    QList<QStringList> linhas;
};

ListaSalva leListaSalva()
{
    QFile arquivo(QDir(PastaPrograma::dados()).filePath(NomesArquivos::ListaVerificacao));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(Win1252::decodifica(arquivo.readAll()));
    ListaSalva lista;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("FIELD"))
            lista.campos << xml.attributes().value(QStringLiteral("attrname")).toString();
        if (xml.name() == QLatin1String("ROW")) {
            QStringList valores;
            for (const QString &campo : ColunasVerificacao::Todas())
                valores << xml.attributes().value(campo).toString();
            lista.linhas << valores;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return lista;
}

class FrZelmVerificaTest : public TesteVerificacao
{
protected:
    QString texto(const char *nome) const
    {
        return m_quadro->findChild<QLabel *>(QString::fromLatin1(nome))->text();
    }
    bool visivel(const char *nome) const
    {
        auto *w = m_quadro->findChild<QWidget *>(QString::fromLatin1(nome));
        return w->isVisibleTo(m_quadro);
    }
};
} // namespace

// A declaration without fault: its heading, a "20" row for each section,
// the closing blank row; no error, no warning; the list saved as it shows.
TEST_F(FrZelmVerificaTest, DeclaracaoSemPendencias)
{
    TZelm &declaracao = declaracaoLimpa();
    const QString cabecalho = titulo(declaracao);

    EXPECT_EQ(verifica({entrada(declaracao)}), 1);

    const QStringList esperadas{cabecalho,
                                QStringLiteral("20Identificação do declarante"),
                                QStringLiteral("20Responsável pelo preenchimento da declaração"),
                                QStringLiteral("20Responsável perante o CNPJ"),
                                QStringLiteral("20Beneficiários"),
                                QStringLiteral("20Rendimentos recebidos acumuladamente - Declarante"),
                                Linha18};
    EXPECT_EQ(descricoes(), esperadas);
    EXPECT_EQ(m_quadro->NumErros(), 0);
    EXPECT_EQ(m_quadro->NumAvisos(), 0);
    EXPECT_TRUE(m_quadro->SemPendencias());
    EXPECT_TRUE(m_quadro->Concluida());
    EXPECT_EQ(texto("PanelNumErros"), QStringLiteral("0"));
    EXPECT_EQ(texto("PnVerificados"), QStringLiteral("1"));
    EXPECT_TRUE(visivel("LabelMens"));
    EXPECT_FALSE(visivel("LabelStop"));
    // After the run: the report can be asked for, the stop cannot.
    EXPECT_TRUE(visivel("BbImprimir"));
    EXPECT_TRUE(visivel("BbStopInativo"));
    EXPECT_TRUE(EstadoProcesso::VerificacaoEmAndamento);

    const ListaSalva salva = leListaSalva();
    EXPECT_EQ(salva.campos, ColunasVerificacao::Todas());
    ASSERT_EQ(salva.linhas.size(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(salva.linhas[i], (QStringList{esperadas[i], QString(), QString(), QStringLiteral("255"),
                                                QStringLiteral("255")}));

    m_host.reset();
    EXPECT_FALSE(EstadoProcesso::VerificacaoEmAndamento);
}

// Warnings alone leave the declaration without pending items; a finding on
// a responsible person's field belongs to "1".
TEST_F(FrZelmVerificaTest, SoAvisosDoResponsavel)
{
    TZelm &declaracao = declaracaoLimpa();
    declaracao.GetResponsavel().Email().SetTextoTolerante(QString());
    catalogo().SalvaDeclaracao(declaracao);

    verifica({entrada(declaracao)});

    EXPECT_EQ(m_quadro->NumErros(), 0);
    EXPECT_EQ(m_quadro->NumAvisos(), 1);
    EXPECT_TRUE(m_quadro->SemPendencias());
    const QStringList linhas = descricoes();
    const int secao =
        static_cast<int>(linhas.indexOf(QStringLiteral("10Responsável pelo preenchimento da declaração")));
    ASSERT_GE(secao, 0);
    const TabelaMemoria &lista = m_quadro->Lista();
    EXPECT_TRUE(linhas.value(secao + 1).startsWith(QStringLiteral("00")));
    EXPECT_EQ(lista.valor(secao + 1, ColunasVerificacao::Gravidade).toInt(), 0);
    EXPECT_EQ(lista.valor(secao + 1, ColunasVerificacao::AQuemPertence).toString(), QStringLiteral("1"));
    const int objeto = lista.valor(secao + 1, ColunasVerificacao::Objeto).toInt();
    EXPECT_TRUE(objeto >= 15 && objeto <= 21) << objeto;
    EXPECT_EQ(texto("PanelNumAvisos"), QStringLiteral("1"));

    // Unticked, the warning is counted and not listed; the choice is kept.
    m_quadro->findChild<QCheckBox *>(QStringLiteral("CkbAvisos"))->setChecked(false);
    EXPECT_EQ(
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .LeString(QStringLiteral("Verificacao de Pendencia"), QStringLiteral("exibirAvisos"), QString()),
        QStringLiteral("0"));
    verifica({entrada(declaracao)});
    EXPECT_EQ(m_quadro->NumAvisos(), 1);
    EXPECT_EQ(contaComCodigo(QStringLiteral("00")), 0);
}

// The 5,000th error stops the run: counted, not listed, and the stop label
// says why.
TEST_F(FrZelmVerificaTest, LimiteDeErros)
{
    TZelm &declaracao = declaracaoLimpa();
    declaracao.SetPlanoSaude(true);
    catalogo().SalvaDeclaracao(declaracao);
    // Holders who were paid nothing: an error each.
    executa(QStringLiteral(
                "EXECUTE BLOCK (QUANTOS INTEGER = ?) AS DECLARE I INTEGER = 0; DECLARE OP INTEGER; "
                "DECLARE T INTEGER; BEGIN "
                "EXECUTE PROCEDURE INCLUI_PS_OPERADORA('2', '112223330001', '123450', 'SAUDE LTDA') "
                "RETURNING_VALUES :OP; "
                "WHILE (I < QUANTOS) DO BEGIN "
                "EXECUTE PROCEDURE INCLUI_PS_TITULAR(:OP, '1', LPAD(CAST(I AS VARCHAR(9)), 9, '7'), 0, "
                "'BRUNO LIMA') RETURNING_VALUES :T; I = I + 1; END END"),
            {TErros::LimiteErros() + 10});

    verifica({entrada(declaracao)});

    EXPECT_EQ(m_quadro->NumErros(), TErros::LimiteErros());
    EXPECT_EQ(contaComCodigo(QStringLiteral("01")), TErros::LimiteErros() - 1);
    EXPECT_TRUE(m_quadro->Interrompida());
    EXPECT_FALSE(m_quadro->SemPendencias());
    EXPECT_TRUE(visivel("LabelStop"));
    EXPECT_FALSE(visivel("LabelMens"));
    EXPECT_EQ(texto("LabelStop"),
              QStringLiteral("Verificação interrompida! Limite de 5000 erros para uma declaração"));
    EXPECT_EQ(texto("PanelNumErros"), QStringLiteral("5000"));
}

// At the 5,000th warning the notice row follows, whether warnings are
// listed or not; later warnings are no longer counted.
TEST_F(FrZelmVerificaTest, LimiteDeAvisosComESemMostrar)
{
    TZelm &declaracao = declaracaoLimpa();
    // Accumulated income without months of entitlement: a warning each.
    executa(QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                           "VALUES ('1', '444555666', 'DIEGO ALVES') MATCHING (IN_PF_PJ, NR_PF_PJ)"));
    executa(QStringLiteral("EXECUTE BLOCK (QUANTOS INTEGER = ?) AS DECLARE I INTEGER = 0; "
                           "BEGIN WHILE (I < QUANTOS) DO BEGIN "
                           "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, IN_MOLESTIA, "
                           "VL_RENDIME_JAN) VALUES (0, '1', '1', '444555666', 'N', 100); I = I + 1; END END"),
            {TErros::LimiteAvisos() + 3});

    for (const bool mostrar : {true, false}) {
        SCOPED_TRACE(mostrar);
        quadro().findChild<QCheckBox *>(QStringLiteral("CkbAvisos"))->setChecked(mostrar);
        verifica({entrada(declaracao)});
        EXPECT_EQ(m_quadro->NumAvisos(), TErros::LimiteAvisos());
        EXPECT_EQ(contaComCodigo(QStringLiteral("00")), mostrar ? TErros::LimiteAvisos() : 0);
        EXPECT_EQ(descricoes().count(TextoLimiteAvisos), 1);
        EXPECT_TRUE(m_quadro->SemPendencias());
    }
}

// Two establishments of one company checked in one run: the second, of
// another nature, gets message 94 on the nature field.
TEST_F(FrZelmVerificaTest, EstabelecimentosDeNaturezasDiferentes)
{
    const QString primeira = entrada(declaracaoLimpa(QStringLiteral("112223330001"), 0));
    TZelm &segunda = declaracaoLimpa(QStringLiteral("112223330002"), 3);
    const QString cabecalhoSegunda = titulo(segunda);
    const QString chaveSegunda = segunda.GetChave();

    verifica({primeira, entrada(segunda)});

    const QStringList linhas = descricoes();
    const int inicioSegunda = static_cast<int>(linhas.indexOf(cabecalhoSegunda));
    ASSERT_GT(inicioSegunda, 0);
    const QString divergencia =
        QStringLiteral("01Divergência da natureza do declarante entre estabelecimentos da mesma empresa.");
    const int linha = static_cast<int>(linhas.indexOf(divergencia));
    EXPECT_GT(linha, inicioSegunda);
    EXPECT_EQ(linhas.count(divergencia), 1);
    EXPECT_EQ(m_quadro->Lista().valor(linha, ColunasVerificacao::Objeto).toInt(), 11);
    EXPECT_EQ(m_quadro->Lista().valor(linha, ColunasVerificacao::AQuemPertence).toString(), chaveSegunda);
    EXPECT_GE(m_quadro->NumErros(), 1);
    EXPECT_EQ(linhas.count(Linha18), 2);
}

// Kinds other than error and warning are listed under their own code and
// not counted; an empty text adds no row; an empty list of declarations
// gives an empty list, in the full layout or a wizard's.
TEST_F(FrZelmVerificaTest, OutrosTiposListaVaziaELinhaVazia)
{
    verifica({});
    EXPECT_TRUE(descricoes().isEmpty());
    EXPECT_TRUE(m_quadro->SemPendencias());
    EXPECT_EQ(texto("PanelNumErros"), QStringLiteral("0"));
    EXPECT_EQ(texto("PanelNumAvisos"), QStringLiteral("0"));
    EXPECT_TRUE(leListaSalva().linhas.isEmpty());

    // A wizard host: no stop, no locate, the short panel without the
    // warnings box.
    m_quadro->SetPodePosicionar(false);
    m_quadro->SetPermiteParar(false);
    verifica({});
    EXPECT_FALSE(visivel("PnBbStop"));
    EXPECT_FALSE(visivel("PnBbPosicionar"));
    EXPECT_TRUE(visivel("BbImprimir"));
    EXPECT_FALSE(visivel("CkbAvisos"));
    QWidget *inferior = m_quadro->findChild<QWidget *>(QStringLiteral("PnInferior"));
    EXPECT_EQ(inferior->height(), 45);
    // The report button lies whole within the short panel.
    QWidget *relatorio = m_quadro->findChild<QWidget *>(QStringLiteral("BbImprimir"));
    inferior->layout()->activate();
    const QRect area(relatorio->mapTo(inferior, QPoint(0, 0)), relatorio->size());
    EXPECT_TRUE(inferior->rect().contains(area)) << area.y() << "+" << area.height();

    TErros lista;
    lista.Adiciona(new TErro(TErro::CreateOrigem(94, QString(), TErro::Informacao, TErro::BotoesOk, 0,
                                                 QStringLiteral("7"), QStringLiteral("X"), 9)));
    lista.Adiciona(new TErro(
        TErro::CreateOrigem(94, QString(), TErro::Confirmacao, TErro::BotoesOk, 0, QString(), QString(), 9)));
    m_quadro->AdicionaLinha(QString());
    m_quadro->TransfereErros(lista);
    const QStringList linhas = descricoes();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("02Divergência")));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("03Divergência")));
    EXPECT_EQ(m_quadro->Lista().valor(0, ColunasVerificacao::Gravidade).toInt(), 2);
    EXPECT_EQ(m_quadro->NumErros(), 0);
    EXPECT_EQ(m_quadro->NumAvisos(), 0);
}

// The stop button during the declarant's items: the run ends at once, what
// was not checked gets no row, and the run is no success.
TEST_F(FrZelmVerificaTest, ParadaNoMeioDaVerificacao)
{
    TZelm &declaracao = declaracaoLimpa();
    for (int i = 0; i < 150; ++i)
        salvaItem(declaracao, QString::number(200'000'000 + i), QStringLiteral("BENEFICIARIO TESTE"));
    const QString entradaDeclaracao = entrada(declaracao);

    QTimer vigia;
    bool stopAtivo = false;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (texto("PnVerificados") != QStringLiteral("100"))
            return;
        vigia.stop();
        auto *stop = m_quadro->findChild<QAbstractButton *>(QStringLiteral("BbStop"));
        stopAtivo = stop->isVisible();
        stop->click();
    });
    quadro();
    vigia.start(0);
    const int32_t verificados = verifica({entradaDeclaracao});

    EXPECT_TRUE(stopAtivo);
    EXPECT_EQ(verificados, 100);
    EXPECT_TRUE(m_quadro->Interrompida());
    EXPECT_TRUE(m_quadro->Concluida());
    EXPECT_FALSE(m_quadro->SemPendencias());
    EXPECT_FALSE(descricoes().contains(QStringLiteral("20Beneficiários")));
    EXPECT_EQ(texto("LabelStop"), QStringLiteral("Verificação de pendências interrompida pelo usuário! "));
    EXPECT_TRUE(visivel("LabelStop"));
    EXPECT_TRUE(visivel("BbImprimir"));
}
