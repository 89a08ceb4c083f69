-- Data at scale for benchmarks of the client's lists. Load after install.sql into a
-- database of its own:
--     psql -v ON_ERROR_STOP=1 -v n=1000000 -d DB -f sql/bench.sql
-- n is the number of items (default 1000000, at least 13). Besides the items it makes their
-- nomenclature groups, stock rows for about a third of them, 500 employees, tech processes
-- with operations, 20000 receipt orders of 10 lines, 5000 requests of 10 lines, 2000
-- requisitions of 10 lines, and 200000 shift records (half of them bound to a requisition
-- line) with their time-sheet. Only the items and stock grow with n. Everything is derived
-- from row numbers, so two loads give the same data.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;
\if :{?n}
\else
\set n 1000000
\endif
SELECT :n >= 13 AS n_ok \gset
\if :n_ok
\else
\echo 'n must be at least 13 (a tech process needs a product and a material among the items)'
\quit
\endif

BEGIN;

-- A load of scale data is nobody's change: the change log stays out of it (and its cost).
SELECT erp_audit.set_logging(false);

INSERT INTO cmn_department.department (id, s_caption, s_description, id_parent, type, s_type) VALUES
    (1, 'Администрация',            '', 0, -1, ''),
    (2, 'Производство',             '', 0, -1, ''),
    (3, 'Цех механообработки',      '', 2, -1, ''),
    (4, 'Сборочный цех',            '', 2, -1, ''),
    (5, 'Малярный участок',         '', 2, -1, ''),
    (6, 'Склад сырья',              '', 1,  2, 'Склад сырья'),
    (7, 'Склад комплектующих',      '', 1,  2, 'Склад сырья'),
    (8, 'Склад готовой продукции',  '', 2,  0, 'Склад ГП'),
    (9, 'Склад заготовок',          '', 2,  1, 'Склад заготовок');

INSERT INTO adm_role.roles (id, s_name, s_caption, b_active) VALUES
    (1, 'master', 'Мастер участка', true), (2, 'worker', 'Рабочий', true);
INSERT INTO hrms_staffpos.staffpos (id, s_caption, id_department) VALUES
    (1, 'Мастер участка', 2), (2, 'Токарь', 3), (3, 'Сборщик', 4), (4, 'Маляр', 5);
INSERT INTO cmn_msm.msm (id, s_caption, s_identification, n_round) VALUES
    (1, 'штука', 'шт', 0), (2, 'килограмм', 'кг', 3), (3, 'метр', 'м', 2);

-- 500 employees with codes equal to their ids.
INSERT INTO cmn_contractor.person (id, s_caption, s_second_name, s_first_name, s_third_name, b_employee,
                                   id_staffpos, id_department, id_role, s_code)
SELECT g, sn || ' ' || left(fn, 1) || '. ' || left(tn, 1) || '.', sn, fn, tn, true,
       1 + g % 4, 2 + g % 4, 1 + (g % 10 > 0)::int, g::text
FROM generate_series(1, 500) g,
LATERAL (SELECT (ARRAY['Иванов','Петров','Сидоров','Кузнецов','Смирнов','Попов','Волков','Зайцев','Орлов','Лебедев',
                       'Новиков','Морозов','Козлов','Егоров','Павлов','Семёнов','Голубев','Виноградов','Богданов','Воробьёв'])[1 + g % 20] AS sn,
                (ARRAY['Алексей','Борис','Виктор','Григорий','Дмитрий','Евгений','Иван','Кирилл','Михаил','Николай','Олег'])[1 + (g / 20) % 11] AS fn,
                (ARRAY['Андреевич','Борисович','Викторович','Ильич','Петрович','Сергеевич','Юрьевич'])[1 + (g / 7) % 7] AS tn) names;

-- Nomenclature groups.
INSERT INTO cmn_inventory_items.nomenclature (id, s_caption, id_department)
SELECT g, 'Группа ' || lpad(g::text, 3, '0'), 6 + g % 4 FROM generate_series(1, 60) g;

