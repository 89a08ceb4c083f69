#include "connection/version_guard.h"

#include "widgets/form_registry.h"
#include "connection/build_stamp.h"
#include "connection/data_module.h"
#include "connection/login_window.h"
#include "connection/main_window_link.h"
#include "connection/version_check.h"
#include "widgets/dialogs.h"
#include "widgets/program_end.h"

#include <optional>
#include <utility>

namespace {
std::optional<std::pair<int, int>>& fixedStamp()
{
    static std::optional<std::pair<int, int>> stamp;
    return stamp;
}

bool& newerBuildVerdict()
{
    static bool seen = false;
    return seen;
}

// A wrong separator in ver is told once a run, not at every check.
void reportRefusedSeparator(const QString& delim)
{
    static bool reported = false;
    if (delim.isEmpty() || reported) return;
    reported = true;
    Dialogs::error(nullptr, QStringLiteral("В таблице ver задан недопустимый разделитель дробной части «%1»: "
                                           "допустимы только «.» и «,». Программа считает разделителем «.»; "
                                           "попросите администратора исправить значение delim в таблице ver.")
                                .arg(delim));
}
}  // namespace

void fixVersionCheckStamp(int buildDate, int buildTime)
{
    fixedStamp() = std::pair{buildDate, buildTime};
    newerBuildVerdict() = false;
}

bool newerBuildSeen() { return newerBuildVerdict(); }

void runVersionCheck()
{
    FormRegistry& f = forms();
    const auto [buildDate, buildTime] = fixedStamp().value_or(std::pair{thisBuildDate(), thisBuildTime()});
    f.mainWindow->BuildDate = buildDate;
    f.mainWindow->BuildTime = buildTime;
    const VersionCheckResult result = checkVersion(f.DataModule6->ver, buildDate, buildTime);
    f.DataModule6->DecimalDelim = result.decimalSeparator;
    reportRefusedSeparator(result.refusedSeparator);
    newerBuildVerdict() = result.newerBuildSeen;
    if (!result.newerBuildSeen) return;
    // The timer ends the program even while the box below waits for an answer.
    f.Form23->Timer1->start();
    Dialogs::error(nullptr, QStringLiteral("Версия программы не соответсвует БД! Запустите программу через 5 мин."));
    // At start no event loop runs yet: the request is kept, and the program's start ends on it.
    requestProgramEnd(0);
}
