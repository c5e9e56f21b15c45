#pragma once

class QLineEdit;
class QPushButton;
class QWidget;

struct TPaginaArquivoCopia
{
    QLineEdit *EdArquivo;
    QPushButton *btnLocalizar;
};

// The file page the backup and restore wizards share: the prompt, the name
// edit and the browse button; each wizard wires them to its own rules.
TPaginaArquivoCopia CriaPaginaArquivoCopia(QWidget *pagina);
