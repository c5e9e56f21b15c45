#pragma once

#include <QFont>
#include <QImage>

// What every report of the program draws alike: its fonts, named as the
// layouts name them, and the program's picture in the page header.
QFont FonteArial(double pontos, bool negrito = false);
// The program's name on the program's blue.
QImage FiguraPrograma();
