#pragma once

#include "data/query.h"
#include "data/read_row.h"
#include "data/table.h"
#include "widgets/form.h"
#include "widgets/lookup_combo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// Window "Операция": one operation of the tech process open in TForm33 (order number, type,
// result kind, price). Tag 1: a new operation; Tag 0: the current row of `operation`.
class TForm10 : public Form {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;   // "Цена операции"
    QLineEdit* Edit1 = nullptr;       // № по порядку (digits only)
    // Filled by the operation types picker: the type's name and id.
    QLineEdit* EditType = nullptr;
    int type_id = 0;
    ReadRow row;                      // the operation being changed, as the list showed it
    QPushButton* Button3 = nullptr;   // "..." type picker
    LookupCombo* cb_operation_state = nullptr;
    QLineEdit* Edit2 = nullptr;       // Цена (digits, "," and ".")
    QPushButton* Button1 = nullptr;   // Записать
    QPushButton* Button2 = nullptr;   // Отмена

    Query max_num;                    // the next order number of :id_pt
    Table operation_state;            // the result kinds, filtered to 0 and 1

    void Button1Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
};
