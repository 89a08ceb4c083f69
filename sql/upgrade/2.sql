-- Version 1 to 2: the schema carries its version. Runs inside erp-client-db's transaction,
-- which then writes the version number.
-- Receipt lines taken into stock, accepted shift records with their consumption and crew
-- are kept by triggers; consumption is bounded by the stock under a lock of the material;
-- time-sheet cells are summed under the month row's lock; every change of a plant table is
-- recorded in the change log; a line's made quantity has one
-- definition.
CREATE INDEX inventory_items_type_marka_idx ON cmn_inventory_items.inventory_items (id_type, marka)
    INCLUDE (massa, id, id_nom);

CREATE INDEX spec_in_gds_line_idx ON stk_stocks.spec_in (id_gds, id);

CREATE INDEX spec_in_unaccepted_idx ON stk_stocks.spec_in (id_stock_in) WHERE NOT accept;

CREATE OR REPLACE FUNCTION stk_stocks.spec_in__keep_accepted() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.accept THEN
        RAISE EXCEPTION 'Строка % приходного ордера принята на склад, удалить её нельзя', OLD.id
            USING ERRCODE = 'integrity_constraint_violation';
    END IF;
    RETURN OLD;
END $$;

COMMENT ON FUNCTION stk_stocks.spec_in__keep_accepted() IS 'Refuses to delete a receipt line taken into stock';

CREATE TRIGGER spec_in_keep_accepted BEFORE DELETE ON stk_stocks.spec_in
    FOR EACH ROW EXECUTE FUNCTION stk_stocks.spec_in__keep_accepted();

CREATE INDEX smena_doc_item_op_idx ON accounts_dep.smena (id_doc_item, o_id) INCLUDE (kol_vo, brak)
    WHERE id_doc_item <> 0;

CREATE OR REPLACE FUNCTION accounts_dep.smena__keep_accepted() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.ok = 'ok' THEN
        RAISE EXCEPTION 'Запись смены % уже принята, изменить или удалить её нельзя. Обновите журнал.', OLD.id
            USING ERRCODE = 'object_not_in_prerequisite_state';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;

COMMENT ON FUNCTION accounts_dep.smena__keep_accepted() IS 'Refuses to change or delete an accepted shift record';

CREATE TRIGGER smena_keep_accepted BEFORE UPDATE OR DELETE ON accounts_dep.smena
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.smena__keep_accepted();

CREATE OR REPLACE FUNCTION accounts_dep.smena_rows__keep_accepted() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_ids integer[];
    v_id  integer;
BEGIN
    IF TG_OP <> 'INSERT' THEN
        v_ids := v_ids || OLD.id_smena;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        v_ids := v_ids || NEW.id_smena;
    END IF;
    PERFORM 1 FROM accounts_dep.smena s WHERE s.id = ANY (v_ids) ORDER BY s.id FOR SHARE;
    SELECT s.id INTO v_id FROM accounts_dep.smena s
    WHERE s.id = ANY (v_ids) AND s.ok = 'ok'
    ORDER BY s.id LIMIT 1;
    IF v_id IS NOT NULL THEN
        RAISE EXCEPTION 'Запись смены % уже принята, её расход и бригада не меняются. Обновите журнал.', v_id
            USING ERRCODE = 'object_not_in_prerequisite_state';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;

COMMENT ON FUNCTION accounts_dep.smena_rows__keep_accepted() IS 'Refuses to change the consumption or the crew of an accepted shift record';

CREATE TRIGGER smena_gds_use_keep_accepted BEFORE INSERT OR UPDATE OR DELETE ON accounts_dep.smena_gds_use
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.smena_rows__keep_accepted();

CREATE TRIGGER person_temp_keep_accepted BEFORE INSERT OR UPDATE OR DELETE ON accounts_dep.person_temp
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.smena_rows__keep_accepted();

CREATE OR REPLACE FUNCTION public.erp_require_group(p_groups text[], p_what text) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    g text;
BEGIN
    FOREACH g IN ARRAY p_groups LOOP
        IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = g) AND pg_has_role(session_user, g, 'MEMBER') THEN
            RETURN;
        END IF;
    END LOOP;
    RAISE EXCEPTION 'Недостаточно прав: %', p_what
        USING ERRCODE = 'insufficient_privilege',
              DETAIL = format('Пользователь %s не входит в группы %s', session_user, array_to_string(p_groups, ', '));
END $$;

COMMENT ON FUNCTION public.erp_require_group(text[], text) IS 'Refuses (42501) a session whose login belongs to none of the groups';

