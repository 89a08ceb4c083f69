#pragma once

#include "connection/deployment_settings.h"
#include "connection/main_window_link.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

class Query;

// The main window: the menu frame from which every function opens as a modal window. It
// carries the build stamp and the 30-second version check.
class TForm1 : public MainWindowLink {
    Q_OBJECT
public:
    explicit TForm1(const DeploymentSettings& settings, QWidget* parent = nullptr);

    // Creates the data module (opening its connection; throws DbError) and the login window.
    void FormCreate(const QString& serverArgument, const QString& databaseArgument);
    void Timer1Timer();
    void beginSession(const QString& userName, const QString& password, const QString& caption) override;
    void applyRights(const UserRights& rights) override;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* N2 = nullptr;       // Справочники
    QAction* N19 = nullptr;    // Подразделения
    QAction* N1 = nullptr;     // Персонал
    QAction* N8 = nullptr;     // Должности
    QAction* N21 = nullptr;    // Роли
    QAction* N24 = nullptr;    // Контрагенты
    QAction* N9 = nullptr;     // Номенклатура
    QAction* N3 = nullptr;     // ТМЦ
    QAction* N6 = nullptr;     // Операции
    QAction* N4 = nullptr;     // Техпроцессы
    QAction* N20 = nullptr;    // Администрарование
    QMenu* N13 = nullptr;      // Склады
    QAction* N15 = nullptr;    // Склад ТМЦ
    QAction* N14 = nullptr;    // Склад ГП
    QMenu* N16 = nullptr;      // Маркетинг
    QAction* N17 = nullptr;    // Заявки
    QAction* N18 = nullptr;    // Производство
    QAction* N11 = nullptr;    // Табель по времени
    QMenu* N7 = nullptr;       // Отчеты
    QAction* N10 = nullptr;    // Сводные отчеты
    QAction* N12 = nullptr;    // Импорт
    QMenu* adminMenu = nullptr;           // Администрирование: administrators only
    QAction* changeHistoryItem = nullptr; // Журнал изменений
    QAction* N5 = nullptr;     // Выход
    QTimer* Timer1 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void buildMenu();
    // Opens the dataset, shows the window modally, and closes the dataset again.
    void showWith(QDialog* window, Query& dataset, const QString& sort = {});
    // The same for a list in browse mode (mode 0, "Добавить" and "Удалить" shown; a list that
    // also picks gets its whole browse look back).
    template <class W>
    void showBrowsing(W* window, Query& dataset, const QString& sort = {});

    DeploymentSettings settings_;
};
