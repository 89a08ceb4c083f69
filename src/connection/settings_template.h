#pragma once

#include <QString>

// The commented settings file the administrator finds on the first run: every key of
// DeploymentSettings with its meaning, commented out and showing the value the program
// uses without it. It holds no password or code.
QString settingsTemplateText();

// Writes the template to `path` (creating its folder) when no file is there. Returns true
// when it wrote one; an existing file is never touched, a failure to write is not an error.
bool writeSettingsTemplateIfMissing(const QString& path);
