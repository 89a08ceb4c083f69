/*
 * Creates and applies visual styles by name: two Fusion proxies that carry their own palettes,
 * plus plain Fusion and Windows from the style factory. trySetStyle builds the style through
 * createStyle, installs it and its standard palette for the whole application, and records the
 * name for activeStyleName. A name createStyle does not accept leaves the style, the palette and
 * the recorded name unchanged.
 */
#include "widgets/styles.h"

#include "widgets/dialogs.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// A function-local static, empty until a style has been applied.
QString& activeName()
{
    static QString name;
    return name;
}

// Fusion with a palette of its own: the light and the dark style linked into the program.
class PaletteStyle : public QProxyStyle {
public:
    // The object name carries the display name while the Fusion base does the drawing. QProxyStyle
    // takes ownership of the base style it is given.
    PaletteStyle(const QString& name, QPalette palette)
        : QProxyStyle(QStyleFactory::create("Fusion")), palette_(std::move(palette))
    {
        setObjectName(name);
    }
    // trySetStyle passes this palette to setPalette, which is how the fixed colours take effect.
    QPalette standardPalette() const override { return palette_; }

private:
    QPalette palette_;
};

// Roles not set here keep the values of a default-constructed palette.
QPalette lightPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(236, 241, 247));
    p.setColor(QPalette::WindowText, QColor(24, 32, 48));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(244, 247, 251));
    p.setColor(QPalette::Text, QColor(24, 32, 48));
    p.setColor(QPalette::Button, QColor(222, 230, 240));
    p.setColor(QPalette::ButtonText, QColor(24, 32, 48));
    p.setColor(QPalette::Highlight, QColor(52, 120, 198));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, Qt::white);
    p.setColor(QPalette::ToolTipText, QColor(24, 32, 48));
    return p;
}

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 48, 54));
    p.setColor(QPalette::WindowText, QColor(228, 230, 235));
    p.setColor(QPalette::Base, QColor(32, 34, 38));
    p.setColor(QPalette::AlternateBase, QColor(40, 43, 48));
    p.setColor(QPalette::Text, QColor(228, 230, 235));
    p.setColor(QPalette::Button, QColor(58, 62, 70));
    p.setColor(QPalette::ButtonText, QColor(228, 230, 235));
    p.setColor(QPalette::Highlight, QColor(82, 148, 226));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ToolTipBase, QColor(58, 62, 70));
    p.setColor(QPalette::ToolTipText, QColor(228, 230, 235));
    // The two-argument calls above set every colour group. These three override the disabled group
    // only, so disabled text is dimmed in the dark style.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 124, 130));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 124, 130));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 124, 130));
    return p;
}

const QString kLight = QStringLiteral("Светлая");
const QString kDark = QStringLiteral("Тёмная");

QStyle* createStyle(const QString& name)
{
    if (name == kLight) return new PaletteStyle(name, lightPalette());
    if (name == kDark) return new PaletteStyle(name, darkPalette());
    // Names are compared exactly, with no case folding. A null result from the factory is treated
    // as an unknown name as well.
    if (name == "Windows" || name == "Fusion") return QStyleFactory::create(name);
    return nullptr;
}

}  // namespace

QStringList knownStyleNames()
{
    // Sorted as plain strings, so the Cyrillic names follow "Fusion". "Windows" is prepended after
    // sorting so it stays first.
    QStringList linked{QStringLiteral("Fusion"), kLight, kDark};
    linked.sort();
    return QStringList{QStringLiteral("Windows")} + linked;
}

bool trySetStyle(const QString& name)
{
    QStyle* style = createStyle(name);
    if (!style) {
        Dialogs::error(nullptr, QStringLiteral("Стиль \"%1\" не найден").arg(name));
        return false;
    }
    // QApplication takes ownership of the new style and deletes the previous one.
    QApplication::setStyle(style);
    // Setting the palette explicitly replaces the colours of an earlier palette style, so
    // switching from the dark style to Windows does not keep the dark colours.
    QApplication::setPalette(style->standardPalette());
    activeName() = name;
    return true;
}

QString activeStyleName() { return activeName(); }
