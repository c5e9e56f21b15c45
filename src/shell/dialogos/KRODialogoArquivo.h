#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QTableView;
class QTreeView;
class TColunasAoTexto;
class TModeloArquivos;

// What the program's save and open dialogs share: the folder tree on the
// left, the folder's list on the right, the name field and the type list
// below. The caller sets the fields, calls Execute and, on true, reads
// NomeArquivo.
class TKRODialogoArquivo : public QDialog
{
    Q_OBJECT

public:
    // File name, path included.
    QString NomeArquivo() const { return m_nomeArquivo; }
    void SetNomeArquivo(const QString &nome) { m_nomeArquivo = nome; }
    QString DiretorioInicial() const { return m_diretorioInicial; }
    void SetDiretorioInicial(const QString &pasta) { m_diretorioInicial = pasta; }
    // Type items separated by "|", each a whole item such as
    // "Cópias de segurança da base de dados (*.cmp)"; "Todos os arquivos
    // (*.*)" always comes first.
    QString Filtro() const { return m_filtro; }
    void SetFiltro(const QString &filtro) { m_filtro = filtro; }
    // After Execute, the type the user chose.
    int IndiceFiltro() const { return m_indiceFiltro; }
    void SetIndiceFiltro(int indice) { m_indiceFiltro = indice; }
    bool EmExecucao() const { return m_emExecucao; }
    // A read-only name keeps the preset file name: the dialog then chooses
    // the folder.
    void SetNomeSomenteLeitura(bool valor);

    bool Execute();
    // The folder the tree shows.
    QString PastaAtual() const { return m_pastaAtual; }

protected:
    TKRODialogoArquivo(const QString &titulo, const QString &acao, const QStringList &tipos, QWidget *parent);

    // Puts the dialog in the state the caller's fields ask for.
    virtual void Prepara() = 0;
    virtual void ListaClicada() = 0;
    virtual void ArvoreClicada() {}
    // Salvar or Abrir.
    virtual void Confirma() = 0;

    void VaiParaPasta(const QString &pasta);
    // The path of the list's selected row, empty without one.
    QString CaminhoSelecionado() const;
    void SelecionaTipoDoArquivo(const QString &nome);
    // Sends the user to the list with "Selecione um arquivo.".
    void PedeArquivoNaLista();
    QLineEdit *CampoNome() const { return m_nome; }

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void PreparaTipos();
    void RefazArvore();
    void RefazLista();
    void CriaColunas();
    void AjustaColunas();
    void AplicaTipo();
    void AtivaLista(const QModelIndex &indice);
    void PedeArquivo();

    TModeloArquivos *m_modeloPastas = nullptr;
    TModeloArquivos *m_modeloLista = nullptr;
    QTreeView *m_arvore = nullptr;
    QTableView *m_lista = nullptr;
    TColunasAoTexto *m_colunas = nullptr;
    QLineEdit *m_nome;
    QComboBox *m_tipos;
    QStringList m_tiposPadrao;
    QString m_nomeArquivo;
    QString m_diretorioInicial;
    QString m_filtro;
    QString m_pastaAtual;
    int m_indiceFiltro = 0;
    bool m_emExecucao = false;
};

class TKROSaveDialogBox final : public TKRODialogoArquivo
{
    Q_OBJECT

public:
    explicit TKROSaveDialogBox(QWidget *parent = nullptr);

protected:
    void Prepara() override;
    void ListaClicada() override;
    void Confirma() override;
};

class TKROOpenDialogBox final : public TKRODialogoArquivo
{
    Q_OBJECT

public:
    explicit TKROOpenDialogBox(QWidget *parent = nullptr);

protected:
    void Prepara() override;
    void ListaClicada() override;
    void ArvoreClicada() override;
    void Confirma() override;
};
