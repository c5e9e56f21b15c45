/*
 * Builds the main window's menu bar and its print pop-up, and decides which of their entries are
 * enabled or visible. Each action made by Cria is filed under its object name, and the same name
 * finds the work that DefineComando gave it. A chosen entry passes a check for a waiting message
 * or an open dialog, is put off until the event has returned, and then runs through the window's
 * m_execucao when one is set. Print entries all lead to one dispatcher, which learns the report
 * kind from the static TipoImpressao. The building order in the constructor matters, because later
 * menus and the settings look up earlier actions by name.
 */
#include "shell/principal/MenusPrincipal.h"

#include "domain/ambiente/Configuracao.h"
#include "shell/controles/AposEvento.h"
#include "shell/controles/CoresZelm.h"
#include "shell/dialogos/FoSobre.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <QSignalBlocker>

#include <algorithm>

// Zero means that no print entry was chosen yet: the kinds start at 1.
int32_t TMenusPrincipal::TipoImpressao = 0;
int32_t TMenusPrincipal::ContextoAjudaAtual = 0;

namespace {
// The dynamic property that carries an action's help context; ContextoAjuda reads it back from the
// action.
const char *const PropriedadeContexto = "ContextoAjuda";
const QString VersaoPrograma = QStringLiteral("Versão 1.0");

// Gives the text QKeySequence parses, so 'N' becomes "Ctrl+N".
QString ctrl(char letra)
{
    return QStringLiteral("Ctrl+") + QLatin1Char(letra);
}

// The bar keeps a hidden entry's Alt+letter grabbed: it is swallowed here,
// so that it opens no invisible menu that takes the keyboard.
class TLetraDeEntradaOculta final : public QObject
{
public:
    // The bar is also the parent, so the filter lives exactly as long as the bar it refers to.
    explicit TLetraDeEntradaOculta(QMenuBar &barra) : QObject(&barra), m_barra(barra)
    {
        barra.installEventFilter(this);
    }

protected:
    // Returning true stops the event before the bar sees it. With the entry "A&nalisador" hidden,
    // Alt+N matches its mnemonic and is dropped; once the entry is visible again the same key goes
    // through.
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::Shortcut)
            return false;
        const QKeySequence tecla = static_cast<QShortcutEvent *>(evento)->key();
        // Read at each event, so the answer follows the entries' present visibility.
        const QList<QAction *> entradas = m_barra.actions();
        return std::any_of(entradas.begin(), entradas.end(), [&tecla](const QAction *entrada) {
            return !entrada->isVisible() && QKeySequence::mnemonic(entrada->text()) == tecla;
        });
    }

private:
    QMenuBar &m_barra;
};

// The pop-up's items as the window draws them: Arial, a framed highlight on
// the item under the mouse, black text four pixels in.
QString estiloPopup()
{
    const QColor selecao = CoresZelm::DeValor(15717318);
    const QColor borda = CoresZelm::DeValor(13003057);
    // An unselected item has a border too, in the background's colour, so that the highlight's
    // frame appears without moving the text by a pixel.
    return QStringLiteral(
               "QMenu { font-family: Arial; background: #F2F2F2; }"
               "QMenu::item { color: black; padding: 1px 20px 1px 4px; border: 1px solid #F2F2F2; }"
               "QMenu::item:selected { background: %1; border: 1px solid %2; color: black; }")
        .arg(selecao.name(), borda.name());
}
} // namespace

TMenusPrincipal::TMenusPrincipal(QMainWindow &janela) : QObject(&janela), m_janela(janela)
{
    auto *barra = new QMenuBar(&janela);
    barra->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    janela.setMenuBar(barra);
    new TLetraDeEntradaOculta(*barra);

    // Made before the menus, because CriaDeclaracao reaches CriaImpressao, which fills the pop-up
    // as well as the bar's submenu.
    m_pmImpressao = new QMenu(&janela);
    m_pmImpressao->setObjectName(QStringLiteral("pmImpressao"));
    m_pmImpressao->setStyleSheet(estiloPopup());

    CriaDeclaracao(barra->addMenu(QStringLiteral("&Declaração")));
    QMenu *analisador = barra->addMenu(QStringLiteral("A&nalisador"));
    // A menu in the bar is shown or hidden through its action, so that is what is kept.
    m_menuAnalisador = analisador->menuAction();
    CriaAnalisador(analisador);
    CriaFerramentas(barra->addMenu(QStringLiteral("&Ferramentas")));
    CriaInternet(barra->addMenu(QStringLiteral("Consul&tas na internet")));
    CriaAjuda(barra->addMenu(QStringLiteral("&Ajuda")));
    // Runs after all the menus are built: it looks up their actions by name and uses them without
    // a null test.
    LeConfiguracao();

    // Besides the print entries, this is the one command given its work here; the others wait for
    // DefineComando and do nothing when chosen before it.
    DefineComando(QStringLiteral("MiSobre"), [this] { ExecutaSobre(&m_janela, VersaoPrograma); });
}

