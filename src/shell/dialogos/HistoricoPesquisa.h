#pragma once

#include <QString>

class QComboBox;

// The typed CPF/CNPJ and name of the searches keep a history in the
// settings file, 10 entries a section, most recent first.
namespace HistoricoPesquisa {
inline const QString SecaoNi = QStringLiteral("PesquisasNI");
inline const QString SecaoNome = QStringLiteral("PesquisasNome");

// Fills the field's list from the section, keeping the typed text.
void Carrega(QComboBox *campo, const QString &secao);
// Puts the typed text first in the list and in the section.
void Guarda(QComboBox *campo, const QString &secao);
} // namespace HistoricoPesquisa
