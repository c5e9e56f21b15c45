#include "domain/mensagens/Erro.h"

#include "domain/mensagens/CatalogoMensagens.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"

#include <QStringView>

#include <utility>

namespace {
TEventoErro eventoErro;

// The argument that starts at `inicio` (up to the next ";" or the end);
// `inicio` moves past it. Empty once the arguments are used up.
QString proximoArgumento(const QString &argumentos, qsizetype &inicio)
{
    if (inicio >= argumentos.size())
        return QString();
    const qsizetype separador = argumentos.indexOf(u';', inicio);
    const qsizetype fim = separador < 0 ? argumentos.size() : separador;
    const QString argumento = argumentos.mid(inicio, fim - inicio);
    inicio = separador < 0 ? argumentos.size() : separador + 1;
    return argumento;
}
} // namespace

TErro::TErro(uint16_t codigo, const QString &argumentos, int32_t contextoAjuda)
    : TErro(codigo, argumentos, Erro, BotoesOk, contextoAjuda)
{
}

TErro::TErro(uint16_t codigo, const QString &argumentos, Tipo tipo, uint16_t botoes, int32_t contextoAjuda)
    : m_codigo(codigo), m_argumentos(argumentos), m_tipo(tipo),
      m_botoes(contextoAjuda > 0 ? static_cast<uint16_t>(botoes | Ajuda) : botoes),
      m_contextoAjuda(contextoAjuda), m_what(FormataMensagem(codigo, argumentos).toUtf8())
{
}

TErro TErro::CreateTipo(uint16_t codigo, const QString &argumentos, Tipo tipo, uint16_t botoes,
                        int32_t contextoAjuda)
{
    return TErro(codigo, argumentos, tipo, botoes, contextoAjuda);
}

TErro TErro::CreateOrigem(uint16_t codigo, const QString &argumentos, Tipo tipo, uint16_t botoes,
                          int32_t contextoAjuda, const QString &aQuemPertence, const QString &quemEh,
                          uint8_t objeto)
{
    // Past the warning limit only errors are worth the formatting: the rest
    // is counted and dropped by the list.
    if (tipo != Erro && TErros::LimiteAvisosAtingido()) {
        TErro vazio(0, QString(), Aviso, BotoesOk, 0);
        vazio.m_what.clear();
        return vazio;
    }
    TErro erro(codigo, argumentos, tipo, botoes, contextoAjuda);
    erro.m_aQuemPertence = aQuemPertence;
    erro.m_quemEh = quemEh;
    erro.m_objeto = objeto;
    return erro;
}

const char *TErro::what() const noexcept
{
    return m_what.constData();
}

QString TErro::TextoMensagem(uint16_t codigo)
{
    return CatalogoMensagens::Texto(codigo);
}

// Each "%s" takes the next ";"-separated argument; an empty one takes the
// character after the placeholder with it. Arguments left over follow ": ".
// A final "." closes every text that asks nothing.
QString TErro::FormataMensagem(uint16_t codigo, const QString &argumentos)
{
    const QString texto = TextoMensagem(codigo);
    QString resultado;
    resultado.reserve(texto.size() + argumentos.size() + 3);
    qsizetype proximo = 0;
    qsizetype i = 0;
    while (i < texto.size()) {
        if (QStringView(texto).mid(i, 2) != u"%s") {
            resultado += texto[i];
            ++i;
            continue;
        }
        const QString argumento = proximoArgumento(argumentos, proximo);
        if (argumento.isEmpty()) {
            i += 3;
        } else {
            resultado += argumento;
            i += 2;
        }
    }
    if (proximo < argumentos.size())
        resultado += QStringLiteral(": ") + argumentos.mid(proximo);
    if (!resultado.contains(u'?'))
        resultado += u'.';
    return resultado;
}

QString TErro::GetTexto() const
{
    return TextoMensagem(m_codigo);
}

QString TErro::GetMensagem() const
{
    return FormataMensagem(m_codigo, m_argumentos);
}

int32_t TErro::ExibeMensagem(const QString &texto, Tipo tipo, uint16_t botoes, int32_t contextoAjuda)
{
    MinimizaPesquisa();
    // The pending-items window lists the findings itself; a question asked
    // meanwhile answers neither Sim nor Não.
    if (PendenciasAberta())
        return RespostaMensagem::Nenhuma;
    const int32_t resposta = MostraMensagem(texto, tipo, botoes, contextoAjuda);
    if (tipo == Erro && eventoErro)
        eventoErro();
    return resposta;
}

int32_t TErro::Exibe() const
{
    return ExibeMensagem(GetMensagem(), m_tipo, m_botoes, m_contextoAjuda);
}

void RegistraEventoErro(TEventoErro evento)
{
    eventoErro = std::move(evento);
}
