#include "editing/ListaVerificacaoXml.h"

#include "domain/ambiente/Win1252.h"
#include "store/TabelaMemoria.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {
struct TCampo
{
    const char *tipo;
    const char *largura;
};
// DESCRICAO, A_QUEM_PERTENCE, QUEM_EH, GRAVIDADE, OBJETO.
constexpr TCampo Campos[] = {
    {"string", "300"}, {"string", "12"}, {"string", "12"}, {"i2", nullptr}, {"i2", nullptr}};
} // namespace

bool GravaListaVerificacao(const TabelaMemoria &lista, const QString &caminho)
{
    QString texto;
    QXmlStreamWriter xml(&texto);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (int c = 0; c < lista.quantidadeColunas(); ++c) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), lista.colunas().at(c));
        xml.writeAttribute(QStringLiteral("fieldtype"), QString::fromLatin1(Campos[c].tipo));
        if (Campos[c].largura != nullptr)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::fromLatin1(Campos[c].largura));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (int linha = 0; linha < lista.quantidadeLinhas(); ++linha) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (int c = 0; c < lista.quantidadeColunas(); ++c) {
            const QVariant valor = lista.valor(linha, c);
            if (!valor.isNull())
                xml.writeAttribute(lista.colunas().at(c), valor.toString());
        }
    }
    xml.writeEndElement();
    xml.writeEndElement();

    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    arquivo.write("<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>\n");
    arquivo.write(Win1252::codifica(texto));
    return arquivo.commit();
}