// Makes an action owned by the window and files it in m_acoes, but puts it in no menu: that is
// left to the caller. The name must be unique, since a second action of the same name would take
// the first one's place in the table. An empty atalho leaves the action without a shortcut.
QAction *TMenusPrincipal::Cria(const char *nome, const QString &texto, int32_t contexto,
                               const QString &atalho)
{
    auto *acao = new QAction(texto, &m_janela);
    const QString chave = QString::fromLatin1(nome);
    acao->setObjectName(chave);
    acao->setProperty(PropriedadeContexto, contexto);
    if (!atalho.isEmpty())
        acao->setShortcut(QKeySequence(atalho));
    // The connection keeps only the name, not the work, so DefineComando may be called before or
    // after the action is made and may replace a command later.
    connect(acao, &QAction::triggered, this, [this, chave] {
        // A refusal whose message waits is the answer to this try: the
        // command does not run. Nor while a dialog holds the input (a menu
        // left open under it): the command would close the declaration the
        // dialog works on.
        if (AposEvento::MensagemPendente() || QApplication::activeModalWidget() != nullptr)
            return;
        // Run once the menu's or the shortcut's handling has returned: the
        // command's windows and messages never run their loops under it.
        AposEvento::Executa([vigia = QPointer<TMenusPrincipal>(this), chave] {
            // The menus may be destroyed between the choice and this deferred call.
            if (vigia.isNull())
                return;
            // A copy, so that the function stays alive while it runs even if the command redefines
            // its own entry in the table.
            const auto comando = vigia->m_comandos.value(chave);
            if (!comando)
                return;
            // With an executor set, it decides whether the command runs at all; without one the
            // command runs directly.
            if (vigia->m_execucao)
                vigia->m_execucao(comando);
            else
                comando();
        });
    });
    m_acoes.insert(chave, acao);
    return acao;
}

QAction *TMenusPrincipal::Acao(const QString &nome) const
{
    // Most callers in this class use the result without a null test, so a name mistyped there, or
    // an action renamed in only one place, ends in a null dereference.
    return m_acoes.value(nome);
}

int32_t TMenusPrincipal::ContextoAjuda(const QAction *acao)
{
    // A null action and an action that never got the property both give 0.
    return acao != nullptr ? acao->property(PropriedadeContexto).toInt() : 0;
}

void TMenusPrincipal::DefineComando(const QString &nome, std::function<void()> comando)
{
    // A second definition for the same name replaces the first.
    m_comandos.insert(nome, std::move(comando));
}

void TMenusPrincipal::LeConfiguracao()
{
    const TConfiguracao configuracao;
    const auto marca = [this](const char *nome, bool marcada) {
        QAction *acao = Acao(QString::fromLatin1(nome));
        // Without the blocker, setChecked would emit toggled, and the handlers connected in
        // CriaFerramentas would write the value just read back to the settings.
        const QSignalBlocker bloqueio(acao);
        acao->setChecked(marcada);
    };
    // This mark has no stored setting: it is ticked again at each reading.
    marca("MiSincronizar", true);
    marca("actHabilitarAnalisador", configuracao.ExibeAnalisador());
    marca("MiCopiaAuto", configuracao.CopiaAutomatica());
    // The blocked toggled signal would have done this, so the analyser's menu and its first entry
    // are set by hand.
    m_menuAnalisador->setVisible(configuracao.ExibeAnalisador());
    Acao(QStringLiteral("actAnalisarGravar"))->setVisible(configuracao.ExibeAnalisador());
}

