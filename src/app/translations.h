#pragma once

class QCoreApplication;

// Loads Qt's own Russian texts (standard buttons "Да"/"Нет", edit menus, calendars).
void installRussianTranslations(QCoreApplication& app);
