#include "refbooks/item_picker.h"

#include "app/form_registry.h"
#include "connection/data_module.h"
#include "widgets/picker_session.h"

namespace {

QString itemsOfKindSql(ItemKind kind)
{
    return QStringLiteral(
               "SELECT os.s_caption as s_type, ii.marka, massa, ii.id, id_nom, n.s_caption s_nom, ii.id_type "
               "FROM cmn_inventory_items.inventory_items ii, cmn_inventory_items.nomenclature n, "
               "mnf_operation.operation_state os where ii.id_nom = n.id and os.id = ii.id_type and "
               "ii.id_type = %1 order by ii.marka")
        .arg(static_cast<int>(kind));
}

// The list lends its dataset to the picker and gets its own text back however picking ends.
struct ListTextBack {
    Query& list;
    QString text;
    ~ListTextBack()
    {
        list.close();
        list.setSql(text);
    }
};

}  // namespace

void pickItem(TForm3::PickMode mode, ItemKind kind)
{
    Query& list = forms().DataModule6->inventory_items;
    const ListTextBack textBack{list, list.sql()};
    PickerSession picking(*forms().Form3, mode);
    list.setSql(itemsOfKindSql(kind));
    list.open();
    picking.show();
}
