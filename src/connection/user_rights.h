#pragma once

#include <QString>

// What the login enables for a user, by exact, case-sensitive user name.
struct UserRights {
    bool journalEdit = true;        // journal "Добавить", "Изменить", "Удалить"
    bool journalAccept = false;     // journal "Принять"
    bool journalBrowse = true;      // journal shift buttons, "Выходной", "Обновить", grid, date
    bool refBooks = true;           // menu "Справочники" and "Табель по времени"
    bool reports = true;            // menu "Отчеты"
    bool changeHistory = false;     // menu "Администрирование": the change log
};

UserRights rightsFor(const QString& userName);
