/*
 * Keeps the shared flags and line numbers that record rules consult while a file is analysed, and
 * clears chosen groups of them when a new block or beneficiary begins. Each narrower reset touches
 * just its own record types and leaves line numbers alone. Limpa is the full reset and builds on
 * ZeraContagens and Reinicia.
 */
#include "layouts/RegrasAnalisador.h"

#include "domain/ambiente/Pastas.h"

#include <QDir>

using T = TTipoRegistro;

// Built on the first call and shared by the whole process, so state outlives a file until it is
// reset.
TRegrasAnalisador &TRegrasAnalisador::ObtemInstancia()
{
    static TRegrasAnalisador instancia;
    return instancia;
}

QString TRegrasAnalisador::CaminhoLog()
{
    return QDir(DiretorioTemp()).filePath(QStringLiteral("dec.log"));
}

void TRegrasAnalisador::Marca(std::initializer_list<TTipoRegistro> tipos, bool visto)
{
    for (TTipoRegistro t : tipos)
        m_vistos[Indice(t)] = visto;
}

// Both ends are included, so correctness depends on the declaration order of TTipoRegistro.
void TRegrasAnalisador::MarcaFaixa(TTipoRegistro de, TTipoRegistro ate, bool visto)
{
    for (size_t i = Indice(de); i <= Indice(ate); ++i)
        m_vistos[i] = visto;
}

// LinhaUnico is not cleared here; that takes ZeraContagens.
void TRegrasAnalisador::Reinicia()
{
    UltimoBeneficiarioInf.clear();
    LinhaBeneficiarioInf = 0;
    UltimoBloco = T::RZELM;
    SetVisto(T::RZELM, true);
    Marca({T::IDREC, T::FCI, T::PROC, T::RRA}, false);
    MarcaFaixa(T::BPFDEC, T::BPJDEC, false);
    MarcaFaixa(T::BPFFCI, T::BPJFCI, false);
    MarcaFaixa(T::BPFPROC, T::BPFRRA, false);
    MarcaFaixa(T::PSE, T::FIMZELM, false);
    LinhaUnicoPorPai.fill(0);
    TemBeneficiarioPF = false;
}

void TRegrasAnalisador::ReiniciaSequencia()
{
    Marca({T::RZELM, T::PSE, T::RPDE}, true);
    Marca({T::IDREC, T::FCI, T::PROC, T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC,
           T::BPFRRA, T::OPSE, T::TPSE, T::DTPSE, T::BRPDE, T::VRPDE, T::INF, T::FIMZELM},
          false);
}

void TRegrasAnalisador::ReiniciaBlocos()
{
    SetVisto(T::RZELM, true);
    Marca({T::FCI, T::PROC, T::RRA, T::PSE, T::OPSE, T::RPDE}, false);
}

void TRegrasAnalisador::ReiniciaBeneficiarios()
{
    Marca({T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC, T::BPFRRA, T::DTPSE, T::BRPDE},
          false);
}

// Unlike ReiniciaBeneficiarios, this also clears IDREC and RPDE but leaves DTPSE.
void TRegrasAnalisador::ReiniciaIdRec()
{
    Marca({T::IDREC, T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC, T::BPFRRA, T::RPDE,
           T::BRPDE},
          false);
}

void TRegrasAnalisador::ReiniciaTitular()
{
    Marca({T::TPSE, T::DTPSE}, false);
}

void TRegrasAnalisador::ZeraContagens()
{
    LinhaUnico.fill(0);
}

// The fill must come first, because Reinicia marks RZELM as seen.
void TRegrasAnalisador::Limpa()
{
    m_vistos.fill(false);
    ZeraContagens();
    Reinicia();
}
