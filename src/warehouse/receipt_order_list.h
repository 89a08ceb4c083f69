#pragma once

#include "data/query.h"
#include "widgets/form.h"
#include "widgets/data_grid.h"

#include <QLineEdit>
#include <QPushButton>

// Window "Приходные ордера": the receipt orders (the data module's `stock_in`); orders with
// lines not yet taken into stock are painted pale red.
class TForm37 : public Form {
    Q_OBJECT
public:
    explicit TForm37(QWidget* parent = nullptr);

    DataGrid* DBGridEh1 = nullptr;
    QPushButton* Button1 = nullptr;   // "Добавить"
    QPushButton* Button2 = nullptr;   // "Изменить"
    QPushButton* Button3 = nullptr;   // "Удалить"
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button4 = nullptr;   // "Выход"

    // Accepted lines of one order (parameter id_stock_in).
    Query cnt_order_in;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void DBGridEh1TitleClick(const QString& field);
    void DBGridEh1DblClick();
    void DBGridEh1CellButtonClick(int recNo);

private:
    void buildControls();
    void showSpecification();
    void lockOrderAndLines(long long orderId);
    int acceptedLines(long long orderId);
};
