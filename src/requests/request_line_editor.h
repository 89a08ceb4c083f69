#pragma once

#include "data/decimal.h"
#include "data/read_row.h"
#include "widgets/edits.h"
#include "widgets/form.h"
#include "widgets/lookup_combo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// Window "Ведение данных": one line of a production request. Tag 1 adds a line to the
// request of TForm42; any other value changes the line `line`.
class TForm44 : public Form {
    Q_OBJECT
public:
    explicit TForm44(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;   // "Заявка в производство № " and the request number
    // Filled by the items picker: the product of the line.
    QLineEdit* Edit2 = nullptr;
    int ii_id = 0;
    ReadRow line;                     // the line being changed, as the lines window showed it
    QPushButton* Button3 = nullptr;   // "...": the product picker
    DecimalEdit* Edit3 = nullptr;     // Количество
    LookupCombo* cb_msm = nullptr;
    QPushButton* Button1 = nullptr;   // Записать
    QPushButton* Button2 = nullptr;   // Отмена

    void Button1Click();
    void Button3Click();

private:
    void buildControls();
    bool changeLine(const Decimal& quantity);
};