-- Items: the mark starts with one of many Russian and Latin words, so that one- and
-- three-letter prefixes select realistic parts of the list; kinds 0, 1, 2 in 1:2:7.
INSERT INTO cmn_inventory_items.inventory_items (id, marka, massa, id_nom, id_type)
SELECT g,
       format('%s %s-%s %sx%s', w.word,
              chr(1040 + (g * 7) % 32) || chr(1040 + (g * 13) % 32),
              g % 9973, 10 + g % 90, 1 + (g / 90) % 40),
       round(((g * 37) % 100000) / 1000.0, 3),
       1 + g % 60,
       CASE WHEN g % 10 = 0 THEN 0 WHEN g % 10 < 3 THEN 1 ELSE 2 END
FROM generate_series(1, :n) g,
LATERAL (SELECT (ARRAY['Болт','Гайка','Шайба','Винт','Лист','Труба','Уголок','Швеллер','Стеллаж','Шкаф',
                       'Стол','Верстак','Тумба','Сейф','Полка','Стойка','Дверь','Корпус','Кронштейн','Петля',
                       'Ручка','Замок','Профиль','Арматура','Краска','Эмаль','Грунт','Растворитель','Электрод','Проволока',
                       'Круг','Диск','Сверло','Фреза','Заклёпка','Хомут','Пружина','Ось','Втулка','Кожух',
                       'Bolt','Nut','Screw','Washer','Panel','Frame','Rack','Cabinet','Desk','Hinge',
                       'Lock','Handle','Profile','Tube','Sheet','Angle','Bracket','Spring','RAL','DIN'])[1 + (g * 31) % 60] AS word) w;

-- Stock of about a third of the items, spread over the warehouses.
INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price)
SELECT 6 + g % 4, g, 1 + (g * 17) % 500, round(((g * 53) % 100000) / 100.0, 2)
FROM generate_series(1, :n) g
WHERE g % 3 = 0;

INSERT INTO mnf_operation.operation_type (id, s_caption) VALUES
    (1, 'Резка'), (2, 'Гибка'), (3, 'Сварка'), (4, 'Покраска'), (5, 'Сборка'),
    (6, 'Упаковка'), (7, 'Токарная обработка'), (8, 'Фрезеровка'), (9, 'Сверление'), (10, 'Шлифовка');

-- Up to 1000 tech processes of products (kind 0, ids divisible by 10), five operations
-- each; the material of a process is the item three after its product, so it must exist.
INSERT INTO mnf_proc_tech.proc_tech (id, s_caption, id_inventory_items, id_gds)
SELECT g, 'ТП № ' || g, g * 10, g * 10 + 3
FROM generate_series(1, least(1000, (:n - 3) / 10)) g;

INSERT INTO mnf_operation.operation (id, id_type, id_state, price, id_inventory_items, id_proc_tech, orderby,
                                     id_gds_to, id_gds_from, f_qty_from)
SELECT (pt.id - 1) * 5 + k, 1 + (pt.id + k) % 10, CASE WHEN k = 5 THEN 0 ELSE 1 END,
       round((5 + (pt.id * k) % 50)::numeric, 2), pt.id_inventory_items, pt.id, k,
       CASE WHEN k = 1 THEN pt.id_inventory_items END, CASE WHEN k = 1 THEN pt.id_gds END,
       CASE WHEN k = 1 THEN 1.5 END
FROM mnf_proc_tech.proc_tech pt, generate_series(1, 5) k;

INSERT INTO cmn_contractor.jur_person (id, s_caption, s_full_caption, s_ogrn, s_inn)
SELECT g, 'Поставщик ' || g, 'ООО «Поставщик ' || g || '»', lpad(g::text, 13, '1'), lpad(g::text, 10, '7')
FROM generate_series(1, 50) g;

-- 20000 receipt orders of 10 material lines; the newest 2000 orders still have lines to accept.
INSERT INTO stk_stocks.stock_in (id, id_doc, date_in, id_accomp_doc, id_jur_pers, id_department, d_datetime)
SELECT g, 'ПО-' || g, current_date - (20000 - g) / 50, 'ТН-' || g, 1 + g % 50, 6 + g % 4,
       current_date - (20000 - g) / 50
FROM generate_series(1, 20000) g;
INSERT INTO stk_stocks.spec_in (id, id_stock_in, id_gds, id_msm, cnt_gds, price, nds, d_datetime, accept)
SELECT (o - 1) * 10 + k, o, m.id, 1 + k % 3, 1 + (o * k) % 200, round(((o * 31 + k * 7) % 10000) / 10.0, 4),
       0, current_date - (20000 - o) / 50, o <= 18000 OR k <= 5
