/*
 * Drives the creation of a declaration from the choice of declarant to the file on disk. The
 * executa helper queues one script for the chooser and one for the dialog after it, then makes a
 * single call to ExecutaNovaDeclaracao, which opens both in turn. Answers to message boxes are
 * queued beforehand with RespondeProximas and read back with MensagensRespondidas, while plain
 * messages are gathered by mensagens(). The dialog writes into m_declaracao, which the tests read
 * while it is open and after it closes.
 */
#include "shell/dialogos/FoNovaDeclaracao.h"

#include "../CatalogoTeste.h"
#include "../JanelaLegivel.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/EditData.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// CalculaDigitosNi gives just the check digits, so the base is put in front of them: 12 + 2 = 14
// digits for a CNPJ and 9 + 2 = 11 for a CPF. Formatting adds punctuation, which makes them 18 and
// 14 characters long.
const QString Cnpj =
    TNi::CalculaDigitosNi(QStringLiteral("112223330001")).prepend(QStringLiteral("112223330001"));
const QString Cpf = TNi::CalculaDigitosNi(QStringLiteral("123456789")).prepend(QStringLiteral("123456789"));

class FoNovaDeclaracaoTest : public TesteCatalogo
{
protected:
    // Window scripts and message answers are held in static queues. Some tests leave a script
    // unused on purpose, so the queues are emptied before the next test.
    ~FoNovaDeclaracaoTest() override
    {
        TRoteiroJanela<TfrmTipoDeclarante>::Limpa();
        TRoteiroJanela<TFoNovaDeclaracao>::Limpa();
        TFormMessageZelm::LimpaRespostas();
    }

    // Both scripts must be queued before the call, since the two windows open one after the other
    // inside it. The chooser starts on the company option, so a click is needed just for a person;
    // Enter then accepts the choice.
    bool executa(bool pessoaFisica, const TRoteiroJanela<TFoNovaDeclaracao>::Roteiro &roteiro)
    {
        TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo([pessoaFisica](TfrmTipoDeclarante &escolha) {
            EXPECT_EQ(escolha.windowTitle(), QStringLiteral("Nova declaração"));
            // Wide enough for the title bar to show the title whole.
            QFont negrito = QApplication::font();
            negrito.setBold(true);
            // The 96 pixels leave room for what shares the title bar with the text.
            EXPECT_GE(escolha.width(), QFontMetrics(negrito).horizontalAdvance(escolha.windowTitle()) + 96);
            EXPECT_TRUE(escolha.RbPJ()->isChecked());
            if (pessoaFisica)
                clicaMarca(escolha.RbPF());
            QTest::keyClick(&escolha, Qt::Key_Return);
        });
        TRoteiroJanela<TFoNovaDeclaracao>::DefineProximo([&roteiro](TFoNovaDeclaracao &janela) {
            ativa(janela);
            roteiro(janela);
        });
        return ExecutaNovaDeclaracao(nullptr, m_declaracao, catalogo());
    }

    // Types the number and leaves the field, as the user does.
    static void informaNi(TFoNovaDeclaracao &janela, const QString &ni)
    {
        janela.EdtNI()->setFocus();
        QTest::keyClicks(janela.EdtNI(), ni);
        // Leaving the number field is the step that matters: the tests then expect the number
        // formatted, the name of a known number filled in and the other establishments checked.
        janela.DeNome()->setFocus();
    }

    static void informaNome(TFoNovaDeclaracao &janela, const QString &nome)
    {
        janela.DeNome()->setFocus();
        QTest::keyClicks(janela.DeNome(), nome);
    }

    // Steps through the list with the arrow keys, so the dialog sees each entry on the way: from
    // the empty state, index -1, to 1 it passes through 0. The list must be enabled and must have
    // the index asked for, because the loops end only when it is reached.
    static void escolhe(QComboBox *lista, int indice)
    {
        lista->setFocus();
        while (lista->currentIndex() < indice)
            QTest::keyClick(lista, Qt::Key_Down);
        while (lista->currentIndex() > indice)
            QTest::keyClick(lista, Qt::Key_Up);
    }

    TZelm m_declaracao;
};

