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

class GrantedRights;

UserRights rightsFor(const QString& userName);

// The rights of the table above with the server's grants on top: what the server would refuse
// is not offered.
UserRights withGrants(UserRights rights, const GrantedRights& granted);