// No Ctrl letter is used twice across the menus. Qt treats a shortcut shared by two enabled
// actions as ambiguous and triggers neither, so a new entry needs a free letter.
void TMenusPrincipal::CriaDeclaracao(QMenu *menu)
{
    menu->addAction(Cria("MiNova", QStringLiteral("&Nova..."), 11005, ctrl('N')));
    menu->addAction(Cria("MiAbrir", QStringLiteral("&Abrir..."), 11010, ctrl('A')));
    menu->addAction(Cria("MiFecharDeclaracao", QStringLiteral("&Fechar"), 11086, ctrl('F')));
    menu->addAction(Cria("MiExcluir", QStringLiteral("&Excluir..."), 11020));
    menu->addSeparator();
    menu->addAction(Cria("MiImportar", QStringLiteral("I&mportar dados..."), 11030, ctrl('I')));
    menu->addSeparator();
    // Made with Cria, unlike the other submenus' entries, so that it has a shortcut and
    // atualizaMenus can enable it by name.
    QAction *imprimir = Cria("MiImprimir", QStringLiteral("&Imprimir"), 12600, ctrl('M'));
    auto *submenu = new QMenu(menu);
    imprimir->setMenu(submenu);
    CriaImpressao(submenu);
    menu->addAction(imprimir);
    menu->addAction(Cria("MiConfigurarImpressora", QStringLiteral("&Configurar impressora..."), 11001));
    menu->addSeparator();
    menu->addAction(
        Cria("MiVerificarPendencias", QStringLiteral("&Verificar pendências..."), 11050, ctrl('E')));
    // In sight: it is the one way to the summary page, whose tab is hidden
    // and which the tree has no node for.
    menu->addAction(Cria("MiResumo", QStringLiteral("Atualizar o resumo da &declaração"), 12030));
    menu->addAction(
        Cria("MiGravarQvh", QStringLiteral("&Gravar declaração para entrega à QVT..."), 11060, ctrl('G')));
    menu->addSeparator();
    menu->addAction(
        Cria("MiTransmitirviaInternet", QStringLiteral("&Transmitir via internet..."), 11040, ctrl('T')));
    menu->addSeparator();
    menu->addAction(Cria("MiSair", QStringLiteral("&Sair do programa"), 11085));
}

// Makes one action for each report kind and places the same actions in both the bar's submenu and
// the pop-up. Enabling or disabling one therefore shows in both places, and its command is defined
// once.
void TMenusPrincipal::CriaImpressao(QMenu *submenu)
{
    struct TEntrada
    {
        const char *nome;
        QString texto;
        int32_t tipo;
    };
    // The order here does not set the order on screen; the lambda below places each action by its
    // kind.
    const TEntrada entradas[] = {
        {"actImpDecComp", QStringLiteral("Declaração completa"), DeclaracaoCompleta},
        {"actImpRecibo", QStringLiteral("Recibo de entrega"), ReciboEntrega},
        {"actImpCompRendTodos", QStringLiteral("Todos os comprovantes"), TodosComprovantes},
        {"actImpCompRendUmBenef", QStringLiteral("Comprovante de um beneficiário"), ComprovanteBeneficiario},
        {"actImpListaBenef", QStringLiteral("Lista de beneficiários"), ListaBeneficiarios},
        {"actImpTotCodAnalitico", QStringLiteral("Analítico"), TotaisAnalitico},
        {"actImpTotCodSintetico", QStringLiteral("Sintético"), TotaisSintetico},
        {"actImpTotMensCod", QStringLiteral("Mensal"), TotalMensal},
        {"actImpGerencial", QStringLiteral("Gerencial"), Gerencial},
        {"actImpResumoDeclaracao", QStringLiteral("Resumo da declaração"), ResumoDeclaracao},
    };
    QHash<int32_t, QAction *> porTipo;
    for (const TEntrada &entrada : entradas) {
        QAction *acao = Cria(entrada.nome, entrada.texto, 12600);
        const int32_t tipo = entrada.tipo;
        // The kind is captured by value, because the loop's variable is gone when the command
        // runs. Choosing "Recibo de entrega" calls Imprime(2), which stores 2 in TipoImpressao and
        // calls the dispatcher.
        DefineComando(acao->objectName(), [this, tipo] { Imprime(tipo); });
        porTipo.insert(tipo, acao);
    }

    // The same choices in the menu bar's submenu and in the pop-up.
    const auto monta = [&porTipo](QMenu *menu, const QString &comprovante, const char *nomeComprovante,
                                  const char *nomeTotais) {
        // A kind absent from the table above would give a null action here, so a new kind must be
        // added in both places.
        menu->addAction(porTipo[DeclaracaoCompleta]);
        menu->addAction(porTipo[ReciboEntrega]);
        // The submenus, unlike the actions in them, are made anew for each menu. That is why their
        // names differ and why this one's entry is returned: each copy has to be hidden
        // separately.
        QMenu *comprovantes = menu->addMenu(comprovante);
        comprovantes->menuAction()->setObjectName(QString::fromLatin1(nomeComprovante));
        comprovantes->addAction(porTipo[TodosComprovantes]);
        comprovantes->addAction(porTipo[ComprovanteBeneficiario]);
        menu->addAction(porTipo[ListaBeneficiarios]);
        QMenu *totais = menu->addMenu(QStringLiteral("Totais por código"));
        totais->menuAction()->setObjectName(QString::fromLatin1(nomeTotais));
        totais->addAction(porTipo[TotaisAnalitico]);
        totais->addAction(porTipo[TotaisSintetico]);
        totais->addAction(porTipo[TotalMensal]);
        menu->addAction(porTipo[ResumoDeclaracao]);
        menu->addAction(porTipo[Gerencial]);
        return comprovantes->menuAction();
    };
    // The bar's entry is kept in a member, the pop-up's in m_acoes under "miCompRend";
    // atualizaMenus shows and hides the two together.
    m_menuComprovante =
        monta(submenu, QStringLiteral("&Comprovante de rendimento"), "mnuCompRend", "mnuTotCodigo");
    m_acoes.insert(
        QStringLiteral("miCompRend"),
        monta(m_pmImpressao, QStringLiteral("Comprovante de rendimento   "), "miCompRend", "miTotCodigo"));
}

