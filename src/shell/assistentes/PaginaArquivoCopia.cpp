/*
 * Fills a wizard page with a prompt, a file name edit and a browse button, and hands the last two
 * back with no signal connected.
 */
#include "shell/assistentes/PaginaArquivoCopia.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPaginaArquivoCopia CriaPaginaArquivoCopia(QWidget *pagina)
{
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(
        new QLabel(QStringLiteral("Selecione ou digite o nome completo do arquivo de cópia de segurança")));
    auto *linha = new QHBoxLayout;
    // Created without a parent: adding the row to the page's layout makes pagina the owner.
    auto *edArquivo = new QLineEdit;
    edArquivo->setObjectName(QStringLiteral("EdArquivo"));
    auto *btnLocalizar = new QPushButton(QStringLiteral("..."));
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    linha->addWidget(edArquivo);
    linha->addWidget(btnLocalizar);
    layout->addLayout(linha);
    layout->addStretch();
    return {edArquivo, btnLocalizar};
}
