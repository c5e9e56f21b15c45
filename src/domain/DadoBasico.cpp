/*
 * Keeps a list of observers that a data object tells of its changes and of its end, and a text
 * value that is trimmed when set. A setter of TTexto stores first and notifies after, so an
 * observer that reads the object finds the new value. The list deletes no observer, so each one
 * must be removed before it dies.
 */
#include "domain/DadoBasico.h"

#include <algorithm>

void TObservadores::Adiciona(IObservador *observador) { m_lista.push_back(observador); }

void TObservadores::Remove(IObservador *observador)
{
    // Takes out the first match only: an observer added twice is still called once. An absent one
    // is ignored.
    const auto it = std::find(m_lista.begin(), m_lista.end(), observador);
    if (it != m_lista.end())
        m_lista.erase(it);
}

void TObservadores::NotificaAlteracao(IObservavel *sujeito)
{
    // Over the count taken when the call began.
    const size_t quantidade = m_lista.size();
    // The second test keeps the index in range when observers remove themselves during the call.
    for (size_t i = 0; i < quantidade && i < m_lista.size(); ++i)
        m_lista[i]->ObservadoAlterado(sujeito);
}

void TObservadores::NotificaDestruicao(IObservavel *sujeito)
{
    const size_t quantidade = m_lista.size();
    for (size_t i = 0; i < quantidade && i < m_lista.size(); ++i)
        m_lista[i]->ObservadoDestruido(sujeito);
    m_lista.clear();
}

// The derived part is already destroyed here, so observers must not use derived members through
// the pointer.
TDadoBasico::~TDadoBasico() { TDadoBasico::NotificaDestruicao(); }

void TDadoBasico::AdicionaObservador(IObservador *observador) { m_observadores.Adiciona(observador); }

void TDadoBasico::RemoveObservador(IObservador *observador) { m_observadores.Remove(observador); }

void TDadoBasico::NotificaDestruicao() { m_observadores.NotificaDestruicao(this); }

void TDadoBasico::NotificaAlteracao()
{
    m_alterado = true;
    m_observadores.NotificaAlteracao(this);
}

QString TDadoBasico::GetTextoExibicao() const { return GetTexto(); }

void TDadoBasico::SetTexto(const QString &) { NotificaAlteracao(); }

QString TDadoBasico::GetTexto() const { return QString(); }

namespace {
bool ehDescartavel(QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; }
} // namespace

void TTexto::SetTexto(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Blanks and control characters go from both ends but stay inside. A text made only of them
    // ends with both indexes equal and is stored empty.
    while (inicio < fim && ehDescartavel(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && ehDescartavel(texto.at(fim - 1)))
        --fim;
    m_texto = texto.mid(inicio, fim - inicio);
    NotificaAlteracao();
}

void TTexto::Limpa()
{
    m_texto.clear();
    NotificaAlteracao();
}