// Some captions repeat those of the declaration menu, but these are separate actions with their
// own names, and so with their own commands: "actGravarZelm" here, "MiGravarQvh" there.
// atualizaMenus changes none of them. Their context 0 is the value ContextoAjuda also gives for no
// context.
void TMenusPrincipal::CriaAnalisador(QMenu *menu)
{
    menu->addAction(Cria("actAnalisarGravar", QStringLiteral("&Analisar arquivo..."), 0));
    menu->addAction(Cria("actGravarZelm", QStringLiteral("&Gravar declaração para entrega à QVT..."), 0));
    menu->addAction(Cria("actTransmitir", QStringLiteral("&Transmitir via internet..."), 0));
    QMenu *imprimir = menu->addMenu(QStringLiteral("&Imprimir..."));
    imprimir->menuAction()->setObjectName(QStringLiteral("actImprimirAnalise"));
    imprimir->addAction(Cria("actImpAnDecComp", QStringLiteral("&Declaração completa"), 0));
    imprimir->addAction(Cria("actImpAnRecibo", QStringLiteral("&Recibo de entrega"), 0));
    imprimir->addAction(Cria("actImpAnListaCodBen", QStringLiteral("&Lista de códigos/beneficiários"), 0));
    QMenu *totais = imprimir->addMenu(QStringLiteral("&Totais por código"));
    totais->addAction(Cria("actImpAnTotCodSintetico", QStringLiteral("&Sintético"), 0));
    totais->addAction(Cria("actImpAnTotCodAnalitico", QStringLiteral("&Analítico"), 0));
}

