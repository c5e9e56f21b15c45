#pragma once

#include "domain/mensagens/AvisoDeclaracao.h"
#include "store/Campo.h"
#include "store/Consulta.h"
#include "store/fb/Transacao.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;
class TModeloListaDeclaracoes;
class TZelm;

// The catalogue's declarations as the start, open and delete dialogs list
// them: three filters (number, name, calendar year), a grid with the
// formatted number, name, year and status picture (the name shortened in
// its middle where the grid is narrow, whole in its tip), and a type-ahead search
// on the grid. Each filter change queries the catalogue again with the typed
// texts as parameters; a filter that matches nothing keeps the list it had
// and warns by the filter being typed in.
class TListaDeclaracoes : public QWidget
{
    Q_OBJECT

public:
    struct TOpcoes
    {
        // The select list, always with IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR,
        // AN_RETENCA and IN_STATUS.
        QString colunas;
        // The last calendar year listed; empty lists every year.
        QString anoMaximo;
        // Rows carry a tick box (toggled by one click) for choosing several.
        bool marcavel = false;
    };
    // A WHERE condition with its "?" parameters in order.
    struct TFiltro
    {
        QString condicao;
        QVariantList parametros;
    };

    explicit TListaDeclaracoes(const TOpcoes &opcoes, QWidget *pai = nullptr);
    ~TListaDeclaracoes() override;

    // Opens the list, without filters, in its own read-committed transaction
    // on the catalogue database. False when it could not be opened: the
    // collection base has shown why.
    bool Abre();
    bool Vazia() const;
    int Quantidade() const;

    TFiltro MontaFiltro() const;
    // Queries again with the filters; see the class comment.
    void AplicaFiltro();
    // Whether the number filter has the focus and holds a full CPF (10 or 11
    // characters) or CNPJ (13 or 14) whose typed check digits are right: the
    // catalogue keeps numbers without them, so the list stays as it is.
    bool NiCompletoComDigito(const QString &texto) const;

    // The filters and the grid together, as the radio buttons of the start
    // dialog switch them; a disabled list shows grey text and no selection.
    void Habilita(bool habilitar);

    // The current row; false when the list has none.
    bool TemLinhaAtual() const;
    Campo CampoAtual(const QString &coluna) const;
    void PosicionaLinha(int linha);
    int LinhaAtual() const;

    // The current row's declarant (kind and number base) and calendar year
    // into the declaration, with the strict setters: a refused number
    // raises EContribuinteInvalido.
    void AtribuiLinhaAtual(TZelm &declaracao) const;

    // Ticked rows (values of ZELM_DK, ARQUIVO and NR_PF_PJ by column name),
    // in the order they were ticked.
    struct TLinhaMarcada
    {
        Campo chave;
        Campo arquivo;
        Campo ni;
        Campo tipo;
    };
    QList<TLinhaMarcada> Marcadas() const;
    void MarcaLinha(int linha, bool marcada);
    void LimpaMarcas();

    // Type-ahead: the text typed so far and what is typed now (from the grid
    // or from a control of the dialog); after a pause the list goes to the
    // first CPF declarant whose number begins with the text, else the first
    // CNPJ declarant, else the first formatted number beginning with it.
    void Digita(const QString &texto);
    const QString &TextoDigitado() const { return m_digitado; }

    QLineEdit *EdtCPFCNPJ() const { return m_edtCPFCNPJ; }
    QLineEdit *EdtNome() const { return m_edtNome; }
    QLineEdit *EdtAnoCalendario() const { return m_edtAnoCalendario; }
    QTableView *Grade() const { return m_grade; }

    // The pause after the last key before the type-ahead search runs.
    static constexpr int PausaDigitacaoMs = 864;

signals:
    // OK may be used (a filter found rows) or not (the last one found none).
    void HabilitaOk(bool habilitar);
    // A double click on a row.
    void Escolhida();
    void MarcasAlteradas(int quantidade);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaFiltros();
    void CriaGrade();
    bool AbreComFiltro(const TFiltro &filtro);
    TFiltroDeclaracao FiltroEmUso() const;
    void FiltroAlterado(QLineEdit *edit);
    void LocalizaDigitado();

    TOpcoes m_opcoes;
    Transacao m_transacao{Transacao::Tipo::LeituraConfirmada};
    Consulta m_consulta;
    TFiltro m_filtroAtual;
    TModeloListaDeclaracoes *m_modelo = nullptr;
    QLineEdit *m_edtCPFCNPJ = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtAnoCalendario = nullptr;
    QTableView *m_grade = nullptr;
    QLineEdit *m_ultimoEditado = nullptr;
    QTimer m_relogioDigitacao;
    QString m_digitado;
};
