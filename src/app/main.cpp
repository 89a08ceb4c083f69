#include "app/translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installRussianTranslations(app);
    return 0;
}
