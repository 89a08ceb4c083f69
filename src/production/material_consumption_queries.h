#pragma once

// The lists the material window ("Материал") opens for a shift record, shared with the
// benchmark of window openings so that it measures exactly what the window sends.
namespace material_consumption_queries {

inline constexpr const char* kMaterials = "select * from accounts_dep.get_gds_from_by_smena(:id_smena)";
// The material's remainder of the given kind ('free' or 'reserved'), %1 in the text.
inline constexpr const char* kRemainder = "select res_qty.s_full_caption\n"
                                          "      ,res_qty.f_qty as f_qty_free\n"
                                          "from accounts_dep.get_reminder_qty_by_smena(:id_smena, :id_gds, '%1') res_qty;";

}  // namespace material_consumption_queries
