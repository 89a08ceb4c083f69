#pragma once

#include "data/query.h"
#include "widgets/data_grid.h"
#include "widgets/form.h"

#include <QLineEdit>
#include <QPushButton>

// Window "Заявки в производство": the production requests of the data module's app_doc,
// with their header editor (TForm43) and their lines (TForm42).
class TForm41 : public Form {
    Q_OBJECT
public:
    explicit TForm41(QWidget* parent = nullptr);

    DataGrid* DBGridEh1 = nullptr;
    QPushButton* Button1 = nullptr;   // Добавить
    QPushButton* Button2 = nullptr;   // Изменить
    QPushButton* Button3 = nullptr;   // Удалить
    QLineEdit* Edit1 = nullptr;       // no function of its own
    QPushButton* Button4 = nullptr;   // Выход

    // Lines of a request taken into work; parameter id_app_doc.
    Query cnt_order_in;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void DBGridEh1DblClick();

private:
    void buildControls();
    void showHeaderEditor();
};