void TMenusPrincipal::CriaFerramentas(QMenu *menu)
{
    menu->addAction(Cria("MiPesquisar", QStringLiteral("&Pesquisar beneficiário"), 11070, ctrl('S')));
    QAction *anteriores =
        Cria("MiImportarAnosAnteriores", QStringLiteral("Importar &declaração de anos anteriores"), 0);
    // Hidden, yet still filed in m_acoes, so it can be found and shown by name.
    anteriores->setVisible(false);
    menu->addAction(anteriores);
    menu->addAction(Cria("MiCalculadora", QStringLiteral("&Calculadora"), 11080, ctrl('L')));
    QAction *sincronizar =
        Cria("MiSincronizar", QStringLiteral("&Sincronizar o comprovante de rendimentos"), 16500);
    sincronizar->setCheckable(true);
    menu->addAction(sincronizar);
    // Kept so that it disappears together with the entry above it; otherwise two separators' worth
    // of grouping would remain around nothing.
    m_separadorSincronizar = menu->addSeparator();
    menu->addAction(Cria("MiReparaBancodeDados",
                         QStringLiteral("Verificação de consistência do &banco de dados"), 11095));
    menu->addSeparator();
    QAction *analisador = Cria("actHabilitarAnalisador", QStringLiteral("&Habilitar analisador"), 0);
    analisador->setCheckable(true);
    analisador->setVisible(false);
    // Connected to toggled, not triggered, so it also follows a change of the mark made by code,
    // unless signals are blocked as in LeConfiguracao. The new state is saved at once.
    connect(analisador, &QAction::toggled, this, [this](bool exibe) {
        m_menuAnalisador->setVisible(exibe);
        Acao(QStringLiteral("actAnalisarGravar"))->setVisible(exibe);
        TConfiguracao().GravaExibeAnalisador(exibe);
    });
    menu->addAction(analisador);
    menu->addSeparator()->setVisible(false);
    QMenu *copia = menu->addMenu(QStringLiteral("Cóp&ia de segurança"));
    // This entry comes from addMenu and not from Cria, so its help context has to be set here.
    copia->menuAction()->setProperty(PropriedadeContexto, 11090);
    copia->addAction(Cria("MiGravarCopia", QStringLiteral("&Gravar..."), 11090));
    copia->addAction(Cria("MiRestaurarCopia", QStringLiteral("&Restaurar..."), 11091));
    menu->addSeparator();
    QAction *automatica = Cria("MiCopiaAuto", QStringLiteral("Cópia de segurança &automática"), 11090);
    automatica->setCheckable(true);
    // Saves each change of the mark as it happens; there is no later step that gathers the
    // settings.
    connect(automatica, &QAction::toggled, this,
            [](bool ligada) { TConfiguracao().GravaCopiaAutomatica(ligada); });
    menu->addAction(automatica);
    menu->addSeparator();
    menu->addAction(Cria("ActAltera", QStringLiteral("A&lteração de indicação de matriz do CNPJ"), 50080));
    QAction *indexador = Cria("MiIndexador", QStringLiteral("&Reorganizar tabelas de dados"), 11095);
    indexador->setVisible(false);
}

void TMenusPrincipal::CriaInternet(QMenu *menu)
{
    menu->addAction(
        Cria("ActExtrato", QStringLiteral("Consultar declarações &recepcionadas pela QVT..."), 50010));
    menu->addAction(Cria("ActAjudaQvh", QStringLiteral("&Legislação"), 50020));
    menu->addAction(
        Cria("ActManualFonte", QStringLiteral("&Manual do imposto sobre a renda retido na fonte"), 50060));
    menu->addAction(Cria("ActKROAnt", QStringLiteral("KRO &de anos anteriores"), 50070));
    menu->addAction(Cria("ActSuporte", QStringLiteral("S&uporte Zelm"), 50030));
    menu->addAction(Cria("LeiautedoArquivo1", QStringLiteral("L&eiaute do arquivo da declaração"), 18000));
    QAction *perguntas = Cria("ActPergResp", QStringLiteral("Per&guntas e respostas"), 50050);
    perguntas->setVisible(false);
    menu->addAction(perguntas);
    menu->addAction(Cria("ActTramivox", QStringLiteral("&Tramivox"), 50040));
    menu->addAction(Cria("ActCertificacao", QStringLiteral("&Certificação digital"), 50095));
}

void TMenusPrincipal::CriaAjuda(QMenu *menu)
{
    menu->addAction(Cria("MiConteudo", QStringLiteral("&Conteúdo"), 10000));
    QAction *manual = Cria("MiManual", QStringLiteral("&Instruções de preenchimento"), 12050);
    manual->setVisible(false);
    menu->addAction(manual);
    // The F1 is only text in the caption, set apart with spaces; the action itself registers no
    // shortcut.
    QAction *campo = Cria("MiAjudaCampo", QStringLiteral("&Ajuda contextual                 F1"), 10000);
    campo->setToolTip(QStringLiteral("Ajuda da Zelm"));
    campo->setVisible(false);
    menu->addAction(campo);
    menu->addSeparator();
    QAction *teclado = Cria("UsodoTeclado1", QStringLiteral("Uso do &teclado"), 15000);
    teclado->setVisible(false);
    menu->addAction(teclado);
    // The very action made by CriaInternet, shown in a second menu with the same command and
    // state. CriaInternet must have run first, or the lookup gives null.
    menu->addAction(Acao(QStringLiteral("LeiautedoArquivo1")));
    menu->addAction(Cria("Ouehdenovo1", QStringLiteral("&Novidades"), 102));
    menu->addSeparator();
    menu->addAction(Cria("MiSobre", QStringLiteral("&Sobre a Zelm"), 0));
}

