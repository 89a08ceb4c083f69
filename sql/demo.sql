-- Demo data of a small metal-furniture plant. Load after install.sql:
--     psql -v ON_ERROR_STOP=1 -d DB -f sql/demo.sql
-- Keys are fixed so that the data is the same at every load; dates are relative to the day
-- of loading so that the production journal has recent shifts. At the end every key
-- sequence is moved past the keys used here.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;

BEGIN;

-- The demo plant's first state is nobody's change: the change log starts empty.
SELECT erp_audit.set_logging(false);

-- Departments: a tree under the root (parent 0); warehouses carry their kind.
INSERT INTO cmn_department.department (id, s_caption, s_description, id_parent, type, s_type) VALUES
    (1,  'Администрация',                  'Руководство предприятия',               0,  -1, ''),
    (2,  'Производство',                   'Производственные подразделения',         0,  -1, ''),
    (3,  'Цех механообработки',            'Резка, гибка, токарные работы',          2,  -1, ''),
    (4,  'Сборочно-сварочный цех',         'Сварка и сборка изделий',                2,  -1, ''),
    (5,  'Малярный участок',               'Порошковая окраска',                     2,  -1, ''),
    (6,  'Склад сырья и материалов',       'Металлопрокат, крепёж',                  7,   2, 'Склад сырья'),
    (7,  'Служба снабжения',               'Закупки и склады',                       1,  -1, ''),
    (8,  'Склад лакокрасочных материалов', 'Краски и растворители',                  7,   2, 'Склад сырья'),
    (9,  'Склад готовой продукции',        'Готовые изделия к отгрузке',             2,   0, 'Склад ГП'),
    (10, 'Склад заготовок',                'Полуфабрикаты между цехами',             2,   1, 'Склад заготовок'),
    (11, 'Бухгалтерия',                    'Учёт и расчёты',                         1,  -1, ''),
    (12, 'Отдел кадров',                   'Персонал и табель',                      1,  -1, ''),
    (13, 'Отдел главного технолога',       'Техпроцессы и нормы',                    2,  -1, '');

INSERT INTO adm_role.roles (id, s_name, s_caption, d_begin, d_end, b_active) VALUES
    (1, 'admin',        'Администратор',   DATE '2020-01-01', NULL, true),
    (2, 'master',       'Мастер участка',  DATE '2020-01-01', NULL, true),
    (3, 'worker',       'Рабочий',         DATE '2020-01-01', NULL, true),
    (4, 'storekeeper',  'Кладовщик',       DATE '2020-01-01', NULL, true),
    (5, 'economist',    'Экономист',       DATE '2020-01-01', NULL, true),
    (6, 'technologist', 'Технолог',        DATE '2020-01-01', NULL, true),
    (7, 'guest',        'Гость',           DATE '2020-01-01', DATE '2021-12-31', false);

INSERT INTO hrms_staffpos.staffpos (id, s_caption, s_description, id_department, d_begin) VALUES
    (1,  'Директор',             'Руководитель предприятия',      1,  DATE '2020-01-01'),
    (2,  'Мастер участка',       'Руководит сменой',              2,  DATE '2020-01-01'),
    (3,  'Токарь',               'Токарные работы',               3,  DATE '2020-01-01'),
    (4,  'Фрезеровщик',          'Фрезерные работы',              3,  DATE '2020-01-01'),
    (5,  'Сборщик',              'Сборка изделий',                4,  DATE '2020-01-01'),
    (6,  'Маляр',                'Порошковая окраска',            5,  DATE '2020-01-01'),
    (7,  'Кладовщик',            'Приёмка и выдача ТМЦ',          6,  DATE '2020-01-01'),
    (8,  'Экономист',            'Планирование и нормирование',   11, DATE '2020-01-01'),
    (9,  'Инженер-технолог',     'Техпроцессы',                   13, DATE '2020-01-01'),
    (10, 'Слесарь',              'Слесарные работы',              4,  DATE '2020-01-01'),
    (11, 'Бухгалтер',            'Расчёт заработной платы',       11, DATE '2020-01-01'),
    (12, 'Специалист по кадрам', 'Кадровый учёт',                 12, DATE '2020-01-01'),
    (13, 'Сварщик',              'Сварочные работы',              4,  DATE '2020-01-01');

