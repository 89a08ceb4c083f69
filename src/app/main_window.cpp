/*
 * Builds the main window: a maximised background picture under a menu bar whose items each open
 * one registered window modally, most of them wrapped in an open, show and close cycle of a shared
 * dataset. The constructor lays out the widgets, builds the menu and starts the timer of the
 * version check; FormCreate must follow to create the data module and the login window.
 * beginSession hands the signed-in user's name, password and caption to the production journal,
 * and applyRights enables, disables or hides menu items and journal controls by the user's rights.
 * Menu handlers reach windows and datasets through forms(), so those must be registered before an
 * item is triggered.
 */
#include "app/main_window.h"

#include "admin/change_history_window.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "connection/login_window.h"
#include "connection/user_rights.h"
#include "connection/version_guard.h"
#include "data/scoped_open.h"
#include "production/production_journal.h"
#include "production/timesheet_window.h"
#include "refbooks/contractor_list.h"
#include "refbooks/department_list.h"
#include "refbooks/items_list.h"
#include "refbooks/nomenclature_list.h"
#include "refbooks/operation_type_list.h"
#include "refbooks/personnel_list.h"
#include "refbooks/position_list.h"
#include "refbooks/role_admin_list.h"
#include "refbooks/role_list.h"
#include "reports/summary_reports_window.h"
#include "requests/request_list.h"
#include "technology/tech_process_list.h"
#include "warehouse/stock_list.h"
#include "widgets/guarded.h"
#include "widgets/list_window.h"
#include "widgets/show_modal.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <type_traits>

// The picture lives in this static library's resources.
static void initAppResources() { Q_INIT_RESOURCE(app); }

namespace {
// Adds an action with the given caption and gives it an object name, so the action can be found by
// name while the caption is only what the user sees.
QAction* item(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}
// Gives the same object name to the submenu and to the action that shows it on the bar, so a
// lookup by name finds either; that bar action is what buildMenu and applyRights hide or disable.
QMenu* submenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}
}  // namespace

TForm1::TForm1(const DeploymentSettings& settings, QWidget* parent) : MainWindowLink(parent), settings_(settings)
{
    // Registers the resources holding :/background.png before the picture below loads it.
    initAppResources();
    setObjectName("TForm1");
    setWindowTitle(QStringLiteral("Это не табель, это уже ERP!"));
    // Maximised: the whole available screen, also where no window manager maximises it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->setPixmap(QPixmap(QStringLiteral(":/background.png")));
    picture->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    // The menu bar is set as the layout's menu bar rather than added as a widget, so it stays
    // above the picture, which takes the rest of the window with no margins.
    layout->setMenuBar(MainMenu1);
    buildMenu();

    // Esc closes the main window through an invisible cancel button.
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button1->setFixedSize(0, 0);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    setCancelButton(Button1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // 30000 ms: the version check runs every 30 seconds from construction on, before login as well
    // as after it.
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, guarded(this, [this] { Timer1Timer(); }));
    Timer1->start();
}

void TForm1::FormCreate(const QString& serverArgument, const QString& databaseArgument)
{
    // The data module is parented to the main window; if its connection fails it is deleted at
    // once and the exception rethrown, so forms().DataModule6 is only set to a module whose
    // connection opened, and createWindows can report the error.
    auto* dm = new TDataModule6(this);
    try {
        dm->openServiceConnection(settings_, serverArgument, databaseArgument);
    } catch (...) {
        delete dm;
        throw;
    }
    forms().DataModule6 = dm;
    // The login window has no parent and is only shown, not run modally, so FormCreate returns
    // while it is still open.
    auto* login = new TForm23(settings_, serverArgument, databaseArgument);
    forms().Form23 = login;
    login->show();
}

void TForm1::Timer1Timer() { runVersionCheck(); }

