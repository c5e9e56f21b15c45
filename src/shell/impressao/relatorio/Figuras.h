#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>

class TBanda;
class TControle;

// What every report of the program draws alike: its fonts, named as the
// layouts name them, and the program's picture in the page header.
QFont FonteArial(double pontos, bool negrito = false);
// The program's name on the program's blue.
QImage FiguraPrograma();
// "Página " and the page's number, right-aligned in Arial 8, in a page
// footer.
TControle &NumeroPaginaRodape(TBanda &rodape, const QRectF &area);
