#include "connection/version_guard.h"

#include "app/form_registry.h"
#include "app/main_window.h"
#include "connection/build_stamp.h"
#include "connection/data_module.h"
#include "connection/login_window.h"
#include "connection/version_check.h"
#include "widgets/dialogs.h"
#include "widgets/program_end.h"

void runVersionCheck()
{
    FormRegistry& f = forms();
    f.Form1->BuildDate = thisBuildDate();
    f.Form1->BuildTime = thisBuildTime();
    const VersionCheckResult result = checkVersion(f.DataModule6->ver, f.Form1->BuildDate, f.Form1->BuildTime);
    f.DataModule6->DecimalDelim = result.decimalSeparator;
    if (!result.newerBuildSeen) return;
    // The timer ends the program even while the box below waits for an answer.
    f.Form23->Timer1->start();
    Dialogs::error(nullptr, QStringLiteral("Версия программы не соответсвует БД! Запустите программу через 5 мин."));
    requestProgramEnd(0);
}