CREATE OR REPLACE FUNCTION public.ver_advance(p_d integer, p_t integer) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtextextended('public.ver', 0));
    IF NOT EXISTS (SELECT 1 FROM public.ver) THEN
        INSERT INTO public.ver (d, t) VALUES (p_d, p_t);
    ELSE
        UPDATE public.ver SET d = p_d, t = p_t
        WHERE (coalesce(d, 0), coalesce(t, 0)) < (p_d, p_t);
    END IF;
END $$;

COMMENT ON FUNCTION public.ver_advance(integer, integer) IS 'Moves the build stamp in ver forward to the given one, never back';

REVOKE EXECUTE ON FUNCTION public.sync_key_sequences() FROM PUBLIC;

CREATE OR REPLACE VIEW mnf_doc.v_doc_item_op_made AS
    SELECT s.id_doc_item, s.o_id, o.id_state, sum(s.kol_vo - s.brak) AS f_qty_made
    FROM accounts_dep.smena s
    JOIN mnf_operation.operation o ON o.id = s.o_id
    GROUP BY s.id_doc_item, s.o_id, o.id_state;

COMMENT ON VIEW mnf_doc.v_doc_item_op_made IS 'Good pieces made per requisition line and operation';

CREATE OR REPLACE VIEW mnf_doc.v_doc_item_made AS
    SELECT m.id_doc_item, max(m.f_qty_made) AS f_qty_made
    FROM mnf_doc.v_doc_item_op_made m
    WHERE m.id_state = 0 AND m.id_doc_item <> 0
    GROUP BY m.id_doc_item;

COMMENT ON VIEW mnf_doc.v_doc_item_made IS 'Pieces made so far per requisition line (largest output of its finishing operations)';

CREATE OR REPLACE FUNCTION mnf_doc.doc_item_made(p_id_doc_item numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT m.f_qty_made FROM mnf_doc.v_doc_item_made m WHERE m.id_doc_item = p_id_doc_item), 0)
$$;

CREATE TABLE mnf_doc.doc_item_made_qty (
    id_doc_item numeric(15,0) PRIMARY KEY,
    f_qty_made  numeric NOT NULL
);

COMMENT ON TABLE mnf_doc.doc_item_made_qty IS 'Pieces made so far per requisition line, kept from mnf_doc.v_doc_item_made by triggers';

CREATE OR REPLACE FUNCTION mnf_doc.doc_item_made_refresh(p_lines numeric[]) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM 1 FROM mnf_doc.doc_item di WHERE di.id = ANY (p_lines) ORDER BY di.id FOR NO KEY UPDATE;
    DELETE FROM mnf_doc.doc_item_made_qty k
    WHERE k.id_doc_item = ANY (p_lines)
      AND NOT EXISTS (SELECT 1 FROM mnf_doc.v_doc_item_made m WHERE m.id_doc_item = k.id_doc_item);
    INSERT INTO mnf_doc.doc_item_made_qty AS k (id_doc_item, f_qty_made)
    SELECT m.id_doc_item, m.f_qty_made FROM mnf_doc.v_doc_item_made m WHERE m.id_doc_item = ANY (p_lines)
    ON CONFLICT (id_doc_item) DO UPDATE SET f_qty_made = excluded.f_qty_made
        WHERE k.f_qty_made IS DISTINCT FROM excluded.f_qty_made;
END $$;

COMMENT ON FUNCTION mnf_doc.doc_item_made_refresh(numeric[]) IS 'Recomputes the kept made quantity of the requisition lines, under their lock';

REVOKE EXECUTE ON FUNCTION mnf_doc.doc_item_made_refresh(numeric[]) FROM PUBLIC;

