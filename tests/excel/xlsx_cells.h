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

// How a cell looks: its number format code (built-in formats as "builtin:N"), its fill colour
// ("FFRRGGBB", empty without one) and whether its font is bold.
struct Look {
    QString numberFormat;
    QString fill;
    bool bold = false;
};

// Cell reference -> look, for every cell of sheet `sheet` that names a style.
inline QMap<QString, Look> looks(const QString& xlsxPath, int sheet = 1)
{
    QMap<int, QString> codes;
    QStringList fills, fonts;   // per fill: colour; per font: "b" when bold
    QList<Look> styles;
    QXmlStreamReader styleXml(entry(xlsxPath, QStringLiteral("xl/styles.xml")));
    QString section;
    while (!styleXml.atEnd()) {
        styleXml.readNext();
        if (styleXml.isEndElement() && styleXml.name() == section) section.clear();
        if (!styleXml.isStartElement()) continue;
        const auto attr = [&styleXml](const char* name) {
            return styleXml.attributes().value(QLatin1String(name)).toString();
        };
        const QStringView name = styleXml.name();
        if (name == u"numFmts" || name == u"fills" || name == u"fonts" || name == u"cellXfs") {
            section = name.toString();
        } else if (name == u"numFmt") {
            codes[attr("numFmtId").toInt()] = attr("formatCode");
        } else if (section == u"fills" && name == u"fill") {
            fills.append(QString());
        } else if (section == u"fills" && name == u"fgColor" && !fills.isEmpty()) {
            fills.last() = attr("rgb");
        } else if (section == u"fonts" && name == u"font") {
            fonts.append(QString());
        } else if (section == u"fonts" && name == u"b" && !fonts.isEmpty()) {
            fonts.last() = QStringLiteral("b");
        } else if (section == u"cellXfs" && name == u"xf") {
            const int format = attr("numFmtId").toInt();
            Look look;
            look.numberFormat = codes.contains(format) ? codes[format] : QStringLiteral("builtin:%1").arg(format);
            look.fill = fills.value(attr("fillId").toInt());
            look.bold = fonts.value(attr("fontId").toInt()) == u"b";
            styles.append(look);
        }
    }
    QMap<QString, Look> result;
    QXmlStreamReader reader(entry(xlsxPath, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"c") continue;
        const QString style = reader.attributes().value(QLatin1String("s")).toString();
        if (!style.isEmpty()) result[reader.attributes().value(QLatin1String("r")).toString()] = styles.value(style.toInt());
    }
    return result;
}

// The raw XML of a sheet, for what the cells do not carry (frozen panes, page setup, widths).
inline QString sheetXml(const QString& xlsxPath, int sheet = 1)
{
    return QString::fromUtf8(entry(xlsxPath, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
}

// Column (1-based) -> width in Excel's character units, for every column given a width.
inline QMap<int, double> columnWidths(const QString& xlsxPath, int sheet = 1)
{
    QMap<int, double> widths;
    QXmlStreamReader reader(entry(xlsxPath, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"col") continue;
        const auto a = reader.attributes();
        for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
            widths[c] = a.value(QLatin1String("width")).toDouble();
    }
    return widths;
}

}  // namespace xlsx_cells
