#include "transmission/PaginasTransmissao.h"

#include "transmission/RotuloEndereco.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget *PaginaAssistente(const QString &nome)
{
    auto *pagina = new QWidget;
    pagina->setObjectName(nome);
    return pagina;
}

QLabel *Rotulo(const QString &texto)
{
    auto *rotulo = new QLabel(texto);
    rotulo->setWordWrap(true);
    return rotulo;
}

QWidget *PaginaAvisoCertificado(const QString &nome, const QString &aviso)
{
    QWidget *pagina = PaginaAssistente(nome);
    auto *layout = new QVBoxLayout(pagina);
    QLabel *importante = Rotulo(QStringLiteral("IMPORTANTE"));
    QFont negrito = importante->font();
    negrito.setBold(true);
    importante->setFont(negrito);
    layout->addWidget(importante);
    layout->addWidget(Rotulo(aviso));
    layout->addSpacing(8);
    layout->addWidget(Rotulo(
        QStringLiteral("Para mais informações, consulte a página da QVT na Internet, opção \"e-Volk\":")));
    layout->addWidget(new TRotuloEndereco);
    layout->addStretch(1);
    return pagina;
}
