#include "editing/SubstitutosFolhas.h"

#include "shell/controles/CoresZelm.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *rotulo(const QString &texto, QWidget *pai, QVBoxLayout *disposicao)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setWordWrap(true);
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    rotulo->setPalette(paleta);
    disposicao->addWidget(rotulo, 1);
    return rotulo;
}

const char *const NomesAnexos[] = {"frmRemessa", "frmPlanoSaude", "frmRraDeclarante", "frmRraJustica"};
const char *const TitulosAnexos[] = {"pagamentos a residentes no exterior", "planos de saúde coletivos",
                                     "RRA do declarante", "RRA pagos pela Justiça"};
} // namespace

TSubstitutoBeneficiarios::TSubstitutoBeneficiarios(QWidget *pai, TQuadroBeneficiarios quadro) : QWidget(pai)
{
    setObjectName(NomeQuadro(quadro));
    auto *disposicao = new QVBoxLayout(this);
    m_pnlDesc = new QLabel(this);
    m_pnlDesc->setObjectName(QStringLiteral("pnlDesc"));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(11);
    m_pnlDesc->setFont(fonte);
    QPalette paleta = m_pnlDesc->palette();
    paleta.setColor(QPalette::WindowText, CoresZelm::DeValor(0x522D00));
    m_pnlDesc->setPalette(paleta);
    disposicao->addWidget(m_pnlDesc);
    rotulo(QStringLiteral("A ficha de beneficiários ainda não foi construída."), this, disposicao);
}

void TSubstitutoBeneficiarios::DefineDescricao(const QString &descricao)
{
    m_pnlDesc->setText(descricao);
}

TSubstitutoAnexo::TSubstitutoAnexo(QWidget *pai, TJanelaAnexo janela) : QWidget(pai)
{
    const auto indice = static_cast<size_t>(janela);
    setObjectName(QString::fromLatin1(NomesAnexos[indice]));
    rotulo(QStringLiteral("A ficha de %1 ainda não foi construída.")
               .arg(QString::fromUtf8(TitulosAnexos[indice])),
           this, new QVBoxLayout(this));
}
