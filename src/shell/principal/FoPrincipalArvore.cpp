#include "domain/ambiente/EstadoProcesso.h"
#include "shell/principal/EditControleAtivo.h"
#include "shell/principal/FoPrincipal.h"

#include <QEvent>
#include <QSplitter>

namespace {
constexpr int LarguraArvoreMaxima = 280;
constexpr int LarguraArvoreMinima = 10;
constexpr int LarguraArvoreRecolhida = 50;
constexpr int FolgaQuadro = 604;
constexpr int LarguraQuadroMinima = 610;
} // namespace

void TZelm2016::tkrotrArvoreEnter()
{
    const int32_t codigo = m_arvore->NoSelecionado();
    if (codigo < 0) {
        m_quadro->SelecionaPagina(m_quadro->PaginaAtiva());
        return;
    }
    m_quadro->MostraFicha(codigo);
    IArvoreNavegacao *registrada = IArvoreNavegacao::ArvoreRegistrada();
    if (registrada == nullptr)
        return;
    const QString descricao = registrada->SelecionaFicha(static_cast<int16_t>(codigo));
    m_quadro->DefineDescricao(TQuadroBeneficiarios::FrBeneficiariosZelm, descricao);
    m_quadro->DefineDescricao(TQuadroBeneficiarios::FrBeneficiariosAnexo, descricao);
}

bool TZelm2016::tkrotrArvoreClick()
{
    return ConfirmaTrocaDeFolha();
}

bool TZelm2016::ConfirmaTrocaDeFolha()
{
    if (!m_declaracaoAberta || EstadoProcesso::Abortado)
        return true;
    // The field in hand first: refused, its one message is the answer.
    if (!ConfirmaEdicaoControleAtivo(this))
        return false;
    // The command check lets menu commands run after a refusal on the
    // declarant's beneficiaries; a change of sheet must not.
    if (m_quadro->PaginaAtiva() == TPaginaDeclaracao::TsBeneficiariosZelm)
        return m_quadro->ConfirmaEdicaoBeneficiarios(TQuadroBeneficiarios::FrBeneficiariosZelm);
    return ConfirmaPaginaAtual();
}

void TZelm2016::tkrotrArvoreResize()
{
    if (m_ajustandoArvore || !m_arvore->Widget()->isVisible())
        return;
    const QList<int> tamanhos = m_splDivisor->sizes();
    const int total = tamanhos.at(0) + tamanhos.at(1);
    int largura = tamanhos.at(0);
    if (largura > LarguraArvoreMaxima)
        largura = LarguraArvoreMaxima;
    else if (largura < LarguraArvoreMinima)
        largura = LarguraArvoreRecolhida;
    if (width() - largura < FolgaQuadro)
        largura = total - LarguraQuadroMinima;
    if (largura == tamanhos.at(0))
        return;
    m_ajustandoArvore = true;
    m_splDivisor->setSizes({largura, total - largura});
    m_ajustandoArvore = false;
}

bool TZelm2016::eventFilter(QObject *objeto, QEvent *evento)
{
    // Queued: the splitter is still placing its children while the tree
    // hears of its new size, and would undo a correction made now.
    if (evento->type() == QEvent::Resize && objeto == m_arvore->Widget())
        QMetaObject::invokeMethod(this, &TZelm2016::tkrotrArvoreResize, Qt::QueuedConnection);
    return QMainWindow::eventFilter(objeto, evento);
}