-- Employees: the worker code equals the person's id.
INSERT INTO cmn_contractor.person (id, s_second_name, s_first_name, s_third_name, id_staffpos, id_department, id_role, b_employee)
SELECT v.id, v.sn, v.fn, v.tn, v.pos, v.dep, v.role, v.emp
FROM (VALUES
    (1,  'Иванов',    'Сергей',    'Петрович',       1,  1,  1, true),
    (2,  'Петрова',   'Елена',     'Викторовна',     8,  11, 5, true),
    (3,  'Смирнов',   'Алексей',   'Николаевич',     2,  2,  2, true),
    (4,  'Кузнецова', 'Ольга',     'Ивановна',       7,  6,  4, true),
    (5,  'Попов',     'Дмитрий',   'Сергеевич',      3,  3,  3, true),
    (6,  'Васильев',  'Андрей',    'Михайлович',     3,  3,  3, true),
    (7,  'Соколов',   'Игорь',     'Владимирович',   4,  3,  3, true),
    (8,  'Михайлов',  'Николай',   'Александрович',  4,  3,  3, true),
    (9,  'Новиков',   'Павел',     'Андреевич',      5,  4,  3, true),
    (10, 'Фёдоров',   'Виктор',    'Олегович',       5,  4,  3, true),
    (11, 'Морозов',   'Евгений',   'Юрьевич',        5,  4,  3, true),
    (12, 'Волков',    'Роман',     'Геннадьевич',    10, 4,  3, true),
    (13, 'Алексеев',  'Артём',     'Денисович',      10, 4,  3, true),
    (14, 'Лебедев',   'Максим',    'Викторович',     6,  5,  3, true),
    (15, 'Семёнов',   'Илья',      'Сергеевич',      6,  5,  3, true),
    (16, 'Егоров',    'Владимир',  'Петрович',       6,  5,  3, true),
    (17, 'Павлов',    'Кирилл',    'Анатольевич',    3,  3,  3, true),
    (18, 'Козлов',    'Денис',     'Игоревич',       5,  4,  3, true),
    (19, 'Степанов',  'Антон',     'Валерьевич',     13, 4,  3, true),
    (20, 'Николаев',  'Юрий',      'Борисович',      13, 4,  3, true),
    (21, 'Орлова',    'Наталья',   'Сергеевна',      11, 11, 5, true),
    (22, 'Андреева',  'Татьяна',   'Николаевна',     12, 12, 1, true),
    (23, 'Макаров',   'Олег',      'Викторович',     9,  13, 6, true),
    (24, 'Никитин',   'Григорий',  'Иванович',       2,  2,  2, true),
    (25, 'Захаров',   'Станислав', 'Олегович',       10, 4,  3, true),
    (26, 'Зайцев',    'Михаил',    'Юрьевич',        6,  5,  3, true),
    (27, 'Соловьёв',  'Александр', 'Дмитриевич',     5,  4,  3, true),
    (28, 'Борисов',   'Вадим',     'Петрович',       3,  3,  3, true),
    (29, 'Яковлева',  'Ирина',     'Алексеевна',     7,  8,  4, true),
    (30, 'Григорьев', 'Леонид',    'Маркович',       4,  3,  3, true),
    (31, 'Сидоров',   'Пётр',      'Андреевич',      NULL, NULL, NULL, false)
) AS v(id, sn, fn, tn, pos, dep, role, emp);
UPDATE cmn_contractor.person
SET s_caption = s_second_name || ' ' || left(s_first_name, 1) || '. ' || left(s_third_name, 1) || '.',
    s_code = id::text;

INSERT INTO cmn_contractor.jur_person (id, s_caption, s_full_caption, s_ogrn, s_inn) VALUES
    (1, 'Металлснаб',      'ООО "Металлснаб"',                     '1027700132195', '7701234567'),
    (2, 'Уралсталь',       'АО "Уральская сталь"',                 '1025601718638', '5607019523'),
    (3, 'ЛакКраска',       'ООО "Лакокрасочная компания"',         '1135029004512', '5029178345'),
    (4, 'Мебель-Комфорт',  'ООО "Мебель-Комфорт"',                 '1167746312088', '7728338412'),
    (5, 'ИП Сидоров',      'ИП Сидоров Пётр Андреевич',            '318774600212345', '772812345678'),
    (6, 'СтройДом',        'ООО "Торговый дом СтройДом"',          '1097847012345', '7810123456'),
    (7, 'Крепёж-Опт',      'ООО "Крепёж-Опт"',                     '1185476023411', '5405012345');

