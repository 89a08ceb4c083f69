#include "technology/tech_process_pickers.h"

#include "app/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/items_list.h"
#include "refbooks/operation_type_list.h"
#include "widgets/show_modal.h"

namespace {
TDataModule6& dm() { return *forms().DataModule6; }

// Runs the undo step when the scope ends, also when opening a dataset failed.
template <class F>
struct Finally {
    F undo;
    ~Finally() { undo(); }
};
template <class F>
Finally(F) -> Finally<F>;

QString itemPickerSql(ItemPick mode)
{
    return QStringLiteral(
               "SELECT os.s_caption as s_type, ii.marka, massa, ii.id, id_nom, n.s_caption s_nom, ii.id_type "
               "FROM cmn_inventory_items.inventory_items ii, cmn_inventory_items.nomenclature n, "
               "mnf_operation.operation_state os where ii.id_nom = n.id and os.id = ii.id_type and "
               "ii.id_type = %1 order by ii.marka")
        .arg(mode == ItemPick::Product ? 0 : 2);
}
}  // namespace

void pickTechProcessItem(ItemPick mode)
{
    TForm3* items = forms().Form3;
    Query& list = dm().inventory_items;
    const QString listSql = list.sql();
    // The items list lends its dataset: the picker's kind only, then the list's own text.
    const Finally restore{[&] {
        items->restoreBrowsing();
        list.close();
        list.setSql(listSql);
    }};
    items->preparePicker(static_cast<int>(mode));
    list.setSql(itemPickerSql(mode));
    list.open();
    showModal(items);
}

void pickOperationType()
{
    TForm8* types = forms().Form8;
    Query& list = dm().operation_type;
    const Finally restore{[&] {
        types->restoreBrowsing();
        list.close();
    }};
    types->preparePicker(1);
    list.open();
    showModal(types);
}