TEST_F(FoNovaDeclaracaoTest, CriaDeclaracaoDeEmpresa)
{
    // The question opens inside the click on OK, so its answer has to be waiting before the dialog
    // runs.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    EXPECT_TRUE(executa(false, [](TFoNovaDeclaracao &janela) {
        EXPECT_EQ(janela.objectName(), QStringLiteral("FoNovaDeclaracao"));
        EXPECT_EQ(janela.findChild<QLabel *>(QStringLiteral("lblNI"))->text(), QStringLiteral("CNPJ"));
        EXPECT_TRUE(janela.CbbTipoDeclarante()->isVisible());
        informaNi(janela, Cnpj);
        EXPECT_EQ(janela.EdtNI()->text(), TNi::FormataCnpj(Cnpj));
        informaNome(janela, QStringLiteral("EMPRESA NOVA LTDA"));
        // For a company the number and the name are not enough; OK stays off until a nature is
        // chosen.
        EXPECT_FALSE(janela.Botoes().OkHabilitado());
        escolhe(janela.CbbTipoDeclarante(), 0);
        EXPECT_TRUE(janela.Indicador("chkCopa")->isVisible());
        // This indicator depends on chkRemessa and can be ticked once that one is.
        EXPECT_FALSE(janela.Indicador("chkOlim")->isEnabled());
        clicaMarca(janela.Indicador("chkRemessa"));
        EXPECT_TRUE(janela.Indicador("chkOlim")->isEnabled());
        ASSERT_TRUE(janela.Botoes().OkHabilitado());
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
    }));
    const auto &perguntas = TFormMessageZelm::MensagensRespondidas();
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0].texto, QStringLiteral("Confirma a criação da declaração CNPJ: ") +
                                      TNi::FormataCnpj(Cnpj) + QStringLiteral("?"));
    EXPECT_EQ(perguntas[0].titulo, QStringLiteral("Criar declaração"));
    EXPECT_EQ(perguntas[0].estilo, 36);
    EXPECT_TRUE(mensagens().isEmpty());
    // The name is a fixed ZELM2016, the number with its check digits and no punctuation, then the
    // calendar year. The test with a 2016 event expects the same name ending in 2016.
    EXPECT_TRUE(QFile::exists(dados(QStringLiteral("ZELM2016") + Cnpj + QStringLiteral("2015.FDB"))));

    // Reads the declaration back into a fresh object that holds just the number and the year, so
    // the name, nature and indicator checked below come from the catalogue and not from what the
    // dialog left in memory.
    TZelm lida;
    lida.GetContribuinte().SetNi(Cnpj);
    lida.SetAnoCalendario(QStringLiteral("2015"));
    ASSERT_TRUE(catalogo().LocalizaDeclaracao(lida));
    catalogo().CarregaAtual(lida);
    EXPECT_EQ(lida.GetContribuinte().Nome().GetTexto(), QStringLiteral("EMPRESA NOVA LTDA"));
    // The stored nature 0 is the index chosen in the list.
    EXPECT_EQ(lida.GetCodigoNatureza(), 0);
    EXPECT_TRUE(lida.GetRemessa());
    EXPECT_EQ(m_declaracao.GetContribuinte().GetNi(), Cnpj);
}

TEST_F(FoNovaDeclaracaoTest, CriaDeclaracaoDePessoa)
{
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    EXPECT_TRUE(executa(true, [this](TFoNovaDeclaracao &janela) {
        EXPECT_EQ(janela.findChild<QLabel *>(QStringLiteral("lblNI"))->text(), QStringLiteral("CPF"));
        EXPECT_FALSE(janela.CbbTipoDeclarante()->isVisible());
        EXPECT_TRUE(janela.CbbTipoEvento()->isVisible());
        // Only a notary may tick the health plan.
        EXPECT_FALSE(janela.Indicador("chkPlanoSaude")->isEnabled());
        clicaMarca(janela.Indicador("chkServicoNotarial"));
        EXPECT_TRUE(janela.Indicador("chkPlanoSaude")->isEnabled());

        informaNi(janela, Cpf);
        EXPECT_EQ(janela.EdtNI()->text(), TNi::FormataCpf(Cpf));
        informaNome(janela, QStringLiteral("JOSE DA SILVA"));
        // Enter in the name field works as OK and leads to the same question, answered by the
        // queued Sim.
        QTest::keyClick(janela.DeNome(), Qt::Key_Return);
    }));
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
    EXPECT_TRUE(QFile::exists(dados(QStringLiteral("ZELM2016") + Cpf + QStringLiteral("2015.FDB"))));
    // The nature list is hidden for a person, so nothing was chosen; the dialog sets code 9 by
    // itself.
    EXPECT_EQ(m_declaracao.GetCodigoNatureza(), 9);
    EXPECT_TRUE(m_declaracao.GetServicoNotarial());
}

