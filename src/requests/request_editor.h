#pragma once

#include "data/query.h"
#include "data/read_row.h"
#include "widgets/date_picker.h"
#include "widgets/form.h"
#include "widgets/lookup_combo.h"

#include <QGroupBox>
#include <QPushButton>

// Window "Ведение данных": the header of a production request. Tag 1 adds a request, any
// other value changes the request current in the data module's app_doc.
class TForm43 : public Form {
    Q_OBJECT
public:
    explicit TForm43(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    LookupCombo* cb_person = nullptr;
    DatePicker* DateTimePicker1 = nullptr;   // Дата пр-ва
    LookupCombo* cb_jur_person = nullptr;
    ReadRow request;                  // the request being changed, as the list showed it
    DatePicker* DateTimePicker2 = nullptr;   // Дата отгрузки
    QPushButton* Button1 = nullptr;          // Записать
    QPushButton* Button2 = nullptr;          // Отмена

    Query jur_person;   // customers, by full name
    Query person;       // employees, by name

    // The two lookup lists, opened by the opener for the time the dialog is shown.
    void openLists();
    void closeLists();

    void Button1Click();

private:
    void buildControls();
};
