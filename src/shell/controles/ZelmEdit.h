#pragma once

#include "domain/valores/DadoBasico.h"
#include "shell/controles/ZelmCustomEdit.h"

#include <QPoint>

// A field bound to one validated value, which it watches: the value's
// display text while the field is not focused, its stored text while it is.
// An amount field (Numerico) also carries its amount by drag and drop.
class TZelmEdit : public TZelmCustomEdit, public IObservador
{
    Q_OBJECT

public:
    explicit TZelmEdit(QWidget *parent = nullptr);
    ~TZelmEdit() override;

    // Binds a value (nullptr unbinds); the field is registered once with it.
    void SetDado(TDadoBasico *valor);
    TDadoBasico *Dado() const { return m_dado; }
    // Shows the value's text again.
    void AtualizaTexto();

    void ObservadoAlterado(IObservavel *sujeito) override;
    void ObservadoDestruido(IObservavel *sujeito) override;

protected:
    bool TemDado() const override { return m_dado != nullptr; }
    QString ObtemTexto(bool formatado) const override;
    void AtribuiTexto(const QString &texto) override;

    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dragMoveEvent(QDragMoveEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;

private:
    bool ArrastoMonetario() const { return TipoDeDado() == TTipoDeDado::Numerico; }

    TDadoBasico *m_dado = nullptr;
    // Where a Shift+left press began a possible drag; null when none.
    QPoint m_inicioArrasto;
    bool m_arrastoPendente = false;
};
