/*
 * Shows the declaration's sheets as a tree and reports which one the user enters or clicks. The
 * fixed table is walked in order and filtered by the switches in m_chaves; a node's place comes
 * from its code and from the groups opened before it, so changing a switch means a full rebuild.
 * The sheet code stored in each item ties the parts together: the delegate, the selection and the
 * header text work from it. Mouse and focus events go from the inner tree to the callbacks given
 * to LigaEventos.
 */
#include "editing/TkroTree.h"

#include "shell/controles/CoresZelm.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using C = TChaveArvore;

struct TNoModelo
{
    int16_t codigo;
    const char *titulo;
    // For a group code this also fixes the level: 0 puts the node at the top, another value puts
    // it under the current group, as with 205 under 100.
    int8_t figura;
};

// The template of every node, depth first; the rebuild rules make the
// parents, so only code, caption and picture are kept.
constexpr TNoModelo Modelo[] = {
    {100, "Declarante", 0},
    {101, "Informações", 0},
    {205, "Beneficiário", -1},
    {201, "Rendimentos tributáveis", 0},
    {202, "Compensação do imposto por decisão judicial", 0},
    {203, "Tributação com exigibilidade suspensa", 0},
    {204, "Rendimentos isentos", 0},
    {206, "Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço", 0},
    {150, "Rendimentos recebidos acumuladamente", -1},
    {800, "Plano privado de assistência à saúde - Coletivo empresarial", 0},
    {801, "Titular/Dependente", 0},
    {300, "Fundo ou clube de investimentos", 0},
    {305, "Beneficiário", -1},
    {301, "Rendimentos tributáveis", 0},
    {302, "Compensação do imposto por decisão judicial", 0},
    {303, "Tributação com exigibilidade suspensa", 0},
    {304, "Rendimentos Isentos", 1},
    {306, "Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço", 0},
    {400, "Justiça do trabalho/federal/estadual/Distrito Federal", 0},
    {405, "Beneficiário", -1},
    {401, "Rendimentos tributáveis", 0},
    {402, "Compensação do imposto por decisão judicial", 0},
    {403, "Tributação com exigibilidade suspensa", 0},
    {406, "Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço", 0},
    {450, "Rendimentos recebidos acumuladamente", -1},
    {500, "DERC", 0},
    {500, "Beneficiário", -1},
    {700, "Comprovante de rendimentos", 0},
    {701, "Rendimentos tributáveis", -1},
    {702, "Rendimentos isentos", 0},
    {703, "Rendimentos sujeitos à tributação exclusiva", 0},
    {704, "Informações complementares", 0},
    {705, "Rendimento e imposto retido", 0},
    {706, "Informações complementares - Retenções IR de PJ para PJ", 0},
    {707, "Inf. complementares - Retenções órgãos públicos e estatais", 0},
    {600, "Rendimentos pagos a residentes ou domiciliados no exterior", 0},
    {601, "Beneficiário", 0},
};

// Indexed by code minus 701, so the order must follow 701 to 707; 705 gives index 4,
// mostraCompNaturezaRendimento.
constexpr C ChavesComprovante[] = {
    C::mostraCompRendimentosTributaveis,    C::mostraCompRendimentosIsentos, C::mostraCompTributacaoExclusiva,
    C::mostraCompInformacoesComplementares, C::mostraCompNaturezaRendimento, C::mostraCompInfCompRetencoes,
    C::mostraCompInfCompRetencoesOrgaos};

const QString DescBeneficiario = QStringLiteral("Beneficiário do declarante");
const QString DescFundo = QStringLiteral("Fundo ou clube de investimentos");
const QString DescJustica = QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal");
const QString DescRra = QStringLiteral("Rendimentos recebidos acumuladamente");
const QString DescJusticaCurta = QStringLiteral("Justiça");
const QString Separador = QStringLiteral(" - ");
// The sheets below a source, by the code's last digit (1 to 6; 5 is the
// source's own "Beneficiário").
const QString DescFolhas[] = {QStringLiteral("Rendimentos tributáveis"),
                              QStringLiteral("Compensação de imposto por decisão judicial"),
                              QStringLiteral("Tributação com exigibilidade suspensa"),
                              QStringLiteral("Rendimentos isentos"),
                              QString(),
                              QStringLiteral("Pensão, aposentadoria ou reforma por moléstia grave")};

