#pragma once

#include "domain/anexos/DependentePlanoSaude.h"
#include "domain/valores/Dinheiro.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class ICampoEmEdicao;
class QLabel;
class QLineEdit;
class QTableWidget;
class TBotaoPainel;
class TDelegadoDependentes;
class TMensagensGrade;
class TfrmPlanoSaude;

// The dependants of the holder shown, edited in a grid: one row per
// dependant, written to the declaration database when the row is posted
// (leaving the row or the panel), after which the list is read again.
class TfrDependentesPlanoSaude : public QWidget
{
    Q_OBJECT

public:
    enum Coluna { ColCpf = 0, ColNome, ColNascimento, ColRelacao, ColValor, Colunas };

    TfrDependentesPlanoSaude(TfrmPlanoSaude &janela, QWidget *pai);
    ~TfrDependentesPlanoSaude() override;

    void Inicializa(std::vector<TkroRelacaoDependencia> relacoes);
    void Desliga();
    // The window is going away: an open editor closes without giving its
    // text back.
    void Encerra();
    // The current holder's dependants, from the database.
    void CarregaDependentes();
    // No rows (another holder or operator is being begun).
    void Esvazia();
    void AtualizaContadorDependente();
    void HabilitaBotoesDependente();
    void AtualizaTotal();
    // Leaving the panel: an untouched new row goes; a row in edit is
    // checked and written. False when it was refused.
    bool ConfirmaDependente();
    // Selects the row of a dependant and the column named.
    void Seleciona(int32_t id, const QString &campo);

    // The grid's cell checks, run when an editor gives its text back. False
    // refuses the text: its message shows and the editor stays open with it.
    bool AceitaTexto(int linha, int coluna, const QString &texto);
    QString TextoEdicao(int linha, int coluna) const;
    const std::vector<TkroRelacaoDependencia> &Relacoes() const { return m_relacoes; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Linha
    {
        int32_t id = 0;
        int32_t titularId = 0;
        QString cpf;
        QString nome;
        QString nascimento;
        QString relacao;
        QString cdRelacao;
        Dinheiro valor;
        bool valorInformado = false;
        bool maiorIdade = false;
    };
    enum class Estado { Navegando, Editando, Inserindo };

    void InsereLinhaDependente(const TkroDependentePlanoSaude &dependente);
    void MostraLinha(int linha);
    void IniciaEdicao(int linha);
    bool Grava();
    void CancelaEdicao();
    bool LinhaVazia(const Linha &linha) const;
    void VaiParaColuna(int linha, int de, int para);
    void MudouLinha(int atual, int anterior);
    void Inclui();
    void Exclui();
    bool FechaEditor();
    int Quantidade() const;

    TfrmPlanoSaude &m_janela;
    QTableWidget *m_grade = nullptr;
    TDelegadoDependentes *m_delegado = nullptr;
    TMensagensGrade *m_mensagens = nullptr;
    // The grid as the field in hand: its open cell editor.
    ICampoEmEdicao *m_celula = nullptr;
    QLabel *m_lblContador = nullptr;
    QLineEdit *m_edtTotalPago = nullptr;
    TBotaoPainel *m_btnInclui = nullptr;
    TBotaoPainel *m_btnExclui = nullptr;
    TBotaoPainel *m_btnDesfaz = nullptr;
    std::vector<TkroRelacaoDependencia> m_relacoes;
    std::vector<Linha> m_linhas;
    Estado m_estado = Estado::Navegando;
    int m_linhaEditada = -1;
    Linha m_copia;
    bool m_carregando = false;
    bool m_encerrado = false;
    bool m_mudandoLinha = false;
};
