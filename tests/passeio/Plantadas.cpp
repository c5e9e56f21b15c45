#include "passeio/Plantadas.h"

#include "shell/mensagens/FormMessageZelm.h"
#include "support/ConteudoBanco.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

// Outside any namespace and never inlined, so that the crash's stack names
// it.
struct TObjetoPlantado
{
    virtual ~TObjetoPlantado() = default;
    virtual int Valor() const { return 1; }
};

[[gnu::noinline]] int ChamaObjetoPlantado(TObjetoPlantado *objeto)
{
    return objeto->Valor();
}

namespace {
const QString TextoPlantado = QStringLiteral("Falha plantada %1.");

bool daJanelaPrincipal(const QObject *objeto)
{
    const auto *widget = qobject_cast<const QWidget *>(objeto);
    return widget != nullptr && widget->window()->objectName() == QLatin1String("Zelm2016");
}

bool ehMensagemPlantada(const QObject *objeto)
{
    const auto *janela = qobject_cast<const QWidget *>(objeto);
    if (janela == nullptr || !janela->isWindow() || janela->objectName() != QLatin1String("FormMessageZelm"))
        return false;
    const auto *rotulo = janela->findChild<QLabel *>(QStringLiteral("Label1"));
    return rotulo != nullptr && rotulo->text().startsWith(QLatin1String("Falha plantada"));
}

void mostra(const QString &texto)
{
    TFormMessageZelm::Mostra(texto, QStringLiteral("Plantada"), 0);
}

class TFalhaPlantada : public QObject
{
public:
    TFalhaPlantada(QString nome, QString arquivo) : m_nome(std::move(nome)), m_arquivo(std::move(arquivo))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (m_nome == QLatin1String("mensagem-que-volta"))
            mensagemQueVolta(objeto, evento);
        else if (m_nome == QLatin1String("foco-oculto"))
            focoOculto(objeto, evento);
        else if (m_nome == QLatin1String("duas-mensagens"))
            duasMensagens(objeto, evento);
        else if (m_nome == QLatin1String("objeto-liberado"))
            objetoLiberado(objeto, evento);
        else if (m_nome == QLatin1String("saida-perde-registro"))
            saidaPerdeRegistro(objeto, evento);
        return false;
    }

private:
    // The first click on the main window opens the message; closing it, by
    // a key or a click, brings it back from a posted event.
    void mensagemQueVolta(QObject *objeto, QEvent *evento)
    {
        const bool abre =
            evento->type() == QEvent::MouseButtonPress && daJanelaPrincipal(objeto) && m_vezes == 0;
        const bool volta = evento->type() == QEvent::Hide && ehMensagemPlantada(objeto);
        if (abre || volta)
            QTimer::singleShot(0, this, [this] { mostra(TextoPlantado.arg(++m_vezes)); });
    }

    // The fifth key on the main window leaves the focus on a field that is
    // no longer shown, as a sheet hidden under it would (the field taken
    // off the screen without Qt moving the focus on).
    void focoOculto(QObject *objeto, QEvent *evento)
    {
        if (evento->type() != QEvent::KeyPress || !daJanelaPrincipal(objeto) || ++m_vezes < 5)
            return;
        QTimer::singleShot(0, this, [] {
            if (QWidget *foco = QApplication::focusWidget(); foco != nullptr && daJanelaPrincipal(foco))
                foco->setAttribute(Qt::WA_WState_Visible, false);
        });
    }

    // The third click on the main window opens a message, and another
    // while the first is open.
    void duasMensagens(QObject *objeto, QEvent *evento)
    {
        if (evento->type() != QEvent::MouseButtonPress || !daJanelaPrincipal(objeto) || ++m_vezes != 3)
            return;
        // The second opens its window itself, past the program's one way of
        // showing messages, as a stray dialog would.
        QTimer::singleShot(0, this, [this] {
            QTimer::singleShot(0, this, [] {
                TFormMessageZelm janela(TextoPlantado.arg(2), QStringLiteral("Plantada"), 0);
                janela.exec();
            });
            mostra(TextoPlantado.arg(1));
        });
    }

    // The tenth key on the main window calls through an object already
    // freed.
    void objetoLiberado(QObject *objeto, QEvent *evento)
    {
        if (evento->type() != QEvent::KeyPress || !daJanelaPrincipal(objeto) || ++m_vezes != 10)
            return;
        auto *liberado = new TObjetoPlantado;
        delete liberado;
        // Laundered, so that the compiler keeps the call.
        TObjetoPlantado *volatile pendente = liberado;
        ChamaObjetoPlantado(pendente);
    }

    // Each exit takes a stored row with it, as the main window hides.
    void saidaPerdeRegistro(QObject *objeto, QEvent *evento)
    {
        if (evento->type() != QEvent::Hide || objeto->objectName() != QLatin1String("Zelm2016"))
            return;
        ExecutaNoArquivo(m_arquivo, QStringLiteral("DELETE FROM TB_VALOR_REMESSA ROWS 1"));
    }

    QString m_nome;
    QString m_arquivo;
    int m_vezes = 0;
};
} // namespace

std::unique_ptr<QObject> PlantaFalha(const QString &nome, const QString &arquivoDeclaracao)
{
    if (nome.isEmpty())
        return nullptr;
    return std::make_unique<TFalhaPlantada>(nome, arquivoDeclaracao);
}