INSERT INTO cmn_msm.msm (id, s_caption, s_identification, n_round) VALUES
    (1, 'штука',           'шт',   0),
    (2, 'килограмм',       'кг',   3),
    (3, 'метр',            'м',    2),
    (4, 'литр',            'л',    2),
    (5, 'лист',            'лист', 0),
    (6, 'метр квадратный', 'м2',   2),
    (7, 'комплект',        'компл', 0);

INSERT INTO cmn_inventory_items.nomenclature (id, s_caption, id_department) VALUES
    (1, 'Металлическая мебель',     9),
    (2, 'Заготовки и детали',       10),
    (3, 'Металлопрокат',            6),
    (4, 'Лакокрасочные материалы',  8),
    (5, 'Крепёж',                   6);

-- Items: 1-8 products, 9-13 semi-finished products, 14-25 materials (20-23 are paints).
INSERT INTO cmn_inventory_items.inventory_items (id, marka, massa, id_nom, id_type) VALUES
    (1,  'Стеллаж СТ-1800',                        24.5,  1, 0),
    (2,  'Стеллаж СТ-2000',                        27.8,  1, 0),
    (3,  'Шкаф архивный ША-1',                     48.0,  1, 0),
    (4,  'Шкаф для одежды ШО-2',                   39.5,  1, 0),
    (5,  'Верстак слесарный ВС-1',                 62.0,  1, 0),
    (6,  'Тумба инструментальная ТИ-3',            31.2,  1, 0),
    (7,  'Стол производственный СП-1200',          44.0,  1, 0),
    (8,  'Сейф офисный СО-40',                     55.0,  1, 0),
    (9,  'Стойка стеллажа 1800',                   3.1,   2, 1),
    (10, 'Полка 800x400',                          2.4,   2, 1),
    (11, 'Корпус шкафа ША-1',                      30.5,  2, 1),
    (12, 'Дверь шкафа ША-1',                       8.2,   2, 1),
    (13, 'Столешница 1200x700',                    14.0,  2, 1),
    (14, 'Лист стальной 0,8 мм 1250x2500',         19.6,  3, 2),
    (15, 'Лист стальной 1,5 мм 1250x2500',         36.8,  3, 2),
    (16, 'Труба профильная 40x20x1,5',             1.35,  3, 2),
    (17, 'Уголок 25x25x3',                         1.12,  3, 2),
    (18, 'Болт М8x20',                             0.012, 5, 2),
    (19, 'Гайка М8',                               0.005, 5, 2),
    (20, 'Эмаль ПФ-115 серая',                     1.0,   4, 2),
    (21, 'Порошковая краска RAL 7035 светло-серая', 1.0,  4, 2),
    (22, 'Порошковая краска RAL 5005 синяя',       1.0,   4, 2),
    (23, 'Порошковая краска RAL 3020 красная',     1.0,   4, 2),
    (24, 'Растворитель 646',                       0.87,  4, 2),
    (25, 'Петля накладная 110 мм',                 0.08,  5, 2);

-- Paints are the colours a product can be ordered in.
UPDATE cmn_gds_and_srv.gds_and_srv SET b_color = true WHERE id IN (20, 21, 22, 23);

-- Paint used per piece of each product (kg).
INSERT INTO cmn_gds_and_srv.gds_attr (id, f_color_qty) VALUES
    (1, 0.35), (2, 0.40), (3, 0.60), (4, 0.55), (5, 0.30), (6, 0.25), (7, 0.30), (8, 0.20),
    (9, 0.05), (10, 0.04), (11, 0.45), (12, 0.12), (13, 0.15);

INSERT INTO mnf_operation.operation_type (id, s_caption, s_description) VALUES
    (1, 'Резка',              'Раскрой листа и профиля'),
    (2, 'Гибка',              'Гибка на листогибе'),
    (3, 'Сварка',             'Полуавтоматическая сварка'),
    (4, 'Покраска',           'Порошковая окраска и полимеризация'),
    (5, 'Сборка',             'Сборка изделия'),
    (6, 'Упаковка',           'Упаковка в плёнку и картон'),
    (7, 'Токарная обработка', 'Токарные работы'),
    (8, 'Фрезеровка',         'Фрезерные работы'),
    (9, 'Сверление',          'Сверление отверстий');

