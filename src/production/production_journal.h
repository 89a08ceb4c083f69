#pragma once

#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/form.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

// The production journal: the shift records of one shift and day.
class TForm45 : public Form {
    Q_OBJECT
public:
    explicit TForm45(QWidget* parent = nullptr);

    // The action buttons are hidden as delivered; the deployment settings may show them.
    void setActionsVisible(bool visible);

    int CurrentShift = 1;
    QString UserName;
    QString UserPassword;

    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QCheckBox* CBox1 = nullptr;
    DatePicker* DateT = nullptr;
    DataGrid* DBGrid2 = nullptr;
    QPushButton* Button1 = nullptr;   // Добавить
    QPushButton* Button2 = nullptr;   // Изменить
    QPushButton* Button3 = nullptr;   // Удалить
    QPushButton* Button5 = nullptr;   // Принять
    QPushButton* Button6 = nullptr;   // Принять ВСЕ
    QPushButton* Button8 = nullptr;   // Обновить
    QPushButton* Button4 = nullptr;   // Выход
};
