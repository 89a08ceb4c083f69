/*
 * Fills in the SQL text of every dataset the data module shares between windows: reference books,
 * technology, warehouse, production requests and the journal's four shift lists. The function only
 * sets the text. The parameters named with a colon (:id_proc_tech, :id_stock_in, :id_app_doc,
 * :data and the ok filter's parameter) must be bound before each query opens. Most queries join
 * their lookups in the where clause, so a row whose referenced row is missing does not appear.
 * Most also return xmin::text as row_version, the PostgreSQL row version of the main table's row.
 */
#include "connection/data_module.h"

// The SQL of the shared datasets. Each window's issue fills the datasets it owns.
void setupSharedDatasets(TDataModule6& dm)
{
    // Reference books
    dm.department.setSql(
        "select d.*, d.xmin::text as row_version, d1.s_caption s_parent from cmn_department.department d, cmn_department.v_department d1 \n"
        "where d.id_parent = d1.id \n"
        "order by s_caption;");
    // A staff position whose department does not exist drops out of the list, because the join
    // sits in the where clause.
    dm.staffpos.setSql(
        "SELECT s.*, s.xmin::text as row_version, d.s_caption s_dep\n"
        "FROM hrms_staffpos.staffpos s, cmn_department.department d \n"
        "where d.id=s.id_department order by s.s_caption");
    // Unlike the other reference books, this query returns no row_version column.
    dm.role.setSql("select * from adm_role.roles order by s_caption");
    dm.jur_person.setSql(
        "select jp.*, jp.xmin::text as row_version from cmn_contractor.jur_person jp  \n"
        "order by jp.s_caption");
    // Each nomenclature row carries its department's caption as s_department; rows without a
    // matching department are not listed.
    dm.nomenclature.setSql(
        "select n.*, n.xmin::text as row_version, d.s_caption s_department from cmn_inventory_items.nomenclature n, cmn_department.department d where d.id=n.id_department\n"
        "order by s_caption");
    dm.operation_type.setSql("select *, xmin::text as row_version from mnf_operation.operation_type order by s_caption");
    // Only employees (b_employee = true) whose staff position, department and role all exist are
    // listed. row_version is taken from cmn_contractor.person, so it tracks the person row, not
    // the joined rows.
    dm.workers.setSql(
        "SELECT person.s_caption, s_second_name, s_first_name, s_third_name, b_employee, person.id, staff.s_caption s_staffpos, \n"
        "staff.id staff_id, dep.s_caption s_department, dep.id dep_id , roles.s_caption s_role, roles.id role_id, \n"
        "person.xmin::text as row_version \n"
        "FROM hrms_staffpos.staffpos staff, cmn_contractor.person person, cmn_department.department dep, adm_role.roles roles \n"
        "where person.b_employee = true and staff.id=person.id_staffpos and dep.id=person.id_department and roles.id = person.id_role \n"
        "order by s_caption");
    // An item is listed only with both its nomenclature and its operation_state row; the state
    // caption comes back as s_type, ordered by marka.
    dm.inventory_items.setSql(
        "SELECT os.s_caption as s_type, ii.marka, massa, ii.id, id_nom, n.s_caption s_nom,  ii.id_type, ii.xmin::text as row_version\n"
        "FROM cmn_inventory_items.inventory_items ii, cmn_inventory_items.nomenclature n, mnf_operation.operation_state os  \n"
        "where ii.id_nom = n.id and os.id = ii.id_type order by ii.marka");

    // Technology
    dm.proc_tech.setSql(
        "select (case when sum(o.price) is null then 0 else sum(o.price) end) as full_price, pt.id, pt.s_caption, ii.marka as s_ii, pt.id_inventory_items, pt.id_gds, ii2.marka s_gds, pt.xmin::text as row_version\n"
        "from mnf_proc_tech.proc_tech pt \n"
        "left outer join mnf_operation.operation o on pt.id = o.id_proc_tech\n"
        "left join cmn_inventory_items.inventory_items ii on  ii.id = pt.id_inventory_items\n"
        "left join cmn_inventory_items.inventory_items ii2 on  ii2.id = pt.id_gds \n"
        "group by pt.id, ii.marka, ii2.marka order by s_ii");
    // Lists the operations of one technological process, chosen by :id_proc_tech, in the sequence
    // of their orderby column.
    dm.operation.setSql(
        "select o.*, o.xmin::text as row_version, ot.s_caption s_type, ii.marka, os.s_caption s_state \n"
        "from mnf_operation.operation o, mnf_operation.operation_type ot, cmn_inventory_items.inventory_items ii, mnf_operation.operation_state os  \n"
        "where ii.id=o.id_inventory_items and ot.id = o.id_type and o.id_proc_tech = :id_proc_tech and os.id = o.id_state \n"
        "order by orderby");

    // Warehouse
    dm.stock.setSql(
        "select s.*, ii.marka as ii_caption, ii.id_type, d.s_caption d_caption \n"
        "from stk_stocks.stock s, cmn_inventory_items.inventory_items ii, \n"
        "cmn_department.department d \n"
        "where s.id_ii = ii.id and s.id_stock =d.id");
    // The lines still to accept are counted once for all orders, not once per order.
    dm.stock_in.setSql(
        "select si.*, si.xmin::text as row_version, jp.s_full_caption as jp_caption, d.s_caption as dep_caption, coalesce(wait.cnt, 0) as cnt_accept\n"
        "from stk_stocks.stock_in si\n"
        "join cmn_contractor.jur_person jp on jp.id = si.id_jur_pers\n"
        "join cmn_department.department d on d.id = si.id_department\n"
        "left join (select id_stock_in, count(*) as cnt from stk_stocks.spec_in where not accept\n"
        "           group by id_stock_in) wait on wait.id_stock_in = si.id");
    // Lines of one mark keep their entry order: an acceptance rewrites its line elsewhere in the
    // table, and the list is read again between double clicks.
    dm.spec_in.setSql(
        "select ii.marka, si.*, si.xmin::text as row_version, (si.price*si.cnt_gds) as summa, m.s_identification as msm_caption, \n"
        "case when si.accept then 'ok' else 'no' end as plus \n"
        "from stk_stocks.spec_in si, cmn_inventory_items.inventory_items ii, cmn_msm.msm m\n"
        "where si.id_gds = ii.id and si.id_msm = m.id and si.id_stock_in = :id_stock_in\n"
        "order by ii.marka, si.id");

    // Production requests
    dm.app_doc.setSql(
        "SELECT ad.id, ad.xmin::text as row_version, ad.d_date, jp.s_full_caption s_jp_caption, p.s_caption s_person_caption, d_mnf, d_out, jp.id as id_jp, p.id as id_person\n"
        "FROM mnf_app.app_doc ad, cmn_contractor.jur_person jp, cmn_contractor.person p where ad.id_jur_person = jp.id and ad.id_person = p.id ;");
    // Lines of one request, chosen by :id_app_doc. With no order by, the lines come in whatever
    // order the server returns them.
    dm.app_spec.setSql(
        "SELECT as1.id, as1.xmin::text as row_version, id_ii, ii.marka ii_s_caption, id_msm, m.s_identification as msm_s_caption, cnt, id_app_doc, as1.state\n"
        "FROM mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m  where id_ii = ii.id and m.id = as1.id_msm and as1.id_app_doc = :id_app_doc");

    // Production accounting: the journal's shift lists, one query per shift. Shift 1 reads the
    // current catalogues and also returns vid, naimen and s_caption_color, so that the grid and
    // the shift record editor read the same columns for every shift.
    dm.Smena1.setSql(
        "select smena.id, smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, \n"
        "smena.cena,person.s_caption fio, inventory_items.marka, ot.s_caption vid_oper, (SELECT (CASE id_state WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, o.id, smena.kol_vo, smena.brak, \n"
        "round((kol_vo::numeric-brak::numeric)*smena.cena::numeric, 2) as summa, smena.prize,time, smena.ok, date(vvod) as vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use"
        ", ot.s_caption as vid, o.id_state::smallint as naimen, (select s_caption from cmn_gds_and_srv.gds_and_srv gas where id=color) as s_caption_color\n"
        "from cmn_contractor.person person,cmn_inventory_items.inventory_items,mnf_operation.operation o,accounts_dep.smena, mnf_operation.operation_type ot\n"
        "where smena.i_id=inventory_items.id and smena.o_id=o.id and w_id=s_code::t_integer and \n"
        "o.id_type=ot.id and smena.smena=1 and smena.data=:data and ok!=:OK order by \n"
        " inventory_items.marka, fio,ot.s_caption, o.id");
    // Shifts 2 to 4 read the legacy relations of accounts_dep.
    const auto legacyShift = [](int shift, const char* fio) {
        // %1 takes the shift number and %2 the fio column expression. QString::arg fills the
        // lowest-numbered marker first, so the first arg goes to %1 even though %2 comes earlier
        // in the text. Example: legacyShift(3, "s_caption fio") yields smena.smena=3 and the
        // select item s_caption fio.
        return QString("select smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, \n"
                       "smena.cena, %2, inventory_items.marka, vid_oper.vid, (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, oper.naimen, smena.kol_vo, smena.brak, \n"
                       "round((kol_vo::numeric-brak::numeric)*smena.cena::numeric, 2) as summa, smena.prize, smena.id, \n"
                       "(select s_caption from cmn_gds_and_srv.gds_and_srv gas where id=color) as s_caption_color,time,smena.ok,date(vvod) as vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use  \n"
                       "from cmn_contractor.person person,accounts_dep.inventory_items,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper \n"
                       "where smena.i_id=inventory_items.id and smena.o_id=oper.id and w_id=s_code::t_integer and \n"
                       "oper.vid=vid_oper.id and smena.smena=%1 and smena.data=:data and ok<>:ok order by\n"
                       " inventory_items.marka, fio,vid_oper.vid, oper.naimen, s_caption_color,smena.id")
            .arg(shift)
            .arg(QLatin1String(fio));
    };
    // The three legacy queries differ only in the shift number and in whether the name column is
    // qualified by person.
    dm.Smena2.setSql(legacyShift(2, "s_caption fio"));
    dm.Smena3.setSql(legacyShift(3, "s_caption fio"));
    dm.Smena4.setSql(legacyShift(4, "person.s_caption fio"));
}
