#pragma once

#include <QString>

#include <vector>

// The text without the blanks and control characters (everything up to the
// blank) at either end; the one trim every value applies.
QString Apara(const QString &texto);

class IObservavel;

// Whoever watches a value: edit controls, observed sums.
class IObservador
{
public:
    virtual void ObservadoAlterado(IObservavel *sujeito) = 0;
    virtual void ObservadoDestruido(IObservavel *sujeito) = 0;

protected:
    ~IObservador() = default;
};

class IObservavel
{
public:
    virtual void AdicionaObservador(IObservador *observador) = 0;
    virtual void RemoveObservador(IObservador *observador) = 0;
    virtual void NotificaDestruicao() = 0;
    virtual void NotificaAlteracao() = 0;
    virtual void SetTexto(const QString &texto) = 0;
    virtual QString GetTexto() const = 0;

protected:
    ~IObservavel() = default;
};

// Observers are not owned; the same one may be added twice. A notice reaches
// the observers present when it began that are still present when their
// turn comes, so one that leaves (or frees another) during a notice is safe.
class TObservadores
{
public:
    void Adiciona(IObservador *observador);
    void Remove(IObservador *observador);
    void NotificaAlteracao(IObservavel *sujeito);
    void NotificaDestruicao(IObservavel *sujeito);
    int Quantidade() const { return static_cast<int>(m_lista.size()); }

private:
    template <typename Aviso> void Notifica(Aviso aviso);

    std::vector<IObservador *> m_lista;
};

// Root of every validated value: optional and changed flags, observers told
// of changes and of the value going away.
class TDadoBasico : public IObservavel
{
public:
    TDadoBasico() = default;
    TDadoBasico(const TDadoBasico &) = delete;
    TDadoBasico &operator=(const TDadoBasico &) = delete;
    virtual ~TDadoBasico();

    void AdicionaObservador(IObservador *observador) override;
    void RemoveObservador(IObservador *observador) override;
    void NotificaDestruicao() override;
    void NotificaAlteracao() override;

    virtual QString GetTextoExibicao() const;
    void SetTexto(const QString &texto) override;
    QString GetTexto() const override;

    bool Opcional() const { return m_opcional; }
    void SetOpcional(bool opcional) { m_opcional = opcional; }
    // Values made of other values answer for all their parts.
    virtual bool Alterado() const { return m_alterado; }
    virtual void SetAlterado(bool alterado) { m_alterado = alterado; }

private:
    TObservadores m_observadores;
    bool m_opcional = false;
    bool m_alterado = false;
};

// Free text: trimmed, never refused.
class TTexto : public TDadoBasico
{
public:
    void SetTexto(const QString &texto) override;
    QString GetTexto() const override { return m_texto; }
    void Limpa();

private:
    QString m_texto;
};
