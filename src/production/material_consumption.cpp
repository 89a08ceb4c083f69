/*
 * A dialog that books a material consumption against the shift record open in the TForm11 editor.
 * Choosing a material, by closing the lookup or by leaving it, reads its free and reserved
 * remainders, what the record already uses of it and its norm, and suggests the rest of the norm
 * in Edit7. Button1Click re-reads that use, bounds the quantity by the norm and then by stock,
 * asking before lowering it, and inserts the row through changeShiftRecord. A stock shortage
 * reported by the database keeps the window open. showEvent clears the state left by the previous
 * showing, and done closes the queries.
 */
#include "production/material_consumption.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/number_text.h"
#include "db/stock_refusal.h"
#include "production/material_consumption_queries.h"
#include "production/shift_record_change.h"
#include "production/shift_record_editor.h"
#include "widgets/dialogs.h"
#include "widgets/edits.h"
#include "widgets/guarded.h"
#include "widgets/lookup_combo.h"
#include "widgets/number_field.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace {

TDataModule6& dm() { return *forms().DataModule6; }
const TForm11& editor() { return *forms().Form11; }

// The first row's quantity; no row counts as 0.
Decimal firstQuantity(const Query& remainder)
{
    return remainder.isOpen() && !remainder.isEmpty() ? remainder.field("f_qty_free").asDecimal() : Decimal();
}

}  // namespace

TForm24::TForm24(QWidget* parent)
    : Form(parent),
      v_cmn_gds_in(&dm().ADO_DB),
      v_id_cons_use(&dm().ADO_DB),
      v_id_cons_use1(&dm().ADO_DB),
      operation(&dm().ADO_DB),
      sum_smena_gds_use(&dm().ADO_DB),
      smena_gds_use(&dm().ADO_DB)
{
    setObjectName("TForm24");
    setWindowTitle(QStringLiteral("Материал"));
    namespace q = material_consumption_queries;
    v_cmn_gds_in.setSql(q::kMaterials);
    // One query text serves both remainders; its placeholder is filled with "free" for one and
    // "reserved" for the other.
    v_id_cons_use.setSql(QString::fromUtf8(q::kRemainder).arg(QStringLiteral("free")));
    v_id_cons_use1.setSql(QString::fromUtf8(q::kRemainder).arg(QStringLiteral("reserved")));
    // The total this shift record already uses of the chosen material; readSumUsed reads it into
    // sum_qty_use.
    sum_smena_gds_use.setSql("select sum(f_qty_use) as sum_qty_use from accounts_dep.smena_gds_use sgu "
                             "where sgu.id_smena =:id_smena and id_gds_use=:id_gds_use");
    smena_gds_use.setSql("insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) "
                         "values(:id_smena, :id_gds_use, :f_qty_use)");

    buildControls();
    LCB_id_gds_use->setQuery(&v_cmn_gds_in, "id", "s_caption");
    setCancelButton(Button2);
    // The labels show the current row of their remainder, as data-aware labels do.
    connect(&v_id_cons_use, &Query::currentChanged, this, [this] { showRemainders(); });
    connect(&v_id_cons_use1, &Query::currentChanged, this, [this] { showRemainders(); });
    connect(LCB_id_gds_use, &LookupCombo::closeUp, this, guarded(this, [this] { LCB_id_gds_useCloseUp(); }));
    // Lets eventFilter treat the lookup losing the focus as a choice.
    LCB_id_gds_use->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
}

// Both remainder labels stay empty until a material is chosen; nothing of the last showing
// bounds this one.
void TForm24::showEvent(QShowEvent* event)
{
    runGuarded(this, [this] {
        for (Query* remainder : {&v_id_cons_use, &v_id_cons_use1}) {
            remainder->close();
            // With shift -1 both queries reopen for no shift, so the labels have no row to show.
            remainder->setParam("id_smena", -1);
            remainder->open();
        }
    });
    // Zero stands for no material chosen, and the sums are cleared with it, so nothing of the
    // previous material bounds the next entry.
    id_gds_use = 0;
    sum_qty_use = f_qty_norm = Decimal();
    Form::showEvent(event);
}

