/*
 * Takes a log line apart from left to right: each label is searched for after the one before, and
 * the text between two labels becomes a column. A missing label ends the work with what was found
 * so far, so Valida says that the line number was read, not that the other columns are filled.
 */
#include "layouts/LeitorLog.h"

namespace {
const QString RotuloLinha = QStringLiteral("Linha: ");
const QString RotuloRegistro = QStringLiteral(" Registro:");
const QString RotuloCampo = QStringLiteral(" Campo:");
const QString RotuloValor = QStringLiteral(" Valor: ");
// The five blanks after the value, then the category.
const QString SeparadorErro = QStringLiteral("      Erro: ");
// "Erro" has one blank more in front, so both separators are twelve characters long.
const QString SeparadorAviso = QStringLiteral("     Aviso: ");

// The mark XXXXX, written for an unknown record or field, becomes an empty column. Trimming comes
// first because a blank may stand between the label and the mark.
QString SemMarca(const QString &texto, qsizetype maximo)
{
    const QString limpo = texto.trimmed();
    return limpo == QLatin1String("XXXXX") ? QString() : limpo.left(maximo);
}
} // namespace

TLinhaLog LeLinhaLog(const QString &linha, const QString &situacaoAnterior)
{
    TLinhaLog r;
    r.Situacao = situacaoAnterior;
    if (!linha.startsWith(RotuloLinha))
        return r;
    const qsizetype registro = linha.indexOf(RotuloRegistro, RotuloLinha.size());
    if (registro < 0)
        return r;
    bool numero = false;
    r.Linha =
        QStringView(linha).mid(RotuloLinha.size(), registro - RotuloLinha.size()).trimmed().toInt(&numero);
    r.Valida = numero;

    const qsizetype inicioRegistro = registro + RotuloRegistro.size();
    const qsizetype campo = linha.indexOf(RotuloCampo, inicioRegistro);
    if (campo < 0)
        return r;
    r.Registro = SemMarca(linha.mid(inicioRegistro, campo - inicioRegistro), 15);
    r.Registro.replace(QStringLiteral("ZELM"), QStringLiteral("Zelm"), Qt::CaseInsensitive);
    r.Registro = r.Registro.left(15);

    const qsizetype inicioCampo = campo + RotuloCampo.size();
    const qsizetype valor = linha.indexOf(RotuloValor, inicioCampo);
    if (valor < 0)
        return r;
    r.Campo = SemMarca(linha.mid(inicioCampo, valor - inicioCampo), 40);

    const qsizetype inicioValor = valor + RotuloValor.size();
    const qsizetype erro = linha.indexOf(SeparadorErro, inicioValor);
    const qsizetype aviso = linha.indexOf(SeparadorAviso, inicioValor);
    qsizetype fimValor = -1;
    qsizetype inicioMensagem = -1;
    // The separator that comes first ends the value; a later one stays inside the message.
    if (erro >= 0 && (aviso < 0 || erro < aviso)) {
        r.Situacao = QStringLiteral("Erro");
        fimValor = erro;
        inicioMensagem = erro + SeparadorErro.size();
    } else if (aviso >= 0) {
        r.Situacao = QStringLiteral("Aviso");
        fimValor = aviso;
        inicioMensagem = aviso + SeparadorAviso.size();
    }
    if (fimValor < 0) {
        r.Valor = SemMarca(linha.mid(inicioValor), 250);
        return r;
    }
    r.Valor = SemMarca(linha.mid(inicioValor, fimValor - inicioValor), 250);
    r.Mensagem = linha.mid(inicioMensagem).trimmed().left(250);
    return r;
}
