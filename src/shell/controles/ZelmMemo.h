#pragma once

#include "domain/valores/DadoBasico.h"
#include "shell/controles/CampoEmEdicao.h"

#include <QPlainTextEdit>

class TErro;

// A multi-line field bound to a free-text value, which it watches. Leaving it
// drops the blank lines and every "|" (the delivery file's field separator),
// then stores the text.
class TZelmMemo : public QPlainTextEdit, public IObservador, public ICampoEmEdicao
{
    Q_OBJECT

public:
    explicit TZelmMemo(QWidget *parent = nullptr);
    ~TZelmMemo() override;

    // Binds a value (nullptr unbinds).
    void SetTexto(TTexto *valor);
    TTexto *Texto() const { return m_texto; }
    // Stores a modified text. False when it was refused: the message has been
    // shown, the focus is back in the memo and the text stays as typed.
    bool ConfirmaEdicao();
    bool ConfirmaCampo() override { return ConfirmaEdicao(); }
    void DescartaCampo() override { document()->setModified(false); }
    void AtualizaTexto();

    void ObservadoAlterado(IObservavel *sujeito) override;
    void ObservadoDestruido(IObservavel *sujeito) override;

protected:
    bool TemDado() const { return m_texto != nullptr; }
    QString ObtemTexto(bool formatado) const;
    void AtribuiTexto(const QString &texto);

    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void LimpaLinhas();
    void Recusa(const TErro &erro);

    TTexto *m_texto = nullptr;
    // Entered and not yet left.
    bool m_dentro = false;
    bool m_devolvendoFoco = false;
    bool m_confirmando = false;
};
