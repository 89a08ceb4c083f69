#pragma once

#include "widgets/form.h"

struct UserRights;

// The main window as the login and the version check see it: it sits above them (with the
// menu that opens every window), so they reach it through this base alone.
class MainWindowLink : public Form {
public:
    using Form::Form;

    // The build stamp the login's caption shows and the version check compares with `ver`.
    int BuildDate = 0;
    int BuildTime = 0;

    // The session the login opened: who is logged in, and the caption naming the server and
    // database; called once after login, before the rights.
    virtual void beginSession(const QString& userName, const QString& password, const QString& caption) = 0;
    // Enables the menu items and the journal's controls the user's rights allow; called once
    // after login.
    virtual void applyRights(const UserRights& rights) = 0;
};
