#pragma once

#include <QString>
#include <QStringList>

// The visual styles the client knows: the system style "Windows" first, then the styles
// linked into the program, sorted.
QStringList knownStyleNames();

// Applies a style by name. An unknown name shows the error box "Стиль "<name>" не найден"
// and leaves the look as it was; returns whether the style was applied.
bool trySetStyle(const QString& name);

// The style in use.
QString activeStyleName();
