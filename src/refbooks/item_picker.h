#pragma once

#include "refbooks/items_list.h"

// The items a picker lists: products (kind 0) or materials (kind 2).
enum class ItemKind { Product = 0, Material = 2 };

// The picker's query: the items list's columns, over the items of one kind, by mark.
inline QString itemsOfKindSql(ItemKind kind)
{
    return QStringLiteral(
               "SELECT os.s_caption as s_type, ii.marka, massa, ii.id, id_nom, n.s_caption s_nom, ii.id_type "
               "FROM cmn_inventory_items.inventory_items ii, cmn_inventory_items.nomenclature n, "
               "mnf_operation.operation_state os where ii.id_nom = n.id and os.id = ii.id_type and "
               "ii.id_type = %1 order by ii.marka")
        .arg(static_cast<int>(kind));
}

// Opens the items list TForm3 as the item picker of the window that `mode` names, over the
// items of one kind; the list writes the choice into that window itself. Afterwards the list
// is browsing again, its dataset closed and given back its own query text.
void pickItem(TForm3::PickMode mode, ItemKind kind);