CREATE OR REPLACE FUNCTION accounts_dep.smena__keep_made_qty() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_lines numeric[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(DISTINCT n.id_doc_item) INTO v_lines FROM new_rows n WHERE n.id_doc_item <> 0;
    ELSIF TG_OP = 'DELETE' THEN
        SELECT array_agg(DISTINCT o.id_doc_item) INTO v_lines FROM old_rows o WHERE o.id_doc_item <> 0;
    ELSE
        SELECT array_agg(DISTINCT l.id_doc_item) INTO v_lines
        FROM old_rows o
        JOIN new_rows n ON n.id = o.id
        CROSS JOIN LATERAL (VALUES (o.id_doc_item), (n.id_doc_item)) l (id_doc_item)
        WHERE l.id_doc_item <> 0
          AND (o.id_doc_item, o.o_id, o.kol_vo, o.brak) IS DISTINCT FROM (n.id_doc_item, n.o_id, n.kol_vo, n.brak);
    END IF;
    IF v_lines IS NOT NULL THEN
        PERFORM mnf_doc.doc_item_made_refresh(v_lines);
    END IF;
    RETURN NULL;
END $$;

COMMENT ON FUNCTION accounts_dep.smena__keep_made_qty() IS 'Keeps the made quantity of the requisition lines that the changed shift records count on';

CREATE TRIGGER smena_keep_made_qty_ins AFTER INSERT ON accounts_dep.smena
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION accounts_dep.smena__keep_made_qty();

CREATE TRIGGER smena_keep_made_qty_upd AFTER UPDATE ON accounts_dep.smena
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION accounts_dep.smena__keep_made_qty();

CREATE TRIGGER smena_keep_made_qty_del AFTER DELETE ON accounts_dep.smena
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION accounts_dep.smena__keep_made_qty();

ALTER TABLE accounts_dep.smena ENABLE ALWAYS TRIGGER smena_keep_made_qty_ins;

ALTER TABLE accounts_dep.smena ENABLE ALWAYS TRIGGER smena_keep_made_qty_upd;

ALTER TABLE accounts_dep.smena ENABLE ALWAYS TRIGGER smena_keep_made_qty_del;

CREATE OR REPLACE FUNCTION mnf_operation.operation__keep_made_qty() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_lines numeric[];
BEGIN
    SELECT array_agg(DISTINCT s.id_doc_item) INTO v_lines
    FROM old_rows o
    JOIN new_rows n ON n.id = o.id
    JOIN accounts_dep.smena s ON s.o_id = n.id AND s.id_doc_item <> 0
    WHERE o.id_state IS DISTINCT FROM n.id_state;
    IF v_lines IS NOT NULL THEN
        PERFORM mnf_doc.doc_item_made_refresh(v_lines);
    END IF;
    RETURN NULL;
END $$;

COMMENT ON FUNCTION mnf_operation.operation__keep_made_qty() IS 'Keeps the made quantity of the lines whose records are on an operation that changed kind';

CREATE TRIGGER operation_keep_made_qty AFTER UPDATE ON mnf_operation.operation
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION mnf_operation.operation__keep_made_qty();

ALTER TABLE mnf_operation.operation ENABLE ALWAYS TRIGGER operation_keep_made_qty;

CREATE OR REPLACE VIEW mnf_doc.v_doc_item_state AS
    SELECT di.id, di.id_doc, di.id_gds, coalesce(di.id_gds_color, 0)::numeric(15,0) AS id_gds_color,
           di.id_msm, di.f_qty, coalesce(made.f_qty_made, 0) AS f_qty_made,
           greatest(di.f_qty - coalesce(made.f_qty_made, 0), 0) AS f_qty_rest,
           g.s_caption AS s_gds, c.s_caption AS s_color, m.s_identification AS s_msm,
           doc.s_number, doc.d_date
    FROM mnf_doc.doc_item di
    JOIN mnf_doc.doc doc ON doc.id = di.id_doc
    JOIN cmn_gds_and_srv.gds_and_srv g ON g.id = di.id_gds
    LEFT JOIN cmn_gds_and_srv.gds_and_srv c ON c.id = di.id_gds_color
    LEFT JOIN cmn_msm.msm m ON m.id = di.id_msm
    LEFT JOIN mnf_doc.doc_item_made_qty made ON made.id_doc_item = di.id;

CREATE OR REPLACE VIEW accounts_dep.v_mnf_requisition AS
    SELECT doc.id::numeric(15,0) AS id,
           format('Заявка № %s от %s', doc.s_number, to_char(doc.d_date, 'dd.mm.yyyy'))::text AS s_caption
    FROM mnf_doc.doc doc
    -- A line with something still to make, read without the names v_doc_item_state joins: the
    -- keys make sure every line has its requisition and goods.
    WHERE EXISTS (SELECT 1 FROM mnf_doc.doc_item di
                  LEFT JOIN mnf_doc.doc_item_made_qty made ON made.id_doc_item = di.id
                  WHERE di.id_doc = doc.id AND di.f_qty > coalesce(made.f_qty_made, 0));

CREATE OR REPLACE VIEW accounts_dep.v_mnf_req_gds AS
    WITH open_goods AS (
        SELECT di.id_gds, coalesce(di.id_gds_color, 0)::numeric(15,0) AS id_gds_color,
               max(di.id_gds_color) AS id_color_named,
               sum(di.f_qty) AS f_qty_mnf,
               sum(di.f_qty - coalesce(made.f_qty_made, 0)) AS f_qty_need,
               sum(coalesce(made.f_qty_made, 0)) AS f_qty_smena,
               min(m.s_identification) AS s_msm
        FROM mnf_doc.doc_item di
        LEFT JOIN mnf_doc.doc_item_made_qty made ON made.id_doc_item = di.id
        LEFT JOIN cmn_msm.msm m ON m.id = di.id_msm
        WHERE di.f_qty > coalesce(made.f_qty_made, 0)
        GROUP BY di.id_gds, coalesce(di.id_gds_color, 0)
    ), named AS (
        SELECT o.*,
               (SELECT g.s_caption FROM cmn_gds_and_srv.gds_and_srv g WHERE g.id = o.id_gds) AS s_gds,
               (SELECT c.s_caption FROM cmn_gds_and_srv.gds_and_srv c WHERE c.id = o.id_color_named) AS s_color
        FROM open_goods o
    )
    SELECT n.id_gds::numeric(15,0) AS id_gds,
           (n.s_gds || CASE WHEN n.id_gds_color = 0 THEN '' ELSE ', ' || n.s_color END)::text AS s_caption,
           n.f_qty_mnf::numeric AS f_qty_mnf,
           n.f_qty_need::numeric AS f_qty_need,
           n.s_gds::text AS s_gds_hl,
           n.id_gds_color::numeric(15,0) AS id_gds_color,
           coalesce(n.s_color, '')::text AS s_gds_color_hl,
           n.f_qty_smena::numeric AS f_qty_smena,
           coalesce(n.s_msm, '')::text AS s_msm_ident
    FROM named n;

CREATE OR REPLACE FUNCTION accounts_dep.smena_gds_use__check_stock() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_doc   numeric;
    v_avail numeric;
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.id_gds_use = OLD.id_gds_use AND NEW.f_qty_use <= OLD.f_qty_use THEN
        RETURN NEW;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtextextended('stk_stocks.material ' || NEW.id_gds_use::text, 0));
    SELECT s.id_doc INTO v_doc FROM accounts_dep.smena s WHERE s.id = NEW.id_smena;
    v_avail := stk_stocks.free_qty(NEW.id_gds_use) + stk_stocks.reserve_open(coalesce(v_doc, 0), NEW.id_gds_use);
    IF TG_OP = 'UPDATE' AND NEW.id_gds_use = OLD.id_gds_use THEN
        v_avail := v_avail + OLD.f_qty_use::numeric;
    END IF;
    IF NEW.f_qty_use::numeric > v_avail THEN
        RAISE EXCEPTION 'Не хватает материала «%»: свободно вместе с резервом заявки %, а записывается %',
                        (SELECT g.s_caption FROM cmn_gds_and_srv.gds_and_srv g WHERE g.id = NEW.id_gds_use),
                        trim_scale(v_avail), trim_scale(NEW.f_qty_use::numeric)
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

