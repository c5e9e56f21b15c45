#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QTreeView;
class TFiltroPastasEspeciais;
class TModeloArquivos;
class TZelmButton;

// The program's folder chooser: a folder tree, the chosen folder above it,
// Selecionar and Cancelar below.
class TKROFolderDialogBox : public QDialog
{
    Q_OBJECT

public:
    explicit TKROFolderDialogBox(QWidget *parent = nullptr);

    QString PastaInicial() const { return m_pastaInicial; }
    void SetPastaInicial(const QString &pasta) { m_pastaInicial = pasta; }
    QString PastaSelecionada() const { return m_pastaSelecionada; }

    // Shows a chooser opened on pastaInicial. Selecionar puts the chosen
    // folder in pasta and answers true; otherwise pasta is left as passed.
    static bool Executa(const QString &pastaInicial, QString &pasta, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void PastaEscolhida(const QModelIndex &indice);

    TModeloArquivos *m_modelo;
    TFiltroPastasEspeciais *m_filtro;
    QTreeView *m_arvore;
    QLabel *m_lbFolder;
    QString m_pastaInicial;
    QString m_pastaSelecionada;
};
