#pragma once

#include "shell/controles/ZelmCustomGrid.h"

#include <QStringList>

#include <vector>

class TMonetario;
class TSerieMensal;
class TZelmItem;

// The month-by-month amounts of one record (a beneficiary item; a member
// may bind another record through TemRegistro, MesEvento and Serie): row 0
// the titles, rows 1 to 12 the months, row 13 the totals and row 14, when
// the grid has 15 rows, the 13th salary. The model numbers the last two the
// other way round (model row 13 is the 13th month, 14 the totals). Values
// are read from and written to the record's money values; nothing is kept in
// the grid.
class TZelmGridMeses : public TZelmCustomGrid
{
    Q_OBJECT

public:
    static constexpr int LinhaTotais = 13;
    static constexpr int LinhaDecimoTerceiro = 14;

    explicit TZelmGridMeses(QWidget *parent = nullptr);

    // Not owned; the grid is painted again.
    void SetItem(TZelmItem *item);
    TZelmItem *Item() const { return m_item; }
    // 15 rows with the 13th salary, 14 without.
    bool DecimoTerceiro() const { return RowCount() == 15; }
    void SetDecimoTerceiro(bool decimoTerceiro);

    QString ObtemTextoCelula(int coluna, int linha) const override;
    bool PodeEditarCelula(int coluna, int linha) const override;
    TAreaEditavel ObtemAreaEditavel() const override;

    // Display rows 13 and 14 swap places in the model.
    static int LinhaModelo(int linha);

protected:
    // The text of one model cell: its display form, or its raw form for the
    // editor. "0,00" with no item or no value there.
    virtual QString ObtemValor(int coluna, int linha, bool formatado) const;
    // Stores the typed text into one model cell (cut to two decimals); may
    // raise the money value's error.
    virtual void AtribuiValor(int coluna, int linha, const QString &texto);
    virtual QString ObtemTotal(int coluna) const;
    virtual QString ObtemTituloColuna(int coluna) const;
    virtual QString ObtemTituloLinha(int linha) const;
    // The item's series under a model column; null where none is shown.
    virtual TSerieMensal *Serie(int coluna) const;
    // Locks of a member's own, on displayed cells of the month rows.
    virtual bool CelulaTravada(int coluna, int linha) const;
    // A record is bound: values come from it and may be stored.
    virtual bool TemRegistro() const { return m_item != nullptr; }
    // The month of the bound record's declaration after which no month is
    // admitted (99 when the declaration has no event).
    virtual int MesEvento() const;

    QString ObtemTextoEdicao(int coluna, int linha) const override;
    void AtribuiTextoCelula(int coluna, int linha, const QString &texto) override;
    void AjustaDimensoes() override;
    void DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo, bool focada) override;
    bool AceitaArrasto() const override;

    // Row heights, with the taller title row of titles on several lines.
    void AjustaAlturas();
    // Every column from the first on gets the same width but the first,
    // which takes what is left.
    void AjustaLarguras();
    // A value cell of a month row that the declaration does not admit.
    bool CelulaBloqueada(int coluna, int linha) const;
    void SetTitulos(const QStringList &titulos) { m_titulos = titulos; }
    const QStringList &Titulos() const { return m_titulos; }

private:
    // The legacy month rules of the codes extinguished in 2002 and 2003:
    // the message number refusing the amount, 0 when it may be stored.
    uint16_t RegraAnoAntigo(int linhaModelo, const QString &texto, int32_t &contextoAjuda) const;

    TZelmItem *m_item = nullptr;
    QStringList m_titulos;
};

// Compensation of tax by court decision: tax withheld (read-only), the
// compensation of the calendar year and of previous years, and the month's
// total of the three.
class TZelmGridCompensacao : public TZelmGridMeses
{
    Q_OBJECT

public:
    explicit TZelmGridCompensacao(QWidget *parent = nullptr);

    TAreaEditavel ObtemAreaEditavel() const override;

protected:
    QString ObtemValor(int coluna, int linha, bool formatado) const override;
    void AtribuiValor(int coluna, int linha, const QString &texto) override;
    QString ObtemTotal(int coluna) const override;
    TSerieMensal *Serie(int coluna) const override;
    bool CelulaTravada(int coluna, int linha) const override;
    void DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo, bool focada) override;
};

// Exempt income: seven kinds month by month. The host hides the kinds the
// revenue code does not admit; a hidden column has width 0.
class TZelmGridIsentos : public TZelmGridMeses
{
    Q_OBJECT

public:
    explicit TZelmGridIsentos(QWidget *parent = nullptr);

    void SetColunaVisivel(int coluna, bool visivel);
    bool ColunaVisivel(int coluna) const;
    // Column widths again after a change of visibility.
    void RefazColunas();

protected:
    QString ObtemTituloColuna(int coluna) const override;
    TSerieMensal *Serie(int coluna) const override;
    bool CelulaTravada(int coluna, int linha) const override;
    void AtribuiTextoCelula(int coluna, int linha, const QString &texto) override;
    void AjustaDimensoes() override;
    void DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo, bool focada) override;

private:
    bool DecimoTerceiroTravado(int coluna, int linha) const;

    std::vector<bool> m_visiveis;
};
