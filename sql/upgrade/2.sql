-- Version 1 to 2: the schema carries its version. Runs inside erp-client-db's transaction,
-- which then writes the version number.
-- Receipt lines taken into stock, accepted shift records with their consumption and crew
-- are kept by triggers; consumption is bounded by the stock under a lock of the material;
-- time-sheet cells are summed under the month row's lock; a line's made quantity has one
-- definition.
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

REVOKE EXECUTE ON FUNCTION public.sync_key_sequences() FROM PUBLIC;

CREATE OR REPLACE VIEW mnf_doc.v_doc_item_op_made AS
    SELECT s.id_doc_item, s.o_id, o.id_state, sum(s.kol_vo - s.brak) AS f_qty_made
    FROM accounts_dep.smena s
    JOIN mnf_operation.operation o ON o.id = s.o_id
    GROUP BY s.id_doc_item, s.o_id, o.id_state;

COMMENT ON VIEW mnf_doc.v_doc_item_op_made IS 'Good pieces made per requisition line and operation';

CREATE OR REPLACE FUNCTION mnf_doc.doc_item_made(p_id_doc_item numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(max(m.f_qty_made), 0)
    FROM mnf_doc.v_doc_item_op_made m
    WHERE m.id_doc_item = p_id_doc_item AND m.id_state = 0
$$;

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
LANGUAGE plpgsql AS $$
DECLARE
    v_hours   integer;
    v_records bigint;
    v_month   integer := extract(month FROM p_day)::integer;
    v_year    integer := extract(year FROM p_day)::integer;
BEGIN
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

CREATE OR REPLACE FUNCTION accounts_dep.smena__accept_row_hwo(p_id numeric) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_ok   char(2);
    u      record;
    st     record;
    v_left numeric;
    v_take numeric;
    v_rows integer := 0;
BEGIN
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
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'erp_users') THEN
        CREATE ROLE erp_users NOLOGIN;
    END IF;
    FOREACH r IN ARRAY ARRAY['sys', 'lumirova', 'vashtina', 'ulmerova', 'irlena', 'econom', 'master'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
            EXECUTE format('CREATE ROLE %I LOGIN', r);
        END IF;
        EXECUTE format('GRANT erp_users TO %I', r);
    END LOOP;
END $$;

DO $$
DECLARE
    s text;
BEGIN
    EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO erp_users', current_database());
    FOREACH s IN ARRAY ARRAY['public', 'accounts_dep', 'cmn_contractor', 'cmn_department', 'hrms_staffpos',
                             'adm_role', 'cmn_inventory_items', 'cmn_gds_and_srv', 'cmn_msm', 'mnf_operation',
                             'mnf_proc_tech', 'mnf_doc', 'mnf_app', 'stk_stocks'] LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO erp_users', s);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO erp_users', s);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO erp_users', s);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO erp_users', s);
    END LOOP;
END $$;

REVOKE EXECUTE ON FUNCTION public.sync_key_sequences() FROM erp_users;


CREATE TABLE public.erp_schema_version (
    version integer NOT NULL CHECK (version > 0)
);
CREATE UNIQUE INDEX erp_schema_version_one_row ON public.erp_schema_version ((true));
COMMENT ON TABLE public.erp_schema_version IS 'Version of this schema; erp-client-db upgrades from it';
GRANT SELECT ON public.erp_schema_version TO erp_users;
