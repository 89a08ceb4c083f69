#pragma once

// The statements of the summary reports, shared by their window and the benchmark of window
// openings. Each reads the accepted shift records (ok = 'ok') dated :date_from to :date_to, of
// the workers of department :id_department (0: every worker). Every statement returns one row
// per group and, last, the totals row, marked is_total = 1, which the window keeps last in any
// sort (consumption: a totals row per material, since materials are counted in units of their
// own; a single zero row when nothing was used). Crew pieces and pay follow the records as the server's division left them: each crew
// member holds a record of their own share.
namespace report_queries {

// The worker of a record is the person whose code, read as a whole number, is its w_id. The
// records are summed first and named afterwards, so that a year of records is grouped once
// and only the groups meet the catalogues; the department filter vanishes from the plan when
// every department is asked for.
#define ERP_REPORT_RECORDS                                                                              \
    "with worker as (\n"                                                                                \
    "    select distinct on (btrim(p.s_code)::integer) btrim(p.s_code)::integer as w_id,\n"             \
    "           p.s_caption, p.id_department\n"                                                         \
    "    from cmn_contractor.person p\n"                                                                \
    "    where btrim(p.s_code) ~ '^[0-9]{1,9}$'\n"                                                      \
    "    order by btrim(p.s_code)::integer, p.id),\n"                                                   \
    "rec as not materialized (\n"                                                                       \
    "    select s.id, s.w_id, s.i_id, s.o_id, s.kol_vo, s.brak, s.time,\n"                              \
    "           round((kol_vo-brak)*cena, 2) as summa\n"                                               \
    "    from accounts_dep.smena s\n"                                                                   \
    "    where s.ok = 'ok' and s.data between :date_from and :date_to\n"                               \
    "      and (:id_department = 0\n"                                                                   \
    "           or s.w_id in (select w.w_id from worker w where w.id_department = :id_department)))\n"

// Piecework pay per worker: hours, pieces, defects, records and pay.
inline constexpr const char* kPay =
    ERP_REPORT_RECORDS
    ", per_worker as (\n"
    "    select r.w_id, sum(r.time) as hours, sum(r.kol_vo) as kol_vo, sum(r.brak) as brak,\n"
    "           count(*) as records, sum(r.summa) as summa\n"
    "    from rec r group by r.w_id)\n"
    "select grouping(p.w_id) as is_total,\n"
    "       case when grouping(p.w_id) = 1 then 'Итого' else coalesce(min(w.s_caption), '') end as fio,\n"
    "       p.w_id, coalesce(sum(p.hours), 0)::bigint as hours, coalesce(sum(p.kol_vo), 0) as kol_vo,\n"
    "       coalesce(sum(p.brak), 0)::bigint as brak, coalesce(sum(p.records), 0)::bigint as records,\n"
    "       coalesce(sum(p.summa), 0) as summa\n"
    "from per_worker p\n"
    "left join worker w on w.w_id = p.w_id\n"
    "group by grouping sets ((p.w_id), ())\n"
    "order by is_total, fio, p.w_id";

// Output per item and operation: pieces made, defects and their share, hours and pay.
inline constexpr const char* kOutput =
    ERP_REPORT_RECORDS
    ", made as (\n"
    "    select r.i_id, r.o_id, sum(r.kol_vo) as kol_vo, sum(r.brak) as brak, sum(r.time) as hours,\n"
    "           sum(r.summa) as summa\n"
    "    from rec r group by r.i_id, r.o_id)\n"
    "select grouping(m.i_id) as is_total,\n"
    "       case when grouping(m.i_id) = 1 then 'Итого' else ii.marka end as marka,\n"
    "       ot.s_caption as operation, coalesce(sum(m.kol_vo), 0) as kol_vo,\n"
    "       coalesce(sum(m.brak), 0)::bigint as brak,\n"
    "       round(100 * sum(m.brak) / nullif(sum(m.kol_vo), 0), 2) as brak_share,\n"
    "       coalesce(sum(m.hours), 0)::bigint as hours, coalesce(sum(m.summa), 0) as summa\n"
    "from made m\n"
    "join cmn_inventory_items.inventory_items ii on ii.id = m.i_id\n"
    "join mnf_operation.operation o on o.id = m.o_id\n"
    "join mnf_operation.operation_type ot on ot.id = o.id_type\n"
    "group by grouping sets ((m.i_id, ii.marka, m.o_id, ot.s_caption), ())\n"
    "order by is_total, marka, operation, m.o_id";

// Material per item: booked on the records, the norm (the record's operation's material per
// piece times the record's pieces) and the difference.
inline constexpr const char* kConsumption =
    ERP_REPORT_RECORDS
    ", booked as (\n"
    "    select r.i_id, u.id_gds_use as id_gds, sum(u.f_qty_use)::numeric as qty\n"
    "    from rec r join accounts_dep.smena_gds_use u on u.id_smena = r.id\n"
    "    group by r.i_id, u.id_gds_use),\n"
    "pieces as (\n"
    "    select r.i_id, r.o_id, sum(r.kol_vo) as kol_vo from rec r group by r.i_id, r.o_id),\n"
    "norm as (\n"
    "    select p.i_id, o.id_gds_from::numeric as id_gds, sum(p.kol_vo * o.f_qty_from) as qty\n"
    "    from pieces p join mnf_operation.operation o on o.id = p.o_id\n"
    "    where o.id_gds_from is not null and o.f_qty_from is not null\n"
    "    group by p.i_id, o.id_gds_from),\n"
    "item_material as (\n"
    "    select coalesce(b.i_id, n.i_id) as i_id, coalesce(b.id_gds, n.id_gds) as id_gds,\n"
    "           round(coalesce(b.qty, 0), 4) as booked, round(coalesce(n.qty, 0), 4) as norm\n"
    "    from booked b full join norm n on n.i_id = b.i_id and n.id_gds = b.id_gds)\n"
    "select grouping(m.i_id) as is_total,\n"
    "       case when grouping(m.i_id) = 1 then 'Итого' else ii.marka end as marka,\n"
    "       g.s_caption as material, coalesce(sum(m.booked), 0) as booked, coalesce(sum(m.norm), 0) as norm,\n"
    "       coalesce(sum(m.booked), 0) - coalesce(sum(m.norm), 0) as difference\n"
    "from item_material m\n"
    "join cmn_inventory_items.inventory_items ii on ii.id = m.i_id\n"
    "join cmn_gds_and_srv.gds_and_srv g on g.id = m.id_gds\n"
    "group by grouping sets ((m.i_id, ii.marka, m.id_gds, g.s_caption), (m.id_gds, g.s_caption))\n"
    "union all\n"
    "select 1, 'Итого', null, 0, 0, 0 where not exists (select 1 from item_material)\n"
    "order by is_total, marka, material";

#undef ERP_REPORT_RECORDS

// The department choice: every department, after the row that stands for all of them.
inline constexpr const char* kDepartments =
    "select 0 as id, 'Все подразделения' as s_caption, 0 as all_first\n"
    "union all\n"
    "select d.id, d.s_caption, 1 from cmn_department.department d\n"
    "order by all_first, s_caption";

}  // namespace report_queries