COMMENT ON FUNCTION accounts_dep.smena_gds_use__check_stock() IS 'Refuses consumption beyond the free and reserved stock of the material, under a lock of the material';

CREATE TRIGGER smena_gds_use_check_stock BEFORE INSERT OR UPDATE OF id_gds_use, f_qty_use ON accounts_dep.smena_gds_use
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.smena_gds_use__check_stock();

CREATE OR REPLACE FUNCTION accounts_dep.h_tabel_lock_month(p_w_id integer, p_smena integer, p_day date) RETURNS void
LANGUAGE sql AS $$
    SELECT pg_advisory_xact_lock(hashtextextended(
        'accounts_dep.h_tabel ' || p_w_id || ' ' || p_smena || ' ' || extract(month FROM p_day)::integer
        || ' ' || extract(year FROM p_day)::integer, 0))
$$;

COMMENT ON FUNCTION accounts_dep.h_tabel_lock_month(integer, integer, date) IS 'Transaction lock on a worker''s time-sheet month row of a shift';

CREATE OR REPLACE FUNCTION accounts_dep.h_tabel_refresh_day(p_w_id integer, p_smena integer, p_day date) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_hours   integer;
    v_records bigint;
    v_month   integer := extract(month FROM p_day)::integer;
    v_year    integer := extract(year FROM p_day)::integer;
BEGIN
    PERFORM public.erp_require_group(ARRAY['erp_masters', 'erp_admins'], 'изменение табеля');
    IF p_day IS NULL THEN
        RAISE EXCEPTION 'Не задана дата табеля' USING ERRCODE = 'null_value_not_allowed';
    END IF;
    PERFORM accounts_dep.h_tabel_lock_month(p_w_id, p_smena, p_day);
    SELECT coalesce(sum(s.time), 0), count(*) INTO v_hours, v_records FROM accounts_dep.smena s
    WHERE s.w_id = p_w_id AND s.smena = p_smena AND s.data = p_day;
    IF v_records > 0 THEN
        INSERT INTO accounts_dep.h_tabel (smena, w_id, month, year)
        VALUES (p_smena, p_w_id, v_month, v_year)
        ON CONFLICT DO NOTHING;
    END IF;
    EXECUTE format('UPDATE accounts_dep.h_tabel SET %I = $1 WHERE w_id = $2 AND smena = $3 AND month = $4 AND year = $5',
                   'd' || extract(day FROM p_day)::integer)
    USING v_hours, p_w_id, p_smena, v_month, v_year;
