#pragma once

#include "import/LeiauteAnterior.h"
#include "shell/controles/ZelmCustomGrid.h"

#include <array>

// The sample of a declaration file of previous years: one record per row,
// one fixed-position field per column, under a title row. Read-only; it
// keeps its own texts for rows 1 to 20.
class TZelmGridImpDecl : public TZelmCustomGrid
{
    Q_OBJECT

public:
    static constexpr int Colunas = LeiauteAnterior::ColunasAmostra;
    static constexpr int UltimaLinha = 20;

    explicit TZelmGridImpDecl(QWidget *parent = nullptr);

    // The columns of one record in a row from 1 to 20.
    void MostraLinha(int linha, const LeiauteAnterior::LinhaAmostra &colunas);
    // Rows 1 to 20 emptied.
    void LimpaCelulas();

    QString ObtemTextoCelula(int coluna, int linha) const override;
    static QString Titulo(int coluna);

protected:
    void AtribuiTextoCelula(int coluna, int linha, const QString &texto) override;
    void AjustaDimensoes() override;
    void DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo, bool focada) override;

private:
    std::array<std::array<QString, Colunas>, UltimaLinha + 1> m_celulas;
};