constexpr int Recuo = 19;
constexpr uint32_t CorGrupo = 8470793;
constexpr uint32_t CorTexto = 0x675C4E;
constexpr uint32_t CorSelecao = 0xDED0B9;

int16_t codigoDe(const QTreeWidgetItem *no)
{
    return static_cast<int16_t>(no->data(0, Qt::UserRole).toInt());
}

// Codes ending in 00 or 05 open a group that later rows of the table hang from. 705 is a leaf of
// 700; without the exception it would become a top-level node with 706 and 707 under it.
bool ehGrupo(int16_t codigo)
{
    return (codigo % 100 == 0 || codigo % 100 == 5) && codigo != 705;
}

// The item must already be in the tree: Qt ignores setExpanded on an item that has no view.
void expandeTudo(QTreeWidgetItem *no)
{
    no->setExpanded(true);
    for (int i = 0; i < no->childCount(); ++i)
        expandeTudo(no->child(i));
}

// White background, groups bold in blue-grey, the selection on its own
// colour and a dotted rectangle round every caption. A caption wider than
// the tree wraps at its words, so every one is read whole at any width.
class TDesenhoNo final : public QStyledItemDelegate
{
public:
    explicit TDesenhoNo(QTreeView *arvore) : QStyledItemDelegate(arvore), m_arvore(arvore) {}

    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const bool grupo = indice.data(Qt::UserRole).toInt() % 100 == 0;
        const QFont fonte = fonteDo(opcao, indice);
        const QString texto = indice.data(Qt::DisplayRole).toString();
        const QRect caixa = caixaDoTexto(fonte, texto, opcao.rect.width());
        // The added 6 by 4 pixels are the margins that drawText takes off again: a 100 by 14
        // caption gets a 106 by 18 area, and its text is laid out in exactly 100 by 14.
        const QRect area(opcao.rect.topLeft(), caixa.size() + QSize(6, 4));
        pintor->save();
        pintor->fillRect(opcao.rect, Qt::white);
        if (opcao.state & QStyle::State_Selected)
            pintor->fillRect(area, CoresZelm::DeValor(CorSelecao));
        pintor->setFont(fonte);
        pintor->setPen(CoresZelm::DeValor(grupo ? CorGrupo : CorTexto));
        pintor->drawText(area.adjusted(3, 2, -3, -2), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                         texto);
        QPen pontilhado(CoresZelm::DeValor(CorTexto));
        pontilhado.setStyle(Qt::DotLine);
        pintor->setPen(pontilhado);
        pintor->drawRect(area.adjusted(0, 0, -1, -1));
        pintor->restore();
    }

    // Measures with the same font and wrapping as paint, so the row is as high as the wrapped
    // caption needs; the 4 extra pixels of height are paint's vertical margins.
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const QFont fonte = fonteDo(opcao, indice);
        const QSize texto =
            caixaDoTexto(fonte, indice.data(Qt::DisplayRole).toString(), larguraDisponivel(indice)).size();
        return {texto.width() + 8, texto.height() + 4};
    }

private:
    static QFont fonteDo(const QStyleOptionViewItem &opcao, const QModelIndex &indice)
    {
        QFont fonte = opcao.font;
        fonte.setBold(indice.data(Qt::UserRole).toInt() % 100 == 0);
        return fonte;
    }

    // The caption's box within a row of `largura` pixels, margins left out.
    static QRect caixaDoTexto(const QFont &fonte, const QString &texto, int largura)
    {
        // The height of 0xFFFF leaves ample room for wrapped lines; the floor of 1 keeps the width
        // positive when the row is narrower than the 8 pixels of margin.
        return QFontMetrics(fonte).boundingRect(QRect(0, 0, std::max(largura - 8, 1), 0xFFFF),
                                                Qt::AlignLeft | Qt::TextWordWrap, texto);
    }

    // The viewport's width less the indentation of the node's level.
    int larguraDisponivel(const QModelIndex &indice) const
    {
        // With a decorated root even a top node is indented once. At an indentation of 19 and a
        // 200-pixel viewport, a top node has 181 pixels and its child 162.
        int nivel = m_arvore->rootIsDecorated() ? 1 : 0;
        for (QModelIndex pai = indice.parent(); pai.isValid(); pai = pai.parent())
            ++nivel;
        return m_arvore->viewport()->width() - nivel * m_arvore->indentation();
    }

    QTreeView *m_arvore;
};