INSERT INTO mnf_proc_tech.proc_tech (id, s_caption, id_inventory_items, id_gds) VALUES
    (1, 'ТП стеллажа СТ-1800',               1, 14),
    (2, 'ТП шкафа архивного ША-1',           3, 15),
    (3, 'ТП верстака ВС-1',                  5, 16),
    (4, 'ТП стола производственного СП-1200', 7, 17),
    (5, 'ТП стеллажа СТ-2000',               2, 14);

-- Operations in order; norms say how much material one piece of the product takes.
INSERT INTO mnf_operation.operation (id, id_type, id_state, price, id_inventory_items, id_proc_tech, orderby, id_gds_to, id_gds_from, f_qty_from) VALUES
    (1,  1, 1,  12.5000, 1, 1, 1, 1,    14,   0.85),
    (2,  2, 1,   8.0000, 1, 1, 2, NULL, NULL, NULL),
    (3,  3, 1,  25.0000, 1, 1, 3, NULL, NULL, NULL),
    (4,  4, 1,  18.0000, 1, 1, 4, NULL, NULL, NULL),
    (5,  5, 0,  30.0000, 1, 1, 5, 1,    18,   16),
    (6,  6, 0,   5.0000, 1, 1, 6, 1,    19,   16),
    (7,  1, 1,  20.0000, 3, 2, 1, 3,    15,   1.4),
    (8,  2, 1,  15.0000, 3, 2, 2, NULL, NULL, NULL),
    (9,  3, 1,  40.0000, 3, 2, 3, NULL, NULL, NULL),
    (10, 4, 1,  32.5000, 3, 2, 4, NULL, NULL, NULL),
    (11, 5, 0,  45.0000, 3, 2, 5, 3,    25,   4),
    (12, 1, 1,  16.0000, 5, 3, 1, 5,    16,   7.5),
    (13, 3, 1,  55.0000, 5, 3, 2, 5,    17,   3.2),
    (14, 9, 1,  10.0000, 5, 3, 3, NULL, NULL, NULL),
    (15, 4, 1,  28.0000, 5, 3, 4, NULL, NULL, NULL),
    (16, 5, 0,  35.0000, 5, 3, 5, 5,    18,   24),
    (17, 1, 1,  14.0000, 7, 4, 1, 7,    17,   6.2),
    (18, 3, 1,  38.0000, 7, 4, 2, NULL, NULL, NULL),
    (19, 4, 1,  22.0000, 7, 4, 3, NULL, NULL, NULL),
    (20, 5, 0,  27.5000, 7, 4, 4, 7,    18,   12),
    (21, 6, 0,   6.0000, 7, 4, 5, NULL, NULL, NULL);
-- Tech process 5 has no operations yet (its full price is 0).

-- Requisitions, their lines (goods and colour) and the materials reserved for them.
INSERT INTO mnf_doc.doc (id, s_number, d_date) VALUES
    (1, '95',  current_date - 40),
    (2, '101', current_date - 20),
    (3, '102', current_date - 10),
    (4, '103', current_date - 3);

INSERT INTO mnf_doc.doc_item (id, id_doc, id_gds, id_gds_color, id_msm, f_qty) VALUES
    (1, 1, 5, 23,   1, 5),
    (2, 2, 1, 22,   1, 50),
    (3, 2, 3, 21,   1, 20),
    (4, 3, 5, 23,   1, 10),
    (5, 3, 7, NULL, 1, 15),
    (6, 4, 1, 21,   1, 30),
    (7, 4, 3, 22,   1, 12);

INSERT INTO stk_stocks.reserve (id, id_doc, id_gds, f_qty) VALUES
    (1, 2, 14, 120),
    (2, 2, 22, 20),
    (3, 2, 18, 800),
    (4, 3, 23, 3),
    (5, 3, 16, 60),
    (6, 4, 21, 12),
    (7, 4, 14, 100);

-- Receipt orders: the older ones fully accepted, one partly, the newest not yet.
INSERT INTO stk_stocks.stock_in (id, id_doc, date_in, id_accomp_doc, id_jur_pers, id_department, d_datetime) VALUES
    (1, '1001', current_date - 30, '4512', 1, 6, current_date - 30),
    (2, '1002', current_date - 28, '877',  3, 8, current_date - 28),
    (3, '1003', current_date - 14, '4630', 2, 6, current_date - 14),
    (4, '1004', current_date - 6,  '0',    7, 6, current_date - 6),
    (5, '1005', current_date - 1,  '4711', 1, 6, current_date - 1);

