#pragma once

#include "data/decimal.h"
#include "data/query.h"
#include "widgets/list_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <optional>

class DataGrid;

// Window "Техпроцессы": the tech processes over the data module's list proc_tech, with a
// prefix filter on the product, title-click sorting, add, change (the operations window
// TForm33) and delete, and an export of the legacy operation list to a spreadsheet.
//
// Tag 0: opened from the main menu. Tag 1: a picker for the shift record editor (opened
// through a PickerSession); what was picked is in Picked.
class TForm4 : public ListWindow {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    DataGrid* DBGrid1 = nullptr;
    QPushButton* Button1 = nullptr;   // Добавить
    QPushButton* Button2 = nullptr;   // Изменить / Выбрать
    QPushButton* Button3 = nullptr;   // Удалить
    QLineEdit* Edit1 = nullptr;       // filter on the product's designation
    QPushButton* Button4 = nullptr;   // Excel (hidden unless the deployment shows it)
    QPushButton* Button5 = nullptr;   // Выход

    Query XLS_Rep;                    // the export's legacy operation list

    // The export button stays hidden unless the deployment settings show it.
    void setExcelButtonShown(bool shown);

    // The operation the picker ended on: the tech process chosen with "Выбрать" and the
    // operation current in its operations window when that window closed.
    struct OperationPick {
        long long procTechId = 0;
        long long operationId = 0;
        long long itemId = 0;
        Decimal price;
    };
    std::optional<OperationPick> Picked;

    void Edit1Change();
    void FormActivate();
    void DBGrid1TitleClick(const QString& field);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Each picking starts with nothing picked.
    void pickerPrepared() override { Picked.reset(); }

private:
    void buildControls();
    void connectHandlers();
};
