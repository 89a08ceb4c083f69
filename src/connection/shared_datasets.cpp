#include "connection/data_module.h"

// The SQL of the shared datasets. Each window's issue fills the datasets it owns.
void setupSharedDatasets(TDataModule6& dm)
{
    dm.inventory_items.setSql(
        "SELECT os.s_caption as s_type, ii.marka, massa, ii.id, id_nom, n.s_caption s_nom,  ii.id_type\n"
        "FROM cmn_inventory_items.inventory_items ii, cmn_inventory_items.nomenclature n, mnf_operation.operation_state os  \n"
        "where ii.id_nom = n.id and os.id = ii.id_type order by ii.marka");

    // Production requests
    dm.app_doc.setSql(
        "SELECT ad.id, ad.d_date, jp.s_full_caption s_jp_caption, p.s_caption s_person_caption, d_mnf, d_out, jp.id as id_jp, p.id as id_person\n"
        "FROM mnf_app.app_doc ad, cmn_contractor.jur_person jp, cmn_contractor.person p where ad.id_jur_person = jp.id and ad.id_person = p.id ;");
    dm.app_spec.setSql(
        "SELECT as1.id, id_ii, ii.marka ii_s_caption, id_msm, m.s_identification as msm_s_caption, cnt, id_app_doc, as1.state\n"
        "FROM mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m  where id_ii = ii.id and m.id = as1.id_msm and as1.id_app_doc = :id_app_doc");
}