TEST_F(FoNovaDeclaracaoTest, DeclaracaoRepetidaNaoECriada)
{
    for (const bool pessoaFisica : {false, true}) {
        SCOPED_TRACE(pessoaFisica);
        const QString ni = pessoaFisica ? Cpf : Cnpj;
        cria(ni, QStringLiteral("JA EXISTE"));
        // Messages pile up over the two passes, so each one compares with the count it started
        // from.
        const qsizetype antes = mensagens().size();
        EXPECT_FALSE(executa(pessoaFisica, [&](TFoNovaDeclaracao &janela) {
            informaNi(janela, ni);
            // The catalogue lends the name it knows.
            EXPECT_EQ(janela.DeNome()->text(), QStringLiteral("JA EXISTE"));
            // A company needs a nature before OK can be clicked; a person has no such list.
            if (!pessoaFisica)
                escolhe(janela.CbbTipoDeclarante(), 0);
            QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
            // The refusal leaves the dialog open, so the script has to cancel it.
            EXPECT_TRUE(janela.isVisible());
            QTest::mouseClick(janela.Botoes().Cancelar(), Qt::LeftButton);
        }));
        ASSERT_EQ(mensagens().size(), antes + 1);
        const QString formatado = pessoaFisica ? TNi::FormataCpf(ni) : TNi::FormataCnpj(ni);
        // A person gets message 47 and a company 46, both filled with the formatted number and the
        // year joined by a semicolon.
        EXPECT_EQ(mensagens().last(),
                  TErro::FormataMensagem(pessoaFisica ? 47 : 46, formatado + QStringLiteral(";2015")));
        // The duplicate is caught before the confirmation question, which is why no answer was
        // queued.
        EXPECT_TRUE(TFormMessageZelm::MensagensRespondidas().isEmpty());
    }
}

TEST_F(FoNovaDeclaracaoTest, AnoDoisMilEDezesseisSoComSituacaoEspecial)
{
    // What the number field shows chooses the message: a formatted CNPJ is
    // longer than 14 characters, a formatted CPF or an empty field is not.
    const struct
    {
        bool pessoaFisica;
        QString ni;
        uint16_t mensagem;
    } casos[] = {{false, Cnpj, 29}, {false, QString(), 142}, {true, Cpf, 142}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ni.toStdString());
        // Clears the record of the pass before, so that the count of one below speaks for this
        // pass alone.
        TFormMessageZelm::LimpaRespostas();
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Ok});
        executa(caso.pessoaFisica, [&caso](TFoNovaDeclaracao &janela) {
            // The case with no number skips both fields, so the number field is still empty when
            // the year changes.
            if (!caso.ni.isEmpty()) {
                informaNi(janela, caso.ni);
                informaNome(janela, QStringLiteral("DECLARANTE"));
            }
            // Index 1 is 2016 and index 0 is 2015. Choosing 2016 ticks Sim, locks Não and opens
            // the event date; going back to 2015 reverses this.
            escolhe(janela.CbAnoRet(), 1);
            EXPECT_TRUE(janela.RbSim()->isChecked());
            EXPECT_TRUE(janela.RbSim()->isEnabled());
            EXPECT_FALSE(janela.RbNao()->isEnabled());
            EXPECT_TRUE(janela.EdtDataEvento()->isEnabled());
            // The event type can be chosen for a person; for a company with no nature chosen yet
            // it stays locked.
            EXPECT_EQ(janela.CbbTipoEvento()->isEnabled(), caso.pessoaFisica);
            escolhe(janela.CbAnoRet(), 0);
            EXPECT_TRUE(janela.RbNao()->isChecked());
            EXPECT_FALSE(janela.RbSim()->isEnabled());
            EXPECT_FALSE(janela.EdtDataEvento()->isEnabled());
            // "Sim" and "Não" choose the year too.
            janela.RbSim()->setEnabled(true);
            // Sim is locked under 2015, so it was enabled by hand just above to let the click
            // through.
            clicaMarca(janela.RbSim());
            EXPECT_EQ(janela.CbAnoRet()->currentText(), QStringLiteral("2016"));
            janela.reject();
        });
        const auto &avisos = TFormMessageZelm::MensagensRespondidas();
        // The year became 2016 twice, first by the list and then by Sim, yet one warning is
        // recorded.
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_EQ(avisos[0].texto, TErro::FormataMensagem(caso.mensagem, QStringLiteral("2016")));
        EXPECT_EQ(avisos[0].titulo, QStringLiteral("Nova declaração"));
        EXPECT_EQ(avisos[0].estilo, 32);
    }
    // The checks above build the expected text with the same FormataMensagem, so one message is
    // spelled out here to tie the number to real words.
    EXPECT_EQ(TErro::FormataMensagem(29, QStringLiteral("2016")),
              QStringLiteral("Declaração do ano-calendário 2016 deve ser de extinção."));
}

