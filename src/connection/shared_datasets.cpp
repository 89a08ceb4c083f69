#include "connection/data_module.h"

// The SQL of the shared datasets. Each window's issue fills the datasets it owns.
void setupSharedDatasets(TDataModule6& dm)
{
    dm.inventory_items.setSql(
        "SELECT os.s_caption as s_type, ii.marka, massa, ii.id, id_nom, n.s_caption s_nom,  ii.id_type\n"
        "FROM cmn_inventory_items.inventory_items ii, cmn_inventory_items.nomenclature n, mnf_operation.operation_state os  \n"
        "where ii.id_nom = n.id and os.id = ii.id_type order by ii.marka");
}
