#pragma once

#include "editing/FolhasDeclaracao.h"

#include <QWidget>

// The annex windows when the annexes library is not installed: each says
// in its place that it is not built and passes every commit.

class TSubstitutoAnexo final : public QWidget, public IJanelaAnexo
{
    Q_OBJECT

public:
    TSubstitutoAnexo(QWidget *pai, TJanelaAnexo janela);

    QWidget *Widget() override { return this; }
    void Inicializa(TZelm *) override {}
    void Mostra(int32_t) override {}
    void Posicionar(const QString &, const QString &, const QString &) override {}
    bool Inicializado() const override { return true; }
    void Recarrega() override {}
    bool ConfirmaEdicao() override { return true; }
};