END $$;

COMMENT ON FUNCTION accounts_dep.h_tabel_refresh_day(integer, integer, date) IS 'Time-sheet day cell := hours of the worker''s records of that shift and day, under the month row''s lock';

CREATE OR REPLACE FUNCTION accounts_dep.divide_between_person(p_s_id numeric) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    r        accounts_dep.smena%ROWTYPE;
    v_crew   integer[];
    v_n      integer;
    v_qty    numeric;
    v_brak   integer;
    v_w      integer;
BEGIN
    PERFORM public.erp_require_group(ARRAY['erp_masters', 'erp_admins'], 'раздел записи смены между бригадой');
    SELECT * INTO r FROM accounts_dep.smena WHERE id = p_s_id::integer FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Запись смены % не найдена', p_s_id;
    END IF;
    IF r.ok = 'ok' THEN
        RAISE EXCEPTION 'Запись смены % уже принята', p_s_id;
    END IF;

    SELECT array_agg(DISTINCT coalesce(nullif(btrim(p.s_code), '')::integer, p.id))
    INTO v_crew
    FROM accounts_dep.person_temp pt
    JOIN cmn_contractor.person p ON p.id = pt.id_person
    WHERE pt.id_smena = r.id AND coalesce(nullif(btrim(p.s_code), '')::integer, p.id) <> r.w_id;

    DELETE FROM accounts_dep.person_temp WHERE id_smena = r.id;
    v_n := coalesce(array_length(v_crew, 1), 0);
    IF v_n = 0 THEN
        RETURN 0;
    END IF;

    v_qty  := trunc(r.kol_vo / (v_n + 1), 3);
    v_brak := r.brak / (v_n + 1);
    FOREACH v_w IN ARRAY v_crew LOOP
        INSERT INTO accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time,
                                        vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
        VALUES (v_w, r.i_id, r.o_id, r.cena, v_qty, v_brak, r.data, r.smena, r.color, r.time,
                localtimestamp, 'no', r.prize, r.id_doc, r.id_doc_item, 0, r.id_gds_use, 0);
        PERFORM accounts_dep.h_tabel_refresh_day(v_w, r.smena, r.data);
    END LOOP;
    UPDATE accounts_dep.smena
    SET kol_vo = r.kol_vo - v_qty * v_n, brak = r.brak - v_brak * v_n
    WHERE id = r.id;
    RETURN v_n;
END $$;

CREATE OR REPLACE FUNCTION accounts_dep.smena__accept_row_hwo(p_id numeric) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_ok   char(2);
    u      record;
    st     record;
    v_left numeric;
    v_take numeric;
    v_rows integer := 0;
BEGIN
    PERFORM public.erp_require_group(ARRAY['erp_acceptors', 'erp_admins'], 'приёмка записи смены');
    SELECT ok INTO v_ok FROM accounts_dep.smena WHERE id = p_id::integer FOR UPDATE;
    IF NOT FOUND OR v_ok = 'ok' THEN
        RETURN 0;
    END IF;
    FOR u IN
        SELECT g.id_gds_use, g.f_qty_use::numeric AS qty, d.id_key AS id_stock
        FROM accounts_dep.smena_gds_use g
        LEFT JOIN stk_stocks.spec_in sp ON sp.id = g.id_cons_use AND sp.accept
        LEFT JOIN stk_stocks.stock_in si ON si.id = sp.id_stock_in
        LEFT JOIN cmn_department.department d ON d.id_key = si.id_department
        WHERE g.id_smena = p_id::integer
    LOOP
        v_left := u.qty;
        FOR st IN
            SELECT s.id, s.count FROM stk_stocks.stock s
            WHERE s.id_ii = u.id_gds_use AND s.count > 0
            ORDER BY (s.id_stock = u.id_stock) DESC NULLS LAST, s.count DESC, s.id
            FOR UPDATE
        LOOP
            EXIT WHEN v_left <= 0;
            v_take := least(v_left, st.count);
            UPDATE stk_stocks.stock SET count = count - v_take WHERE id = st.id;
            v_left := v_left - v_take;
        END LOOP;
        -- Written off in part, the books would show consumption the stock never gave.
        IF v_left > 0 THEN
            RAISE EXCEPTION 'Запись смены % не принята: на складе не хватает материала «%» (нужно %, не хватает %)',
                            p_id, (SELECT g.s_caption FROM cmn_gds_and_srv.gds_and_srv g WHERE g.id = u.id_gds_use),
                            trim_scale(u.qty), trim_scale(v_left)
                USING ERRCODE = 'check_violation';
        END IF;
        v_rows := v_rows + 1;
    END LOOP;
    UPDATE accounts_dep.smena SET ok = 'ok' WHERE id = p_id::integer;
    RETURN v_rows;
