#pragma once

#include <QString>
#include <QStringList>

// What the command line says: "erp-client [--config FILE] [SERVER DATABASE]".
struct StartupOptions {
    QString configPath;
    QString server;
    QString database;
};

// The command line read before anything of the windowing system is created, so that
// --help, --version and a mistyped option are answered without a display.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    StartupOptions options;   // what Run starts with
    QString badArgument;      // the argument that made the Error
    bool missingValue = false;// the Error is an option given without its value
};
CommandLine parseCommandLine(const QStringList& arguments);

// Answers Help, Version and Error on the console, in Russian when the locale of the
// messages (LC_ALL, else LC_MESSAGES, else LANG) is Russian and in English otherwise.
// Returns the exit status: 0 for Help and Version, 2 for Error.
int answerOnConsole(const CommandLine& command);