void TForm1::buildMenu()
{
    N2 = submenu(MainMenu1, "N2", QStringLiteral("Справочники"));
    N19 = item(N2, "N19", QStringLiteral("Подразделения"));
    N1 = item(N2, "N1", QStringLiteral("Персонал"));
    N8 = item(N2, "N8", QStringLiteral("Должности"));
    N21 = item(N2, "N21", QStringLiteral("Роли"));
    N24 = item(N2, "N24", QStringLiteral("Контрагенты"));
    N2->addSeparator()->setObjectName("N22");
    N9 = item(N2, "N9", QStringLiteral("Номенклатура"));
    N3 = item(N2, "N3", QStringLiteral("ТМЦ"));
    N6 = item(N2, "N6", QStringLiteral("Операции"));
    N4 = item(N2, "N4", QStringLiteral("Техпроцессы"));
    N2->addSeparator()->setObjectName("N23");
    N20 = item(N2, "N20", QStringLiteral("Администрарование"));
    N13 = submenu(MainMenu1, "N13", QStringLiteral("Склады"));
    N15 = item(N13, "N15", QStringLiteral("Склад ТМЦ"));
    N14 = item(N13, "N14", QStringLiteral("Склад ГП"));
    N16 = submenu(MainMenu1, "N16", QStringLiteral("Маркетинг"));
    N17 = item(N16, "N17", QStringLiteral("Заявки"));
    // Производство, Табель по времени and Импорт are actions on the bar itself, not submenus, so a
    // click on the bar triggers them directly.
    N18 = MainMenu1->addAction(QStringLiteral("Производство"));
    N18->setObjectName("N18");
    N11 = MainMenu1->addAction(QStringLiteral("Табель по времени"));
    N11->setObjectName("N11");
    N7 = submenu(MainMenu1, "N7", QStringLiteral("Отчеты"));
    N10 = item(N7, "N10", QStringLiteral("Сводные отчеты"));
    N12 = MainMenu1->addAction(QStringLiteral("Импорт"));
    N12->setObjectName("N12");
    adminMenu = submenu(MainMenu1, "adminMenu", QStringLiteral("Администрирование"));
    changeHistoryItem = item(adminMenu, "changeHistoryItem", QStringLiteral("Журнал изменений"));
    // Shown after login to those who may read the change log.
    adminMenu->menuAction()->setVisible(false);
    N5 = MainMenu1->addAction(QStringLiteral("Выход"));
    N5->setObjectName("N5");

    // Hidden as delivered; the deployment settings may show them.
    const bool showHidden = settings_.showHiddenMenuItems;
    N18->setVisible(showHidden);
    N11->setVisible(showHidden);
    // Hiding the bar action of Отчеты also hides its Сводные отчеты item.
    N7->menuAction()->setVisible(showHidden);
    N12->setVisible(showHidden);

    // Connects each action's triggered signal with the main window as context object, so the
    // connection ends when this window is destroyed; each handler is wrapped by guarded.
    auto on = [this](QAction* a, auto handler) { connect(a, &QAction::triggered, this, guarded(this, handler)); };
    on(N19, [this] { showWith(forms().Form30, forms().DataModule6->department); });
    on(N1, [this] { showBrowsing(forms().Form5, forms().DataModule6->workers); });
    on(N8, [this] { showWith(forms().Form26, forms().DataModule6->staffpos); });
    on(N21, [this] { showWith(forms().Form32, forms().DataModule6->role); });
    on(N24, [this] { showBrowsing(forms().Form34, forms().DataModule6->jur_person); });
    on(N9, [this] { showWith(forms().Form28, forms().DataModule6->nomenclature); });
    on(N3, [this] { showBrowsing(forms().Form3, forms().DataModule6->inventory_items); });
    on(N6, [this] { showBrowsing(forms().Form8, forms().DataModule6->operation_type); });
    on(N4, [this] { showBrowsing(forms().Form4, forms().DataModule6->proc_tech); });
    on(N20, [this] { showBrowsing(forms().Form35, forms().DataModule6->role); });
    // Склад ТМЦ opens the stock list sorted by ii_caption ascending; it is the same window that
    // Склад ГП opens.
    on(N15, [this] { showBrowsing(forms().Form36, forms().DataModule6->stock, QStringLiteral("ii_caption ASC")); });
    on(N14, [this] {
        // Склад ГП reuses the stock window with the finished-products filter on. The scope guard
        // turns the filter off when the handler leaves, even by an exception, so a later Склад ТМЦ
        // opens without it. This item goes through showWith, not showBrowsing, so no browse mode
        // is set here.
        TForm36* stock = forms().Form36;
        stock->showFinishedProductsOnly(true);
        const auto back = qScopeGuard([stock] { stock->showFinishedProductsOnly(false); });
        showWith(stock, forms().DataModule6->stock, QStringLiteral("ii_caption ASC"));
    });
    on(N17, [this] {
        showBrowsing(forms().Form41, forms().DataModule6->app_doc, QStringLiteral("d_date DESC, s_person_caption ASC"));
    });
    // These open with showModal alone: no dataset is opened or closed around them here.
    on(N18, [] { showModal(forms().Form45); });
    on(changeHistoryItem, [] { showModal(forms().ChangeHistory); });
    on(N11, [] { showModal(forms().Timesheet); });
    on(N10, [] { showModal(forms().summaryReports); });
    on(N5, [this] { close(); });
    // "Импорт" has no action.
}

