/*
 * Shows a fixed list of relation codes and their texts in a modal dialog and gives back the code
 * of the row picked. The constructor builds and fills the table once, and the same dialog can then
 * be run again and again. The table's current row is the state its methods share: Posiciona() may
 * set it before Executa(), the user moves it, and GetCodigo() reads it afterwards. Executa() tells
 * whether the pick was confirmed, so its result has to be looked at before the code is used.
 */
#include "annexes/payments_abroad/FrmRelFonteBeneficiario.h"

#include "annexes/payments_abroad/RelacoesRemessa.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmButton.h"
#include "shell/dialogos/DelegadoSelecao.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Column widths in pixels, which also size the dialog: it opens 70 + 560 + 60 = 690 wide.
constexpr int LarguraCodigo = 70;
constexpr int LarguraTexto = 560;
} // namespace

TfrmRelFonteBeneficiario::TfrmRelFonteBeneficiario(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmRelFonteBeneficiario"));
    setWindowTitle(QStringLiteral("Relação fonte pagadora/beneficiário"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    setPalette(paleta);
    setAutoFillBackground(true);

    auto *coluna = new QVBoxLayout(this);
    const auto &relacoes = RelacoesFonteBeneficiario();
    // The row count is fixed here from the list's size, so the loop below has to set items for
    // exactly that many rows.
    m_grdRelFonteBeneficiario = new QTableWidget(static_cast<int>(relacoes.size()), 2, this);
    m_grdRelFonteBeneficiario->setObjectName(QStringLiteral("grdRelFonteBeneficiario"));
    m_grdRelFonteBeneficiario->setHorizontalHeaderLabels(
        {QStringLiteral("Codigo"), QStringLiteral("Descricao")});
    m_grdRelFonteBeneficiario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdRelFonteBeneficiario->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdRelFonteBeneficiario->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdRelFonteBeneficiario->setWordWrap(true);
    m_grdRelFonteBeneficiario->setAlternatingRowColors(true);
    // A view does not take ownership of its delegate, so the table is made its parent and deletes
    // it.
    m_grdRelFonteBeneficiario->setItemDelegate(new TDelegadoSelecao(m_grdRelFonteBeneficiario));
    // Starting from the table's own palette keeps the roles that are not set below.
    QPalette paletaGrade = m_grdRelFonteBeneficiario->palette();
    paletaGrade.setColor(QPalette::Base, CoresZelm::LinhaImpar);
    paletaGrade.setColor(QPalette::AlternateBase, CoresZelm::LinhaPar);
    paletaGrade.setColor(QPalette::Highlight, CoresZelm::DeValor(0xEDE8DF));
    m_grdRelFonteBeneficiario->setPalette(paletaGrade);
    m_grdRelFonteBeneficiario->verticalHeader()->hide();
    m_grdRelFonteBeneficiario->setColumnWidth(0, LarguraCodigo);
    m_grdRelFonteBeneficiario->setColumnWidth(1, LarguraTexto);
    // The text column takes whatever width the code column leaves, so the horizontal scroll bar
    // can be off without hiding text.
    m_grdRelFonteBeneficiario->horizontalHeader()->setStretchLastSection(true);
    m_grdRelFonteBeneficiario->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int linha = 0;
    for (const TRelacaoRemessa &relacao : relacoes) {
        auto *codigo = new QTableWidgetItem(QString::fromLatin1(relacao.cd));
        codigo->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_grdRelFonteBeneficiario->setItem(linha, 0, codigo);
        auto *texto = new QTableWidgetItem(QString::fromUtf8(relacao.txt));
        texto->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_grdRelFonteBeneficiario->setItem(linha, 1, texto);
        ++linha;
    }
    // The long texts wrap over as many lines as they need.
    m_grdRelFonteBeneficiario->resizeRowsToContents();
    // A row is current from the start, so OK pressed at once already has a code to give.
    m_grdRelFonteBeneficiario->setCurrentCell(0, 0);
    coluna->addWidget(m_grdRelFonteBeneficiario, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *ok = new TZelmButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto *cancela = new TZelmButton(QStringLiteral("&Cancelar"), this);
    cancela->setObjectName(QStringLiteral("CancelBtn"));
    for (TZelmButton *botao : {ok, cancela}) {
        botao->setMinimumSize(90, 28);
        botoes->addWidget(botao);
    }
    coluna->addLayout(botoes);
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(cancela, &QAbstractButton::clicked, this, &QDialog::reject);
    // The first click of the double click has made the row current, so accepting here picks the
    // row under the mouse.
    connect(m_grdRelFonteBeneficiario, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    resize(LarguraCodigo + LarguraTexto + 60, 380);
}

// Agenda() has to come before exec(), which does not return until the dialog is closed.
bool TfrmRelFonteBeneficiario::Executa()
{
    TRoteiroJanela<TfrmRelFonteBeneficiario>::Agenda(this);
    return exec() == QDialog::Accepted;
}

QString TfrmRelFonteBeneficiario::GetCodigo() const
{
    const QTableWidgetItem *codigo =
        m_grdRelFonteBeneficiario->item(m_grdRelFonteBeneficiario->currentRow(), 0);
    // With no current row, currentRow() is -1 and item() gives null; the caller then gets an empty
    // code.
    return codigo == nullptr ? QString() : codigo->text();
}

void TfrmRelFonteBeneficiario::Posiciona(const QString &codigo)
{
    // The code must match exactly, and the search stops at the first row that has it. The
    // constructor puts an item in column 0 of each row, so item() is not null here.
    for (int linha = 0; linha < m_grdRelFonteBeneficiario->rowCount(); ++linha)
        if (m_grdRelFonteBeneficiario->item(linha, 0)->text() == codigo) {
            m_grdRelFonteBeneficiario->setCurrentCell(linha, 0);
            return;
        }
}

void TfrmRelFonteBeneficiario::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Centred again at each show. With a 1920 by 1040 available area at the origin and a 690 by
    // 380 dialog, the corner goes to (959 - 344, 519 - 189) = (615, 330).
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    m_grdRelFonteBeneficiario->setFocus();
}
