/*
 * Keeps the collected findings and polices how many non-error entries they may hold. The count and
 * its latch are file-level variables, so all lists share them, and constructing a list resets both
 * even while older lists are still filling. Adiciona advances them; TErro::CreateOrigem reads the
 * latch to hand back an empty entry instead of a formatted one.
 */
#include "domain/mensagens/Erros.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int32_t Limite = 5000;

// Shared by every list: the newest list starts the count again.
int32_t avisosContados = 0;
bool limiteAtingido = false;
} // namespace

TErros::TErros(bool limitaAvisos) : m_limitaAvisos(limitaAvisos)
{
    avisosContados = 0;
    limiteAtingido = false;
}

void TErros::Adiciona(TErro *erro)
{
    std::unique_ptr<TErro> entrada(erro);
    if (!entrada)
        return;
    const bool ehErro = entrada->TipoErro() == TErro::Erro;
    // Non-errors 1 to 5000 leave the latch open; the 5001st sets it and is itself dropped by a
    // limiting list. Counting stops there, so the counter cannot overflow.
    if (ehErro)
        m_semErros = false;
    else if (!limiteAtingido && ++avisosContados > LimiteAvisos())
        limiteAtingido = true;
    if (ehErro || !m_limitaAvisos || !limiteAtingido)
        m_lista.push_back(std::move(entrada));
}

void TErros::Limpa()
{
    m_lista.clear();
    m_semErros = true;
}

bool TErros::ContemCodigo(uint16_t codigo) const
{
    return std::any_of(m_lista.begin(), m_lista.end(),
                       [codigo](const std::unique_ptr<TErro> &erro) { return erro->Codigo() == codigo; });
}

void TErros::RemoveCodigo(uint16_t codigo)
{
    std::erase_if(m_lista, [codigo](const std::unique_ptr<TErro> &erro) { return erro->Codigo() == codigo; });
}

int32_t TErros::LimiteAvisos()
{
    return Limite;
}

int32_t TErros::LimiteErros()
{
    return Limite;
}

bool TErros::LimiteAvisosAtingido()
{
    return limiteAtingido;
}
