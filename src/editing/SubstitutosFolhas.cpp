/*
 * Fills an annex placeholder with one centred sentence, the enum value of the window choosing both
 * its object name and the sheet title in that sentence.
 */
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

// Both tables are read with the same index, the numeric value of TJanelaAnexo, so they must keep
// its order and length; index 1 gives frmPlanoSaude and "planos de saúde coletivos".
const char *const NomesAnexos[] = {"frmRemessa", "frmPlanoSaude", "frmRraDeclarante", "frmRraJustica"};
const char *const TitulosAnexos[] = {"pagamentos a residentes no exterior", "planos de saúde coletivos",
                                     "RRA do declarante", "RRA pagos pela Justiça"};
} // namespace

TSubstitutoAnexo::TSubstitutoAnexo(QWidget *pai, TJanelaAnexo janela) : QWidget(pai)
{
    const auto indice = static_cast<size_t>(janela);
    setObjectName(QString::fromLatin1(NomesAnexos[indice]));
    rotulo(QStringLiteral("A ficha de %1 ainda não foi construída.")
               .arg(QString::fromUtf8(TitulosAnexos[indice])),
           this, new QVBoxLayout(this));
}