// The visible tree. A click asks first; the focus comes only after the
// node under the mouse is selected, so entering the tree by a click shows
// the clicked node's sheet.
class TArvoreVisivel final : public QTreeWidget
{
public:
    explicit TArvoreVisivel(QWidget *pai) : QTreeWidget(pai) {}

    // An empty function lets the press through; false drops it before the base class can change
    // the selection.
    std::function<bool()> podeClicar;
    std::function<void()> entrou;
    std::function<void()> clicou;

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        if (evento->button() == Qt::LeftButton && podeClicar && !podeClicar()) {
            evento->accept();
            return;
        }
        // Read before the base class handles the press, so the test below sees the focus as it was
        // before the click.
        const bool tinhaFoco = hasFocus();
        QTreeWidget::mousePressEvent(evento);
        if (evento->button() != Qt::LeftButton || itemAt(evento->position().toPoint()) == nullptr)
            return;
        // A press leads to one event at most: setFocus brings focusInEvent and so entrou, while a
        // tree that already had the focus calls clicou.
        if (!tinhaFoco)
            setFocus(Qt::MouseFocusReason);
        else if (clicou)
            clicou();
    }

    void focusInEvent(QFocusEvent *evento) override
    {
        QTreeWidget::focusInEvent(evento);
        if (entrou)
            entrou();
    }

    // The captions wrap to the width: a new width lays the rows out again.
    void resizeEvent(QResizeEvent *evento) override
    {
        QTreeWidget::resizeEvent(evento);
        // A change of height alone cannot alter the wrapping, so it needs no new layout.
        if (evento->size().width() != evento->oldSize().width())
            scheduleDelayedItemsLayout();
    }
};
} // namespace

TTkroTree::TTkroTree(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("tkrotrArvore"));
    auto *arvore = new TArvoreVisivel(this);
    m_arvore = arvore;
    m_arvore->setObjectName(QStringLiteral("tArvore"));
    m_arvore->setHeaderHidden(true);
    m_arvore->setIndentation(Recuo);
    m_arvore->setFrameShape(QFrame::NoFrame);
    m_arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without click focus in the policy, Qt does not focus the tree on its own at a press;
    // mousePressEvent does it once the node is selected.
    m_arvore->setFocusPolicy(Qt::TabFocus);
    // The view does not take ownership of a delegate; the tree passed to its constructor is its
    // parent and deletes it.
    m_arvore->setItemDelegate(new TDesenhoNo(m_arvore));
    m_arvore->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_arvore->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_arvore->setWordWrap(true);
    QPalette paleta = m_arvore->palette();
    paleta.setColor(QPalette::Base, Qt::white);
    m_arvore->setPalette(paleta);
    setFocusProxy(m_arvore);
    auto *disposicao = new QVBoxLayout(this);
    disposicao->setContentsMargins(0, 0, 0, 0);
    disposicao->addWidget(m_arvore);

    m_chaves.at(static_cast<size_t>(C::mostraCompensacaoExigibilidade)) = true;
    m_chaves.at(static_cast<size_t>(C::mostraCompensacaoExigibilidadeFC)) = true;
    m_chaves.at(static_cast<size_t>(C::mostraCompensacaoExigibilidadeProc)) = true;
    RefazArvore(0);
    // 101 is below 200, so every build contains it whatever the switches say.
    SelecionaFicha(101);
}

// Writes the switches straight into m_chaves, since DefineChave would rebuild the tree five times.
// The widget is also a Qt child of pai, so the returned pointer must be destroyed or released
// before pai is deleted.
std::unique_ptr<TTkroTree> TTkroTree::CriaPrincipal(QWidget *pai)
{
    auto arvore = std::make_unique<TTkroTree>(pai);
    for (const C chave :
         {C::mostraFC, C::mostraProcesso, C::mostraRemessa, C::mostraExpandido, C::mostraComprovante})
        arvore->m_chaves.at(static_cast<size_t>(chave)) = true;
    arvore->RefazArvore(0);
    arvore->SelecionaFicha(101);
    return arvore;
}

bool TTkroTree::Chave(TChaveArvore chave) const
{
    return m_chaves.at(static_cast<size_t>(chave));
}