bool TForm24::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the lookup is a choice too, but its own list taking the focus is not.
    if (watched == LCB_id_gds_use && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && isVisible())
        runGuarded(this, [this] { LCB_id_gds_useCloseUp(); });
    return Form::eventFilter(watched, event);
}

void TForm24::showRemainders()
{
    const auto caption = [](const Query& q) {
        return q.isOpen() && !q.isEmpty() ? q.field("s_full_caption").asString() : QString();
    };
    DBText1->setText(caption(v_id_cons_use));
    DBText2->setText(caption(v_id_cons_use1));
}

void TForm24::readSumUsed()
{
    sum_smena_gds_use.close();
    // The query depends on id_gds_use, so it must run after that field is set; it is closed again
    // so the next call reads a fresh sum.
    sum_smena_gds_use.setParam("id_smena", editor().id_smena);
    sum_smena_gds_use.setParam("id_gds_use", id_gds_use);
    sum_smena_gds_use.open();
    sum_qty_use = sum_smena_gds_use.field("sum_qty_use").asDecimal();
    sum_smena_gds_use.close();
}

// The material choice: its remainders, what the record already uses of it, its norm, and
// "Расход" suggested as the norm less that use.
void TForm24::LCB_id_gds_useCloseUp()
{
    // Closed before their parameters and SQL change, so each reopens with the new material.
    v_id_cons_use.close();
    v_id_cons_use1.close();
    operation.close();
    // A key of zero or below counts as no material.
    id_gds_use = LCB_id_gds_use->keyValue() > 0 ? static_cast<int>(LCB_id_gds_use->keyValue()) : 0;
    const TForm11& record = editor();
    if (id_gds_use != 0) {
        // A colour is used by the item's paint norm, any other material by its operation norm.
        if (v_cmn_gds_in.field("b_is_color").asBool()) {
            operation.setSql("select gds_attr.f_color_qty as f_qty_from from cmn_gds_and_srv.gds_attr gds_attr "
                             "where gds_attr.id = :i_id");
        } else {
            operation.setSql("select f_qty_from from mnf_operation.operation "
                             "where id_gds_to = :i_id and id_gds_from = :id_gds_use");
            operation.setParam("id_gds_use", id_gds_use);
        }
        // Both norm queries are tied to the item of the record being edited.
        operation.setParam("i_id", record.i_id);
    }
    for (Query* remainder : {&v_id_cons_use, &v_id_cons_use1}) {
        remainder->setParam("id_gds", id_gds_use);
        remainder->setParam("id_smena", record.id_smena);
    }
    v_id_cons_use.open();
    v_id_cons_use1.open();
    // Runs after id_gds_use is set, so the sum belongs to the new material, or to none when it is
    // zero.
    readSumUsed();

    // Without a material there is no norm to read.
    Decimal perUnit;
    if (id_gds_use != 0) {
        operation.open();
        // A material with no norm row gets a norm of 0, and the suggestion below becomes "0".
        perUnit = operation.isEmpty() ? Decimal() : operation.field("f_qty_from").asDecimal();
    }
    // The record's quantity is read from the editor's own edit, so a changed but unsaved value
    // counts.
    const std::optional<Decimal> recordQuantity = parseNumberText(record.Edit3->text());
    if (!recordQuantity) {
        f_qty_norm = Decimal();
        Edit7->setText(QStringLiteral("0"));
        Dialogs::error(this, QStringLiteral("Кол-во записи смены должно быть числом!"));
        return;
    }
    // Norm per unit times quantity at 4 decimals: 0.125 × 10 = 1.25; with 0.5 already used the
    // suggestion is 0.75, rounded to 3 decimals.
    f_qty_norm = (perUnit * *recordQuantity).rounded(4);
    Edit7->setText(f_qty_norm > Decimal() ? numberText((f_qty_norm - sum_qty_use).rounded(3))
                                          : QStringLiteral("0"));
}

