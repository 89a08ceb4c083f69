#include "app/command_line.h"
#include "app/startup.h"
#include "widgets/style_file.h"
#include "widgets/styles.h"
#include "app/translations.h"
#include "connection/settings_template.h"
#include "widgets/program_end.h"
#include "widgets/dialogs.h"
#include "widgets/wait_box.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Read before QApplication exists: --help, --version and a mistyped option need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = parseCommandLine(arguments);
    if (command.action != CommandLine::Action::Run) return answerOnConsole(command);

    QApplication app(argc, argv);
    installRussianTranslations(app);
    writeSettingsTemplateIfMissing(command.options.configPath);
    const DeploymentSettings settings = DeploymentSettings::load(command.options.configPath);
    if (!settings.refusal.isEmpty()) {
        Dialogs::error(nullptr, settings.refusal);
        return 1;
    }

    // A statement or connect that keeps the server busy shows "Выполняется запрос…".
    WaitBoxPresenter waitBox;
    setWaitPresenter(&waitBox);

    trySetStyle(resolveStyleName(styleFilePath()));
    if (!createWindows(settings, command.options.server, command.options.database)) return 1;
    // An end requested during the start (an older build) found no event loop to leave.
    if (const auto status = programEndRequested()) return *status;
    return app.exec();
}
