#pragma once

#include "shell/controles/ZelmCustomGrid.h"

class TComprovantePJ;
class TRendimentoMensalPJ;

// The monthly lines of a company's income statement: month, revenue code,
// description of the income, income and tax withheld, one row per line after
// the title row. Only the description is typed; the rest comes from the
// beneficiary's items.
class TZelmGridComprPJ : public TZelmCustomGrid
{
    Q_OBJECT

public:
    static constexpr int ColunaDescricao = 2;

    explicit TZelmGridComprPJ(QWidget *parent = nullptr);

    // Not owned; the grid is sized to it again.
    void SetComprovante(TComprovantePJ *comprovante);
    TComprovantePJ *Comprovante() const { return m_comprovante; }
    // One row per monthly line plus the titles, 20 pixels each up to a
    // height of 320; hidden when the statement has no line.
    void AtualizaLinhas();

    QString ObtemTextoCelula(int coluna, int linha) const override;
    bool PodeEditarCelula(int coluna, int linha) const override;
    TAreaEditavel ObtemAreaEditavel() const override;

protected:
    void AtribuiTextoCelula(int coluna, int linha, const QString &texto) override;
    void AjustaDimensoes() override;
    void DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo, bool focada) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
    // The statement's line shown in a row; null outside the lines.
    TRendimentoMensalPJ *Linha(int linha) const;

    TComprovantePJ *m_comprovante = nullptr;
};
