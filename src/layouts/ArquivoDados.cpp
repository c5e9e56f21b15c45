/*
 * Holds the state that one analysis and import run shares, in a single instance created on first
 * use and dropped by LiberaArquivoDados. Creating it restores the validators, clears the rule
 * analyser and opens the log. During the run, counted lines drive the progress callbacks, while
 * the rules work on the declaration, its open source and that source's item. The item is tied to
 * its source, so it is discarded whenever the source is opened or closed.
 */
#include "layouts/ArquivoDados.h"

#include "domain/ambiente/Pastas.h"
#include "domain/ambiente/Win1252.h"
#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erros.h"
#include "layouts/RegrasAnalisador.h"
#include "layouts/Validadores.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

std::unique_ptr<TArquivoDados> TArquivoDados::s_instancia;

namespace {
constexpr qint64 IntervaloEventosMs = 50;
}

TArquivoDados &TArquivoDados::ObtemInstancia()
{
    if (!s_instancia)
        s_instancia.reset(new TArquivoDados());
    return *s_instancia;
}

// References obtained from ObtemInstancia dangle after this; the next call there builds a new
// state.
void TArquivoDados::LiberaArquivoDados()
{
    s_instancia.reset();
}

TArquivoDados::TArquivoDados()
    : m_caminhoLog(TRegrasAnalisador::CaminhoLog()), m_erros(std::make_unique<TErros>()),
      m_declaracao(std::make_unique<TZelm>())
{
    m_declaracao->SetErros(m_erros.get());
    // A run never sees a template or a flag that an earlier run changed.
    TListaValidadores::Restaura();
    TRegrasAnalisador::ObtemInstancia().Limpa();
    // Throws if the file cannot be created. No instance is stored then, so the next ObtemInstancia
    // tries again.
    AbreLog();
    m_relogioEventos.start();
}

TArquivoDados::~TArquivoDados()
{
    if (m_log)
        m_log->close();
    // The item and the source before the declaration they belong to.
    m_item.reset();
    m_fonte.reset();
    m_declaracao.reset();
}

void TArquivoDados::DefineDataEvento(const QString &data)
{
    // 20230315 becomes 15/03/2023; a text that is not a real date becomes 30/12/1899, which stands
    // for no date.
    const QDate dia = QDate::fromString(data, QStringLiteral("yyyyMMdd"));
    m_declaracao->SetDataEvento(dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy"))
                                              : QStringLiteral("30/12/1899"));
    MesEvento = m_declaracao->GetMesEvento();
}

void TArquivoDados::PreparaRemessa()
{
    Remessa = TLinhaRemessa{};
    ValorRemessa = TLinhaValorRemessa{};
}

TZelmAnexo &TArquivoDados::FonteAtual()
{
    if (m_fonte)
        return *m_fonte;
    return *m_declaracao;
}

TAnexoFC &TArquivoDados::AbreFonte(int16_t tipo)
{
    // The item refers to the source about to be replaced, so it goes first.
    m_item.reset();
    m_fonte = std::make_unique<TAnexoFC>(*m_declaracao, tipo);
    m_fonte->SetErros(m_erros.get());
    return *m_fonte;
}

void TArquivoDados::FechaFonte()
{
    m_item.reset();
    m_fonte.reset();
}

TZelmItem &TArquivoDados::ItemDaFonte()
{
    // Created on first demand for the current source, then reused until AbreFonte or FechaFonte
    // drops it.
    if (!m_item) {
        m_item = std::make_unique<TZelmItem>(*m_declaracao, FonteAtual());
        m_item->SetErros(m_erros.get());
    }
    return *m_item;
}

void TArquivoDados::Cancela()
{
    m_cancelado = true;
    m_concluido = false;
    // After Interrompe the reason is left to whoever interrupted the run.
    if (!m_interrompido)
        SetMotivoInterrupcao(1);
}

void TArquivoDados::Interrompe()
{
    m_interrompido = true;
    m_concluido = false;
}

void TArquivoDados::Conclui()
{
    m_concluido = true;
    // Bytes still below the reporting step were never shown, so the position jumps to the end.
    m_posicao = m_maximo;
    if (Progresso)
        Progresso(m_posicao, m_maximo);
    if (Eventos)
        Eventos();
}

void TArquivoDados::SetMotivoInterrupcao(uint8_t motivo)
{
    // The first reason recorded wins; later ones are ignored.
    if (m_motivo == 0)
        m_motivo = motivo;
}

TMotivoInterrupcao TArquivoDados::GetMotivoInterrupcao() const
{
    // Health-plan data shifts the answer by 3: reason 2 gives 5, and no reason gives 3 instead of
    // 0.
    const uint8_t base = PlanoSaudeNaBase ? 3 : 0;
    if (m_motivo == 1 || m_motivo == 2)
        return static_cast<TMotivoInterrupcao>(base + m_motivo);
    return base;
}