INSERT INTO stk_stocks.spec_in (id, id_stock_in, id_gds, id_msm, cnt_gds, price, nds, d_datetime, accept) VALUES
    (1,  1, 14, 2, 1200,  98.5000,  17.7300, current_date - 30, false),
    (2,  1, 16, 3, 600,   145.0000, 26.1000, current_date - 30, false),
    (3,  1, 17, 3, 400,   92.0000,  16.5600, current_date - 30, false),
    (4,  2, 21, 2, 80,    610.0000, 109.8000, current_date - 28, false),
    (5,  2, 22, 2, 60,    640.0000, 115.2000, current_date - 28, false),
    (6,  2, 23, 2, 40,    655.0000, 117.9000, current_date - 28, false),
    (7,  2, 24, 4, 50,    120.0000, 21.6000, current_date - 28, false),
    (8,  3, 15, 2, 900,   101.0000, 18.1800, current_date - 14, false),
    (9,  3, 14, 2, 500,   99.0000,  17.8200, current_date - 14, false),
    (10, 4, 18, 1, 5000,  4.2000,   0.7560, current_date - 6,  false),
    (11, 4, 19, 1, 5000,  1.8000,   0.3240, current_date - 6,  false),
    (12, 4, 25, 1, 300,   38.0000,  6.8400, current_date - 6,  false),
    (13, 5, 16, 3, 300,   147.0000, 26.4600, current_date - 1, false),
    (14, 5, 17, 3, 200,   93.5000,  16.8300, current_date - 1, false);

-- Accept lines the way the warehouse does: the stock row of (warehouse, item) is created with
-- the first line's price or its count is increased.
INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price)
SELECT si.id_department, sp.id_gds, sum(sp.cnt_gds), (array_agg(sp.price ORDER BY sp.id))[1]
FROM stk_stocks.spec_in sp JOIN stk_stocks.stock_in si ON si.id = sp.id_stock_in
WHERE sp.id IN (1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12)
GROUP BY si.id_department, sp.id_gds
ORDER BY si.id_department, sp.id_gds;
UPDATE stk_stocks.spec_in SET accept = true WHERE id IN (1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12);

-- Finished goods and semi-finished products on their own warehouses.
INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price) VALUES
    (9,  1, 12, 4850), (9, 2, 4, 5320), (9, 3, 6, 11200), (9, 5, 2, 15400), (9, 7, 3, 9800),
    (10, 9, 48, 310),  (10, 10, 120, 240), (10, 11, 5, 6100), (10, 13, 7, 1900);

-- Production requests of customers; lines with state 1 are taken into work.
INSERT INTO mnf_app.app_doc (id, d_date, id_jur_person, id_person, d_mnf, d_out) VALUES
    (1, (current_date - 35) + time '09:15', 4, 3,  current_date - 10, current_date - 7),
    (2, (current_date - 21) + time '11:40', 6, 24, current_date + 5,  current_date + 8),
    (3, (current_date - 9)  + time '14:05', 5, 3,  current_date + 12, current_date + 15),
    (4, (current_date - 2)  + time '10:30', 4, 24, current_date + 20, current_date + 25);

INSERT INTO mnf_app.app_spec (id, id_ii, id_msm, cnt, id_app_doc, state) VALUES
    (1, 5, 1, 5,  1, 1),
    (2, 1, 1, 50, 2, 1),
    (3, 3, 1, 20, 2, 1),
    (4, 5, 1, 10, 3, 1),
    (5, 7, 1, 15, 3, 0),
    (6, 1, 1, 30, 4, 0),
    (7, 3, 1, 12, 4, 0),
    (8, 8, 1, 4,  4, 0);