FROM generate_series(1, 20000) o, generate_series(1, 10) k,
LATERAL (SELECT 3 + 10 * (((o * 10 + k) * 7) % greatest(1, (:n - 3) / 10)) AS id) m;

-- 5000 requests of 10 product lines; the older half is taken into work.
INSERT INTO mnf_app.app_doc (id, d_date, id_jur_person, id_person, d_mnf, d_out)
SELECT g, (current_date - (5000 - g) / 20)::timestamp, 1 + g % 50, 1 + g % 500,
       current_date - (5000 - g) / 20 + 10, current_date - (5000 - g) / 20 + 14
FROM generate_series(1, 5000) g;
INSERT INTO mnf_app.app_spec (id, id_ii, id_msm, cnt, id_app_doc, state)
SELECT (d - 1) * 10 + k, 10 * (1 + ((d * 10 + k) * 11) % (:n / 10)), 1, 1 + (d + k) % 30, d,
       (d <= 2500)::int
FROM generate_series(1, 5000) d, generate_series(1, 10) k;

-- 2000 requisitions of 10 lines; line k makes the product of tech process 1 + (k - 1) % p.
INSERT INTO mnf_doc.doc (id, s_number, d_date)
SELECT g, g::text, current_date - (2000 - g) / 6 FROM generate_series(1, 2000) g;
INSERT INTO mnf_doc.doc_item (id, id_doc, id_gds, id_gds_color, id_msm, f_qty)
SELECT k, 1 + (k - 1) / 10, pt.id_inventory_items, NULL, 1, 10 + k % 50
FROM generate_series(1, 20000) k
JOIN mnf_proc_tech.proc_tech pt ON pt.id = 1 + (k - 1) % (SELECT count(*) FROM mnf_proc_tech.proc_tech);

-- 200000 shift records over the last year, all four shifts; every second record is bound to
-- one of the requisition lines of its product.
WITH p AS (SELECT count(*) AS procs FROM mnf_proc_tech.proc_tech),
ops AS (SELECT count(*) AS ops FROM mnf_operation.operation)
INSERT INTO accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok, prize,
                                id_doc, id_doc_item)
SELECT 1 + (g * 7) % 500, o.id_inventory_items, o.id, o.price, 1 + g % 40, (g % 17 = 0)::int,
       current_date - (g % 365), 1 + (g / 365) % 4, 0, 4 + g % 5,
       (current_date - (g % 365)) + time '18:00', CASE WHEN g % 365 < 7 THEN 'no' ELSE 'ok' END, 0,
       CASE WHEN g % 2 = 0 THEN 1 + (line.k - 1) / 10 ELSE 0 END,
       CASE WHEN g % 2 = 0 THEN line.k ELSE 0 END
FROM generate_series(1, 200000) g
CROSS JOIN p CROSS JOIN ops
JOIN mnf_operation.operation o ON o.id = 1 + (g * 13) % ops.ops
CROSS JOIN LATERAL (SELECT o.id_proc_tech + p.procs * ((g / 2) % (20000 / p.procs)) AS k) line;

-- Time-sheet rows consistent with the records.
INSERT INTO accounts_dep.h_tabel (smena, w_id, month, year, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14, d15, d16, d17, d18, d19, d20, d21, d22, d23, d24, d25, d26, d27, d28, d29, d30, d31)
SELECT smena, w_id, extract(month FROM data)::int, extract(year FROM data)::int,
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 1), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 2), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 3), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 4), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 5), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 6), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 7), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 8), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 9), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 10), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 11), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 12), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 13), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 14), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 15), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 16), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 17), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 18), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 19), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 20), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 21), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 22), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 23), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 24), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 25), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 26), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 27), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 28), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 29), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 30), 0),
    coalesce(sum(time) FILTER (WHERE extract(day FROM data) = 31), 0)
FROM accounts_dep.smena
GROUP BY smena, w_id, extract(month FROM data), extract(year FROM data);

SELECT public.sync_key_sequences();

SELECT erp_audit.set_logging(true);

COMMIT;

-- As autovacuum would leave the tables after the load: statistics, and the visibility map that
-- lets an index carrying a list's columns answer without visiting the table.
VACUUM ANALYZE;
