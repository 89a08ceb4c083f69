#pragma once

#include "data/command.h"
#include "data/decimal.h"
#include "data/query.h"
#include "widgets/form.h"

#include <QDate>

class DataGrid;
class DatePicker;
class DecimalEdit;
class DigitEdit;
class LookupCombo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The shift record editor: one record of accounts_dep.smena, new (Tag 1) or changed (Tag 2),
// with its material consumption (TForm24) and, for a new record, its crew.
//
// Hand-over from the production journal (TForm45): the journal calls one of the two openings
// below, then shows this window modally (showModal) and, when it has closed, reads its own
// list again. The editor reaches the rest of the journal through forms().Form45: CurrentShift
// (the record's smena) and the query of that shift (re-read and positioned after a save).
//
// A new record is tied to a requisition line, chosen by requisition (mode "По ЗВП") or by
// product (mode "По ТМЦ "); then the worker and the operation are picked. The first Запись
// stores it and locks the header; consumption, crew and Сохранить (the division of the output
// among the crew) follow. A change edits quantity, defects, hours and date only.
class TForm11 : public Form {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);

    // Opening for a new record (journal's "Добавить"): Tag := 1; `day` is the journal's date.
    void openForNewRecord(const QDate& day);
    // Opening for a change (journal's "Изменить"): Tag := 2; `journalRow` is the journal's
    // CurrentQuery positioned on the record, which is not accepted.
    void openForChange(const Query& journalRow);

    // Header "Закрыто мастером"
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;               // "Заявка" / "Продукция"
    LookupCombo* LCB_id_doc = nullptr;
    LookupCombo* LCB_id_doc_item = nullptr; // "Строка"
    QLineEdit* Edit1 = nullptr;             // ФИО (read-only; a click picks the worker)
    QPushButton* Button3 = nullptr;         // "..." worker
    QLineEdit* Edit2 = nullptr;             // Операция (read-only; a click picks the operation)
    QPushButton* Button4 = nullptr;         // "..." operation
    DecimalEdit* Edit3 = nullptr;           // Кол-во
    DigitEdit* Edit6 = nullptr;             // Время
    DatePicker* DTimeP = nullptr;           // Дата
    DigitEdit* Edit4 = nullptr;             // Брак
    DecimalEdit* Edit7 = nullptr;           // Цена база
    DecimalEdit* Edit8 = nullptr;           // Цена итог
    DecimalEdit* Edit5 = nullptr;           // Сумма
    // Below the header
    QLabel* Label10 = nullptr;              // the record's id
    QPushButton* Button1 = nullptr;         // Запись
    QGroupBox* RG1 = nullptr;               // "Режим работы:"
    QRadioButton* RG1ByRequisition = nullptr;  // "По ЗВП"
    QRadioButton* RG1ByProduct = nullptr;      // "По ТМЦ "
    DataGrid* DBGrid1 = nullptr;            // consumption
    QPushButton* Button5 = nullptr;         // consumption Добавить
    QPushButton* Button6 = nullptr;         // consumption Удалить
    QLabel* Label6 = nullptr;               // "Бригада"
    DataGrid* DBGrid2 = nullptr;            // crew
    QPushButton* Button7 = nullptr;         // crew Добавить
    QPushButton* Button8 = nullptr;         // crew Удалить
    QPushButton* Button9 = nullptr;         // Сохранить
    QPushButton* Button2 = nullptr;         // Выход

    // Window state
    int id_smena = 0;
    int w_id = 0;       // worker key: the person's s_code as a number
    int p_id = 0;       // person id of the crew member last picked
    int o_id = 0;
    int i_id = 0;
    int id_doc = 0;
    int id_doc_item = 0;
    int id_gds_use = 0;
    int id_gds_color = 0;
    Decimal cena;
    Decimal cena_base;
    Decimal f_qty_need;

    // Datasets
    Query v_mnf_requisition;
    Query v_mnf_requisition_item;
    Query id_gds;
    Query get_doc_by_gds;
    Query smena_gds_use;
    Query fio_smena_gds;
    Command ins_person;
    Command del_person;
    Command save_all;
    Command SmenaIU;
    Query smena_stored;        // the stored record: former cell, own columns, line and operation
    Query picked_operation;    // the caption parts and price of an operation

    bool byProduct() const;   // mode "По ТМЦ "

    // Handlers
    void RG1Click();
    void LCB_id_docCloseUp();
    void LCB_id_doc_itemCloseUp();
    void Button3Click();      // worker picker (also a click on ФИО)
    void Button4Click();      // operation picker (also a click on Операция)
    void Edit3Exit();         // quantity exit
    void Edit6Exit();
    void Edit4Exit();
    void Button1Click();      // Запись
    void Button5Click();      // consumption Добавить
    void Button6Click();      // consumption Удалить
    void Button7Click();      // crew Добавить
    void Button8Click();      // crew Удалить
    void Button9Click();      // Сохранить
    void Button2Click();      // Выход

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    void useModeDatasets();
    void useModeDatasets(bool productMode);
    void forgetWorkerAndOperation();
    void operationChosen();
    void showOperation(long long operationId);
    bool pickPerson(bool forCrew);
    // Запись, in parts
    bool headerComplete() const;
    void readStoredRecord();
    void bindRecordValues(const Decimal& quantity);
    int insertRecord(const Decimal& quantity);
    void updateRecord(const Decimal& quantity);
    void rereadJournal(bool inserted);
};
