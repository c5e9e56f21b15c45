#pragma once

#include "import/RegistroComprovante.h"
#include "shell/controles/ZelmCustomGrid.h"

#include <QString>

#include <array>

// The sample of an income-statement file before its import: one line of the
// file per row, one field per column (amounts as amounts when their digits
// convert), under a title row. Read-only; it keeps its own texts, up to 20
// lines.
class TZelmGridImpCompr : public TZelmCustomGrid
{
    Q_OBJECT

public:
    static constexpr int Colunas = TRegistroComprovante::QuantidadeCampos;
    static constexpr int UltimaLinha = 20;

    explicit TZelmGridImpCompr(QWidget *parent = nullptr);

    // The fields of a line of the file in a row from 1 to 20; the row is
    // added when it is past the last one. Other rows are ignored.
    void MostraLinha(int linha, const QString &texto);

    QString ObtemTextoCelula(int coluna, int linha) const override;

protected:
    void AtribuiTextoCelula(int coluna, int linha, const QString &texto) override;
    void AjustaDimensoes() override;
    void DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo, bool focada) override;

private:
    std::array<std::array<QString, Colunas>, UltimaLinha + 1> m_celulas;
};
