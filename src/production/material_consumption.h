#pragma once

#include "data/command.h"
#include "data/decimal.h"
#include "data/query.h"
#include "widgets/form.h"

class DecimalEdit;
class LookupCombo;
class QLabel;
class QPushButton;

// Window "Материал": one material-consumption row of a stored shift record. The quantity is
// bounded by the norm (material per unit of the record's item times its quantity, less what
// the record already uses of the material) and by the free and reserved stock; either bound
// may be taken in place of a larger quantity.
//
// The shift record editor (TForm11) sets and opens v_cmn_gds_in and the two remainder
// queries before showing it; the window reads the editor's id_smena, i_id and Кол-во.
class TForm24 : public Form {
    Q_OBJECT
public:
    explicit TForm24(QWidget* parent = nullptr);

    LookupCombo* LCB_id_gds_use = nullptr;  // ТМЦ
    DecimalEdit* Edit7 = nullptr;           // Расход
    QLabel* DBText1 = nullptr;              // the free remainder
    QLabel* DBText2 = nullptr;              // the reserved remainder
    QPushButton* Button1 = nullptr;         // Запись
    QPushButton* Button2 = nullptr;         // Отмена

    int id_gds_use = 0;
    Decimal sum_qty_use;    // what the record already uses of the material
    Decimal f_qty_norm;     // the norm for the record, 4 decimals

    Query v_cmn_gds_in;
    Query v_id_cons_use;     // free remainder
    Query v_id_cons_use1;    // reserved remainder
    Query operation;         // the material per unit of the item: f_qty_from
    Query sum_smena_gds_use;
    Command smena_gds_use;   // the new row

    void LCB_id_gds_useCloseUp();   // the material choice (also when the lookup is left)
    void Button1Click();            // Запись
    void Button2Click();            // Отмена

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void readSumUsed();
    void showRemainders();
};
