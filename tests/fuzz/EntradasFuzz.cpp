/*
 * Damages a sample file at random and feeds arbitrary bytes to the layout engine, by line, by
 * field or as a whole file. Muta cuts the file at line feeds, applies its edits one on top of
 * another and joins the lines again. Campos and Arquivo share the TArquivoDados instance: Campos
 * works with the layout its caller has set there, while Arquivo takes it from the file's first
 * line and frees the instance at the end, so the layout must be set again before a later Campos.
 */
#include "EntradasFuzz.h"

#include "import/Analise.h"
#include "layouts/ArquivoDados.h"
#include "layouts/LeitorLog.h"
#include "layouts/RegistroFactory.h"
#include "layouts/Validadores.h"

#include "domain/ambiente/Win1252.h"

#include <QFile>

namespace {
const QByteArray Identificadores[] = {"XPTO",    "ZELM",  "zelm",    "RZELM", "BPFDEC",
                                      "IDREC",   "INF",   "FIMZELM", "RRA",   "DAJUD",
                                      "QTMESES", "BRPDE", "VRPDE",   "TPSE",  ""};
} // namespace

QByteArray TMutadorLeiaute::Muta(const QByteArray &arquivo)
{
    QList<QByteArray> linhas = arquivo.split('\n');
    // One to six edits; the loop ends sooner if deletions leave no line.
    const uint32_t passos = 1 + Ate(6);
    for (uint32_t p = 0; p < passos && !linhas.isEmpty(); ++p) {
        const auto i = static_cast<qsizetype>(Ate(static_cast<uint32_t>(linhas.size())));
        // Taken anew at each step, because inserting, swapping or removing lines can leave an
        // earlier reference on another line or on none.
        QByteArray &linha = linhas[i];
        switch (Ate(10)) {
        case 0: // byte flips
            for (uint32_t n = 0; n < 4 && !linha.isEmpty(); ++n)
                linha[Ate(static_cast<uint32_t>(linha.size()))] = static_cast<char>(Ate(256));
            break;
        case 1: // truncation
            linha.truncate(Ate(static_cast<uint32_t>(linha.size()) + 1));
            break;
        case 2:
            linhas.insert(i, linha);
            break;
        case 3:
            linhas.swapItemsAt(i, static_cast<qsizetype>(Ate(static_cast<uint32_t>(linhas.size()))));
            break;
        case 4:
            linhas.removeAt(i);
            break;
        case 5:
            // The + 1 makes the end of the line a possible place too: a line of 5 bytes has places
            // 0 to 5.
            linha.insert(Ate(static_cast<uint32_t>(linha.size()) + 1), '|');
            break;
        case 6:
            linha.insert(Ate(static_cast<uint32_t>(linha.size()) + 1), '"');
            break;
        case 7: // an over-long field
            // From 1 to 70000 copies of one character between '0' and 'Z' ('0' + 42).
            linha.insert(
                Ate(static_cast<uint32_t>(linha.size()) + 1),
                QByteArray(static_cast<qsizetype>(1 + Ate(70000)), static_cast<char>('0' + Ate(43))));
            break;
        case 8: { // an unknown or misplaced identifier
            // Only the text before the first bar is replaced, so "IDREC|0561|" can become
            // "RRA|0561|"; a line with no bar is replaced whole.
            const qsizetype fim = linha.indexOf('|');
            linha.replace(0, fim < 0 ? linha.size() : fim, Identificadores[Ate(std::size(Identificadores))]);
            break;
        }
        default: // a CR or a blank line
            linha.append(Ate(2) == 0 ? "\r" : "\r\n");
            break;
        }
    }
    QByteArray resultado = linhas.join('\n');
    // One result in four is also cut at any byte, which may fall inside a line.
    if (Ate(4) == 0)
        resultado.truncate(Ate(static_cast<uint32_t>(resultado.size()) + 1));
    return resultado;
}

void EntradasFuzz::Linha(const QByteArray &bytes)
{
    const QString texto = Win1252::decodifica(bytes);
    TLinha linha;
    linha.SetTexto(texto, bytes.size() + 2);
    linha.Valida();
    SelecionaLeiaute(texto);
    // The first half serves as the template and the second as its value, so the input can bring
    // its own "%" marks; the next call has a fixed template with more marks than values.
    const qsizetype meio = texto.size() / 2;
    TListaValidadores::PreencheMensagem(texto.left(meio), texto.mid(meio));
    TListaValidadores::PreencheMensagem(QStringLiteral("%s %s%s"), texto);
    LeLinhaLog(texto, QStringLiteral("Erro"));
    LeLinhaLog(QStringLiteral("Linha: ") + texto);
}

void EntradasFuzz::Campos(const QByteArray &bytes)
{
    const QString texto = Win1252::decodifica(bytes);
    TLinha linha;
    linha.SetTexto(texto, bytes.size() + 2);
    TArquivoDados &estado = TArquivoDados::ObtemInstancia();
    for (int i = 0; i < QuantidadeTiposRegistro; ++i) {
        const std::unique_ptr<TRegistro> registro =
            TRegistroFactory::CriaRegistro(static_cast<TTipoRegistro>(i));
        if (!registro)
            return;
        for (qsizetype c = 0; c < registro->QuantidadeCamposCriados(); ++c) {
            TCampo &campo = registro->GetCampo(c);
            // A record may have more fields than the line has tokens, so GetCampo is also asked
            // for positions past the last one.
            campo.Valor = linha.GetCampo(c);
            campo.Numero = QString::number(c + 1);
            campo.Valida();
        }
    }
    estado.GetFlagCampo().LimpaCamposInvalidos();
}

void EntradasFuzz::Arquivo(const QString &caminho, const QByteArray &bytes)
{
    {
        // The inner block closes the file, and so flushes it, before the analysis opens the same
        // path.
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        arquivo.write(bytes);
    }
    TArquivoDados &estado = TArquivoDados::ObtemInstancia();
    estado.VersaoLeiaute = SelecionaLeiaute(TArquivoA::LePrimeiraLinha(caminho));
    // Layout 0 means the first line matched none; the analysis is skipped but the state is still
    // freed.
    if (estado.VersaoLeiaute != 0) {
        TFachadaAnalise fachada(caminho);
        if (fachada.Arquivo().Abre() && fachada.PreAnalisaArquivo())
            fachada.ExecutaPassagemRegras();
        fachada.Arquivo().Fecha();
        estado.FechaLog();
    }
    TArquivoDados::LiberaArquivoDados();
}
