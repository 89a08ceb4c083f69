#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types text into a widget as the keyboard would, one key click per character. QTest's
// keyClicks knows ASCII only; Qt's code of any other letter key is its upper-case Unicode.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
