/*
 * Shows a modal folder tree and gives back the folder picked in it. The tree stands on a filter
 * over the file model, so an index must be mapped when it crosses between the two. Executa sets
 * the starting folder, showEvent places the tree on it, and PastaEscolhida turns a change of
 * current row into the label's text, which is also the answer. Executa first looks for a reply
 * waiting in TRespostasDialogo and, when there is one, uses it without showing the dialog.
 */
#include "shell/dialogos/KROFolderDialogBox.h"

#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmButton.h"
#include "shell/dialogos/ModeloArquivos.h"
#include "shell/dialogos/Moldura.h"
#include "shell/mensagens/RespostasDialogo.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
TZelmButton *Botao(const QString &nome, const QString &caption, TModalResult resultado, QWidget *parent)
{
    auto *botao = new TZelmButton(caption, parent);
    botao->setObjectName(nome);
    botao->SetFlat(true);
    botao->Scheme().SetSchemeColor(scZelm);
    for (const auto indice : {TSchemeColors::ColorText, TSchemeColors::OverColorText,
                              TSchemeColors::DownColorText, TSchemeColors::DisabledColorText})
        botao->Scheme().SetCor(indice, CoresZelm::LegendaAtiva);
    botao->SetModalResult(resultado);
    botao->setFixedSize(75, 25);
    return botao;
}
} // namespace

TKROFolderDialogBox::TKROFolderDialogBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Selecione uma Pasta"));
    QPalette paleta = palette();
    for (const auto papel : {QPalette::Window, QPalette::Base})
        paleta.setColor(papel, CoresZelm::Janela);
    for (const auto papel : {QPalette::WindowText, QPalette::Text})
        paleta.setColor(papel, CoresZelm::Texto);
    setPalette(paleta);
    QFont fonte = font();
    fonte.setFamily(QStringLiteral("Arial"));
    setFont(fonte);

    m_modelo = new TModeloArquivos(QDir::AllDirs | QDir::Drives, this);
    m_filtro = new TFiltroPastasEspeciais(m_modelo, this);
    m_arvore = new QTreeView;
    m_arvore->setObjectName(QStringLiteral("stv"));
    m_arvore->setModel(m_filtro);
    m_arvore->setHeaderHidden(true);
    for (int coluna = 1; coluna < m_modelo->columnCount(); ++coluna)
        m_arvore->hideColumn(coluna);
    m_arvore->setFrameShape(QFrame::NoFrame);

    auto *painel3 = new QWidget(this);
    painel3->setObjectName(QStringLiteral("Panel3"));
    auto *topo = new QVBoxLayout(painel3);
    topo->setContentsMargins(8, 8, 8, 4);
    auto *rotulo = new QLabel(tr("Nome da Pasta:"), painel3);
    rotulo->setObjectName(QStringLiteral("Label1"));
    m_lbFolder = new QLabel(painel3);
    m_lbFolder->setObjectName(QStringLiteral("lbFolder"));
    topo->addWidget(rotulo);
    topo->addWidget(m_lbFolder);

    auto *painel1 = new QWidget(this);
    painel1->setObjectName(QStringLiteral("Panel1"));
    auto *meio = new QVBoxLayout(painel1);
    meio->setContentsMargins(8, 4, 8, 4);
    meio->addWidget(new TMoldura(QStringLiteral("Shape1"), m_arvore, painel1));

    auto *painel2 = new QWidget(this);
    painel2->setObjectName(QStringLiteral("Panel2"));
    auto *baixo = new QHBoxLayout(painel2);
    baixo->setContentsMargins(8, 4, 8, 8);
    baixo->addStretch(1);
    baixo->addWidget(Botao(QStringLiteral("ZelmButton1"), tr("Selecionar"), mrOk, painel2));
    baixo->addWidget(Botao(QStringLiteral("ZelmButton2"), tr("Cancelar"), mrCancel, painel2));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(painel3);
    layout->addWidget(painel1, 1);
    layout->addWidget(painel2);

    // setModel gives the view a new selection model, so this connection has to come after it; made
    // earlier, it would listen to an object the tree no longer uses.
    connect(m_arvore->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TKROFolderDialogBox::PastaEscolhida);
    resize(360, 420);
}

void TKROFolderDialogBox::showEvent(QShowEvent *evento)
{
    // A starting folder that is empty or does not exist leaves the tree where it is.
    if (QFileInfo(m_pastaInicial).isDir()) {
        const QModelIndex indice = m_filtro->mapFromSource(m_modelo->index(m_pastaInicial));
        m_arvore->setCurrentIndex(indice);
        m_arvore->scrollTo(indice);
    }
    // currentChanged stays silent when the current row does not change, so the label and the
    // answer are brought up to date here, before the dialog appears.
    PastaEscolhida(m_arvore->currentIndex());
    QDialog::showEvent(evento);
}

void TKROFolderDialogBox::PastaEscolhida(const QModelIndex &indice)
{
    const QString pasta = indice.isValid() ? m_modelo->filePath(m_filtro->mapToSource(indice)) : QString();
    // An invalid index gives an empty path, and a path that is not an existing folder also clears
    // the label: the answer is either a folder found on disk at that moment or empty.
    m_lbFolder->setText(QFileInfo(pasta).isDir() ? pasta : QString());
    m_pastaSelecionada = m_lbFolder->text();
}

bool TKROFolderDialogBox::Executa(const QString &pastaInicial, QString &pasta, QWidget *parent)
{
    // Built even when a waiting reply means it is not shown, because its window title, with the
    // starting folder, is what the reply is looked up by.
    TKROFolderDialogBox dialogo(parent);
    if (const auto resposta = TRespostasDialogo::Retira(dialogo.windowTitle(), pastaInicial)) {
        // A refused reply answers false and leaves pasta alone, as cancelling the dialog does.
        if (resposta->confirmada)
            pasta = resposta->caminho;
        return resposta->confirmada;
    }
    dialogo.SetPastaInicial(pastaInicial);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    pasta = dialogo.PastaSelecionada();
    return true;
}
