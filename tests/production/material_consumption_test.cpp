// The material window of a stored shift record: the suggested quantity from the norm, the
// norm and stock bounds with their offers, a material without a norm, and two rows of one
// material bounded together, and consumption of a record accepted meanwhile.
#include "production/material_consumption.h"
#include "shift_record_fixture.h"
#include "support/concurrent_sessions.h"

#include "widgets/dialogs_recorder.h"
#include "widgets/edits.h"
#include "widgets/lookup_combo.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

const QString kAboveNorm =
    QStringLiteral("Расход ТМЦ не может быть больше остатка по партии! Расходовать весь остаток по партии?");
const QString kAboveStock = QStringLiteral("Расход ТМЦ не может быть больше партии! Расходовать весь остаток по партии?");
const QString kZero = QStringLiteral("Расход ТМЦ не может быть 0!");
const QString kAcceptedMeanwhile =
    QStringLiteral("Запись смены уже принята другим пользователем и больше не меняется. Закройте окно и обновите журнал.");
constexpr int kSheet = 14;   // the material of the rack's tech process, with no norm for the product

class MaterialConsumptionTest : public ShiftRecordTest {
protected:
    void SetUp() override
    {
        ShiftRecordTest::SetUp();
        // A stored record of 40 pieces of the product in light grey, open in the editor.
        record = addRecord(lineGrey, kLightGrey, "40", QDate(2043, 7, 1));
        editor->id_smena = static_cast<int>(record);
        editor->i_id = static_cast<int>(product);
        editor->Edit3->setText("40");
        editor->smena_gds_use.close();
        editor->smena_gds_use.setParam("id_smena", record);
        editor->smena_gds_use.open();
    }

    // The consumption "Добавить" of the editor with the material window driven by `step`.
    void addConsumption(std::function<void(TForm24*)> step)
    {
        ModalScript script;
        script.expect<TForm24>(std::move(step));
        editor->Button5Click();
        EXPECT_TRUE(script.failures().isEmpty());
    }

    QList<double> used(long long material)
    {
        QList<double> rows;
        Query q(db.get());
        q.setSql("select f_qty_use from accounts_dep.smena_gds_use where id_smena = :s and id_gds_use = :m order by id");
        q.setParam("s", record);
        q.setParam("m", material);
        q.open();
        for (q.first(); !q.eof(); q.next()) rows.append(q.field("f_qty_use").asDouble());
        return rows;
    }

    // A material of its own in warehouse 6 with this stock, used by the product's operation
    // at this norm per piece.
    long long stockedMaterial(const QString& name, const QString& stock, const QString& perPiece)
    {
        const long long material = addMaterial(name);
        sqltest::exec(*db, "insert into stk_stocks.stock(id_stock, id_ii, count) values(6, :m, :q::numeric)",
                      {{"m", material}, {"q", stock}});
        sqltest::exec(*db,
                      "insert into mnf_operation.operation(id_type, id_state, price, id_inventory_items, id_gds_to, "
                      "id_gds_from, f_qty_from) values(1, 1, 0, :p, :p, :m, :n::numeric)",
                      {{"p", product}, {"m", material}, {"n", perPiece}});
        return material;
    }

    long long record = 0;
};

TEST_F(MaterialConsumptionTest, ColourNormSuggestsTheRestAndOffersItInPlaceOfMore)
{
    sqltest::exec(*db, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) values(:s, :m, 3)",
                  {{"s", record}, {"m", kLightGrey}});
    DialogsRecorder dialogs;
    dialogs.answer(QMessageBox::No);
    dialogs.answer(QMessageBox::Yes);
    addConsumption([](TForm24* w) {
        ASSERT_TRUE(user_input::choose(w->LCB_id_gds_use, kLightGrey));
        EXPECT_EQ(w->Edit7->text(), "7");   // 0.25 x 40 less the 3 used
        EXPECT_FALSE(w->DBText1->text().isEmpty());
        w->Edit7->setText("9");
        w->Button1->click();   // No: back to the window
        EXPECT_TRUE(w->isVisible());
        w->Button1->click();   // Yes: the rest of the norm
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{kAboveNorm, kAboveNorm}));
    EXPECT_EQ(dialogs.shown()[0].caption, "Запрос");
    EXPECT_EQ(used(kLightGrey), (QList<double>{3, 7}));
    EXPECT_EQ(editor->smena_gds_use.recordCount(), 2);
}

