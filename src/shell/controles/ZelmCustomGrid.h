#pragma once

#include "shell/controles/CampoEmEdicao.h"
#include "shell/controles/Hint.h"

#include <QPoint>
#include <QPointer>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TModeloGrade;
class TZelmCustomInplaceEdit;

// The base of the program's value grids. It keeps no cell text: every cell
// is asked of the descendant, which reads its model, and an edited text is
// handed to the descendant, which writes its model, when the in-place editor
// closes. The keyboard moves only over the editable cells; the cells are
// painted in the program's colours, with titles on several lines; a cell is
// copied and pasted as text; amounts are typed in their own editor and
// dragged between cells, edits and the calculator.
class TZelmCustomGrid : public QTableView, public IDicaPorPonto, public ICampoEmEdicao
{
    Q_OBJECT

public:
    enum Direcao : uint8_t { Proxima = 1, Anterior = 2, Abaixo = 3, Acima = 4 };
    enum Alinhamento : uint8_t { Esquerda = 0, Direita = 1, Centro = 2 };

    struct TAreaEditavel
    {
        int primeiraColuna;
        int primeiraLinha;
        int ultimaColuna;
        int ultimaLinha;
    };

    using EventoDica = std::function<void(int coluna, int linha, QString &texto, bool &podeMostrar)>;

    explicit TZelmCustomGrid(QWidget *parent = nullptr);
    ~TZelmCustomGrid() override;

    int ColCount() const { return m_colunas; }
    void SetColCount(int colunas);
    int RowCount() const { return m_linhas; }
    void SetRowCount(int linhas);
    int FixedCols() const { return m_colunasFixas; }
    void SetFixedCols(int colunas);
    int FixedRows() const { return m_linhasFixas; }
    void SetFixedRows(int linhas);
    int GridLineWidth() const { return m_larguraLinha; }
    void SetGridLineWidth(int largura);
    // The current cell.
    int Col() const;
    int Row() const;

    // Largest number of characters typed into the in-place editor.
    int EditLimit() const { return m_limiteEdicao; }
    void SetEditLimit(int16_t limite) { m_limiteEdicao = limite; }
    // No editing, no drops, no drags.
    bool ReadOnly() const { return m_somenteLeitura; }
    void SetReadOnly(bool somenteLeitura) { m_somenteLeitura = somenteLeitura; }
    // Header texts may hold several lines separated by a carriage return.
    bool MultiLinha() const { return m_multiLinha; }
    void SetMultiLinha(bool multiLinha);

    // Raised by Enter on the last cell of the editable area.
    std::function<void()> OnPressEnter;
    // Asked for the hint of the cell under the mouse.
    EventoDica OnHint;

    // The grid's commit step before a command: the in-place editor closes and
    // its text goes to the model. False when the model refused it (the
    // message has been shown and the editor is open again with the text).
    bool FechaEditor();
    // The in-place editor closes without storing its text (an undo).
    void DescartaEditor();
    bool ConfirmaCampo() override { return FechaEditor(); }
    void DescartaCampo() override { DescartaEditor(); }
    void SelecionaCelula(int coluna, int linha);
    // Moves the current cell over the editable cells of the keyboard area.
    void MoveCelula(Direcao direcao);
    void CopiaCelula();
    // The in-place editor while it is shown, else null.
    QLineEdit *EditorAberto() const;

    // The text shown in a cell.
    virtual QString ObtemTextoCelula(int coluna, int linha) const;
    virtual bool PodeEditarCelula(int coluna, int linha) const;
    // The keyboard's rectangle of cells.
    virtual TAreaEditavel ObtemAreaEditavel() const;
    // The displayed column's column of the model: what the column means
    // whichever columns are shown.
    virtual int ColunaModelo(int coluna) const { return coluna; }

