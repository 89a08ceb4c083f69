/*
 * Edits one item: its mark, mass, nomenclature group and kind. Two lookup queries on the shared
 * connection feed the nomenclature and kind boxes; the items list opens them with openTables
 * before showing the editor and closes them with closeTables after. valuesAcceptable parses the
 * mass into mass_, which save then writes.
 */
#include "refbooks/item_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/lookup_wheel.h"
#include "refbooks/statement.h"
#include "widgets/edits.h"
#include "widgets/lookup_combo.h"
#include "widgets/number_field.h"

TForm7::TForm7(QWidget* parent)
    : RefBookEditor(parent), nomenclature(&forms().DataModule6->ADO_DB),
      operation_state(&forms().DataModule6->ADO_DB)
{
    setObjectName("TForm7");
    setWindowTitle(QStringLiteral("Ведение"));
    nomenclature.setSql("select * from cmn_inventory_items.nomenclature order by s_caption");
    operation_state.setSql("select * from mnf_operation.operation_state");

    buildGroup(QStringLiteral("Данные об изделии"));
    Edit1 = addEdit(QStringLiteral("Наименование"), "Edit1");
    Edit1->setFrame(false);
    Edit2 = addEdit(QStringLiteral("Масса"), "Edit2", new DecimalEdit(groupBox));
    Edit2->setFrame(false);
    combo_nomenclature = addLookup(QStringLiteral("Номенклатура"), "combo_nomenclature", nomenclature);
    cb_operation_state = addLookup(QStringLiteral("Тип"), "cb_operation_state", operation_state);
    setListDataset(&forms().DataModule6->inventory_items);
    // Only the nomenclature lookup steps with the wheel; the kind box does not react to it.
    wheelStepsLookups(this, {combo_nomenclature});
}

void TForm7::openTables()
{
    nomenclature.open();
    operation_state.open();
}

void TForm7::closeTables()
{
    nomenclature.close();
    operation_state.close();
}

void TForm7::activated() { Edit1->setFocus(); }

void TForm7::closing() { nomenclature.close(); }

// The kind is required like the other fields: without it the row would carry no valid kind.
bool TForm7::complete() const { return filled(Edit1) && filled(Edit2) && cb_operation_state->hasChoice(); }

bool TForm7::valuesAcceptable()
{
    // mass_ changes only when the text parses, so a rejected mass leaves the last accepted value
    // in place; the false return is what reports the failure.
    const std::optional<Decimal> mass = readNumber(this, Edit2, quantityRule(QStringLiteral("Масса")));
    if (mass) mass_ = *mass;
    return mass.has_value();
}

void TForm7::save()
{
    const QVariant mass = QVariant::fromValue(mass_);
    // Tag 1 inserts; any other value (the list passes 2) updates. The update matches only while
    // the row's PostgreSQL xmin still equals the version read, so a row changed since is not
    // overwritten. :id and :row_version are not in the list passed here, so updateReadRow supplies
    // them.
    if (Tag == 1)
        executeShared("insert into cmn_inventory_items.inventory_items(marka, id_nom, massa,id_type)"
                      "VALUES(:mark , :nom, :mass, :kind)",
                      {{"mark", Edit1->text().trimmed()}, {"nom", keyOrZero(combo_nomenclature)},
                       {"mass", mass}, {"kind", cb_operation_state->keyValue()}});
    else
        updateReadRow("UPDATE cmn_inventory_items.inventory_items SET marka=:mark, massa=:mass, "
                      "id_nom=:nom, id_type=:kind where id=:id and xmin::text=:row_version",
                      {{"mark", Edit1->text().trimmed()}, {"mass", mass}, {"nom", keyOrZero(combo_nomenclature)},
                       {"kind", cb_operation_state->keyValue()}});
}
