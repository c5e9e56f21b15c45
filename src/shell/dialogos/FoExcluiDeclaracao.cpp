/*
 * Deletes the declarations ticked in a list, after one question covering the whole set. Ticks
 * drive the OK button through MarcasAlteradas; OKBtnClick asks, then Exclui takes the rows one by
 * one, filling the same private TZelm for each and passing it to the collection. An error of the
 * program's own is shown and the next row follows, so the dialog still closes as accepted when
 * some rows were not deleted.
 */
#include "shell/dialogos/FoExcluiDeclaracao.h"

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/ColecaoZelm.h"
#include "store/fb/Conexao.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int Largura = 600;
constexpr int AlturaMinima = 338;
constexpr int Altura = 462;

QPointer<TFoExcluiDeclaracao> g_foExcluiDeclaracao;
} // namespace

TFoExcluiDeclaracao::TFoExcluiDeclaracao(QWidget *janelaPrincipal, TColecaoZelm &colecao)
    : QDialog(janelaPrincipal), m_janelaPrincipal(janelaPrincipal), m_colecao(colecao),
      m_declaracao(std::make_unique<TZelm>())
{
    // m_erros is declared before m_declaracao, so it is built first and destroyed last; keep that
    // order, as the declaration is given its address.
    m_declaracao->SetErros(&m_erros);
    setObjectName(QString::fromLatin1(NomeJanela));
    setWindowTitle(QStringLiteral("Excluir declaração"));
    PreparaDialogoLista(this);

    auto *layout = new QVBoxLayout(this);
    m_lista = new TListaDeclaracoes(
        {QStringLiteral("ZELM_DK,IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA, ARQUIVO, IN_STATUS"), QString(),
         true},
        this);
    layout->addWidget(m_lista, 1);
    m_botoes = new TBarraBotoesDialogo({"OKBtn", "SpeedBtnFinishInativo", "CancelBtn"}, this);
    layout->addWidget(m_botoes);

    // OK can be used exactly while a row is ticked.
    connect(m_lista, &TListaDeclaracoes::MarcasAlteradas, this,
            [this](int quantidade) { HabilitaOk(quantidade > 0); });
    connect(m_botoes->Ok(), &QAbstractButton::clicked, this, &TFoExcluiDeclaracao::OKBtnClick);
    connect(m_botoes->Cancelar(), &QAbstractButton::clicked, this, &QDialog::reject);

    setFixedWidth(Largura);
    setMinimumHeight(AlturaMinima);
    resize(Largura, Altura);
    HabilitaOk(false);
}

// Defined here because the unique_ptr needs the complete TZelm to delete it, and the header only
// forward-declares the class.
TFoExcluiDeclaracao::~TFoExcluiDeclaracao() = default;

bool TFoExcluiDeclaracao::AbreLista()
{
    return m_lista->Abre();
}

void TFoExcluiDeclaracao::HabilitaOk(bool habilitar)
{
    m_botoes->HabilitaOk(habilitar);
}

void TFoExcluiDeclaracao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous events come from the window system, as when a minimised window is restored;
    // resetting OK then would disable it although rows are still ticked.
    if (evento->spontaneous())
        return;
    HabilitaOk(false);
    PosicionaSobrePrincipal(this, m_janelaPrincipal, 20);
    m_lista->EdtCPFCNPJ()->setFocus();
}

void TFoExcluiDeclaracao::keyPressEvent(QKeyEvent *evento)
{
    // OKBtnClick itself checks only for ticked rows, so the OK button's state is tested here.
    if (!TBarraBotoesDialogo::TrataTecla(evento, *this, [this] {
            if (m_botoes->OkHabilitado())
                OKBtnClick();
        }))
        QDialog::keyPressEvent(evento);
}

void TFoExcluiDeclaracao::OKBtnClick()
{
    const qsizetype quantidade = m_lista->Marcadas().size();
    if (quantidade == 0)
        return;
    // Three ticked rows give "Deseja excluir as 3 declarações?"; one gives the singular question
    // without a number.
    const QString pergunta = quantidade > 1
                                 ? QStringLiteral("Deseja excluir as %1 declarações?").arg(quantidade)
                                 : QStringLiteral("Deseja excluir a declaração selecionada?");
    if (MostraMensagem(pergunta, TErro::Confirmacao, TErro::BotoesSimNao, 0) != RespostaMensagem::Sim) {
        reject();
        return;
    }
    {
        // An error that is not the program's own passes on; the grid and
        // the cursor come back all the same.
        m_lista->Grade()->setUpdatesEnabled(false);
        const Ampulheta ampulheta;
        // Declared after the hourglass, so it runs first at the closing brace: repainting is back
        // on before the cursor object goes and before accept.
        const auto restaura = qScopeGuard([this] { m_lista->Grade()->setUpdatesEnabled(true); });
        Exclui();
        // Cleared after Exclui, which walks the ticked rows; if an exception leaves Exclui, this
        // line and accept are not reached.
        m_lista->LimpaMarcas();
    }
    accept();
}

void TFoExcluiDeclaracao::Exclui()
{
    for (const TListaDeclaracoes::TLinhaMarcada &linha : m_lista->Marcadas()) {
        const QString base = linha.ni.texto().trimmed();
        try {
            m_declaracao->SetChave(QString::number(linha.chave.inteiro()));
            m_declaracao->SetArquivo(linha.arquivo.texto());
            // The row holds the number without its check digits, so they are computed and
            // appended. Trimming matters: trailing blanks would otherwise end up between the base
            // and the digits.
            m_declaracao->GetContribuinte().SetNi(base + TNi::CalculaDigitosNi(base));
            // The collection refuses a file name that is not a plain name
            // inside the data folder.
            m_colecao.ExcluiDeclaracao(*m_declaracao);
        } catch (const TErro &erro) {
            erro.Exibe();
        }
        // The next declaration opened attaches its own file.
        if (Conexao *banco = TColecao::ObtemBancoDeclaracao())
            banco->esqueceArquivo();
    }
}

bool ExecutaExcluiDeclaracao(QWidget *janelaPrincipal, TColecaoZelm &colecao)
{
    if (!g_foExcluiDeclaracao.isNull())
        return false;
    auto janela = std::make_unique<TFoExcluiDeclaracao>(janelaPrincipal, colecao);
    g_foExcluiDeclaracao = janela.get();
    if (!janela->AbreLista())
        return false;
    TRoteiroJanela<TFoExcluiDeclaracao>::Agenda(janela.get());
    return janela->exec() == QDialog::Accepted;
}
