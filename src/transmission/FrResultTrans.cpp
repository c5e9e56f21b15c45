/*
 * Shows the files to be sent, sends them one after another and keeps the outcome of each. SetItens
 * must come before Inicia, which prepares the run and leaves the sending to EnviaDeclaracoes. Each
 * entry of m_itens starts with a two-character status followed by the path, and entries, list rows
 * and m_mensagens share the same index. A second panel takes the list's place when there is
 * nothing to send or the transmitter is not ready.
 */
#include "transmission/FrResultTrans.h"

#include "delivery/ArquivoZelm.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/CoresZelm.h"
#include "transmission/RotuloEndereco.h"
#include "transmission/Transmissor.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {
constexpr int Tamanho = 16;

// The transmitter's results that refuse a file with a warning.
bool ResultadoAviso(int resultado)
{
    return resultado == 2 || resultado == 1004 || resultado == 4896 || resultado == 6200;
}

// Drawn by hand in a 16-pixel square: the hands go from the centre (8, 8) up to (8, 4) and right
// to (11.5, 8), which reads as three o'clock.
QIcon Relogio()
{
    QPixmap figura(Tamanho, Tamanho);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(CoresZelm::Titulo, 1.5));
    pintor.setBrush(Qt::white);
    pintor.drawEllipse(QRectF(1.5, 1.5, Tamanho - 3, Tamanho - 3));
    const QPointF centro(Tamanho / 2.0, Tamanho / 2.0);
    pintor.drawLine(centro, QPointF(centro.x(), 4));
    pintor.drawLine(centro, QPointF(Tamanho - 4.5, centro.y()));
    return QIcon(figura);
}

QIcon FiguraDoStatus(const QString &status)
{
    QStyle *estilo = QApplication::style();
    if (status == TFrResultTrans::StatusEnviando)
        return Relogio();
    if (status == TFrResultTrans::StatusEntregue)
        return estilo->standardIcon(QStyle::SP_DialogApplyButton);
    if (status == TFrResultTrans::StatusRecusado)
        return estilo->standardIcon(QStyle::SP_MessageBoxWarning);
    if (status == TFrResultTrans::StatusFalhou)
        return estilo->standardIcon(QStyle::SP_MessageBoxCritical);
    // A status that matches none of the above, such as the blanks of an unsent file, has no icon.
    return QIcon();
}

// Line breaks of the transmitter's message are shown as two blanks.
QString UmaLinha(QString mensagem)
{
    // The pair has to go first; replacing the single line feed before it would leave a stray
    // carriage return and stop the pair from matching.
    mensagem.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    mensagem.replace(QLatin1Char('\n'), QStringLiteral("  "));
    return mensagem;
}
} // namespace

// Members are initialised in the order the class declares them, not in the order written here, so
// the two panels must be declared ahead of the widgets that take them as parent.
TFrResultTrans::TFrResultTrans(QWidget *pai)
    : QFrame(pai), m_pnTrans(new QWidget(this)), m_pnDownLoad(new QWidget(this)),
      m_lbxResultado(new QListWidget(m_pnTrans)), m_meErro(new QPlainTextEdit(m_pnTrans)),
      m_lbTramiVox(new QLabel(m_pnDownLoad)), m_link(new TRotuloEndereco(m_pnDownLoad))
{
    setObjectName(QStringLiteral("FrResultTrans"));
    m_pnTrans->setObjectName(QStringLiteral("PnTrans"));
    m_pnDownLoad->setObjectName(QStringLiteral("PnDownLoad"));
    m_lbxResultado->setObjectName(QStringLiteral("LbxResultado"));
    m_meErro->setObjectName(QStringLiteral("MeErro"));
    m_lbTramiVox->setObjectName(QStringLiteral("LbTramiVox"));
    m_link->setObjectName(QStringLiteral("LbEndereco"));

    auto *titulo = new QLabel(QStringLiteral(" Resultado da transmissão"), m_pnTrans);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    m_lbxResultado->setIconSize(QSize(Tamanho, Tamanho));
    // Each row is cut to the list's width (MostraCaminhos): no side scrolling.
    m_lbxResultado->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lbxResultado->setTextElideMode(Qt::ElideNone);
    // The width available to the rows is that of the viewport, so its resizes are watched rather
    // than the frame's.
    m_lbxResultado->viewport()->installEventFilter(this);
    m_meErro->setReadOnly(true);
    m_meErro->setMaximumHeight(70);
    auto *colunaTrans = new QVBoxLayout(m_pnTrans);
    colunaTrans->setContentsMargins(0, 0, 0, 0);
    colunaTrans->addWidget(titulo);
    colunaTrans->addWidget(m_lbxResultado, 1);
    colunaTrans->addWidget(m_meErro);

    m_lbTramiVox->setWordWrap(true);
    auto *colunaDownload = new QVBoxLayout(m_pnDownLoad);
    colunaDownload->addWidget(m_lbTramiVox);
    colunaDownload->addWidget(m_link);
    colunaDownload->addStretch(1);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(m_pnTrans);
    coluna->addWidget(m_pnDownLoad);
    m_pnDownLoad->hide();

    connect(m_lbxResultado, &QListWidget::currentRowChanged, this, &TFrResultTrans::MostraMensagem);
}

