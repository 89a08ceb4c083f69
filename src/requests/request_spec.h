#pragma once

#include "widgets/data_grid.h"
#include "widgets/form.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// Window "Ведение данных": the lines of one production request (the data module's
// app_spec, opened by the requests list) under the header of the request current there.
// New lines are painted pale red; a line taken into work is neither changed nor deleted.
class TForm42 : public Form {
    Q_OBJECT
public:
    explicit TForm42(QWidget* parent = nullptr);

    int app_doc_id = 0;   // the request whose lines are shown

    QGroupBox* GroupBox1 = nullptr;   // Заявка
    QLineEdit* DBEdit1 = nullptr;     // Номер
    QLineEdit* DBEdit2 = nullptr;     // Дата пр-ва
    QLineEdit* DBEdit3 = nullptr;     // Дата отгр.
    QLineEdit* DBEdit4 = nullptr;     // Контрагент
    QLineEdit* DBEdit5 = nullptr;     // Исполнитель
    DataGrid* DBGridEh1 = nullptr;
    QPushButton* Button1 = nullptr;   // Добавить
    QPushButton* Button2 = nullptr;   // Изменить (hidden unless the deployment shows it)
    QPushButton* Button3 = nullptr;   // Удалить
    QLineEdit* Edit1 = nullptr;       // no function of its own
    QPushButton* Button4 = nullptr;   // Выход

    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void showRequestHeader();
    void showLineEditor();
};
