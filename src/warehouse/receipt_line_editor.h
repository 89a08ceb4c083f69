#pragma once

#include "data/read_row.h"
#include "widgets/form.h"
#include "widgets/edits.h"
#include "widgets/lookup_combo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// Dialog "Ведение спецификации": one line of a receipt order. Tag 1 adds a line to the order
// of the order's lines window, 0 changes the line `line` as the lines window showed it.
class TForm40 : public Form {
    Q_OBJECT
public:
    explicit TForm40(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;   // "Приходный ордер № " and the order's number
    // Filled by the items picker: the item of the line.
    QLineEdit* Edit2 = nullptr;       // "Изделие:", read-only
    int gds_id = 0;
    QPushButton* Button3 = nullptr;   // "..." opens the items picker
    DecimalEdit* Edit1 = nullptr;     // "Количество:"
    LookupCombo* cb_msm = nullptr;    // the unit
    DecimalEdit* Edit3 = nullptr;     // "Цена:"
    QPushButton* Button1 = nullptr;   // "Записать"
    QPushButton* Button2 = nullptr;   // "Отмена"

    ReadRow line;

    void Button1Click();
    void Button3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
};