// Only "Sim" creates the declaration; cancelling the chooser shows nothing.
TEST_F(FoNovaDeclaracaoTest, SemConfirmacaoNadaECriado)
{
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
    EXPECT_FALSE(executa(true, [](TFoNovaDeclaracao &janela) {
        informaNi(janela, Cpf);
        informaNome(janela, QStringLiteral("JOSE DA SILVA"));
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
        // Answering Nao goes back to the open dialog instead of closing it, so the script rejects
        // it.
        EXPECT_TRUE(janela.isVisible());
        janela.reject();
    }));
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
    EXPECT_FALSE(QFile::exists(dados(QStringLiteral("ZELM2016") + Cpf + QStringLiteral("2015.FDB"))));

    bool mostrada = false;
    TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo([](TfrmTipoDeclarante &escolha) { escolha.reject(); });
    // This script runs only if the dialog is shown. It stays queued when the chooser is cancelled,
    // and the destructor drops it.
    TRoteiroJanela<TFoNovaDeclaracao>::DefineProximo([&mostrada](TFoNovaDeclaracao &) { mostrada = true; });
    EXPECT_FALSE(ExecutaNovaDeclaracao(nullptr, m_declaracao, catalogo()));
    EXPECT_FALSE(mostrada);
}

// The chooser opens centred over the main window, not in a corner of the
// screen: the new-declaration dialog behind it is not shown yet.
TEST_F(FoNovaDeclaracaoTest, EscolhaDoDeclaranteCentradaSobreAPrincipal)
{
    QWidget principal;
    // The margins are uneven on purpose: 40 on the left against 20 on the right moves the window's
    // centre 10 pixels right of the screen's. A chooser centred on the screen would miss the
    // tolerance of 2 pixels checked below.
    principal.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(40, 30, -20, -10));
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    QRect escolhida;
    TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo([&escolhida](TfrmTipoDeclarante &escolha) {
        // Taken while the chooser is on screen, with its frame, because its position is compared
        // with the frame of the main window.
        escolhida = escolha.frameGeometry();
        QTest::mouseClick(escolha.Botoes().Cancelar(), Qt::LeftButton);
    });
    EXPECT_FALSE(ExecutaNovaDeclaracao(&principal, m_declaracao, catalogo()));
    EXPECT_TRUE(principal.frameGeometry().contains(escolhida)) << escolhida.x() << ',' << escolhida.y();
    // Only the horizontal centre is held to 2 pixels; vertically it is enough that the chooser
    // lies inside the main window.
    EXPECT_LE(std::abs(escolhida.center().x() - principal.frameGeometry().center().x()), 2) << escolhida.x();
}

