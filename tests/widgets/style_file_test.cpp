// The style file at start-up and the style chooser's rewrite.
#include "widgets/style_file.h"
#include "widgets/styles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return QString::fromUtf8(f.readAll());
}
void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}
}  // namespace

TEST(StyleFile, ResolvesAndRepairsAsAtStartUp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cfg/t_style.txt");

    // No file: written with the one line "Windows".
    EXPECT_EQ(resolveStyleName(path), "Windows");
    EXPECT_EQ(read(path), "Windows\n");

    // A known style with more lines after it: used as stored, the file left alone.
    write(path, "Тёмная\nsecond line\n");
    EXPECT_EQ(resolveStyleName(path), "Тёмная");
    EXPECT_EQ(read(path), "Тёмная\nsecond line\n");

    // An empty first line: "Windows", and one more "Windows" line at every start.
    write(path, "\nFusion\n");
    EXPECT_EQ(resolveStyleName(path), "Windows");
    EXPECT_EQ(read(path), "\nFusion\nWindows\n");
    EXPECT_EQ(resolveStyleName(path), "Windows");
    EXPECT_EQ(read(path), "\nFusion\nWindows\nWindows\n");

    // No line at all behaves like an empty first line.
    write(path, "");
    EXPECT_EQ(resolveStyleName(path), "Windows");
    EXPECT_EQ(read(path), "Windows\n");

    writeStyleFile(path, "Fusion");
    EXPECT_EQ(read(path), "Fusion\n");
}

TEST(Styles, WindowsFirstThenTheLinkedStylesSorted)
{
    const QStringList names = knownStyleNames();
    ASSERT_GE(names.size(), 3);
    EXPECT_EQ(names.first(), "Windows");
    QStringList linked = names.mid(1);
    QStringList sorted = linked;
    sorted.sort();
    EXPECT_EQ(linked, sorted);
    EXPECT_TRUE(names.contains("Светлая"));
    EXPECT_TRUE(names.contains("Тёмная"));
    for (const QString& name : names) {
        EXPECT_TRUE(trySetStyle(name)) << name.toStdString();
        EXPECT_EQ(activeStyleName(), name);
    }
}
