#pragma once

#include "shell/assistentes/AssistNovo.h"
#include "store/TabelaMemoria.h"
#include "store/fb/Transacao.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QTableView;
class TColecaoZelm;
class TZelm;

// Moves a company declaration to another establishment of the same CNPJ
// root: the user picks the declaration, types the new order number and
// check digits, and the new number is written to the catalogue and to the
// declaration's own database, whose file takes the name the new number
// gives. The target name must be free: a declaration of the new number in
// the same year, or a file of that name, refuses the change, so no other
// declaration's data are ever touched.
class TFoAssistAlteracao : public TFormAssistNovo
{
    Q_OBJECT

public:
    static constexpr const char *NomeJanela = "FoAssistAlteracao";
    static constexpr int ContextoAjudaJanela = 50080;

    TFoAssistAlteracao(QWidget *principal, TColecaoZelm &colecao, TZelm &declaracao);
    ~TFoAssistAlteracao() override;

    void MostraPasso(int numero) override;
    void ExecutaPasso(int numero) override;

    bool VerificaNovoCnpj(const QString &texto);
    static QString DevolveFormatadoNi(const QString &texto);

    int QuantidadeDeclaracoes() const { return m_quantidadeDeclaracoes; }
    QTableView *DBGrDeclaracao() const { return m_grade; }
    QLineEdit *DeCpfCnpj(int parte) const { return m_partes[parte - 1]; }
    QLineEdit *EdtCnpj(int parte) const { return m_resultado[parte - 1]; }
    QLabel *LblMensagem() const { return m_lblMensagem; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CarregaLista();
    void CarregaDeclaracao();
    void SalvaAlteracao();
    // Renames the file, then saves the header into it; anything that fails
    // puts the file back under its old name. False when nothing changed.
    bool TrocaArquivo();
    bool NomeLivre(const QString &arquivo);
    void DeCpfCnpj4Change();
    void DeCpfCnpj5Change();
    void DeCpfCnpj4Exit();
    void DeCpfCnpj5Exit();
    QString PartesDigitadas() const;

    TColecaoZelm &m_colecao;
    TZelm &m_declaracao;
    int m_quantidadeDeclaracoes = 0;
    QString m_cnpjAnterior;
    QString m_cnpjNovo;
    bool m_ordemAlterada = false;
    bool m_digitoAlterado = false;

    Transacao m_transZelms{Transacao::Tipo::LeituraConfirmada};
    TabelaMemoria m_zelms;
    QTableView *m_grade = nullptr;
    QLineEdit *m_partes[5] = {};
    QLineEdit *m_deAnoRet = nullptr;
    QLineEdit *m_deNome = nullptr;
    QLineEdit *m_deCpfCnpjOriginal = nullptr;
    QLineEdit *m_resultado[5] = {};
    QLineEdit *m_edtAno = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLabel *m_lblMensagem = nullptr;
};

// The main window's "Alteração de CNPJ/CPF": the wizard, modally.
void ExecutaAssistAlteracao(QWidget *principal, TColecaoZelm &colecao, TZelm &declaracao);
