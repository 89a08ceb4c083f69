#include "app/startup.h"
#include "app/style_file.h"
#include "app/styles.h"
#include "app/translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installRussianTranslations(app);
    const StartupOptions options = parseStartupOptions(app.arguments());
    const DeploymentSettings settings = DeploymentSettings::load(options.configPath);

    trySetStyle(resolveStyleName(styleFilePath()));
    if (!createWindows(settings, options.server, options.database)) return 1;
    return app.exec();
}
