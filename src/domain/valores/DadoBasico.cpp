/*
 * Implements the change and destruction notices behind every value, plus the shared trim and the
 * free-text value. Setters store first and then call NotificaAlteracao, which marks the value
 * changed and tells each observer. The destructor sends the farewell notice.
 */
#include "domain/valores/DadoBasico.h"

#include <algorithm>

void TObservadores::Adiciona(IObservador *observador)
{
    m_lista.push_back(observador);
}

void TObservadores::Remove(IObservador *observador)
{
    // Takes out one registration only: an observer added twice still gets one notice. An unknown
    // observer is ignored.
    const auto it = std::find(m_lista.begin(), m_lista.end(), observador);
    if (it != m_lista.end())
        m_lista.erase(it);
}

template <typename Aviso> void TObservadores::Notifica(Aviso aviso)
{
    // The loop runs over a copy because a callback may change m_lista and invalidate its
    // iterators. Each pointer is looked up again before use, since an observer removed meanwhile
    // may already be freed; one added meanwhile waits for the next notice.
    const std::vector<IObservador *> presentes = m_lista;
    for (IObservador *observador : presentes) {
        if (std::find(m_lista.begin(), m_lista.end(), observador) != m_lista.end())
            aviso(observador);
    }
}

void TObservadores::NotificaAlteracao(IObservavel *sujeito)
{
    Notifica([sujeito](IObservador *observador) { observador->ObservadoAlterado(sujeito); });
}

void TObservadores::NotificaDestruicao(IObservavel *sujeito)
{
    Notifica([sujeito](IObservador *observador) { observador->ObservadoDestruido(sujeito); });
    // Emptying the list makes a second call harmless, as when the notice was sent before the
    // destructor runs.
    m_lista.clear();
}

TDadoBasico::~TDadoBasico()
{
    // Derived parts are already gone here, so an observer that calls GetTexto back gets the base
    // version, an empty string.
    TDadoBasico::NotificaDestruicao();
}

void TDadoBasico::AdicionaObservador(IObservador *observador)
{
    m_observadores.Adiciona(observador);
}

void TDadoBasico::RemoveObservador(IObservador *observador)
{
    m_observadores.Remove(observador);
}

void TDadoBasico::NotificaDestruicao()
{
    m_observadores.NotificaDestruicao(this);
}

void TDadoBasico::NotificaAlteracao()
{
    m_alterado = true;
    m_observadores.NotificaAlteracao(this);
}

QString TDadoBasico::GetTextoExibicao() const
{
    return GetTexto();
}

void TDadoBasico::SetTexto(const QString &)
{
    NotificaAlteracao();
}

QString TDadoBasico::GetTexto() const
{
    return QString();
}

QString Apara(const QString &texto)
{
    // Covers codes 0 to 32, so tabs and line breaks go too, while a no-break space (160) stays. In
    // an all-blank text the first loop reaches fim and the result is empty.
    const auto descartavel = [](QChar c) { return c.unicode() <= u' '; };
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && descartavel(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && descartavel(texto.at(fim - 1)))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

void TTexto::SetTexto(const QString &texto)
{
    m_texto = Apara(texto);
    NotificaAlteracao();
}

void TTexto::Limpa()
{
    m_texto.clear();
    NotificaAlteracao();
}
