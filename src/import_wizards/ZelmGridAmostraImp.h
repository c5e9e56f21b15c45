#pragma once

#include "layouts/ArquivoDeclaracao.h"
#include "shell/controles/ZelmCustomGrid.h"

#include <QString>

#include <array>

// The first lines of a file as they are, one line per row, under a title
// row; the file's sample loader fills it. Read-only; it keeps its own texts
// for rows 1 to 20.
class TZelmGridAmostraImp : public TZelmCustomGrid, public IGradeAmostra
{
    Q_OBJECT

public:
    static constexpr int MaximoColunas = 15;
    static constexpr int UltimaLinha = 20;

    explicit TZelmGridAmostraImp(QWidget *parent = nullptr);

    QString ObtemTextoCelula(int coluna, int linha) const override;

    void DefineLarguraColuna(int coluna, int largura) override;
    void DefineTextoCelula(int coluna, int linha, const QString &texto) override;

protected:
    void AtribuiTextoCelula(int coluna, int linha, const QString &texto) override;
    void AjustaDimensoes() override;
    void DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo, bool focada) override;

private:
    std::array<std::array<QString, MaximoColunas>, UltimaLinha + 1> m_celulas;
    std::array<int, MaximoColunas> m_larguras{};
};
