/*
 * Turns the program's arguments into a CommandLine and answers the actions that need only the
 * console. parseCommandLine reads the arguments after the program name into an action, an optional
 * settings path and up to two positional values, server then database, stopping at the first
 * error. answerOnConsole then prints the help, the version line or the error in Russian or
 * English, chosen by the locale variables, and returns the exit status; an Action::Run command
 * prints nothing there.
 */
#include "app/command_line.h"

#include "connection/build_stamp.h"
#include "connection/deployment_settings.h"

#include <cstdio>

// Help wins over version whatever their order: --version after --help leaves Help, and --help
// after --version overwrites it. Any error returns at once, so "--help --bogus" yields Error, not
// Help. A repeated --config keeps the last path.
CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine c;
    QStringList positional;
    // Marks c as failed and returns a copy of it, so each error branch is a single return.
    const auto fail = [&c](const QString& argument, bool missingValue) {
        c.action = CommandLine::Action::Error;
        c.badArgument = argument;
        c.missingValue = missingValue;
        return c;
    };
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == "--help" || a == "-h") c.action = CommandLine::Action::Help;
        else if (a == "--version" || a == "-V") {
            if (c.action != CommandLine::Action::Help) c.action = CommandLine::Action::Version;
        } else if (a == "--config") {
            // --config as the last argument has no value to take.
            if (i + 1 >= arguments.size()) return fail(a, true);
            c.options.configPath = arguments[++i];
        } else if (a.startsWith("--config=")) {
            // mid(9) skips the nine characters of "--config="; "--config=" with nothing after it
            // is reported as --config missing its value.
            c.options.configPath = a.mid(9);
            if (c.options.configPath.isEmpty()) return fail("--config", true);
        } else if (a.startsWith('-') && a.size() > 1) return fail(a, false);
        else if (positional.size() == 2) return fail(a, false);
        else positional << a;
    }
    // Absent positionals become empty strings through value(); a lone "-" counts as a positional,
    // and a third positional was rejected in the loop.
    c.options.server = positional.value(0);
    c.options.database = positional.value(1);
    // The default path is used only when no --config was given.
    if (c.options.configPath.isEmpty()) c.options.configPath = DeploymentSettings::defaultPath();
    return c;
}

namespace {
// The first non-empty variable decides, in POSIX precedence: with LC_ALL empty, LC_MESSAGES=C and
// LANG=ru_RU.UTF-8 the answer is false.
bool russianLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value.startsWith("ru");
    }
    return false;
}

// Both integers pack their fields in decimal: d splits as d/10000, d/100%100 and d%100, and t
// counts seconds, so t = 3725 prints as 01:02:05.
QString stampText()
{
    const int d = thisBuildDate();
    const int t = thisBuildTime();
    return QString("%1-%2-%3 %4:%5:%6")
        .arg(d / 10000)
        .arg(d / 100 % 100, 2, 10, QChar('0'))
        .arg(d % 100, 2, 10, QChar('0'))
        .arg(t / 3600, 2, 10, QChar('0'))
        .arg(t / 60 % 60, 2, 10, QChar('0'))
        .arg(t % 60, 2, 10, QChar('0'));
}

QString helpText(bool ru)
{
    if (ru)
        return QString(
                   "Использование: erp-client [--config ФАЙЛ] [СЕРВЕР БАЗА]\n"
                   "Клиент учёта производства и склада завода.\n\n"
                   "  СЕРВЕР БАЗА     сервер PostgreSQL (имя, адрес или папка сокета) и база завода;\n"
                   "                  заменяют значения из файла настроек\n"
                   "  --config ФАЙЛ   файл настроек (по умолчанию %1)\n"
                   "  -h, --help      показать эту справку и выйти\n"
                   "  -V, --version   показать версию и сборку и выйти\n\n"
                   "Базу завода создаёт и обновляет программа erp-client-db (erp-client-db --help).\n")
            .arg(DeploymentSettings::defaultPath());
    return QString(
               "Usage: erp-client [--config FILE] [SERVER DATABASE]\n"
               "The plant's production and warehouse client.\n\n"
               "  SERVER DATABASE PostgreSQL server (host, address or socket folder) and the plant's\n"
               "                  database; they replace the settings file's values\n"
               "  --config FILE   settings file (default %1)\n"
               "  -h, --help      show this help and exit\n"
               "  -V, --version   show the version and build and exit\n\n"
               "erp-client-db creates and upgrades the plant's database (erp-client-db --help).\n")
        .arg(DeploymentSettings::defaultPath());
}

QString errorText(const CommandLine& c, bool ru)
{
    // Checked first because its bad argument, --config, also starts with "-" and would otherwise
    // read as an unknown option.
    if (c.missingValue)
        return ru ? QString("erp-client: после %1 укажите путь к файлу настроек.\n").arg(c.badArgument)
                  : QString("erp-client: %1 needs the path of a settings file.\n").arg(c.badArgument);
    // A dash-led argument here is an unknown option; any other argument reached fail as a third
    // positional.
    if (c.badArgument.startsWith('-'))
        return ru ? QString("erp-client: неизвестный параметр «%1». Список параметров: erp-client --help\n")
                        .arg(c.badArgument)
                  : QString("erp-client: unknown option '%1'. See erp-client --help for the options.\n")
                        .arg(c.badArgument);
    return ru ? QString("erp-client: лишний аргумент «%1»: укажите только СЕРВЕР и БАЗУ.\n").arg(c.badArgument)
              : QString("erp-client: unexpected argument '%1': give only SERVER and DATABASE.\n")
                    .arg(c.badArgument);
}

void print(std::FILE* stream, const QString& text)
{
    // Converted to the local 8-bit encoding before writing, as the Cyrillic texts need on the
    // console.
    std::fputs(text.toLocal8Bit().constData(), stream);
}
}  // namespace

int answerOnConsole(const CommandLine& command)
{
    const bool ru = russianLocale();
    // Help and version exit with 0 and an argument error with 2; Run prints nothing and also
    // returns 0.
    switch (command.action) {
    case CommandLine::Action::Help:
        print(stdout, helpText(ru));
        return 0;
    case CommandLine::Action::Version:
        print(stdout, QString(ru ? "erp-client %1, сборка %2\n" : "erp-client %1, build %2\n")
                          .arg(ERP_VERSION, stampText()));
        return 0;
    case CommandLine::Action::Error:
        print(stderr, errorText(command, ru));
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return 0;
}
