#pragma once

#include "shell/controles/EditorDataGrade.h"
#include "shell/controles/ZelmGridMensagens.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

class QTableView;
class QToolButton;
class TfrValoresRemessa;

// The payments grid's rows for the view: texts and titles are asked of the
// frame, which keeps the rows.
class TModeloValoresRemessa final : public QAbstractTableModel
{
public:
    TModeloValoresRemessa(const TfrValoresRemessa &quadro, QObject *pai);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

    void Reinicia();
    void LinhaMudou(int linha);
    // The row marked by the indicator.
    void MarcaAtual(int linha);

private:
    const TfrValoresRemessa &m_quadro;
    int m_atual = -1;
};

// The date cell: a digit typed into an empty date starts it in the calendar
// year; its button and Alt+Down open a calendar within the dates allowed.
class TEditorDataRemessa final : public TEditorDataGrade
{
public:
    TEditorDataRemessa(const TfrValoresRemessa &quadro, QWidget *pai);

    void AbreCalendario();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void IniciaData(QChar digito) override;

private:
    const TfrValoresRemessa &m_quadro;
    QToolButton *m_botao;
};

// The amount cells: digits and one ","; at most 11 integer digits, so a
// twelfth digit comes after a "," put in its place.
class TEditorValorRemessa final : public QLineEdit
{
public:
    explicit TEditorValorRemessa(QWidget *pai);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};

// The lookup cells: a list of "code-description" to choose from, or the
// code typed (digits only).
class TComboValoresRemessa final : public QComboBox
{
public:
    TComboValoresRemessa(const QStringList &opcoes, QWidget *pai);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// The editors of the grid's columns and the painting of its cells. A text
// given back goes through the frame's checks before it reaches the row;
// Enter acts as Tab, Esc asks the frame.
class TDelegadoValoresRemessa final : public TDelegadoGradeMensagens
{
public:
    TDelegadoValoresRemessa(TfrValoresRemessa &quadro, QTableView &grade);

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override;
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override;
    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
    // A click on a date cell's calendar button opens the cell's calendar.
    bool editorEvent(QEvent *evento, QAbstractItemModel *modelo, const QStyleOptionViewItem &opcao,
                     const QModelIndex &indice) override;
    // Opens the current date cell's editor with its calendar.
    void AbreCalendario();
    // The room a date cell keeps beside its text for its calendar button.
    static int LarguraBotaoCalendario(const QTableView &grade);

    // Closes the open editor without giving its text back.
    void Descarta();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TfrValoresRemessa &m_quadro;
    QTableView &m_grade;
    mutable QPointer<QWidget> m_editor;
};

// The grid's footer: the totals of the two amounts under their columns.
class TRodapeValoresRemessa final : public QWidget
{
public:
    TRodapeValoresRemessa(QTableView &grade, QWidget *pai);
    void DefineTextos(const QString &pago, const QString &irrf);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QTableView &m_grade;
    QString m_pago;
    QString m_irrf;
};
