#pragma once

// The reference-book lists opened as pickers for the tech process windows. The lists write
// the choice into their opener themselves (TForm33's product or material, TForm10's type).

// The items list's pick modes: products (kind 0) for the product, materials (kind 2) for
// the material.
enum class ItemPick { Product = 2, Material = 3 };

// Opens the items list TForm3 over the items of the mode's kind.
void pickTechProcessItem(ItemPick mode);

// Opens the operation types list TForm8.
void pickOperationType();