// Free 3 and reserved 2.5 for the record's requisition: 6 is offered as 5.5.
TEST_F(MaterialConsumptionTest, StockOfFreeAndReservedBoundsTheQuantity)
{
    const long long material = stockedMaterial(QStringLiteral("Материал записи смены (тест)"), "5.5", "1");
    sqltest::exec(*db, "insert into stk_stocks.reserve(id_doc, id_gds, f_qty) values(:d, :m, 2.5)",
                  {{"d", doc}, {"m", material}});
    DialogsRecorder dialogs;
    addConsumption([material](TForm24* w) {
        ASSERT_TRUE(user_input::choose(w->LCB_id_gds_use, material));
        EXPECT_EQ(w->Edit7->text(), "40");
        EXPECT_TRUE(w->DBText1->text().contains("3")) << w->DBText1->text().toStdString();
        EXPECT_TRUE(w->DBText2->text().contains("2.5")) << w->DBText2->text().toStdString();
        w->Edit7->setText("6");
        w->Button1->click();
    });
    EXPECT_EQ(dialogs.texts(), QStringList{kAboveStock});
    EXPECT_EQ(used(material), QList<double>{5.5});
}

TEST_F(MaterialConsumptionTest, MaterialWithoutNormEndsAtZero)
{
    DialogsRecorder dialogs;
    addConsumption([&dialogs](TForm24* w) {
        w->Button1->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Все поля должны быть заполнены!"});
        dialogs.clear();
        ASSERT_TRUE(user_input::choose(w->LCB_id_gds_use, kSheet));
        EXPECT_EQ(w->Edit7->text(), "0");
        w->Edit7->setText("5");
        w->Button1->click();   // Yes takes the norm's rest, which is nothing
        EXPECT_TRUE(w->isVisible());
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{kAboveNorm, kZero}));
    EXPECT_TRUE(used(kSheet).isEmpty());
}

TEST_F(MaterialConsumptionTest, TwoRowsOfOneMaterialShareTheNorm)
{
    DialogsRecorder dialogs;
    addConsumption([](TForm24* w) {
        ASSERT_TRUE(user_input::choose(w->LCB_id_gds_use, kLightGrey));
        EXPECT_EQ(w->Edit7->text(), "10");
        w->Edit7->setText("6");
        w->Button1->click();
    });
    EXPECT_TRUE(dialogs.texts().isEmpty());
    addConsumption([](TForm24* w) {
        ASSERT_TRUE(user_input::choose(w->LCB_id_gds_use, kLightGrey));
        EXPECT_EQ(w->Edit7->text(), "4");
        w->Edit7->setText("5");
        w->Button1->click();
    });
    EXPECT_EQ(dialogs.texts(), QStringList{kAboveNorm});
    EXPECT_EQ(used(kLightGrey), (QList<double>{6, 4}));
}

