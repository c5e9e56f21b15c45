#pragma once

#include "shell/impressao/relatorio/RelatorioBandas.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

// The base of every report form: its band report under the form's fixed
// name, and the flags of the run protocol and of the page batches.
class TFormRelatorio
{
public:
    explicit TFormRelatorio(const QString &nome);
    virtual ~TFormRelatorio();
    TFormRelatorio(const TFormRelatorio &) = delete;
    TFormRelatorio &operator=(const TFormRelatorio &) = delete;

    TRelatorioBandas &Relatorio() { return m_relatorio; }
    const QString &Nome() const { return m_relatorio.Nome(); }
    // True when the report has nothing to print.
    virtual bool SemDados() const { return false; }

    // While previewed, the report generates `paginas` pages at a time.
    void DefineLote(int paginas) { m_lote = paginas; }
    bool Visualizando() const { return m_visualizando; }
    // For the report's need-data while previewing: true when the batch is
    // full, which also offers the next set in the preview. The data walk
    // then answers no more data without moving.
    bool LimitePaginasAtingido();
    // The next set: page numbers go on from where the last set ended.
    void GeraProximasPaginas();

private:
    friend void ExecutaRelatorio(TFormRelatorio *&, const std::function<std::unique_ptr<TFormRelatorio>()> &,
                                 bool);

    TRelatorioBandas m_relatorio;
    bool m_visualizando = false;
    bool m_conectaVisualizacao = false;
    int m_lote = 0;
};

// The run protocol every report unit follows: `instancia` is the unit's
// process-wide variable (one run at a time, a second one ignored); `cria`
// makes the form with its inputs bound. Labels go to "Arial", the paper to
// the printer's, "qrlVersao" reads "Versão 1.0"; a form with nothing to print
// says so; then the preview or the printer, and the form is released.
void ExecutaRelatorio(TFormRelatorio *&instancia,
                      const std::function<std::unique_ptr<TFormRelatorio>()> &cria, bool visualizar);

// The whole report straight to the current printer. The PDF printer writes
// a new file in the settings' PDF folder and says where. Any failure is
// shown with the printer's reason. True when printed.
bool ImprimeRelatorioDireto(TRelatorioBandas &relatorio);

// While it lives, the please-wait window stands over a report printed
// straight away and tells how far the report's walk is.
class TAguardeImpressao
{
public:
    explicit TAguardeImpressao(TRelatorioBandas &relatorio);
    ~TAguardeImpressao();
    TAguardeImpressao(const TAguardeImpressao &) = delete;
    TAguardeImpressao &operator=(const TAguardeImpressao &) = delete;

private:
    TRelatorioBandas &m_relatorio;
};

// Runs `imprime` on a printer already set up, with the messages above: for
// PDF output without a file name, a new file named after `titulo`; after
// any PDF output the user is told the file's path and may open it.
bool ImprimeComMensagens(QPrinter &impressora, const QString &titulo,
                         const std::function<bool(QPrinter &)> &imprime);

// A new, empty file in the PDF folder named after the title (the report
// and its declarant) and the clock's date and time, never one that exists;
// empty with `motivo` set on failure.
QString NovoArquivoPdf(const QString &titulo, QString &motivo);
// The name NovoArquivoPdf would take now, for a print dialog to offer; the
// file is not made. Empty when the folder cannot be made.
QString SugereArquivoPdf(const QString &titulo);