// Rebuilds even when the value does not change. faixa is the code of the group to open afterwards;
// switches without a case leave it at 0, which matches no group.
void TTkroTree::DefineChave(TChaveArvore chave, bool valor)
{
    m_chaves.at(static_cast<size_t>(chave)) = valor;
    int16_t faixa = 0;
    switch (chave) {
    case C::mostraFC:
        faixa = 300;
        break;
    case C::mostraPlanoSaude:
        faixa = 800;
        break;
    case C::mostraProcesso:
        faixa = 400;
        break;
    case C::mostraDERC:
        faixa = 500;
        break;
    case C::mostraRemessa:
        faixa = 601;
        break;
    default:
        break;
    }
    RefazArvore(faixa);
}

// Decides by hundreds whether a node's part is switched on. Codes below 300 always pass; 450 gives
// 4 - 3 = 1 and so mostraProcesso, 801 gives 5 and mostraPlanoSaude. Codes from 900 up are left
// out.
bool TTkroTree::Toma(int16_t codigo) const
{
    if (codigo < 300)
        return true;
    static constexpr C PorCentena[] = {C::mostraFC,      C::mostraProcesso,    C::mostraDERC,
                                       C::mostraRemessa, C::mostraComprovante, C::mostraPlanoSaude};
    const int centena = codigo / 100 - 3;
    return centena >= 0 && centena < 6 && Chave(PorCentena[centena]);
}

// Finds the switch of a sheet from its source and its last digit. For 306, faixa is 1 and resto
// falls through 206 and 106 to 6, so mostraMolestiaAnexo decides. Other endings give false, so
// RefazArvore must deal with 1 and 50 before calling this.
bool TTkroTree::TomaFolha(int16_t codigo) const
{
    const int faixa = codigo < 300 ? 0 : codigo < 400 ? 1 : 2;
    int resto = codigo;
    while (resto > 100)
        resto -= 100;
    switch (resto) {
    case 2:
    case 3: {
        static constexpr C Chaves[] = {C::mostraCompensacaoExigibilidade, C::mostraCompensacaoExigibilidadeFC,
                                       C::mostraCompensacaoExigibilidadeProc};
        return Chave(Chaves[faixa]);
    }
    case 4: {
        static constexpr C Chaves[] = {C::mostraRendimentosIsentos, C::mostraRendimentosIsentosFC,
                                       C::mostraRendimentosIsentosProc};
        return Chave(Chaves[faixa]);
    }
    case 6: {
        static constexpr C Chaves[] = {C::mostraMolestia, C::mostraMolestiaAnexo, C::mostraMolestiaProc};
        return Chave(Chaves[faixa]);
    }
    default:
        return false;
    }
}

// Rebuilds the tree in one pass over the table. grupo is the last group opened and avo the one
// before it; the nodes that follow hang from one or the other, so the table's order decides the
// parents.
void TTkroTree::RefazArvore(int16_t faixa)
{
    // A sheet shown or hidden by the item being edited leaves the user on
    // the node where they were.
    const int32_t selecionado = NoSelecionado();
    // Deletes the items, so the selected code has to be read before this, and item pointers from
    // an earlier build are invalid afterwards.
    m_arvore->clear();
    QTreeWidgetItem *grupo = nullptr;
    QTreeWidgetItem *avo = nullptr;
    QList<QTreeWidgetItem *> expandir;
    const auto cria = [](const TNoModelo &modelo) {
        auto *no = new QTreeWidgetItem(QStringList{QString::fromUtf8(modelo.titulo)});
        no->setData(0, Qt::UserRole, modelo.codigo);
        no->setData(0, Qt::UserRole + 1, modelo.figura);
        return no;
    };
    const auto sob = [&cria](QTreeWidgetItem *pai, const TNoModelo &modelo) {
        QTreeWidgetItem *no = cria(modelo);
        if (pai != nullptr)
            pai->addChild(no);
        return no;
    };
    for (const TNoModelo &modelo : Modelo) {
        const int16_t codigo = modelo.codigo;
        if (!Toma(codigo))
            continue;
        if (ehGrupo(codigo)) {
            QTreeWidgetItem *no = cria(modelo);
            if (modelo.figura == 0 || grupo == nullptr)
                m_arvore->addTopLevelItem(no);
            else
                grupo->addChild(no);
            // Has to come before grupo changes: at 205, avo becomes 100 and grupo 205.
            avo = grupo;
            grupo = no;
        } else if (codigo > 600 && codigo < 700) {
            QTreeWidgetItem *no = sob(grupo, modelo);
            // 601 becomes the current group though ehGrupo does not count it, which lets the faixa
            // test below find the 601 that DefineChave passes.
            if (codigo == 601)
                grupo = no;
        } else if (codigo > 700 && codigo < 800) {
            if (Chave(ChavesComprovante[codigo - 701]))
                sob(grupo, modelo);
        } else {
            int resto = codigo;
            while (resto > 100)
                resto -= 100;
            // A 50 hangs beside the source's own node, not inside it: 150 goes under 100 next to
            // 205, and 450 under 400 next to 405.
            if (resto == 50)
                sob(avo, modelo);
            else if (codigo < 200 || resto == 1 || TomaFolha(codigo))
                sob(grupo, modelo);
        }
        // The test runs after each node while grupo may stay the same, hence the check for
        // duplicates. Code 500 occurs twice, and with faixa 500 both groups are added.
        if (grupo != nullptr && faixa == codigoDe(grupo) && !expandir.contains(grupo))
            expandir << grupo;
    }
    // Only now do the groups have all their children, so the recursion reaches the whole branch.
    for (QTreeWidgetItem *no : expandir)
        expandeTudo(no);
    if (Chave(C::mostraExpandido))
        m_arvore->expandAll();
    // The first node with the old code wins, so for 500 it is the upper of the two. If the code is
    // gone, nothing is reselected.
    for (QTreeWidgetItemIterator no(m_arvore); *no != nullptr && selecionado >= 0; ++no)
        if (codigoDe(*no) == selecionado) {
            const QSignalBlocker bloqueio(m_arvore);
            m_arvore->setCurrentItem(*no);
            break;
        }
}