END $$;

COMMENT ON FUNCTION accounts_dep.smena__accept_row_hwo(numeric) IS 'Accepts a shift record: writes its whole consumption off the stock and sets ok to ''ok'', or refuses';

DO $$
DECLARE
    r text;
    g text[];
BEGIN
    FOREACH r IN ARRAY ARRAY['erp_users', 'erp_writers', 'erp_admins', 'erp_acceptors', 'erp_masters', 'erp_economists'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', r);
        END IF;
    END LOOP;
    GRANT erp_users TO erp_writers, erp_economists;
    GRANT erp_writers TO erp_admins, erp_acceptors, erp_masters;
    FOREACH g SLICE 1 IN ARRAY ARRAY[['sys', 'erp_admins'], ['irlena', 'erp_admins'],
                                     ['lumirova', 'erp_acceptors'], ['vashtina', 'erp_acceptors'],
                                     ['ulmerova', 'erp_acceptors'], ['econom', 'erp_economists'],
                                     ['master', 'erp_masters']] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = g[1]) THEN
            EXECUTE format('CREATE ROLE %I LOGIN', g[1]);
        END IF;
        EXECUTE format('GRANT %I TO %I', g[2], g[1]);
    END LOOP;
    -- Logins made before the groups were members of erp_users itself, with every right: the
    -- ones not named above are masters.
    FOR r IN
        SELECT u.rolname FROM pg_roles u
        JOIN pg_auth_members m ON m.member = u.oid
        JOIN pg_roles grp ON grp.oid = m.roleid AND grp.rolname = 'erp_users'
        WHERE u.rolcanlogin
    LOOP
        IF NOT pg_has_role(r, 'erp_writers', 'MEMBER') AND NOT pg_has_role(r, 'erp_economists', 'MEMBER') THEN
            EXECUTE format('GRANT erp_masters TO %I', r);
        END IF;
        EXECUTE format('REVOKE erp_users FROM %I', r);
    END LOOP;
END $$;

COMMENT ON ROLE erp_users IS 'Users of the plant''s production client: read everything';

COMMENT ON ROLE erp_writers IS 'Write receipt orders, stock, requests and tech processes';

COMMENT ON ROLE erp_admins IS 'Administrators: every right, the decimal separator';

COMMENT ON ROLE erp_acceptors IS 'Accept shift records; no reference books, no shift record edits';

COMMENT ON ROLE erp_masters IS 'Edit reference books and shift records; do not accept';

COMMENT ON ROLE erp_economists IS 'Read everything, write nothing';

DO $$
DECLARE
    s text;
    t text;
BEGIN
    EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO erp_users', current_database());
    FOREACH s IN ARRAY ARRAY['public', 'accounts_dep', 'cmn_contractor', 'cmn_department', 'hrms_staffpos',
                             'adm_role', 'cmn_inventory_items', 'cmn_gds_and_srv', 'cmn_msm', 'mnf_operation',
                             'mnf_proc_tech', 'mnf_doc', 'mnf_app', 'stk_stocks'] LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO erp_users', s);
        EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM erp_users', s);
        EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM erp_users', s);
        EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO erp_users', s);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO erp_writers', s);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO erp_users', s);
    END LOOP;
    FOREACH t IN ARRAY ARRAY['stk_stocks.stock', 'stk_stocks.stock_in', 'stk_stocks.spec_in', 'stk_stocks.reserve',
                             'mnf_app.app_doc', 'mnf_app.app_spec', 'mnf_doc.doc', 'mnf_doc.doc_item',
                             'mnf_proc_tech.proc_tech', 'mnf_operation.operation'] LOOP
        EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %s TO erp_writers', t);
    END LOOP;
    FOREACH t IN ARRAY ARRAY['cmn_department.department', 'adm_role.roles', 'hrms_staffpos.staffpos',
                             'cmn_contractor.person', 'cmn_contractor.jur_person', 'cmn_msm.msm',
                             'mnf_operation.operation_state', 'mnf_operation.operation_type',
                             'cmn_inventory_items.nomenclature', 'cmn_inventory_items.inventory_items',
                             'cmn_gds_and_srv.gds_and_srv', 'cmn_gds_and_srv.gds_attr',
                             'accounts_dep.smena', 'accounts_dep.person_temp', 'accounts_dep.smena_gds_use'] LOOP
        EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %s TO erp_admins, erp_masters', t);
    END LOOP;
