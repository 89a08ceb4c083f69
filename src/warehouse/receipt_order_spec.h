#pragma once

#include "widgets/form.h"
#include "widgets/data_grid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Window "Ведение спецификаций": the lines of the current receipt order (the data module's
// `spec_in`); a double click takes a line into stock.
class TForm38 : public Form {
    Q_OBJECT
public:
    explicit TForm38(QWidget* parent = nullptr);

    // The order whose lines are shown.
    long long stock_in_id = 0;

    // Header of the current order, read-only.
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* DBEdit1 = nullptr;   // "Номер:"
    QLineEdit* DBEdit2 = nullptr;   // "Дата:"
    QLineEdit* DBEdit3 = nullptr;   // "Сопроводит. док-т:"
    QLineEdit* DBEdit4 = nullptr;   // "Контрагент:"
    QLineEdit* DBEdit5 = nullptr;   // "Спецификация:", the warehouse
    QPushButton* Button5 = nullptr; // "Принять все", no action

    DataGrid* DBGridEh1 = nullptr;
    QPushButton* Button1 = nullptr;   // "Добавить"
    QPushButton* Button2 = nullptr;   // "Изменить", hidden unless the deployment shows it
    QPushButton* Button3 = nullptr;   // "Удалить"
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button4 = nullptr;   // "Выход"

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DBGridEh1DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void showOrderHeader();
};