TFrResultTrans::~TFrResultTrans() = default;

// Replaces the list and its entries together to keep their indexes equal. The two blanks hold the
// place of the status until MarcaItem writes one. The tooltip keeps the full path, since the row
// text may be cut.
void TFrResultTrans::SetItens(const QStringList &caminhos)
{
    m_itens.clear();
    m_lbxResultado->clear();
    for (const QString &caminho : caminhos) {
        m_itens << QStringLiteral("  ") + caminho;
        auto *linha = new QListWidgetItem(m_lbxResultado);
        linha->setToolTip(QDir::toNativeSeparators(caminho));
    }
    MostraCaminhos();
}

// Fits a path into a width in pixels. With 100 available and a name taking 60, the folder is
// shortened to fit in 40. When what is left is no wider than the ellipsis and slash, the folder is
// dropped altogether, and the name is kept whole even if it overflows.
QString TFrResultTrans::CaminhoVisivel(const QString &caminho, const QFontMetrics &metrica, int largura)
{
    if (metrica.horizontalAdvance(caminho) <= largura)
        return caminho;
    // The file name tells which declaration it is: it stays whole and the
    // folder gives way in its middle.
    const QString nome = QFileInfo(caminho).fileName();
    const QString pasta = caminho.left(caminho.size() - nome.size());
    const int resto = largura - metrica.horizontalAdvance(nome);
    if (resto <= metrica.horizontalAdvance(QStringLiteral("…/")))
        return QStringLiteral("…/") + nome;
    return metrica.elidedText(pasta, Qt::ElideMiddle, resto) + nome;
}

void TFrResultTrans::MostraCaminhos()
{
    const QFontMetrics metrica(m_lbxResultado->font());
    // The icon, its gap and the row's margins.
    const int largura = m_lbxResultado->viewport()->width() - Tamanho - 16;
    for (int item = 0; item < m_itens.size(); ++item)
        if (QListWidgetItem *linha = m_lbxResultado->item(item))
            linha->setText(CaminhoVisivel(m_itens.at(item).mid(2), metrica, largura));
}

bool TFrResultTrans::eventFilter(QObject *objeto, QEvent *evento)
{
    // The texts are cut again from the full paths in m_itens, so widening the window brings back
    // what was hidden. The event itself goes on to the viewport.
    if (objeto == m_lbxResultado->viewport() && evento->type() == QEvent::Resize)
        MostraCaminhos();
    return QFrame::eventFilter(objeto, evento);
}

// Leaves the entries and the delivery result alone; Inicia resets the latter itself.
void TFrResultTrans::Limpa()
{
    m_meErro->clear();
    m_mensagens.clear();
}

void TFrResultTrans::MarcaItem(int item, const QString &status)
{
    // Overwrites the first two characters, so a status must be exactly two long or mid(2) would no
    // longer give the path. The index is not checked here and must be a valid one.
    m_itens[item].replace(0, 2, status);
    if (QListWidgetItem *linha = m_lbxResultado->item(item)) {
        linha->setIcon(FiguraDoStatus(status));
    }
}

