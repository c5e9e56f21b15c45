/*
 * Builds the whole packet as text in memory, field descriptions before rows, and only then encodes
 * it and writes it to disk. The rows come through the table's visible numbering, so its filter and
 * order shape the file.
 */
#include "store/TabelaMemoriaXml.h"

#include "domain/ambiente/Win1252.h"
#include "store/TabelaMemoria.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

bool GravaTabelaXml(const TabelaMemoria &tabela, const QList<TCampoXml> &campos, const QString &caminho)
{
    QString texto;
    QXmlStreamWriter xml(&texto);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (int c = 0; c < tabela.quantidadeColunas() && c < campos.size(); ++c) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), tabela.colunas().at(c));
        xml.writeAttribute(QStringLiteral("fieldtype"), campos.at(c).tipo);
        // A width of zero means none was given, and the attribute is left out.
        if (campos.at(c).largura > 0)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(campos.at(c).largura));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (int linha = 0; linha < tabela.quantidadeLinhas(); ++linha) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (int c = 0; c < tabela.quantidadeColunas(); ++c) {
            const QVariant valor = tabela.valor(linha, c);
            // A missing attribute stands for NULL, while an empty text that is not NULL is still
            // written.
            if (!valor.isNull())
                xml.writeAttribute(tabela.colunas().at(c), valor.toString());
        }
    }
    xml.writeEndElement();
    xml.writeEndElement();

    // The text goes to a temporary file that replaces the target only at commit, which also
    // returns false if an earlier write failed.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    arquivo.write("<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>\n");
    arquivo.write(Win1252::codifica(texto));
    return arquivo.commit();
}