void TForm1::showWith(QDialog* window, Query& dataset, const QString& sort)
{
    // The dataset stays open, with the given sort, while the modal window runs, and is closed when
    // opened goes out of scope, also when showModal leaves by an exception.
    const ScopedOpen opened(dataset, sort);
    showModal(window);
}

template <class W>
void TForm1::showBrowsing(W* window, Query& dataset, const QString& sort)
{
    // Chosen at compile time: a ListWindow restores its own browse look, while any other W must
    // have Tag, Button1 and Button3. Only the chosen branch is compiled for each W.
    if constexpr (std::is_base_of_v<ListWindow, W>) {
        window->restoreBrowsing();
    } else {
        window->Tag = 0;
        window->Button1->setVisible(true);
        window->Button3->setVisible(true);
    }
    showWith(window, dataset, sort);
}

void TForm1::beginSession(const QString& userName, const QString& password, const QString& caption)
{
    // Overrides beginSession of MainWindowLink: stores the user's name, password and caption on
    // the production journal and sets its CurrentShift to 1.
    TForm45* journal = forms().Form45;
    journal->CurrentShift = 1;
    journal->UserName = userName;
    journal->UserPassword = password;
    journal->setWindowTitle(caption);
}

void TForm1::applyRights(const UserRights& r)
{
    TForm45* journal = forms().Form45;
    // Button1 to Button3 of the journal follow journalEdit.
    for (QWidget* w : QList<QWidget*>{journal->Button1, journal->Button2, journal->Button3})
        w->setEnabled(r.journalEdit);
    // "Принять ВСЕ" accepts as "Принять" does.
    for (QWidget* w : QList<QWidget*>{journal->Button5, journal->Button6})
        w->setEnabled(r.journalAccept);
    // Without journalBrowse the journal's radio buttons, CBox1, Button8, grid and date are
    // disabled. With it they are left as they are, not enabled, so for these widgets this method
    // only ever takes browsing away.
    if (!r.journalBrowse) {
        for (QWidget* w : QList<QWidget*>{journal->RadioButton1, journal->RadioButton2, journal->RadioButton3,
                                          journal->RadioButton4, journal->CBox1, journal->Button8,
                                          journal->DBGrid2, journal->DateT})
            w->setEnabled(false);
    }
    // Справочники is disabled as a whole through its bar action, and Табель по времени follows the
    // same right. The Администрирование menu is shown or hidden by changeHistory rather than
    // disabled.
    N2->menuAction()->setEnabled(r.refBooks);
    N11->setEnabled(r.refBooks);
    N7->menuAction()->setEnabled(r.reports);
    adminMenu->menuAction()->setVisible(r.changeHistory);
}
