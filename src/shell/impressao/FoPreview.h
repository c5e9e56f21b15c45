#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPrinter;
class QTimer;
class QToolButton;
class TArmazemPaginas;
class TRelatorioBandas;
class TVisualizadorPaginas;

// "Visualizar Impressão": the preview every report is shown in. It starts
// the generation a moment after it shows, shows the pages as they are made,
// navigates, zooms and prints them, and offers the next set of pages of a
// report that generates in batches.
class TFoPreview : public QDialog
{
    Q_OBJECT

public:
    TFoPreview(TRelatorioBandas &relatorio, QWidget *dono);
    ~TFoPreview() override;

    // Shows the report modally in the one preview window and releases the
    // window and the report's page store when it closes.
    static void VisualizaRelatorio(TRelatorioBandas &relatorio);
    // Shows the pages of the report's current page store as they are made.
    static void ConectaVisualizacao();
    static void RegistraProximasPaginas(std::function<void()> rotina);
    // A batch is full: the next set and printing are offered.
    static void HabilitaProximasPaginas();
    // The window shown, or null.
    static TFoPreview *Instancia();

    // Test hook of the print dialog: the next one shows nothing and takes
    // this answer, which sets the printer as the user would (printer,
    // range, output file) and answers whether the user confirmed.
    using TRespostaImpressao = std::function<bool(QPrinter &impressora)>;
    static void RespondeDialogoImpressao(TRespostaImpressao resposta);

    int PaginaAtual() const;
    int PaginasDisponiveis() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QToolButton *Botao(const QString &nome, const QString &dica, const QIcon &icone);
    void Conecta(const TArmazemPaginas *armazem);
    void Timer1Timer();
    void VaiPara(int pagina);
    void AtualizaNavegacaoPaginas();
    void PrintClick();
    void ProximasPaginasClick();
    void ToolButton2Click();
    bool Fechavel() const;

    TRelatorioBandas &m_relatorio;
    bool m_fechando = false;
    bool m_maisPaginas = false;
    std::function<void()> m_proximoLote;

    TVisualizadorPaginas *m_qrPreview;
    QToolButton *m_zoomFit;
    QToolButton *m_zoom100;
    QToolButton *m_zoomToWidth;
    QToolButton *m_firstPage;
    QToolButton *m_previousPage;
    QToolButton *m_nextPage;
    QToolButton *m_lastPage;
    QToolButton *m_print;
    QToolButton *m_proximasPaginas;
    QToolButton *m_toolButton2;
    QLabel *m_painelPagina;
    QLabel *m_painel2;
    QTimer *m_timer1;
};
