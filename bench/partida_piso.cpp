// The floor of the start-up bench: an empty Qt main window, shown, then the
// process ends as the program does when asked for a picture of its window.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication aplicacao(argc, argv);
    QMainWindow janela;
    janela.resize(1024, 700);
    janela.show();
    QTimer::singleShot(0, &janela, [] { std::quick_exit(EXIT_SUCCESS); });
    return QApplication::exec();
}