-- Shift records of the last days in all four shifts. Price and item come from the
-- operation; requisition and colour from the requisition line.
INSERT INTO accounts_dep.smena (id, w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok, prize,
                                id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
SELECT v.id, v.w, o.id_inventory_items, o.id, o.price, v.qty, v.brak, current_date - v.days_ago, v.shift,
       coalesce(di.id_gds_color, 0), v.hours, (current_date - v.days_ago) + time '19:30', 'no', 0,
       di.id_doc, di.id, 0, di.id_gds, 0
FROM (VALUES
    -- id, worker, operation, quantity, defects, days ago, shift, hours, requisition line
    (1,  5,  12, 10, 0, 38, 1, 8, 1),
    (2,  19, 13, 5,  0, 37, 1, 8, 1),
    (3,  14, 15, 5,  0, 36, 2, 8, 1),
    (4,  9,  16, 5,  0, 35, 1, 8, 1),
    (5,  5,  1,  30, 1, 6,  1, 8, 2),
    (6,  6,  1,  22, 0, 6,  2, 8, 2),
    (7,  12, 2,  28, 0, 5,  1, 8, 2),
    (8,  19, 3,  25, 1, 5,  1, 8, 2),
    (9,  20, 3,  20, 0, 5,  3, 8, 2),
    (10, 14, 4,  24, 0, 4,  1, 8, 2),
    (11, 15, 4,  18, 1, 4,  2, 8, 2),
    (12, 9,  5,  20, 0, 3,  1, 8, 2),
    (13, 10, 5,  10, 0, 3,  2, 6, 2),
    (14, 11, 6,  12, 0, 3,  4, 4, 2),
    (15, 17, 7,  10, 0, 4,  1, 8, 3),
    (16, 13, 8,  9,  0, 3,  1, 8, 3),
    (17, 20, 9,  8,  1, 2,  1, 8, 3),
    (18, 16, 10, 7,  0, 2,  2, 8, 3),
    (19, 18, 11, 6,  0, 1,  1, 8, 3),
    (20, 28, 12, 6,  0, 2,  1, 8, 4),
    (21, 19, 13, 4,  0, 1,  1, 8, 4),
    (22, 26, 15, 3,  0, 1,  3, 8, 4),
    (23, 30, 17, 9,  0, 2,  1, 8, 5),
    (24, 20, 18, 8,  0, 1,  2, 8, 5),
    (25, 14, 19, 8,  0, 0,  1, 8, 5),
    (26, 27, 20, 5,  0, 0,  1, 8, 5),
    (27, 5,  1,  20, 0, 1,  1, 8, 6),
    (28, 6,  1,  15, 1, 0,  1, 8, 6),
    (29, 25, 2,  14, 0, 0,  2, 8, 6),
    (30, 8,  7,  6,  0, 0,  1, 8, 7),
    (31, 7,  7,  5,  0, 0,  3, 8, 7),
    (32, 12, 2,  6,  0, 0,  4, 3, 6),
    (33, 15, 4,  6,  0, 0,  2, 8, 2),
    (34, 11, 5,  8,  0, 0,  4, 4, 2)
) AS v(id, w, op, qty, brak, days_ago, shift, hours, line)
JOIN mnf_operation.operation o ON o.id = v.op
JOIN mnf_doc.doc_item di ON di.id = v.line;

-- Materials used by the records (paint by colour norm, sheet and fasteners by norm).
INSERT INTO accounts_dep.smena_gds_use (id, id_smena, id_gds_use, f_qty_use, id_cons_use) VALUES
    (1,  1,  16, 75,   2),
    (2,  2,  17, 16,   3),
    (3,  3,  23, 1.5,  6),
    (4,  4,  18, 120,  10),
    (5,  5,  14, 25.5, 1),
    (6,  6,  14, 18.7, 1),
    (7,  10, 22, 8.4,  5),
    (8,  11, 22, 6.3,  5),
    (9,  12, 18, 320,  10),
    (10, 12, 19, 320,  11),
    (11, 15, 15, 14,   8),
    (12, 18, 21, 4.2,  4),
    (13, 20, 16, 45,   2),
    (14, 21, 17, 12.8, 3),
    (15, 23, 17, 55.8, 3),
    (16, 25, 21, 2.4,  4),
    (17, 27, 14, 17,   1),
    (18, 28, 14, 12.75, 1);

-- The older records are accepted: their consumption is written off the stock.
SELECT accounts_dep.smena__accept_row_hwo(id)
FROM accounts_dep.smena
WHERE id IN (1, 2, 3, 4, 5, 6, 10, 11, 12, 15, 18, 20, 21)
ORDER BY id;

-- A crew waiting to share the output of today's cutting record.
INSERT INTO accounts_dep.person_temp (id, id_smena, id_person) VALUES
    (1, 28, 17),
    (2, 28, 28);

-- Time-sheet cells: the hours of every worker's records per shift and day.
SELECT accounts_dep.h_tabel_refresh_day(d.w_id, d.smena, d.data)
FROM (SELECT DISTINCT w_id, smena, data FROM accounts_dep.smena) d
ORDER BY d.w_id, d.smena, d.data;

-- Move every key sequence past the keys used above.
SELECT public.sync_key_sequences();

SELECT erp_audit.set_logging(true);

COMMIT;