    void MostraDicaCelula(const QPoint &ponto, QString &texto, bool &podeMostrar, QRect &area) override;

protected:
    // The text the in-place editor starts with (and a copy takes of an
    // editable cell); base: the cell's text.
    virtual QString ObtemTextoEdicao(int coluna, int linha) const;
    // Stores an edited text into the model; may raise a TErro.
    virtual void AtribuiTextoCelula(int coluna, int linha, const QString &texto);
    // Row heights and column widths after a resize or a change of the row or
    // column count.
    virtual void AjustaDimensoes();
    virtual void DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo, bool focada);
    // Integer digits the amount editor admits.
    virtual int MaxDigitosInteiros() const { return 11; }
    // Whether the model takes dropped amounts at all.
    virtual bool AceitaArrasto() const { return true; }

    bool EditorMonetario() const { return m_editorMonetario; }
    void SetEditorMonetario(bool monetario) { m_editorMonetario = monetario; }
    // The cell may be modified: the grid is not read-only and the cell is
    // editable.
    bool PodeModificar(int coluna, int linha) const;
    // Every cell painted again (after the model changed).
    void Repinta();

    // The painters: background, text and the line at the left edge.
    void DesenhaCelulaFocada(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                             const QString &texto);
    void DesenhaCelulaFocadaLinha(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                                  const QString &texto);
    void DesenhaCabecalho(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                          const QString &texto);
    void DesenhaCelulaFixa(QPainter &pintor, const QRect &retangulo, int linha, Alinhamento alinhamento,
                           const QString &texto);
    void DesenhaTituloTotais(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                             const QString &texto);
    void DesenhaCelulaTotal(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                            const QString &texto);
    void DesenhaCelulaZebrada(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                              const QString &texto);
    void DesenhaCelulaValor(QPainter &pintor, const QRect &retangulo, int linha, Alinhamento alinhamento,
                            const QString &texto);
    void DesenhaTexto(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                      const QString &texto);
    void DesenhaTitulo(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                       const QString &texto);
    void DesenhaMoldura(QPainter &pintor, const QRect &retangulo);

    bool event(QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dragMoveEvent(QDragMoveEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;
    void currentChanged(const QModelIndex &atual, const QModelIndex &anterior) override;

private:
    friend class TZelmCustomInplaceEdit;
    friend class TZelmInplaceEditMonetario;
    friend class TPintorGrade;
    friend class TModeloGrade;

    // Keys of the grid and of its editor; true when consumed.
    bool TrataTecla(QKeyEvent *evento);
    bool TrataTab(bool paraTras);
    // Home, End (with Ctrl: the area's corners), PgUp and PgDn.
    bool TrataTeclaDePosicao(int tecla, bool controle);
    void VaiParaCelula(int coluna, int linha);
    void VaiParaCanto(int coluna, int linha, Direcao direcao);
    void Caminha(int coluna, int linha, Direcao direcao);
    int LinhasPorPagina() const;
    // After a change of the counts: the model again, the sizes, and a
    // current cell inside the editable area, near the one before.
    void RefazDimensoes(int coluna, int linha);
    void AbreEditor(bool selecionaTudo);
    // Closes the editor without storing.
    void CancelaEditor();
    // The editor's text goes to the model; false when refused.
    bool GuardaEditor();
    // Focus left the grid (and its editor) for another control.
    void SaiuDaGrade();
    void PintaCelula(QPainter &pintor, const QRect &retangulo, int coluna, int linha);
    // The cell that was shown at that point when a click gave the grid the
    // focus, where it is now; invalid when none was kept.
    QModelIndex CelulaVista(const QPoint &ponto) const;
    bool CelulaAceitaSoltura(const QPoint &ponto, const QMimeData *dados) const;
    void Redimensiona();

    TModeloGrade *m_modelo;
    QPointer<TZelmCustomInplaceEdit> m_editor;
    int m_colunas = 5;
    int m_linhas = 5;
    int m_colunasFixas = 1;
    int m_linhasFixas = 1;
    int m_larguraLinha = 1;
    int m_limiteEdicao = 0;
    bool m_somenteLeitura = false;
    bool m_multiLinha = false;
    bool m_editorMonetario = false;
    bool m_guardando = false;
    QPoint m_inicioArrasto;
    bool m_arrastoPendente = false;
    // The last click was on a cell that takes no typing: what is typed next
    // goes nowhere, not into the cell that was current before it.
    bool m_cliqueSemDigitacao = false;
    // The cells as shown when a click gave the grid the focus, until the
    // press reaches it: the leave checks run on that focus change may lay
    // the grid out again (columns shown or hidden, taller titles), and the
    // click is for the cell the user saw, by its row and model column.
    struct TFaixaVista
    {
        int inicio;
        int tamanho;
        int chave;
    };
    std::vector<TFaixaVista> m_colunasVistas;
    std::vector<TFaixaVista> m_linhasVistas;
};