TEST_F(FoNovaDeclaracaoTest, OutroEstabelecimentoDaMesmaRaiz)
{
    // Another establishment with the same root already has a declaration. If its nature is 0 the
    // new number gets a message naming it; if it is 1 that nature is taken over and the list is
    // locked.
    const struct
    {
        int natureza;
        bool recusado;
    } casos[] = {{0, true}, {1, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.natureza);
        // The root is the first eight digits, 11222333. The cases give 112223330002 and
        // 112223330003, beside the 112223330001 typed in the dialog.
        const QString outro = QStringLiteral("11222333000") + QString::number(2 + caso.natureza);
        {
            TZelm existente;
            existente.GetContribuinte().SetNi(outro + TNi::CalculaDigitosNi(outro));
            existente.GetContribuinte().Nome().SetTexto(QStringLiteral("MATRIZ"));
            existente.SetAnoCalendario(QStringLiteral("2015"));
            existente.SetCodigoNaturezaTolerante(static_cast<uint8_t>(caso.natureza));
            catalogo().IncluiDeclaracao(existente);
            // Refreshes the catalogue after the insertion, before the dialog looks for the other
            // establishment.
            catalogo().Atualiza();
        }
        const qsizetype antes = mensagens().size();
        executa(false, [&caso](TFoNovaDeclaracao &janela) {
            informaNi(janela, Cnpj);
            // The list stays free when the number is refused, as no nature was taken over, and is
            // locked otherwise.
            EXPECT_EQ(janela.CbbTipoDeclarante()->isEnabled(), caso.recusado);
            if (!caso.recusado) {
                EXPECT_EQ(janela.CbbTipoDeclarante()->currentIndex(), 1);
                EXPECT_FALSE(janela.Indicador("chkFC")->isEnabled());
                // The nature taken over stays readable while locked.
                JanelaLegivel::esperaLegivel(janela);
            }
            janela.reject();
        });
        EXPECT_EQ(mensagens().size(), antes + (caso.recusado ? 1 : 0));
        if (caso.recusado) {
            EXPECT_TRUE(mensagens().last().contains(TNi::FormataCnpj(outro + TNi::CalculaDigitosNi(outro))));
        }
        // The establishment is removed before the next pass, which would otherwise find two others
        // of this root with different natures. It is located by number and year, loaded and then
        // excluded.
        catalogo().Atualiza();
        TZelm remove;
        remove.GetContribuinte().SetNi(outro + TNi::CalculaDigitosNi(outro));
        remove.SetAnoCalendario(QStringLiteral("2015"));
        ASSERT_TRUE(catalogo().LocalizaDeclaracao(remove));
        catalogo().CarregaAtual(remove);
        catalogo().ExcluiDeclaracao(remove);
    }
}
// The event date is typed as any date field: with or without the slashes,
// over its blank display or over a date already there, a one-digit day
// moved into the event's year. A text that is no date of 2016 is refused
// with its one message, kept for mending and the focus stays. The calendar
// picks with the mouse and the keys; OK with an unfinished date refuses it
// and keeps the dialog open; the date typed is the date created.
TEST_F(FoNovaDeclaracaoTest, DataDoEventoDigitadaComoQualquerData)
{
    // The answers are used in order: Ok for the warning shown when 2016 is chosen, then Sim for
    // the final question. The refused dates in between arrive as plain messages and take none.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Ok, RespostaMensagem::Sim});
    EXPECT_TRUE(executa(false, [this](TFoNovaDeclaracao &janela) {
        informaNi(janela, Cnpj);
        informaNome(janela, QStringLiteral("EMPRESA EXTINTA LTDA"));
        escolhe(janela.CbbTipoDeclarante(), 0);
        escolhe(janela.CbAnoRet(), 1);
        auto *data = janela.findChild<QWidget *>(QStringLiteral("edtDataEvento"));
        ASSERT_NE(data, nullptr);
        // The helper had put the focus on the year list, so it was the dialog that moved it to the
        // date.
        ASSERT_TRUE(data->hasFocus());
        const auto texto = [data] { return data->property("text").toString(); };
        // Each row gives the text typed, the text shown after leaving, the date stored and the
        // message, 0 for none. So 5/12/2015 becomes 05/12/2016 and 0/03/2016 becomes 01/03/2016.
        // The order of the rows matters: the two refused texts at the end stay on show while the
        // stored date is still 01/03/2016, from the row before them.
        const struct
        {
            QString digitado;
            QString mostrado;
            QString guardada;
            uint16_t mensagem;
        } casos[] = {
            {QStringLiteral("30/06/2016"), QStringLiteral("30/06/2016"), QStringLiteral("30/06/2016"), 0},
            {QStringLiteral("05/12/2016"), QStringLiteral("05/12/2016"), QStringLiteral("05/12/2016"), 0},
            {QString(), QString(), QString(), 0},
            {QStringLiteral("30062016"), QStringLiteral("30/06/2016"), QStringLiteral("30/06/2016"), 0},
            {QStringLiteral("5/12/2015"), QStringLiteral("05/12/2016"), QStringLiteral("05/12/2016"), 0},
            {QStringLiteral("0/03/2016"), QStringLiteral("01/03/2016"), QStringLiteral("01/03/2016"), 0},
            {QStringLiteral("31/02/2016"), QStringLiteral("31/02/2016"), QStringLiteral("01/03/2016"), 125},
            {QStringLiteral("15/06/2015"), QStringLiteral("15/06/2015"), QStringLiteral("01/03/2016"), 132},
        };
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.digitado.toStdString());
            const qsizetype antes = mensagens().size();
            // Entered by the keys, the date there is selected and typed over.
            QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
            // Typing an empty text sends no key, so the selected date has to be deleted to leave
            // the field blank.
            if (caso.digitado.isEmpty())
                QTest::keyClick(data, Qt::Key_Backspace);
            QTest::keyClicks(data, caso.digitado);
            QTest::keyClick(data, Qt::Key_Tab);
            // Gives the event loop time to finish what leaving the field set off, including a
            // return of the focus after a refusal.
            QTest::qWait(20);
            EXPECT_EQ(texto(), caso.mostrado);
            EXPECT_EQ(m_declaracao.GetDataEvento(), caso.guardada);
            EXPECT_EQ(data->hasFocus(), caso.mensagem != 0);
            ASSERT_EQ(mensagens().size(), antes + (caso.mensagem != 0 ? 1 : 0));
            // An accepted date lets the focus go, so it is brought back for the next row; a
            // refused one has kept it.
            if (caso.mensagem != 0)
                EXPECT_EQ(mensagens().last(), TErro::FormataMensagem(caso.mensagem, QString()));
            else
                data->setFocus(Qt::BacktabFocusReason);
        }
        // Counted once for the rest of the script: the calendar steps add no message, then each OK
        // with the unfinished date adds one.
        const qsizetype antes = mensagens().size();

        // The calendar opened by its button: a day clicked is the date.
        data->setFocus(Qt::TabFocusReason);
        QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
        // Replaces the refused 15/06/2015 left by the last row, and makes the calendar open on
        // March 2016.
        QTest::keyClicks(data, QStringLiteral("01032016"));
        auto *botao = data->findChild<QToolButton *>(QStringLiteral("botaoCalendario"));
        ASSERT_NE(botao, nullptr);
        QTest::mouseClick(botao, Qt::LeftButton);
        // The calendar may be destroyed when it closes; a QPointer then turns null instead of
        // dangling.
        QPointer<QWidget> calendario = data->findChild<QWidget *>(QStringLiteral("calendarioData"));
        ASSERT_FALSE(calendario.isNull());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calendario));
        auto *dias = calendario->findChild<QTableView *>();
        QModelIndex quinze;
        // Finds the cell by its text. Day 15 lies in the middle of the month, so the cell cannot
        // belong to a neighbouring month, as one showing 1 or 30 could.
        for (int linha = 0; linha < dias->model()->rowCount(); ++linha)
            for (int coluna = 0; coluna < dias->model()->columnCount(); ++coluna)
                if (dias->model()->index(linha, coluna).data().toString() == QStringLiteral("15"))
                    quinze = dias->model()->index(linha, coluna);
        ASSERT_TRUE(quinze.isValid());
        QTest::mouseClick(dias->viewport(), Qt::LeftButton, {}, dias->visualRect(quinze).center());
        QTest::qWait(20);
        // Closing may hide the calendar or destroy it, and either will do.
        EXPECT_TRUE(calendario.isNull() || !calendario->isVisible());
        EXPECT_EQ(texto(), QStringLiteral("15/03/2016"));
        EXPECT_EQ(m_declaracao.GetDataEvento(), QStringLiteral("15/03/2016"));
        // Alt+Down opens it on the date; the arrows move the day, Enter picks.
        QTest::keyClick(data, Qt::Key_Down, Qt::AltModifier);
        // Looked up again, since the earlier pointer may have become null.
        calendario = data->findChild<QWidget *>(QStringLiteral("calendarioData"));
        ASSERT_FALSE(calendario.isNull());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calendario));
        // One step right of the 15th is the 16th, which Enter then picks.
        QTest::keyClick(calendario, Qt::Key_Right);
        QTest::keyClick(calendario, Qt::Key_Return);
        QTest::qWait(20);
        EXPECT_EQ(texto(), QStringLiteral("16/03/2016"));
        EXPECT_EQ(m_declaracao.GetDataEvento(), QStringLiteral("16/03/2016"));
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(mensagens().size(), antes);

        // OK with the date unfinished: one message, the dialog stays.
        QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
        // Day and month without a year: this is what makes the date unfinished.
        QTest::keyClicks(data, QStringLiteral("3006"));
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
        QTest::qWait(20);
        ASSERT_EQ(mensagens().size(), antes + 1);
        EXPECT_EQ(mensagens().last(), TErro::FormataMensagem(125, QString()));
        EXPECT_TRUE(janela.isVisible());
        EXPECT_TRUE(data->hasFocus());
        // The one answer used so far is the warning about 2016; the question that creates the
        // declaration was not reached.
        EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
        // Enter is that OK: one message again; the focus and the text stay.
        const QString recusado = texto();
        // The text is kept as displayed just before this key, so the check below shows that a
        // second refusal does not alter it.
        QTest::keyClick(data, Qt::Key_Return);
        QTest::qWait(20);
        ASSERT_EQ(mensagens().size(), antes + 2);
        EXPECT_TRUE(janela.isVisible());
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(texto(), recusado);

        // Finished and OK without leaving the field: created with it.
        QTest::keyClick(data, Qt::Key_End);
        // End put the cursor after the text that was kept, so these digits complete 3006 into
        // 30/06/2016.
        QTest::keyClicks(data, QStringLiteral("2016"));
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
    }));
    // Both queued answers were used, the warning and the confirmation.
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 2);
    EXPECT_TRUE(m_declaracao.GetSituacaoEspecial());
    EXPECT_EQ(m_declaracao.GetDataEvento(), QStringLiteral("30/06/2016"));
    EXPECT_TRUE(QFile::exists(dados(QStringLiteral("ZELM2016") + Cnpj + QStringLiteral("2016.FDB"))));
}

