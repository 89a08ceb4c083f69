#pragma once

#include "widgets/form.h"
#include "widgets/data_grid.h"

#include <QLineEdit>
#include <QPushButton>

// Window "Склад ТМЦ": the stock of every item in every warehouse (the data module's `stock`).
// As "Склад ГП" it shows only finished products (item kind 0), read only.
class TForm36 : public Form {
    Q_OBJECT
public:
    explicit TForm36(QWidget* parent = nullptr);

    DataGrid* DBGridEh1 = nullptr;
    QPushButton* Button1 = nullptr;   // "Приход"
    QPushButton* Button2 = nullptr;   // "Перемещение"
    QPushButton* Button3 = nullptr;   // "Расход"
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button4 = nullptr;   // "Выход"

    void Button1Click();

    // Finished products only, without the stock-changing buttons; false restores "Склад ТМЦ".
    // The dataset's statement is set here, so the window is switched before the dataset opens.
    void showFinishedProductsOnly(bool on);

private:
    void buildControls();

    QString wholeStockSql_;   // the dataset's own statement while "Склад ГП" reads its part
};

// The stock statement limited on the server to finished products (item kind 0): at plant
// scale a tenth of the rows, where filtering in the client would read them all.
QString finishedProductsStockSql(const QString& stockSql);
