#pragma once

#include "shell/impressao/FoPreview.h"

#include <QLabel>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

// In a preview being filled, clicks the stop button as soon as the status
// bar shows a progress and waits for the walk to end; returns the progress
// seen then.
inline QString ParaNoPrimeiroProgresso(TFoPreview &janela, int esperaMs)
{
    auto *painel = janela.findChild<QLabel *>(QStringLiteral("PainelProgresso"));
    auto *imprimir = janela.findChild<QToolButton *>(QStringLiteral("Print"));
    auto *parar = janela.findChild<QToolButton *>(QStringLiteral("ToolButton2"));
    QString progresso;
    // Runs whenever the generation lets the window take its events.
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (imprimir->isEnabled() || painel->text().isEmpty())
            return;
        vigia.stop();
        progresso = painel->text();
        QTest::mouseClick(parar, Qt::LeftButton);
    });
    vigia.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return imprimir->isEnabled(); }, esperaMs));
    return progresso;
}
