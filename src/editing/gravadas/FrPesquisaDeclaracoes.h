#pragma once

#include "store/TabelaMemoria.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTableView;
class TColunasAoTexto;
class TModeloGravadas;

// The delivery files already written, found in a folder and listed for the
// transmission wizard (files without a receipt) or the report wizard (files
// with one); the caller takes the paths of the rows the user selected.
class TFrPesquisaDeclaracoes : public QFrame
{
    Q_OBJECT

public:
    explicit TFrPesquisaDeclaracoes(QWidget *pai = nullptr);

    // The folder searched; empty stands for the default one, which is
    // searched with every folder below it (any other folder alone).
    void SetPasta(const QString &pasta) { m_pasta = pasta; }
    const QString &Pasta() const { return m_pasta; }
    // Files with a receipt (true) or without one (false).
    void SetComRecibo(bool comRecibo) { m_comRecibo = comRecibo; }
    // Which texts tell the result: of delivered files (true) or of files
    // still to send (false).
    void SetJaTransmitidas(bool jaTransmitidas) { m_modoMensagem = jaTransmitidas ? 1 : 0; }
    void SetMostraRecibo(bool mostra);

    void ProcuraDeclaracoes();
    // The selected files' full paths, in the order they were selected.
    QStringList ArquivosSelecionados() const;
    void LimpaSelecao();
    int NumSelecionados() const { return static_cast<int>(m_selecionadas.size()); }

    QTableView *Grade() const { return m_grade; }
    QLabel *LbMens() const { return m_lbMens; }
    const TabelaMemoria &Lista() const { return m_lista; }

signals:
    // Every change of the selection, NumSelecionados already counting it.
    void OnChangeSelection();

private:
    void MostraResultado();
    void AjustaColunas();
    void SelecaoMudou();

    QString m_pasta;
    bool m_comRecibo = false;
    int m_modoMensagem = 0;
    TabelaMemoria m_lista;
    // Rows of the list, in the order they were selected.
    QList<int> m_selecionadas;
    TModeloGravadas *m_modelo = nullptr;
    QLabel *m_lbMens = nullptr;
    QTableView *m_grade = nullptr;
    TColunasAoTexto *m_colunas = nullptr;
};
