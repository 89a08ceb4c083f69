// The typed calls of the server routines map the rows the windows rely on (demo data).
#include "data/connection.h"
#include "data/transaction.h"
#include "db/server_routines.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

TEST(ServerRoutines, TypedCallsReadTheDemoPlant)
{
    auto db = test_db::open();
    // The transaction is never committed, so whatever divideBetweenPerson and acceptShiftRecord
    // change is rolled back when rollbackAtEnd goes out of scope.
    Transaction rollbackAtEnd(*db);

    // Shift record 27: cutting of a rack in light grey (demo data).
    const auto materials = server::materialsForShiftRecord(*db, 27);
    ASSERT_FALSE(materials.isEmpty());
    EXPECT_EQ(std::count_if(materials.begin(), materials.end(), [](const MaterialChoice& m) { return m.isColor; }), 1);

    const auto free = server::materialRemainder(*db, 27, 14, server::RemainderKind::Free);
    ASSERT_TRUE(free.has_value());
    EXPECT_FALSE(free->caption.isEmpty());
    // An id of -1 yields an empty optional rather than a throw.
    EXPECT_FALSE(server::materialRemainder(*db, -1, 14, server::RemainderKind::Free).has_value());

    EXPECT_FALSE(server::consignments(*db, 14).isEmpty());
    const auto lines = server::requisitionLinesFor(*db, 1, 22);
    ASSERT_EQ(lines.size(), 1);
    // The quantity is a Decimal and is compared exactly against 12.
    EXPECT_EQ(lines.first().quantityNeeded, Decimal::fromInt(12));
    EXPECT_TRUE(server::requisitionLineOfShiftRecord(*db, 1).first().caption.startsWith("Заявка № "));
    EXPECT_FALSE(server::openRequisitions(*db).isEmpty());
    EXPECT_FALSE(server::materials(*db).isEmpty());
    EXPECT_EQ(server::parentDepartments(*db).first().id, 0) << "the root row lists departments without a parent";

    EXPECT_NO_THROW(server::divideBetweenPerson(*db, 27));
    EXPECT_NO_THROW(server::acceptShiftRecord(*db, 27));
}
