#pragma once

#include "data/query.h"
#include "widgets/form.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class DataGrid;

// Window "Список операций": the header of one tech process (product, material, name) with
// its save, and its ordered, priced operations (the data module's list `operation`) with
// their total. The tech process list sets the state below before showing it.
//
// Tag 1: a new tech process, not saved yet (pt_id 0); Tag 0: an existing one.
class TForm33 : public Form {
    Q_OBJECT
public:
    explicit TForm33(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;   // "Техпроцесс № " and the number
    // Filled by the items picker: the product and the material of the tech process.
    QLineEdit* Edit2 = nullptr;       // Изделие
    QLineEdit* Edit4 = nullptr;       // Исходный ТМЦ
    QLineEdit* Edit3 = nullptr;       // Наименование ТП
    QPushButton* Button6 = nullptr;   // "..." product picker
    QPushButton* Button7 = nullptr;   // "..." material picker
    QPushButton* Button5 = nullptr;   // Сохранить
    QLabel* DBText1 = nullptr;        // the total
    DataGrid* DBGrid1 = nullptr;
    QPushButton* Button1 = nullptr;   // Добавить
    QPushButton* Button2 = nullptr;   // Изменить
    QPushButton* Button3 = nullptr;   // Удалить
    QLineEdit* Edit1 = nullptr;       // kept for the layout; it has no function
    QPushButton* Button4 = nullptr;   // Выход

    // Picking an operation for a shift record: "Выбрать" (or a double click) closes the
    // window accepted on the current operation; "Выход" closes it without a pick.
    void setPicking(bool picking);
    bool picking() const { return picking_; }

    int pt_id = 0;
    QString pt_version;               // the row version of pt_id as read or last saved
    int ii_id = 0;
    int gds_id = 0;
    // The header texts as last loaded or saved; a difference from the fields is unsaved.
    QString saved_ii;
    QString saved_caption;
    QString saved_gds;

    Query full_price;                 // the total of the operations of pt_id (:id_pt)

    // The header's caption: "Техпроцесс № " and pt_id (nothing while new).
    void showTechProcessNumber();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

private:
    bool picking_ = false;
    void buildControls();
    void connectHandlers();
    void showTotal();
    bool headerChanged() const;
    QString storedVersion();
    // The header's save, shared by "Сохранить" and "Выход".
    void SaveHeader();
    void insertHeader();
    void updateHeader();
    void rereadTotal();
};
