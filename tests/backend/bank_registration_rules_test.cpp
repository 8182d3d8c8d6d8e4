// Who may hold the bank's pending places, and which rows a registration covers.

#include "backend/BankPlaces.h"

#include <gtest/gtest.h>

using qvx::BankPlaces;

// The places of the default bank (1,000): a quarter as many users as places
// at once, each sure of two; one user holds at most its two and half of the
// room above the floors, so its places never take every other user's.
TEST(BankPlaces, OneUserNeverTakesEveryPlace)
{
    BankPlaces places(1000);
    EXPECT_EQ(places.limits().maxHolders, 250);
    EXPECT_EQ(places.limits().floor, 2);
    EXPECT_EQ(places.limits().ceiling, 252);
    int taken = 0;
    while (taken < 1000 && places.take(QStringLiteral("A")))
        ++taken;
    EXPECT_EQ(taken, 252);
    while (places.take(QStringLiteral("B")))
        ++taken;
    EXPECT_EQ(places.held(QStringLiteral("B")), 252);
    // Two greedy users took all the room above the floors: every other user
    // still has its own two.
    for (int u = 0; u < 248; ++u) {
        const QString user = QStringLiteral("U%1").arg(u);
        EXPECT_TRUE(places.take(user) && places.take(user)) << u;
        EXPECT_FALSE(places.take(user)) << u;
    }
    EXPECT_FALSE(places.take(QStringLiteral("one user too many")));
    places.give(QStringLiteral("A"));
    EXPECT_TRUE(places.take(QStringLiteral("B")) || places.take(QStringLiteral("U0")));
}

// Small banks keep room for a second user; places forced for batches an
// earlier run registered are counted, also beyond every limit, and given back.
TEST(BankPlaces, SmallCapacitiesAndForcedPlaces)
{
    BankPlaces one(1);
    EXPECT_TRUE(one.take(QStringLiteral("A")));
    EXPECT_FALSE(one.take(QStringLiteral("A")));
    EXPECT_FALSE(one.take(QStringLiteral("B")));
    one.give(QStringLiteral("A"));
    EXPECT_TRUE(one.take(QStringLiteral("B")));

    BankPlaces eight(8);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(eight.take(QStringLiteral("A")));
    EXPECT_FALSE(eight.take(QStringLiteral("A")));
    EXPECT_TRUE(eight.take(QStringLiteral("B")));
    for (int i = 0; i < 20; ++i)
        eight.force(QStringLiteral("C"));
    EXPECT_EQ(eight.held(QStringLiteral("C")), 20);
    EXPECT_FALSE(eight.take(QStringLiteral("C")));
    for (int i = 0; i < 20; ++i)
        eight.give(QStringLiteral("C"));
    EXPECT_EQ(eight.held(QStringLiteral("C")), 0);
    EXPECT_FALSE(eight.take(QStringLiteral("C"))); // two users hold places, as many as 8 places admit
    eight.give(QStringLiteral("B"));
    EXPECT_TRUE(eight.take(QStringLiteral("C")));
}

#include "backend/BatchRegistry.h"

// A numbered batch covers the rows of its identity in its range, as the bank
// takes them: also a number that is no whole number, never another user's
// row, another date's, or another time's when the registration names one.
TEST(BatchIdentity, ANumberedBatchCoversTheRowsOfItsIdentityInItsRange)
{
    qvx::SendBatch b;
    b.table = QStringLiteral("cmsjiche102");
    b.userId = QStringLiteral("JURU");
    b.firstNo = 10;
    b.lastNo = 12;
    b.time = QStringLiteral("101500");
    b.date = QStringLiteral("20261213");
    const auto row = [](const char *seqNo, const char *user, const char *date, const char *time) {
        return qvx::BatchRegistry::WaitingRow{QStringLiteral("CMSJICHE102"), QString::fromLatin1(seqNo), QString(),
                                              {QString::fromLatin1(user), QString::fromLatin1(date), QString::fromLatin1(time)}};
    };
    using qvx::BatchRegistry;
    EXPECT_TRUE(BatchRegistry::covers(b, row("11", "JURU", "20261213", "101500")));
    EXPECT_TRUE(BatchRegistry::covers(b, row("10.5", "JURU", "20261213", "101500")));
    EXPECT_FALSE(BatchRegistry::covers(b, row("13", "JURU", "20261213", "101500")));
    EXPECT_FALSE(BatchRegistry::covers(b, row("abc", "JURU", "20261213", "101500")));
    EXPECT_FALSE(BatchRegistry::covers(b, row("11", "MAKER", "20261213", "101500")));
    EXPECT_FALSE(BatchRegistry::covers(b, row("11", "JURU", "20261212", "101500")));
    EXPECT_FALSE(BatchRegistry::covers(b, row("11", "JURU", "20261213", "101501")));
    b.time = QStringLiteral("000000"); // the registration names no time
    EXPECT_TRUE(BatchRegistry::covers(b, row("11", "JURU", "20261213", "093000")));
    EXPECT_EQ(BatchRegistry::batchRows(b),
              QStringLiteral("SEQNO between 10 and 12 and USERID = 'JURU' and SENDDATE = '20261213'"));
}
