#pragma once

#include "data/query.h"
#include "data/read_row.h"
#include "widgets/form.h"
#include "widgets/date_picker.h"
#include "widgets/edits.h"
#include "widgets/lookup_combo.h"

#include <QGroupBox>
#include <QPushButton>

// Dialog "Ведение приходных ордеров": the header of a receipt order. Tag 1 adds an order,
// 0 changes the current order of the receipt orders list.
class TForm39 : public Form {
    Q_OBJECT
public:
    explicit TForm39(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    DigitEdit* Edit1 = nullptr;            // "Номер:"
    DigitEdit* Edit2 = nullptr;            // "Сопроводит. док-т:"
    DatePicker* DateTimePicker1 = nullptr; // "Дата:"
    LookupCombo* cb_jur_person = nullptr;  // "Контрагент:"
    ReadRow order;                    // the order being changed, as the list showed it
    LookupCombo* cb_department = nullptr;  // "Склад:"
    QPushButton* Button1 = nullptr;        // "Записать"
    QPushButton* Button2 = nullptr;        // "Отмена"

    // Suppliers and warehouses (departments of type 2), opened by the list for each showing.
    Query jur_person;
    Query department;

    void Button1Click();

private:
    void buildControls();
};
