#pragma once

#include "shell/controles/BotoesPesquisa.h"

#include "store/TabelaMemoria.h"

#include <QWidget>

#include <functional>
#include <memory>

class ModeloTabelaMemoria;
class QComboBox;
class QGridLayout;
class QTableView;
class TBeneficiarioZelm;
struct TCriteriosPesquisa;
class TPesquisaBeneficiarios;
class TZelm;
class TZelmButton;

// What the beneficiary searches share: the CPF/CNPJ and name criteria with
// their histories, the "Executar", "Limpar" and "Posicionar" buttons, the
// list of hits in the program's colours, and the run of a search, which
// checks a complete CPF/CNPJ or an exact name as the editor would before
// anything is read. Each search adds its own fields, columns and way back
// to the caller.
class TQuadroPesquisaBeneficiarios : public QWidget
{
    Q_OBJECT

public:
    // Columns of the result, in TPesquisaBeneficiarios::Colunas() order.
    enum Coluna : int {
        ColCodigo = 0,
        ColCpfCnpj,
        ColNome,
        ColFonte,
        ColOrigem,
        ColFonteDk,
        ColItemDk,
        ColTipoNi,
        ColNumero,
        ColTipo,
        ColFonteNr,
        QuantidadeColunas
    };

    ~TQuadroPesquisaBeneficiarios() override;

    QComboBox *DbcbCPFCNPJ() const { return m_cpfCnpj; }
    QComboBox *CbCriteriosCPFCNPJ() const { return m_criteriosCpfCnpj; }
    QComboBox *DbcbNome() const { return m_nome; }
    QComboBox *CbCriteriosNome() const { return m_criteriosNome; }
    QTableView *Grade() const { return m_grade; }
    TZelmButton *TbExecutar() const { return m_botoes.executar; }
    TZelmButton *TbLimpar() const { return m_botoes.limpar; }
    TZelmButton *TbLocalizar() const { return m_botoes.localizar; }
    TZelmButton *TbLocalizarInativo() const { return m_botoes.localizarInativo; }
    const TabelaMemoria &Resultado() const { return m_resultado; }

protected:
    TQuadroPesquisaBeneficiarios(QWidget *pai, Qt::WindowFlags tipoJanela);

    // "Executar", Ctrl+J and Enter in a criterion run `executar`; "Limpar"
    // and Ctrl+H run `limpar`.
    void LigaAcoes(const std::function<void()> &executar, const std::function<void()> &limpar);
    // Ctrl+`tecla` runs `acao` while the focus is in this search.
    void Atalho(int tecla, const std::function<void()> &acao);
    // The work item that checks typed values, and the search itself.
    void IniciaPesquisa(TZelm &declaracao);
    void EncerraPesquisa();
    void CarregaHistoricos();
    // Completes `criterios` with the typed CPF/CNPJ and name, checks them,
    // keeps the histories and runs `consulta` (which fills the result) under
    // the hourglass. True with hits, the first one current; otherwise the
    // reason was shown (295 when nothing was found) and the list is empty.
    bool Pesquisa(TCriteriosPesquisa criterios,
                  const std::function<bool(const TCriteriosPesquisa &)> &consulta);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

    std::unique_ptr<TPesquisaBeneficiarios> m_pesquisa;
    TabelaMemoria m_resultado;
    ModeloTabelaMemoria *m_modelo = nullptr;
    QComboBox *m_cpfCnpj = nullptr;
    QComboBox *m_criteriosCpfCnpj = nullptr;
    QComboBox *m_nome = nullptr;
    QComboBox *m_criteriosNome = nullptr;
    // The criteria rows, for a search that adds its own.
    QGridLayout *m_criterios = nullptr;
    QTableView *m_grade = nullptr;
    TBotoesPesquisa m_botoes;

private:
    // Validates a typed CPF/CNPJ or an exact name as the editor would.
    std::unique_ptr<TBeneficiarioZelm> m_item;
    std::function<void()> m_acaoExecutar;
};