void TFrResultTrans::MostraMensagem(int item)
{
    // The row can be -1 when the list is cleared, and rows not yet sent have no message; in both
    // cases the text shown stays as it is.
    if (item >= 0 && item < m_mensagens.size())
        m_meErro->setPlainText(m_mensagens.at(item));
}

void TFrResultTrans::MostraDownload(const QString &texto)
{
    m_lbTramiVox->setText(texto);
    m_pnTrans->hide();
    m_pnDownLoad->show();
}

void TFrResultTrans::Inicia()
{
    const Ampulheta ampulheta;
    Limpa();
    // The result belongs to this run alone, so the early returns leave it false.
    m_entregue = false;
    if (m_itens.isEmpty()) {
        m_link->hide();
        m_link->setEnabled(false);
        MostraDownload(TextoNenhuma);
        return;
    }
    // An earlier run with an empty list may have hidden and disabled the link, which the
    // transmitter notices need.
    m_link->show();
    m_link->setEnabled(true);
    // A single entry with a blank path stands for the file written last. Its final four characters
    // are replaced, so /d/x.dec becomes /d/x.DEC; this relies on a three-letter extension.
    if (m_itens.size() == 1 && m_itens.first().mid(2).trimmed().isEmpty()) {
        QString ultimo = TArquivoZelm::UltimoArquivoGravado();
        if (!ultimo.isEmpty())
            ultimo = ultimo.left(ultimo.size() - 4) + QStringLiteral(".DEC");
        SetItens({ultimo});
    }
    // No item can be clicked while a file is on its way; the list comes back
    // however the sending ends.
    m_lbxResultado->setEnabled(false);
    const auto reabilita = qScopeGuard([this] { m_lbxResultado->setEnabled(true); });
    EnviaDeclaracoes();
}

void TFrResultTrans::EnviaDeclaracoes()
{
    const std::unique_ptr<ITransmissor> transmissor = CriaTransmissor();
    // Asked once for the whole run. If the transmitter is not ready, no entry is marked and no
    // message is stored.
    switch (transmissor->Abre()) {
    case ITransmissor::TEstado::NaoInstalado:
        MostraDownload(TextoNaoInstalado);
        return;
    case ITransmissor::TEstado::Desatualizado:
        MostraDownload(TextoDesatualizado);
        return;
    case ITransmissor::TEstado::Pronto:
        break;
    }
    // A previous run may have left the notice panel in view. Pending events are handled at once so
    // that the list appears before the first file is sent.
    m_pnDownLoad->hide();
    m_pnTrans->show();
    QCoreApplication::processEvents();

    const auto janela = static_cast<uintptr_t>(window()->winId());
    for (int item = 0; item < m_itens.size(); ++item) {
        QCoreApplication::processEvents();
        MarcaItem(item, StatusEnviando);
        // Paints now instead of waiting for the event loop, which does not run again before Envia
        // is called.
        m_lbxResultado->repaint();
        // Failure is the starting value, so an exception, a call that was not made or an unlisted
        // result all end as failed. Result 0 turns it into delivered, and 1004 into refused.
        QString status = StatusFalhou;
        QString mensagem;
        // One file's failure is that file's: the others are still sent.
        try {
            const TEnvio envio = transmissor->Envia(janela, m_itens[item].mid(2), m_certificado);
            mensagem = envio.mensagem;
            if (envio.chamado) {
                if (envio.resultado == 0)
                    status = StatusEntregue;
                else if (ResultadoAviso(envio.resultado))
                    status = StatusRecusado;
                // Result 2 shows the warning icon and still counts as delivered. One such file is
                // enough, and later failures do not undo it.
                m_entregue = m_entregue || envio.resultado == 0 || envio.resultado == 2;
            }
        } catch (const std::exception &erro) {
            mensagem = QString::fromUtf8(erro.what());
        }
        MarcaItem(item, status);
        // Appended for failures as well, even when the text is empty, so that message n keeps
        // belonging to row n.
        m_mensagens << UmaLinha(mensagem);
        m_meErro->setPlainText(m_mensagens.last());
        m_lbxResultado->repaint();
    }
    m_lbxResultado->setCurrentRow(0);
    // setCurrentRow emits no signal if the first row was already current, so its message is shown
    // explicitly; the box would otherwise keep the last file's text.
    MostraMensagem(0);
}
