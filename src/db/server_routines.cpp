/*
 * Wraps server routines and views as typed calls. The rows helper opens a Query with named
 * parameters, walks every row by record number and maps each one through a lambda into a plain
 * struct. The void routines run through a Command and ignore what the select returns. Each call
 * builds its own Query or Command on the given connection. The field names read in each mapper
 * must match the columns that routine or view returns.
 */
#include "db/server_routines.h"

#include "data/command.h"
#include "data/query.h"

namespace server {

namespace {

// Opens a query with the given parameters and maps each row.
template <class Row, class Map>
QList<Row> rows(Connection& c, const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> params,
                Map map)
{
    Query q(&c);
    q.setSql(sql);
    // Parameter names are given without the colon used in the SQL.
    for (const auto& [name, value] : params) q.setParam(name, value);
    q.open();
    QList<Row> out;
    out.reserve(q.recordCount());
    for (int r = 0; r < q.recordCount(); ++r) {
        // Record numbers start at 1, so row r of the loop is record r + 1.
        q.setRecNo(r + 1);
        out.append(map(q));
    }
    return out;
}

// Shared mapper for every routine and view that returns id and s_caption.
CaptionedRow captioned(const Query& q) { return {q.field("id").asInt64(), q.field("s_caption").asString()}; }

}  // namespace

void divideBetweenPerson(Connection& c, long long shiftRecordId)
{
    Command cmd(&c);
    cmd.setSql("select accounts_dep.divide_between_person(:s_id)");
    cmd.setParam("s_id", shiftRecordId);
    // The routine's result is discarded; only a failure, thrown by execute(), reaches the caller.
    cmd.execute();
}

void acceptShiftRecord(Connection& c, long long shiftRecordId)
{
    Command cmd(&c);
    cmd.setSql("select accounts_dep.smena__accept_row_hwo(:id)\n");
    cmd.setParam("id", shiftRecordId);
    cmd.execute();
}

QList<MaterialChoice> materialsForShiftRecord(Connection& c, long long shiftRecordId)
{
    return rows<MaterialChoice>(c, "select * from accounts_dep.get_gds_from_by_smena(:id_smena)",
                                {{"id_smena", shiftRecordId}}, [](const Query& q) {
                                    return MaterialChoice{q.field("id").asInt64(), q.field("s_caption").asString(),
                                                          q.field("b_is_color").asBool()};
                                });
}

std::optional<MaterialRemainder> materialRemainder(Connection& c, long long shiftRecordId, long long materialId,
                                                   RemainderKind kind)
{
    // The kind picks the literal 'free' or 'reserved' passed as the routine's third argument. It
    // is written into the SQL rather than bound.
    const QString sql = kind == RemainderKind::Free
        ? "select * from accounts_dep.get_reminder_qty_by_smena(:id_smena, :id_gds, 'free') res_qty"
        : "select * from accounts_dep.get_reminder_qty_by_smena(:id_smena, :id_gds, 'reserved') res_qty";
    const auto found = rows<MaterialRemainder>(c, sql, {{"id_smena", shiftRecordId}, {"id_gds", materialId}},
                                               [](const Query& q) {
                                                   return MaterialRemainder{q.field("s_full_caption").asString(),
                                                                            q.field("f_qty").asDecimal()};
                                               });
    // Only the first row is used; no rows gives nullopt rather than an error.
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

QList<Consignment> consignments(Connection& c, long long materialId)
{
    return rows<Consignment>(c, "select * from accounts_dep.show_consignment(:id_gds)", {{"id_gds", materialId}},
                             [](const Query& q) {
                                 return Consignment{q.field("id").asInt64(), q.field("s_caption").asString(),
                                                    q.field("stock_s_caption").asString(),
                                                    q.field("s_full_caption").asString()};
                             });
}

QList<RequisitionLine> requisitionLinesFor(Connection& c, long long goodsId, long long colorId)
{
    return rows<RequisitionLine>(c, "select * from accounts_dep.get_doc_item_by_gds(:id_gds, :id_gds_color);",
                                 {{"id_gds", goodsId}, {"id_gds_color", colorId}}, [](const Query& q) {
                                     return RequisitionLine{q.field("id").asInt64(), q.field("id_doc").asInt64(),
                                                            q.field("f_qty_need").asDecimal()};
                                 });
}

QList<CaptionedRow> requisitionLineOfShiftRecord(Connection& c, long long shiftRecordId)
{
    return rows<CaptionedRow>(c, "select id, s_caption from accounts_dep.get_doc_item_caption_by_smena(:id)",
                              {{"id", shiftRecordId}}, captioned);
}

QList<CaptionedRow> openRequisitions(Connection& c)
{
    // An empty list binds no parameters.
    return rows<CaptionedRow>(c, "select id, s_caption from accounts_dep.v_mnf_requisition", {}, captioned);
}

QList<CaptionedRow> materials(Connection& c)
{
    return rows<CaptionedRow>(c, "select id, s_caption from accounts_dep.v_cmn_gds_in", {}, captioned);
}

QList<CaptionedRow> parentDepartments(Connection& c)
{
    return rows<CaptionedRow>(c, "select id, s_caption from cmn_department.v_department", {}, captioned);
}

}  // namespace server
