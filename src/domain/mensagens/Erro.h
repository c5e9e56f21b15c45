#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

// One finding or failure: a message number of the catalogue with its
// ";"-separated arguments. It is at once the base of the program's
// exceptions (raised by strict setters and commands) and the entry of an
// error list (collected by lenient setters and checks).
class TErro : public std::exception
{
public:
    enum Tipo : uint8_t { Aviso = 0, Erro = 1, Informacao = 2, Confirmacao = 3 };
    // Button set as the dialog kinds number them.
    enum Botao : uint16_t { Sim = 1, Nao = 2, Ok = 4, Ajuda = 1024 };
    static constexpr uint16_t BotoesOk = Ok;
    static constexpr uint16_t BotoesSimNao = Sim | Nao;

    TErro(uint16_t codigo, const QString &argumentos = QString(), int32_t contextoAjuda = 0);
    static TErro CreateTipo(uint16_t codigo, const QString &argumentos, Tipo tipo, uint16_t botoes,
                            int32_t contextoAjuda);
    // A full entry for the pending-items list; once the warning limit is
    // reached, anything but an error comes out empty.
    static TErro CreateOrigem(uint16_t codigo, const QString &argumentos, Tipo tipo, uint16_t botoes,
                              int32_t contextoAjuda, const QString &aQuemPertence, const QString &quemEh,
                              uint8_t objeto);

    const char *what() const noexcept override;

    uint16_t Codigo() const { return m_codigo; }
    const QString &Argumentos() const { return m_argumentos; }
    Tipo TipoErro() const { return m_tipo; }
    uint16_t Botoes() const { return m_botoes; }
    int32_t ContextoAjuda() const { return m_contextoAjuda; }
    const QString &AQuemPertence() const { return m_aQuemPertence; }
    const QString &QuemEh() const { return m_quemEh; }
    uint8_t Objeto() const { return m_objeto; }

    static QString TextoMensagem(uint16_t codigo);
    static QString FormataMensagem(uint16_t codigo, const QString &argumentos);
    QString GetTexto() const;
    QString GetMensagem() const;

    // Shows a text by kind; answers 1 (OK), 6 (Sim), 7 (Não), or 0 when
    // nothing could be shown (the pending-items window is open).
    static int32_t ExibeMensagem(const QString &texto, Tipo tipo, uint16_t botoes, int32_t contextoAjuda);
    int32_t Exibe() const;

protected:
    TErro(uint16_t codigo, const QString &argumentos, Tipo tipo, uint16_t botoes, int32_t contextoAjuda);

private:
    uint16_t m_codigo = 0;
    QString m_argumentos;
    Tipo m_tipo = Erro;
    uint16_t m_botoes = BotoesOk;
    int32_t m_contextoAjuda = 0;
    QString m_aQuemPertence;
    QString m_quemEh;
    uint8_t m_objeto = 0;
    QByteArray m_what;
};

// The classes handlers tell apart; each takes the constructors of TErro.
#define ZELM_DECLARA_ERRO(Nome)                                                                              \
    class Nome : public TErro                                                                                \
    {                                                                                                        \
    public:                                                                                                  \
        using TErro::TErro;                                                                                  \
        explicit Nome(const TErro &erro) : TErro(erro) {}                                                    \
    };

ZELM_DECLARA_ERRO(EContribuinteInvalido)
ZELM_DECLARA_ERRO(ETipoDataEventoInvalida)
ZELM_DECLARA_ERRO(EFoneInvalido)
ZELM_DECLARA_ERRO(EEmailInvalido)
ZELM_DECLARA_ERRO(EMonetarioInvalido)
ZELM_DECLARA_ERRO(EMunicipioInvalido)
ZELM_DECLARA_ERRO(EZelmItemError)
ZELM_DECLARA_ERRO(EAnexoInvalido)
ZELM_DECLARA_ERRO(EZelmError)
ZELM_DECLARA_ERRO(EColecaoError)

#undef ZELM_DECLARA_ERRO

// Called after every error-kind message that TErro::ExibeMensagem shows. It
// stays until another is registered; an empty one clears it.
using TEventoErro = std::function<void()>;
void RegistraEventoErro(TEventoErro evento);