// With a nature chosen every indicator shows, readable and whole, on the
// screen; typed values readable too.
TEST_F(FoNovaDeclaracaoTest, NaturezaEscolhidaJanelaLegivel)
{
    executa(false, [this](TFoNovaDeclaracao &janela) {
        informaNi(janela, Cnpj);
        informaNome(janela, QStringLiteral("EMPRESA NOVA LTDA"));
        escolhe(janela.CbbTipoDeclarante(), 0);
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(janela.Indicador("chkCopa")->isVisible());
        // The indicators appeared after the window was first laid out, so it is fitted to them
        // before being measured.
        janela.adjustSize();
        JanelaLegivel::esperaLegivel(janela);
        janela.reject();
    });
    executa(true, [](TFoNovaDeclaracao &janela) {
        informaNi(janela, Cpf);
        JanelaLegivel::esperaLegivel(janela);
        janela.reject();
    });
}
// The first click on the empty nature list opens its options with no
// message; a click on one chooses it.
TEST_F(FoNovaDeclaracaoTest, PrimeiroCliqueNaListaDeNaturezasAbreAsOpcoes)
{
    executa(false, [this](TFoNovaDeclaracao &janela) {
        informaNi(janela, Cnpj);
        informaNome(janela, QStringLiteral("EMPRESA NOVA LTDA"));
        QComboBox *lista = janela.CbbTipoDeclarante();
        // The focus is still in the name field, so this one click has to leave that field and open
        // the list as well.
        QTest::mouseClick(lista, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(mensagens().isEmpty());
        ASSERT_TRUE(lista->view()->isVisible());
        const QRect linha = lista->view()->visualRect(lista->model()->index(0, 0));
        // Waits out the double-click time so that the next click counts as a new one; a combo box
        // also ignores a release in its popup for about that long after opening.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // Sent to the viewport because visualRect gives positions in its coordinates.
        QTest::mouseClick(lista->view()->viewport(), Qt::LeftButton, {}, linha.center());
        QApplication::processEvents();
        EXPECT_EQ(lista->currentIndex(), 0);
        EXPECT_TRUE(mensagens().isEmpty());
        janela.reject();
    });
}
} // namespace