END $$;

GRANT UPDATE (delim) ON public.ver TO erp_admins;

REVOKE EXECUTE ON FUNCTION public.sync_key_sequences() FROM erp_users;

REVOKE EXECUTE ON FUNCTION mnf_doc.doc_item_made_refresh(numeric[]) FROM erp_users;

REVOKE EXECUTE ON FUNCTION accounts_dep.h_tabel_refresh_day(integer, integer, date), accounts_dep.divide_between_person(numeric) FROM PUBLIC, erp_users;

GRANT EXECUTE ON FUNCTION accounts_dep.h_tabel_refresh_day(integer, integer, date), accounts_dep.divide_between_person(numeric) TO erp_admins, erp_masters;

REVOKE EXECUTE ON FUNCTION accounts_dep.smena__accept_row_hwo(numeric) FROM PUBLIC, erp_users;

GRANT EXECUTE ON FUNCTION accounts_dep.smena__accept_row_hwo(numeric) TO erp_admins, erp_acceptors;

DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET jit = off', current_database());
END $$;

CREATE SCHEMA erp_audit;

COMMENT ON SCHEMA erp_audit IS 'Change history of the plant''s tables';

CREATE OR REPLACE VIEW erp_audit.logged_table (id, table_name, caption) AS VALUES
    (1,  'cmn_department.department',          'Подразделения'),
    (2,  'hrms_staffpos.staffpos',             'Должности'),
    (3,  'adm_role.roles',                     'Роли'),
    (4,  'cmn_contractor.person',              'Персонал'),
    (5,  'cmn_contractor.jur_person',          'Контрагенты'),
    (6,  'cmn_msm.msm',                        'Единицы измерения'),
    (7,  'mnf_operation.operation_state',      'Виды изделий'),
    (8,  'cmn_inventory_items.nomenclature',   'Номенклатура'),
    (9,  'cmn_inventory_items.inventory_items', 'ТМЦ'),
    (10, 'cmn_gds_and_srv.gds_and_srv',        'Товары и материалы'),
    (11, 'cmn_gds_and_srv.gds_attr',           'Свойства товаров'),
    (12, 'mnf_operation.operation_type',       'Виды операций'),
    (13, 'mnf_proc_tech.proc_tech',            'Техпроцессы'),
    (14, 'mnf_operation.operation',            'Операции техпроцессов'),
    (15, 'stk_stocks.stock',                   'Остатки на складах'),
    (16, 'stk_stocks.stock_in',                'Приходные ордера'),
    (17, 'stk_stocks.spec_in',                 'Строки приходных ордеров'),
    (18, 'stk_stocks.reserve',                 'Резервы материалов'),
    (19, 'mnf_app.app_doc',                    'Заявки'),
    (20, 'mnf_app.app_spec',                   'Строки заявок'),
    (21, 'mnf_doc.doc',                        'Наряды'),
    (22, 'mnf_doc.doc_item',                   'Строки нарядов'),
    (23, 'accounts_dep.smena',                 'Записи смен'),
    (24, 'accounts_dep.smena_gds_use',         'Расход материалов'),
    (25, 'accounts_dep.person_temp',           'Бригады'),
    (26, 'accounts_dep.h_tabel',               'Табель'),
    (27, 'public.ver',                         'Версия и разделитель');

COMMENT ON VIEW erp_audit.logged_table IS 'Tables whose changes the change log records (schema.table) and their Russian names';

CREATE TABLE erp_audit.change_log (
    id         bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    changed_at timestamptz NOT NULL,
    login      text NOT NULL,
    table_name text NOT NULL,
    row_key    jsonb NOT NULL,
    action     text NOT NULL CHECK (action IN ('insert', 'update', 'delete')),
    old_values jsonb,
    new_values jsonb
);

COMMENT ON TABLE erp_audit.change_log IS 'Who changed what: time, login, table, row key, action, old and new values (an update: the changed fields only)';

CREATE INDEX change_log_time_idx ON erp_audit.change_log (changed_at DESC, id DESC);

CREATE INDEX change_log_table_idx ON erp_audit.change_log (table_name, changed_at DESC, id DESC);