// "Запись": the norm bound (4 decimals), the stock bound (3 decimals), then the new row.
void TForm24::Button1Click()
{
    // Read again here because the stored use may have changed since the material was chosen.
    readSumUsed();
    // Free plus reserved, each taken from its query's row; a closed or empty query counts as 0.
    const Decimal stock = firstQuantity(v_id_cons_use) + firstQuantity(v_id_cons_use1);
    if (!LCB_id_gds_use->hasChoice()) {
        Dialogs::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    // Stored as a double: 15 digits in all keep it exactly as typed. Zero has its own
    // message below.
    const NumberRule usedRule{QStringLiteral("Расход"), NumberRule::ZeroOrAbove, 4, 11,
                              QStringLiteral("Расход должен быть числом!")};
    const std::optional<Decimal> typed =
        Edit7->text().trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : readNumber(this, Edit7, usedRule);
    if (!typed) return;
    Decimal quantity = *typed;
    const Decimal zero;
    // Norm 2, used 1.5, typed 0.8: 0.3 is over, and a yes lowers the quantity to 0.5.
    if ((sum_qty_use + quantity - f_qty_norm).rounded(4) > zero) {
        // If nothing positive was typed and the record's use already passes the norm, the click
        // ends here without a message.
        if (quantity.rounded(4) <= zero) return;
        if (!Dialogs::question(this, QStringLiteral("Запрос"),
                               QStringLiteral("Расход ТМЦ не может быть больше остатка по партии! "
                                              "Расходовать весь остаток по партии?")))
            return;
        quantity = (f_qty_norm - sum_qty_use).rounded(4);
    }
    const Decimal quantity3 = quantity.rounded(3);
    const Decimal stock3 = stock.rounded(3);
    // Compared at 3 decimals: 1.2346 becomes 1.235 against a stock of 1.234, and a yes books
    // 1.234.
    if (quantity3 > stock3) {
        if (quantity3 <= zero) return;
        if (!Dialogs::question(this, QStringLiteral("Запрос"),
                               QStringLiteral("Расход ТМЦ не может быть больше партии! "
                                              "Расходовать весь остаток по партии?")))
            return;
        quantity = stock3;
    }
    if (LCB_id_gds_use->keyValue() <= 0) return;
    if (quantity <= zero) {
        Dialogs::error(this, QStringLiteral("Расход ТМЦ не может быть 0!"));
        return;
    }
    bool added = false;
    try {
        added = changeShiftRecord(this, dm().ADO_DB, editor().id_smena, [&] {
            smena_gds_use.setParam("id_smena", editor().id_smena);
            smena_gds_use.setParam("id_gds_use", id_gds_use);
            // Passed as the decimal's exact text, not as a double.
            smena_gds_use.setParam("f_qty_use", quantity.toString());
            smena_gds_use.execute();
            return QString();
        });
    } catch (const DbError& e) {
        // Any other database error goes on to the caller.
        if (!isStockShortage(e)) throw;
        // Another workstation booked the material since the remainders were read: they are
        // read again and the window stays open for a smaller quantity.
        v_id_cons_use.refresh();
        v_id_cons_use1.refresh();
        Dialogs::dbError(this,
                         QStringLiteral("Расход не записан: материала на складе уже не хватает, его "
                                        "записал другой пользователь. Остатки прочитаны заново, "
                                        "введите расход не больше них."),
                         e);
        return;
    }
    // The window closes only when the row was added; otherwise it stays open as it is.
    if (added) accept();
}

void TForm24::Button2Click() { reject(); }

void TForm24::done(int result)
{
    // Closed whatever the result; showEvent reopens the remainders for the next showing.
    v_cmn_gds_in.close();
    v_id_cons_use.close();
    v_id_cons_use1.close();
    Form::done(result);
}
