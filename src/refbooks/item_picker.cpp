#include "refbooks/item_picker.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/picker_session.h"

namespace {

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
