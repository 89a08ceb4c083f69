#pragma once

#include "refbooks/items_list.h"

// The items a picker lists: products (kind 0) or materials (kind 2).
enum class ItemKind { Product = 0, Material = 2 };

// Opens the items list TForm3 as the item picker of the window that `mode` names, over the
// items of one kind; the list writes the choice into that window itself. Afterwards the list
// is browsing again, its dataset closed and given back its own query text.
void pickItem(TForm3::PickMode mode, ItemKind kind);