void TMenusPrincipal::Imprime(int32_t tipo)
{
    // Stored before the dispatcher is called, because the dispatcher takes no argument and can
    // learn the kind only from here. With no dispatcher set, the choice changes this value and
    // nothing else.
    TipoImpressao = tipo;
    if (m_despacho)
        m_despacho();
}

// Each name must belong to an action already made: an unknown one gives null and is dereferenced.
void TMenusPrincipal::Habilita(std::initializer_list<const char *> nomes, bool habilitar)
{
    for (const char *nome : nomes)
        Acao(QString::fromLatin1(nome))->setEnabled(habilitar);
}

// A coarse switch over a fixed group. atualizaMenus calls it first and then narrows the result, so
// a later call with true can enable entries the current state had disabled.
void TMenusPrincipal::HabilitaMenus(bool habilitar)
{
    Habilita({"MiPesquisar", "MiResumo", "MiSincronizar", "MiGravarCopia", "MiCopiaAuto", "MiCalculadora"},
             habilitar);
}

// Works out the entries from the state alone, so it can be called again after any change. The
// steps go from general to particular, and a later one overrides an earlier one for the same
// entry.
void TMenusPrincipal::atualizaMenus(const TEstadoMenus &estado)
{
    // Without the database the entries listed here are turned off and the other rules are skipped.
    // MiRestaurarCopia is not in the list, so restoring a backup keeps the state it had.
    if (estado.bancoIndisponivel) {
        Habilita({"MiAbrir", "MiExcluir", "ActAltera", "MiGravarQvh", "MiImprimir", "MiImportar",
                  "MiFecharDeclaracao", "MiResumo", "MiVerificarPendencias", "MiPesquisar", "MiSincronizar",
                  "MiNova", "MiCopiaAuto", "MiGravarCopia", "MiReparaBancodeDados"},
                 false);
        Acao(QStringLiteral("MiSincronizar"))->setVisible(false);
        return;
    }
    // Has to come before the calls below: it enables MiResumo and MiPesquisar, which go off again
    // when no declaration is open, and MiGravarCopia, which goes off again when the catalogue is
    // empty.
    HabilitaMenus(true);
    Habilita({"MiReparaBancodeDados", "MiAbrir", "MiExcluir", "ActAltera", "MiGravarQvh", "MiGravarCopia",
              "MiImprimir"},
             !estado.catalogoVazio);
    // These need neither an open declaration nor a filled catalogue; this also undoes what the
    // branch above turned off.
    Habilita({"MiRestaurarCopia", "MiImportar", "MiNova"}, true);
    Habilita({"MiFecharDeclaracao", "MiResumo", "MiVerificarPendencias", "MiPesquisar"},
             estado.declaracaoAberta);

    QAction *sincronizar = Acao(QStringLiteral("MiSincronizar"));
    bool comprovante = estado.comprovanteMostrado;
    // The declarant and the year count only with a declaration open. Without one, ActAltera keeps
    // its last visibility and the income statement follows comprovanteMostrado alone. With one
    // open from an earlier year, comprovante becomes false even when its page is shown, so the
    // statement entries and the synchronising entry are hidden.
    if (estado.declaracaoAberta) {
        Acao(QStringLiteral("ActAltera"))->setVisible(estado.declaranteCnpj);
        comprovante = comprovante && !estado.anoAnterior;
        sincronizar->setEnabled(!estado.anoAnterior);
    }
    m_menuComprovante->setVisible(comprovante);
    Acao(QStringLiteral("miCompRend"))->setVisible(comprovante);
    sincronizar->setVisible(comprovante);
    m_separadorSincronizar->setVisible(comprovante);
    // Hiding a submenu's entry leaves the actions inside it enabled, so the two are disabled as
    // well; one call serves both menus, which share them.
    Habilita({"actImpCompRendTodos", "actImpCompRendUmBenef"}, comprovante);
}
