#include "shell/principal/Porteiro.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "shell/principal/EditControleAtivo.h"
#include "shell/principal/FoPrincipal.h"

#include <QApplication>
#include <QScopeGuard>

#include <algorithm>

namespace NomesJanelas {
const QStringList &Todos()
{
    static const QStringList nomes{
        FoAbreDeclaracao,   FoAssistAlteracao,   FoAssistGeracao, FoAssistImportacao, FoAssistImportacao2010,
        FoAssistRelatorios, FoAssistTransmissao, FoCalcula,       FoCalculaResumo,    FoExcluiDeclaracao,
        FoIndexa,           FoInformacoesZELM,   FoInicial,       FoNovaDeclaracao,   FoNovidade,
        FoPendencias,       FoPesquisar,         FoRepararBanco,  FormAssistCopSeg};
    return nomes;
}
} // namespace NomesJanelas

namespace Porteiro {
using namespace NomesJanelas;

bool PassaSemBanco(const QString &nome)
{
    return nome == FoIndexa || nome == FormAssistCopSeg || nome == FoAssistTransmissao || nome == FoCalcula;
}

bool PassaSemConfirmar(const QString &nome)
{
    return PassaSemBanco(nome) || nome == FoPendencias;
}

QWidget *JanelaExistente(const QString &nome)
{
    const QWidgetList janelas = QApplication::topLevelWidgets();
    const auto achada = std::find_if(janelas.begin(), janelas.end(),
                                     [&nome](const QWidget *janela) { return janela->objectName() == nome; });
    return achada == janelas.end() ? nullptr : *achada;
}

bool PedeFechamento(const QString &nome)
{
    QWidget *janela = JanelaExistente(nome);
    if (janela == nullptr)
        return true;
    // The window's close query decides; a window that agrees frees itself.
    const QPointer<QWidget> vigia(janela);
    const bool fechou = janela->close();
    return fechou || vigia.isNull();
}

bool ExecutaComando(const std::function<void()> &comando)
{
    if (EstadoProcesso::ComandoEmAndamento)
        return false;
    EstadoProcesso::ComandoEmAndamento = true;
    try {
        comando();
    } catch (...) {
        EstadoProcesso::ComandoEmAndamento = false;
        throw;
    }
    EstadoProcesso::ComandoEmAndamento = false;
    return true;
}
} // namespace Porteiro

bool TZelm2016::PodeAbrirForm(QObject *, const QString &Nome)
{
    using namespace NomesJanelas;
    if (EstadoProcesso::BancoIndisponivel) {
        if (!Porteiro::PassaSemBanco(Nome))
            return false;
        FecharColecoes();
        return true;
    }
    bool resposta = true;
    if (!m_declaracaoAberta || EstadoProcesso::Abortado) {
        if (Nome == FoIndexa)
            FecharColecoes();
    } else if (!Porteiro::PassaSemConfirmar(Nome)) {
        resposta = ConfirmaSaidaDeclaracao();
    } else if (m_respostaPortao == false) {
        // The field in hand refused in this try: the window that opens
        // without the gate does not open over it either.
        resposta = false;
    }
    if (resposta && !Nome.isEmpty()) {
        if (Nome != FoPendencias && Nome != FoAssistRelatorios)
            resposta = Porteiro::PedeFechamento(FoPendencias) && resposta;
        if (Nome != FoPesquisar)
            resposta = Porteiro::PedeFechamento(FoPesquisar) && resposta;
        // The collections go only with the declaration: a refused text
        // keeps both.
        if (Nome == FoIndexa) {
            if (DeixaDeclaracao())
                FecharColecoes();
            else
                resposta = false;
        }
    }
    return resposta;
}

bool TZelm2016::ConfirmaPaginaAtual()
{
    // No sheet is in hand without a declaration: none is even built.
    if (!m_declaracaoAberta || EstadoProcesso::Abortado)
        return true;
    // The declarant's beneficiaries: the command still runs; the next
    // save, check or print does not.
    if (m_quadro->PaginaAtiva() == TPaginaDeclaracao::TsBeneficiariosZelm) {
        if (!m_quadro->ConfirmaEdicaoBeneficiarios(TQuadroBeneficiarios::FrBeneficiariosZelm)) {
            m_ignoraProximoComando = true;
            RecusaNaTentativa();
        }
        return true;
    }
    // Every other sheet in hand is asked, whatever its kind. A refusal is
    // the gate's answer for the rest of the try: the command's own commit
    // does not show it again.
    if (m_quadro->ConfirmaFolhaAtual())
        return true;
    DevolveAoCampoDeixado(this);
    RecusaNaTentativa();
    return false;
}

void TZelm2016::ExecutaAcao(const std::function<void()> &comando)
{
    // The refusal stops only the save, check or print whose own check
    // raised it; a later command, chosen on another sheet, runs.
    const auto descarta = qScopeGuard([this] { m_ignoraProximoComando = false; });
    const TTentativa tentativa(*this);
    if (ConfirmaPaginaAtual())
        comando();
}

bool TZelm2016::ConsomeIgnoraProximoComando()
{
    const bool ignora = m_ignoraProximoComando;
    m_ignoraProximoComando = false;
    return ignora;
}
