#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;

// What the commands' enabling depends on.
struct TEstadoMenus
{
    bool bancoIndisponivel = false;
    bool catalogoVazio = true;
    bool declaracaoAberta = false;
    // The open declaration's declarant is a CNPJ.
    bool declaranteCnpj = false;
    // The open declaration's calendar year is earlier than the program's.
    bool anoAnterior = false;
    // The declaration frame shows its income-statement page.
    bool comprovanteMostrado = true;
};

// The main window's commands: the menu bar "ActionMainMenuBar1" and the print
// pop-up "pmImpressao", every action with its caption, shortcut and help
// context, and the rules that enable and show them. The window gives each
// command its work with DefineComando; the print entries set TipoImpressao
// and run the print dispatcher given with DefineImpressao.
class TMenusPrincipal : public QObject
{
    Q_OBJECT

public:
    // The report kinds of the print entries.
    enum TTipoImpressao : int32_t {
        DeclaracaoCompleta = 1,
        ReciboEntrega = 2,
        TodosComprovantes = 3,
        ComprovanteBeneficiario = 4,
        ListaBeneficiarios = 5,
        TotaisAnalitico = 6,
        TotaisSintetico = 7,
        TotalMensal = 8,
        Gerencial = 9,
        ResumoDeclaracao = 10,
    };

    explicit TMenusPrincipal(QMainWindow &janela);

    // The action of that object name; null when there is none.
    QAction *Acao(const QString &nome) const;
    QMenu *PmImpressao() const { return m_pmImpressao; }
    static int32_t ContextoAjuda(const QAction *acao);

    void DefineComando(const QString &nome, std::function<void()> comando);
    void DefineImpressao(std::function<void()> despacho) { m_despacho = std::move(despacho); }
    // How every command runs: the main window checks first and may leave the
    // command undone.
    using Execucao = std::function<void(const std::function<void()> &comando)>;
    void DefineExecucao(Execucao execucao) { m_execucao = std::move(execucao); }
    // The check marks kept in the settings file, read without writing them back.
    void LeConfiguracao();

    void atualizaMenus(const TEstadoMenus &estado);
    void HabilitaMenus(bool habilitar);

    // The kind the last print entry chose; the report wizard reads it too.
    static int32_t TipoImpressao;
    // The help context the wizards give their help buttons.
    static int32_t ContextoAjudaAtual;

private:
    QAction *Cria(const char *nome, const QString &texto, int32_t contexto,
                  const QString &atalho = QString());
    void CriaDeclaracao(QMenu *menu);
    void CriaImpressao(QMenu *submenu);
    void CriaAnalisador(QMenu *menu);
    void CriaFerramentas(QMenu *menu);
    void CriaInternet(QMenu *menu);
    void CriaAjuda(QMenu *menu);
    void Habilita(std::initializer_list<const char *> nomes, bool habilitar);
    void Imprime(int32_t tipo);

    QMainWindow &m_janela;
    QHash<QString, QAction *> m_acoes;
    QHash<QString, std::function<void()>> m_comandos;
    std::function<void()> m_despacho;
    Execucao m_execucao;
    QMenu *m_pmImpressao = nullptr;
    QAction *m_menuAnalisador = nullptr;
    QAction *m_menuComprovante = nullptr;
    QAction *m_separadorSincronizar = nullptr;
};
