#pragma once

#include <QString>

// The style file "t_style.txt" in the user's config folder: its first line names the visual
// style the user chose last.
QString styleFilePath();

// Resolves the style at start-up: a file that cannot be opened is written anew with the one
// line "Windows"; a file with no line or an empty first line gets a further line "Windows"
// appended; otherwise the first line is the style, exactly as stored.
QString resolveStyleName(const QString& path);

// Rewrites the file with exactly one line, the chosen style.
void writeStyleFile(const QString& path, const QString& styleName);