// A code that is not in the tree leaves selection and text alone, so the previous sheet's text
// comes back. The same happens to the text for a node that DescreveFicha does not cover, such as
// 101.
QString TTkroTree::SelecionaFicha(int16_t codigo)
{
    for (QTreeWidgetItemIterator no(m_arvore); *no != nullptr; ++no) {
        if (codigoDe(*no) == codigo) {
            const QSignalBlocker bloqueio(m_arvore);
            m_arvore->setCurrentItem(*no);
            DescreveFicha(codigo);
            break;
        }
    }
    return m_descricaoFicha;
}

int32_t TTkroTree::NoSelecionado() const
{
    const QTreeWidgetItem *no = m_arvore->currentItem();
    return no == nullptr ? -1 : codigoDe(no);
}

// PodeClicar and Entrou go straight to the inner tree, but a click passes through Clicou() so that
// FichaClicada already gives the new code when the callback runs. A second call replaces the
// earlier callbacks.
void TTkroTree::LigaEventos(const TEventosNavegacao &eventos)
{
    m_eventos = eventos;
    auto *arvore = static_cast<TArvoreVisivel *>(m_arvore);
    arvore->podeClicar = eventos.PodeClicar;
    arvore->entrou = eventos.Entrou;
    arvore->clicou = [this] { Clicou(); };
}

void TTkroTree::Clicou()
{
    const int32_t codigo = NoSelecionado();
    if (codigo < 0)
        return;
    m_fichaClicada = codigo;
    if (m_eventos.Clicou)
        m_eventos.Clicou();
}

// Special codes are tested whole; the rest is put together from hundreds and last digits: 303
// becomes DescFundo, the separator and the third sheet name.
void TTkroTree::DescreveFicha(int16_t codigo)
{
    const int ultimo = codigo % 100;
    const int centena = codigo / 100;
    // Valid only for endings 1 to 6, so it is called just in the branch that has checked the
    // range. The slot for 5 is not read but keeps 6 at index 5.
    const auto folha = [ultimo]() -> const QString & { return DescFolhas[ultimo - 1]; };
    if (codigo == 205) {
        m_descricaoFicha = DescBeneficiario;
    } else if (codigo == 150) {
        m_descricaoFicha = DescBeneficiario + Separador + DescRra;
    } else if (codigo == 450) {
        m_descricaoFicha = DescJusticaCurta + Separador + DescRra;
    } else if (codigo == 300 || codigo == 305) {
        m_descricaoFicha = DescFundo;
    } else if (codigo == 400 || codigo == 405) {
        m_descricaoFicha = DescJustica;
    } else if (centena >= 2 && centena <= 4 && ultimo >= 1 && ultimo <= 6 && ultimo != 5 &&
               !(centena == 4 && ultimo == 4)) {
        const QString &fonte = centena == 2 ? DescBeneficiario : centena == 3 ? DescFundo : DescJustica;
        m_descricaoFicha = fonte + Separador + folha();
    }
}