// Changing the material with the arrow keys is a choice too: its norm, its stock and the row
// stored are those of the material shown.
TEST_F(MaterialConsumptionTest, ArrowKeysChooseTheMaterialThatIsBooked)
{
    const long long material = stockedMaterial(QStringLiteral("Материал записи смены (тест)"), "50", "1");
    DialogsRecorder dialogs;
    addConsumption([material](TForm24* w) {
        ASSERT_TRUE(user_input::choose(w->LCB_id_gds_use, kLightGrey, user_input::Choice::ClickInOpenList));
        EXPECT_EQ(w->Edit7->text(), "10");
        ASSERT_TRUE(user_input::choose(w->LCB_id_gds_use, material, user_input::Choice::ArrowsOnClosedBox));
        EXPECT_EQ(w->id_gds_use, material);
        EXPECT_EQ(w->Edit7->text(), "40");   // one per piece of the record's 40
        user_input::typeInto(w->Edit7, "12");
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("; ").toStdString();
    EXPECT_EQ(used(material), QList<double>{12});
    EXPECT_TRUE(used(kLightGrey).isEmpty());
}

// Two workstations book the whole free 61.4 of a material at once: the other one's booking is
// not committed yet when Запись stores this one. Only one of them is booked; this window says
// so, shows the remainders read again and stays open for a smaller quantity.
TEST_F(MaterialConsumptionTest, TheSameFreeQuantityIsNotBookedTwice)
{
    const long long material = stockedMaterial(QStringLiteral("Материал двух рабочих мест (тест)"), "61.4", "2");
    const long long otherRecord = addRecord(linePlain, 0, "40", QDate(2043, 7, 1));
    auto other = test_db::open();
    other->execSimple("BEGIN");
    sqltest::exec(*other, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) values(:s, :m, 61.4)",
                  {{"s", otherRecord}, {"m", material}});

    const int windowPid = concurrent_sessions::backendPid(forms().DataModule6->ADO_DB);
    DialogsRecorder dialogs;
    addConsumption([&](TForm24* w) {
        ASSERT_TRUE(user_input::choose(w->LCB_id_gds_use, material));
        EXPECT_TRUE(w->DBText1->text().contains("61.4")) << w->DBText1->text().toStdString();
        user_input::typeInto(w->Edit7, "61,4");
        EXPECT_TRUE(concurrent_sessions::actWhileHolding(*other, windowPid, [w] { w->Button1->click(); }));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->DBText1->text().contains("— 0")) << w->DBText1->text().toStdString();
        w->Button2->click();
    });
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Расход не записан: материала на складе уже не хватает"))
        << dialogs.texts()[0].toStdString();
    EXPECT_TRUE(dialogs.texts()[0].contains("Не хватает материала «Материал двух рабочих мест (тест)»"))
        << dialogs.texts()[0].toStdString();
    EXPECT_TRUE(used(material).isEmpty());
    EXPECT_EQ(sqltest::real(*db, "select sum(f_qty_use) from accounts_dep.smena_gds_use where id_gds_use = :m",
                            {{"m", material}}),
              61.4);
}

// Another workstation accepts the record while the material window is open: its Запись waits
// for the acceptance, then refuses and stays open with the typed quantity; nothing is added.
TEST_F(MaterialConsumptionTest, NoConsumptionIsAddedToARecordAcceptedMeanwhile)
{
    DialogsRecorder dialogs;
    addConsumption([&](TForm24* w) {
        ASSERT_TRUE(user_input::choose(w->LCB_id_gds_use, kLightGrey));
        w->Edit7->setText("6");
        EXPECT_TRUE(acceptedMeanwhile(record, [w] { w->Button1->click(); }));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Edit7->text(), "6");
        w->Button2->click();
    });
    EXPECT_EQ(dialogs.texts(), QStringList{kAcceptedMeanwhile});
    EXPECT_TRUE(used(kLightGrey).isEmpty());
}

// The consumption row of a record being accepted stays: its Удалить waits for the acceptance,
// which wrote the row off the stock, and then refuses.
TEST_F(MaterialConsumptionTest, ConsumptionOfARecordAcceptedMeanwhileStays)
{
    const long long material = addMaterial(QStringLiteral("Материал записи смены (тест)"));
    sqltest::exec(*db, "insert into stk_stocks.stock(id_stock, id_ii, count) values(6, :m, 10)", {{"m", material}});
    sqltest::exec(*db, "insert into accounts_dep.smena_gds_use(id_smena, id_gds_use, f_qty_use) values(:s, :m, 4)",
                  {{"s", record}, {"m", material}});
    editor->smena_gds_use.close();
    editor->smena_gds_use.open();
    DialogsRecorder dialogs;
    EXPECT_TRUE(acceptedMeanwhile(record, [this] { editor->Button6Click(); }));
    EXPECT_EQ(dialogs.texts(), QStringList{kAcceptedMeanwhile});
    EXPECT_EQ(used(material), QList<double>{4});
    EXPECT_EQ(sqltest::real(*db, "select count from stk_stocks.stock where id_ii = :m", {{"m", material}}), 6.0);
}

}  // namespace
