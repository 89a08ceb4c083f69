#pragma once

// Reads the cells of a written .xlsx back, independently of the library that wrote it: the
// archive is unpacked by `unzip -p` and its XML read with QXmlStreamReader.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace xlsx_cells {

inline QByteArray entry(const QString& xlsxPath, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsxPath, name});
    unzip.waitForFinished(-1);
    return unzip.exitCode() == 0 ? unzip.readAllStandardOutput() : QByteArray();
}

inline QStringList sharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si") strings.append(QString());
        else if (reader.isStartElement() && reader.name() == u"t" && !strings.isEmpty())
            strings.last() += reader.readElementText();
    }
    return strings;
}

// Cell reference ("A1", "C12") -> text, for every cell of sheet `sheet` that holds a value.
// Cells of another type than text come back prefixed with their type ("n:2.5").
inline QMap<QString, QString> read(const QString& xlsxPath, int sheet = 1)
{
    const QStringList strings = sharedStrings(entry(xlsxPath, QStringLiteral("xl/sharedStrings.xml")));
    QMap<QString, QString> cells;
    QXmlStreamReader reader(entry(xlsxPath, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QString ref, type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        if (reader.name() == u"c") {
            ref = reader.attributes().value(QLatin1String("r")).toString();
            type = reader.attributes().value(QLatin1String("t")).toString();
        } else if (reader.name() == u"v") {
            const QString value = reader.readElementText();
            if (type == u"s") cells[ref] = strings.value(value.toInt());
            else if (type == u"str") cells[ref] = value;
            else cells[ref] = QStringLiteral("n:") + value;
        } else if (reader.name() == u"t" && type == u"inlineStr") {
            cells[ref] += reader.readElementText();
        }
    }
    return cells;
}

}  // namespace xlsx_cells
