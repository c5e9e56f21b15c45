#pragma once

#include <functional>

class TFormAssistNovo;

// One step of a wizard. Its number is also the number of the page it shows.
// The step names the step that follows an event through SetProximo: 0 ends
// the wizard with OK, -1 with Cancel.
class TEstadoNovo
{
public:
    TEstadoNovo(TFormAssistNovo &assistente, int numero);
    TEstadoNovo(const TEstadoNovo &) = delete;
    TEstadoNovo &operator=(const TEstadoNovo &) = delete;
    virtual ~TEstadoNovo() = default;

    bool NaoConcluido() const { return !m_concluido; }
    void SetConcluido(bool valor) { m_concluido = valor; }
    // Called when a step marked done is entered again.
    virtual void Aguarda() {}
    virtual void MostraPagina();
    // The step's work: the wizard's work for this step's number.
    virtual void Executa();
    int EstadoAnterior() const { return m_anterior; }
    void Entra(int indice) { m_anterior = indice; }
    int ProximoEstado() const { return m_proximo; }
    void SetProximo(int proximo) { m_proximo = proximo; }
    // Names the next step for the event; true asks for the same event to be
    // handed at once to the step that follows.
    virtual bool TrataEvento(int evento) = 0;
    // Shows the page and runs the work, unless the step is marked done.
    void Processa();

    int Numero() const { return m_numero; }
    TFormAssistNovo &Assistente() const { return m_assistente; }

private:
    TFormAssistNovo &m_assistente;
    int m_numero;
    int m_anterior = 0;
    int m_proximo = 0;
    bool m_concluido = false;
};

// A step whose answer to the events is a function, so that a wizard states
// its branches where it adds its steps.
class TEstadoResposta : public TEstadoNovo
{
public:
    using Resposta = std::function<bool(TEstadoNovo &estado, int evento)>;

    TEstadoResposta(TFormAssistNovo &assistente, int numero, Resposta resposta);
    bool TrataEvento(int evento) override { return m_resposta(*this, evento); }

private:
    Resposta m_resposta;
};
