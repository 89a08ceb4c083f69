#pragma once

#include "data/command.h"
#include "data/query.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/form.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

// The production journal: the shift records of one shift and day (the data module's Smena1..4
// by shift), from which records are added, changed, deleted and accepted.
class TForm45 : public Form {
    Q_OBJECT
public:
    explicit TForm45(QWidget* parent = nullptr);

    // The action buttons are hidden as delivered; the deployment settings may show them.
    void setActionsVisible(bool visible);

    // Set by the login; the radio buttons change it afterwards.
    int CurrentShift = 1;
    // The query of CurrentShift; the shift record editor reads and positions its current row.
    Query* CurrentQuery = nullptr;
    QString UserName;
    QString UserPassword;

    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;   // "Переработка"
    QCheckBox* CBox1 = nullptr;             // "Выходной", no action
    DatePicker* DateT = nullptr;
    DataGrid* DBGrid2 = nullptr;
    QPushButton* Button1 = nullptr;   // Добавить
    QPushButton* Button2 = nullptr;   // Изменить
    QPushButton* Button3 = nullptr;   // Удалить
    QPushButton* Button5 = nullptr;   // Принять
    QPushButton* Button6 = nullptr;   // Принять ВСЕ
    QPushButton* Button8 = nullptr;   // Обновить
    QPushButton* Button4 = nullptr;   // Выход

    // Datasets of the window.
    Query smena_gds_use_cnt;     // consumption rows of a record
    Command smena_accept_row;    // the server's acceptance of a record

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();
    void Button8Click();
    void ShiftChosen(int shift);
    void DateTChange();

    // The query of a shift: Smena2..4 for 2..4, Smena1 for any other value.
    static Query& shiftQuery(int shift);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void bindJournalDay();
    void useCurrentShift();
    void acceptCurrentRecord();
};
