/*
 * Opens the reference-book lists that serve as pickers for the tech process windows. The items
 * list is opened in product or material mode. The operation types list is opened over a query that
 * stays open only while the picking lasts.
 */
#include "technology/tech_process_pickers.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/item_picker.h"
#include "refbooks/operation_type_list.h"
#include "widgets/picker_session.h"

void pickTechProcessItem(ItemPick mode)
{
    // Product picks products for the product field; any other mode picks materials for the
    // material field.
    if (mode == ItemPick::Product)
        pickItem(TForm3::ProductOfTechProcess, ItemKind::Product);
    else
        pickItem(TForm3::MaterialOfTechProcess, ItemKind::Material);
}

void pickOperationType()
{
    Query& list = forms().DataModule6->operation_type;
    // Closed however picking ends; declared first, so the list is browsing again by then.
    struct CloseList {
        Query& list;
        ~CloseList() { list.close(); }
    } closeList{list};
    PickerSession picking(*forms().Form8, 1);
    // The list is opened after closeList exists. If open or show leaves by an exception, the
    // destructors still end the session and then close the list.
    list.open();
    picking.show();
}
