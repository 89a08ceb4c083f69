#pragma once

#include "data/granted_rights.h"

// Every window of the client exists once, created at start-up and kept until the end; other
// windows reach it through this registry (one reference per window class).
class TDataModule6;
class ChangeHistoryWindow;
class MainWindowLink;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm14;
class TForm23;
class TForm24;
class TForm26;
class TForm27;
class TForm28;
class TForm29;
class TForm30;
class TForm31;
class TForm32;
class TForm33;
class TForm34;
class TForm35;
class TForm36;
class TForm37;
class TForm38;
class TForm39;
class TForm40;
class TForm41;
class TForm42;
class TForm43;
class TForm44;
class TForm45;
class TimesheetWindow;
class SummaryReportsWindow;

struct FormRegistry {
    TDataModule6* DataModule6 = nullptr;
    TForm1* Form1 = nullptr;
    MainWindowLink* mainWindow = nullptr;   // Form1 as the windows below the menu see it
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TForm7* Form7 = nullptr;
    TForm8* Form8 = nullptr;
    TForm9* Form9 = nullptr;
    TForm10* Form10 = nullptr;
    TForm11* Form11 = nullptr;
    TForm14* Form14 = nullptr;
    TForm23* Form23 = nullptr;
    TForm24* Form24 = nullptr;
    TForm26* Form26 = nullptr;
    TForm27* Form27 = nullptr;
    TForm28* Form28 = nullptr;
    TForm29* Form29 = nullptr;
    TForm30* Form30 = nullptr;
    TForm31* Form31 = nullptr;
    TForm32* Form32 = nullptr;
    TForm33* Form33 = nullptr;
    TForm34* Form34 = nullptr;
    TForm35* Form35 = nullptr;
    TForm36* Form36 = nullptr;
    TForm37* Form37 = nullptr;
    TForm38* Form38 = nullptr;
    TForm39* Form39 = nullptr;
    TForm40* Form40 = nullptr;
    TForm41* Form41 = nullptr;
    TForm42* Form42 = nullptr;
    TForm43* Form43 = nullptr;
    TForm44* Form44 = nullptr;
    TForm45* Form45 = nullptr;
    ChangeHistoryWindow* ChangeHistory = nullptr;
    TimesheetWindow* Timesheet = nullptr;
    SummaryReportsWindow* summaryReports = nullptr;

    // What the logged-in user may write, read once after login; the windows offer no more.
    GrantedRights granted;
};

inline FormRegistry& forms()
{
    static FormRegistry registry;
    return registry;
}
