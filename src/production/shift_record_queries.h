#pragma once

// The lists the shift record editor opens for a new record, shared with the benchmark of
// window openings so that it measures exactly what the editor sends.
namespace shift_record_queries {

inline constexpr const char* kRequisitions = "select id, s_caption from accounts_dep.v_mnf_requisition order by s_caption";
inline constexpr const char* kRequisitionLines =
    "select id, id_doc, s_caption, id_gds, f_qty, s_gds_mc from accounts_dep.v_mnf_requisition_item where f_qty>0";
// Products by name, as the requisitions are listed; the grouped view has no order of its own.
inline constexpr const char* kGoodsAskedFor =
    "select id_gds as id, *\nfrom accounts_dep.v_mnf_req_gds req_gds order by s_caption, id_gds_color";
inline constexpr const char* kLinesOfGoods = "select * from accounts_dep.get_doc_item_by_gds(:id_gds, :id_gds_color);";
inline constexpr const char* kMaterialsUsed =
    "select sgu.id as id\n"
    "      ,vcgi.s_caption\n"
    "      ,cons_use.stock_s_caption\n"
    "      ,cons_use.s_caption as s_cons_use_hl\n"
    "      ,sgu.f_qty_use\n"
    "from accounts_dep.smena_gds_use sgu\n"
    "inner join cmn_gds_and_srv.gds_and_srv vcgi on vcgi.id = sgu.id_gds_use\n"
    "left join accounts_dep.show_consignment(sgu.id_gds_use) cons_use on cons_use.id = sgu.id_cons_use\n"
    "where sgu.id_smena = :id_smena";

}  // namespace shift_record_queries
