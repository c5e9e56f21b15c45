/*
 * Stores a combo's recent texts under keys 0 to 9 of a settings section, key 0 being the latest,
 * and reads them back in that order.
 */
#include "shell/dialogos/HistoricoPesquisa.h"

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/Erro.h"

#include <QComboBox>

namespace {
constexpr int TamanhoHistorico = 10;
} // namespace

void CarregaHistoricoPesquisa(QComboBox *campo, const QString &secao)
{
    const TArquivoIni arquivo(PastaPrograma::arquivoConfiguracao());
    const QString atual = campo->currentText();
    campo->clear();
    for (int i = 0; i < TamanhoHistorico; ++i) {
        const QString item = arquivo.LeString(secao, QString::number(i), QString());
        if (!item.isEmpty())
            campo->addItem(item);
    }
    // Refilling the list disturbs the edit text, so what the user had typed is put back.
    campo->setEditText(atual);
}

void GuardaHistoricoPesquisa(QComboBox *campo, const QString &secao)
{
    const QString texto = campo->currentText().trimmed();
    if (texto.isEmpty())
        return;
    QStringList itens{texto};
    // With A, B, C listed and B typed, the result is B, A, C. A new text on a full list pushes out
    // the last entry.
    for (int i = 0; i < campo->count() && itens.size() < TamanhoHistorico; ++i)
        if (campo->itemText(i) != texto)
            itens << campo->itemText(i);
    try {
        const TArquivoIni arquivo(PastaPrograma::arquivoConfiguracao());
        // Unused keys are overwritten with empty texts, which loading skips, so no stale entry
        // survives.
        for (int i = 0; i < TamanhoHistorico; ++i)
            arquivo.GravaString(secao, QString::number(i), i < itens.size() ? itens[i] : QString());
    } catch (const TErro &) {
        // A settings file that cannot be written only costs the history.
    }
    campo->clear();
    campo->addItems(itens);
    campo->setEditText(texto);
}