void TArquivoDados::LimpaMotivoInterrupcao()
{
    SetMotivoInterrupcao(0);
    PlanoSaudeNaBase = false;
}

void TArquivoDados::ReiniciaContadores()
{
    for (TContador c : {TContador::Erros, TContador::Avisos, TContador::Fundos, TContador::ProcessosTrabalho,
                        TContador::BeneficiariosAdicionados, TContador::BeneficiariosSubstituidos,
                        TContador::BeneficiariosConsolidados, TContador::BeneficiariosRejeitados,
                        TContador::RegistrosRejeitados})
        m_contadores[static_cast<size_t>(c)] = 0;
    DeclaranteLido = false;
    if (m_log) {
        m_log->resize(0);
        // Truncating does not rewind the file, and writing at the old position would leave a gap
        // at the start.
        m_log->seek(0);
    }
}

void TArquivoDados::ZeraContadoresImportacao()
{
    if (m_motivo != 2)
        return;
    // The import pass does not run after the error limit.
    for (int i = static_cast<int>(TContador::Fundos); i < QuantidadeContadores; ++i) {
        const auto c = static_cast<TContador>(i);
        if (c != TContador::RegistrosRejeitados && c != TContador::TitularesRejeitados &&
            c != TContador::DependentesRejeitados)
            m_contadores[i] = 0;
    }
}

void TArquivoDados::AbreLog()
{
    QDir().mkpath(QFileInfo(m_caminhoLog).absolutePath());
    auto log = std::make_unique<QFile>(m_caminhoLog);
    if (!log->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("Não foi possível criar o arquivo " + m_caminhoLog).toStdString());
    m_log = std::move(log);
}

void TArquivoDados::FechaLog()
{
    if (!m_log)
        return;
    m_log->close();
    m_log.reset();
    const QFileInfo info(m_caminhoLog);
    // The log is removed only if it is empty, no reason was recorded, and RraNaBase and RraLido
    // are not both set. The size is read after closing, when all writes have reached the file.
    if (info.exists() && info.size() == 0 && m_motivo == 0 && !(RraNaBase && RraLido))
        QFile::remove(m_caminhoLog);
}

void TArquivoDados::EscreveLog(const QString &linha)
{
    if (!m_log)
        return;
    m_log->write(Win1252::codifica(linha) + "\r\n");
    m_log->flush();
}

void TArquivoDados::DefineTamanhoArquivo(int64_t tamanho)
{
    m_posicao = 0;
    m_maximo = tamanho;
    // About a hundredth of the file; the added 1 keeps the step above zero for an empty one. 1000
    // bytes give 11.
    m_passo = tamanho / 99 + 1;
    m_acumulado = 0;
}

void TArquivoDados::AcumulaProgresso(int64_t bytes)
{
    // Tested before adding, so the current bytes wait for a later call. With a step of 11 and
    // lines of 6 bytes, the third call reports position 12 and then holds 6.
    if (m_acumulado > m_passo) {
        m_posicao += m_acumulado;
        m_acumulado = 0;
        if (Progresso)
            Progresso(m_posicao, m_maximo);
    }
    m_acumulado += bytes;
    // Limited by time, not by lines, so that short lines do not flood the callback.
    if (Eventos && m_relogioEventos.elapsed() >= IntervaloEventosMs) {
        m_relogioEventos.restart();
        Eventos();
    }
}

void TArquivoDados::ContaLinhaLida(int64_t bytes)
{
    ++m_flags.NumeroLinha;
    AcumulaProgresso(bytes);
}

// Restarts the line count and the invalid-field records together, since GetCamposInvalidos looks
// fields up by the current line number.
void TArquivoDados::PreparaPassagem()
{
    m_flags.NumeroLinha = 0;
    m_flags.FlagCampo.Primeiro();
}

void TArquivoDados::PreparaMarcas()
{
    // Estimates one mark per 30 bytes plus 15 spare: 3000 bytes give 115. DefineTamanhoArquivo
    // must have set m_maximo before.
    m_flags.Dimensiona(static_cast<qsizetype>(std::llround(static_cast<double>(m_maximo) / 30.0)) + 15);
    m_interrompido = false;
    m_cancelado = false;
}

void TArquivoDados::MarcaLinha(uint32_t linha, bool aprovada)
{
    m_flags.Marca(linha, aprovada);
    // Files the fields noted as invalid under this line number, for GetCamposInvalidos to find in
    // a later pass.
    m_flags.FlagCampo.GravaLinha(linha);
}

QString TArquivoDados::GetCamposInvalidos()
{
    return m_flags.FlagCampo.LeCampos(m_flags.NumeroLinha);
}