CREATE INDEX change_log_login_idx ON erp_audit.change_log (login, changed_at DESC, id DESC);

CREATE OR REPLACE FUNCTION erp_audit.log_change() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_old jsonb;
    v_new jsonb;
    v_key jsonb := '{}';
BEGIN
    IF TG_OP <> 'INSERT' THEN
        v_old := to_jsonb(OLD);
    END IF;
    IF TG_OP <> 'DELETE' THEN
        v_new := to_jsonb(NEW);
    END IF;
    FOR i IN 0 .. TG_NARGS - 1 LOOP
        v_key := v_key || jsonb_build_object(TG_ARGV[i], coalesce(v_new, v_old) -> TG_ARGV[i]);
    END LOOP;
    IF TG_OP = 'UPDATE' THEN
        SELECT jsonb_object_agg(o.key, o.value), jsonb_object_agg(o.key, n.value)
        INTO v_old, v_new
        FROM jsonb_each(v_old) o
        JOIN jsonb_each(v_new) n ON n.key = o.key
        WHERE o.value IS DISTINCT FROM n.value;
        IF v_old IS NULL THEN
            RETURN NULL;
        END IF;
    END IF;
    INSERT INTO erp_audit.change_log (changed_at, login, table_name, row_key, action, old_values, new_values)
    VALUES (now(), session_user, TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME, v_key, lower(TG_OP), v_old, v_new);
    RETURN NULL;
END $$;

COMMENT ON FUNCTION erp_audit.log_change() IS 'Writes a change of a plant table into the change log';

DO $$
DECLARE
    t      text;
    v_keys text;
BEGIN
    FOR t IN SELECT table_name FROM erp_audit.logged_table ORDER BY id LOOP
        SELECT string_agg(quote_literal(a.attname), ', ' ORDER BY k.n)
        INTO v_keys
        FROM pg_index i
        CROSS JOIN LATERAL unnest(i.indkey::smallint[]) WITH ORDINALITY AS k(attnum, n)
        JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum
        WHERE i.indrelid = t::regclass AND i.indisprimary;
        EXECUTE format('CREATE TRIGGER erp_audit_insert_delete AFTER INSERT OR DELETE ON %s '
                       'FOR EACH ROW EXECUTE FUNCTION erp_audit.log_change(%s)', t, coalesce(v_keys, ''));
        EXECUTE format('CREATE TRIGGER erp_audit_update AFTER UPDATE ON %s '
                       'FOR EACH ROW WHEN (OLD.* IS DISTINCT FROM NEW.*) EXECUTE FUNCTION erp_audit.log_change(%s)',
                       t, coalesce(v_keys, ''));
    END LOOP;
END $$;

CREATE OR REPLACE FUNCTION erp_audit.set_logging(p_on boolean) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    t text;
BEGIN
    FOR t IN SELECT table_name FROM erp_audit.logged_table ORDER BY id LOOP
        EXECUTE format('ALTER TABLE %s %s TRIGGER erp_audit_insert_delete, %s TRIGGER erp_audit_update', t,
                       CASE WHEN p_on THEN 'ENABLE' ELSE 'DISABLE' END, CASE WHEN p_on THEN 'ENABLE' ELSE 'DISABLE' END);
    END LOOP;
END $$;

COMMENT ON FUNCTION erp_audit.set_logging(boolean) IS 'Turns the change log of every plant table off or on (for data loads; superusers)';

REVOKE EXECUTE ON FUNCTION erp_audit.set_logging(boolean) FROM PUBLIC;

GRANT USAGE ON SCHEMA erp_audit TO erp_users;

GRANT SELECT ON erp_audit.change_log, erp_audit.logged_table TO erp_admins;


CREATE TABLE public.erp_schema_version (
    version integer NOT NULL CHECK (version > 0)
);
CREATE UNIQUE INDEX erp_schema_version_one_row ON public.erp_schema_version ((true));
COMMENT ON TABLE public.erp_schema_version IS 'Version of this schema; erp-client-db upgrades from it';
GRANT SELECT ON public.erp_schema_version TO erp_users;

-- The kept made quantities of the requisition lines start from the records already there.
INSERT INTO mnf_doc.doc_item_made_qty (id_doc_item, f_qty_made)
SELECT m.id_doc_item, m.f_qty_made FROM mnf_doc.v_doc_item_made m;

-- Lookups by item kind alone read inventory_items_type_marka_idx (kind, mark).
DROP INDEX cmn_inventory_items.inventory_items_id_type_idx;

-- The newest receipt line of a material is read from spec_in_gds_line_idx (material, line).
DROP INDEX stk_stocks.spec_in_gds_idx;
