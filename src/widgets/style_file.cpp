/*
 * Keeps the chosen style name in a text file. At start-up it creates the file, or adds the default
 * name to it, when the file cannot be opened or its first line is blank.
 */
#include "widgets/style_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {
const QString kDefaultStyle = QStringLiteral("Windows");

void writeLines(const QString& path, const QStringList& lines)
{
    // Creates the folder first, because it may not exist yet. A failed open writes nothing and
    // reports nothing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    for (const QString& line : lines) f.write((line + "\n").toUtf8());
}
}  // namespace

QString styleFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/t_style.txt";
}

QString resolveStyleName(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        writeLines(path, {kDefaultStyle});
        return kDefaultStyle;
    }
    QStringList lines;
    while (!f.atEnd()) {
        QString line = QString::fromUtf8(f.readLine());
        // readLine keeps the line end, so "\n" and then "\r" are chopped, and files with CRLF
        // endings read the same as LF files.
        if (line.endsWith('\n')) line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        lines << line;
    }
    f.close();
    if (lines.isEmpty() || lines.first().isEmpty()) {
        // Example: a file holding only a blank line is rewritten as that blank line followed by
        // "Windows".
        lines << kDefaultStyle;
        writeLines(path, lines);
        return kDefaultStyle;
    }
    return lines.first();
}

void writeStyleFile(const QString& path, const QString& styleName) { writeLines(path, {styleName}); }
