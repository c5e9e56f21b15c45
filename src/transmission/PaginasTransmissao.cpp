/*
 * Builds the notice page as a vertical stack, with a stretch at the end that keeps the contents at
 * the top. Adding a widget to the layout makes it a child of the page, which then owns it.
 */
#include "transmission/PaginasTransmissao.h"

#include "transmission/RotuloEndereco.h"

#include <QLabel>
#include <QVBoxLayout>

QLabel *ParagrafoTransmissao(const QString &texto)
{
    QLabel *rotulo = RotuloAssistente(texto.simplified());
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return rotulo;
}

QWidget *PaginaAvisoCertificado(const QString &nome, const QString &aviso)
{
    QWidget *pagina = PaginaAssistente(nome);
    auto *layout = new QVBoxLayout(pagina);
    QLabel *importante = RotuloAssistente(QStringLiteral("IMPORTANTE"));
    QFont negrito = importante->font();
    negrito.setBold(true);
    importante->setFont(negrito);
    layout->addWidget(importante);
    layout->addWidget(ParagrafoTransmissao(aviso));
    layout->addSpacing(8);
    layout->addWidget(RotuloAssistente(
        QStringLiteral("Para mais informações, consulte a página da QVT na Internet, opção \"e-Volk\":")));
    // Created without a parent: the layout hands it to the page, which deletes it.
    layout->addWidget(new TRotuloEndereco);
    layout->addStretch(1);
    return pagina;
}
