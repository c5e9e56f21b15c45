#include "shell/principal/Substitutos.h"

#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/controles/CoresZelm.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
void aviso(const QString &texto)
{
    MostraMensagem(texto, TErro::Informacao, TErro::BotoesOk, 0);
}

// Installs a new layout on `pai`, which must not have one already. Label and layout belong to
// `pai` through Qt's parent ownership, so nobody frees the returned pointer.
QLabel *rotuloAinda(const QString &texto, QWidget *pai)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setWordWrap(true);
    // A widget's palette is read-only in place, so a copy is changed and set back.
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, CoresZelm::Titulo);
    rotulo->setPalette(paleta);
    auto *disposicao = new QVBoxLayout(pai);
    disposicao->addWidget(rotulo);
    return rotulo;
}
} // namespace

TSubstitutoQuadroDeclaracao::TSubstitutoQuadroDeclaracao(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrDeclaracao"));
    rotuloAinda(QStringLiteral("A ficha da declaração ainda não foi construída."), this);
}

TSubstitutoArvore::TSubstitutoArvore(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("tkrotrArvore"));
    rotuloAinda(QStringLiteral("A árvore de navegação ainda não foi construída."), this);
}

bool TSubstitutoArvore::Chave(TChaveArvore chave) const
{
    return m_chaves.at(static_cast<size_t>(chave));
}

void TSubstitutoArvore::DefineChave(TChaveArvore chave, bool valor)
{
    // The value is only stored for Chave to answer; no part of a tree is rebuilt.
    m_chaves.at(static_cast<size_t>(chave)) = valor;
}

bool SubstitutoImportacaoInicial(TColecaoZelm &)
{
    aviso(QStringLiteral("O assistente de importação ainda não foi construído."));
    return false;
}

void SubstitutoTransmissao(QWidget *)
{
    aviso(QStringLiteral("O assistente de transmissão ainda não foi construído."));
}

void SubstitutoImportacao(QWidget *, TColecaoZelm &)
{
    aviso(QStringLiteral("O assistente de importação ainda não foi construído."));
}

bool SubstitutoAssistGeracao(QString &, TZelm &, TColecaoZelm &)
{
    aviso(QStringLiteral("O assistente de gravação da declaração ainda não foi construído."));
    // The caller must go by this result, since `texto` was never filled.
    return false;
}

void SubstitutoPendencias(TZelm &, const TPosicionarCampoEvent &)
{
    aviso(QStringLiteral("A verificação de pendências ainda não foi construída."));
}

void SubstitutoAjuda(int32_t contexto)
{
    aviso(QStringLiteral("A ajuda do tópico %1 ainda não foi construída.").arg(contexto));
}

uint8_t TSubstitutoRelatorios::ExecutaAssistenteRelatorios(QStringList &, TZelm &, const QString &, QString &)
{
    aviso(QStringLiteral("O assistente de impressão ainda não foi construído."));
    // The 0 is the cancelled answer, so the caller has no file list or number to use.
    return 0;
}

void TSubstitutoRelatorios::ImprimeComprovantes(TZelm &, const QString &, bool)
{
    aviso(QStringLiteral("A impressão do comprovante de rendimentos ainda não foi construída."));
}
