#pragma once

class QComboBox;
class QString;

// The last ten texts typed into a search combo, most recent first, kept in
// a section of the settings file.
void CarregaHistoricoPesquisa(QComboBox *campo, const QString &secao);
// Puts the combo's text first in its history and saves the history.
void GuardaHistoricoPesquisa(QComboBox *campo, const QString &secao);
