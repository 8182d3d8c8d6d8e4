#include "backend/SharedPool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using qvx::SharedPool;

namespace {

SharedPool::Limits limits(qint64 capacity, qint64 floor, qint64 ceiling, qint64 holders)
{
    SharedPool::Limits l;
    l.capacity = capacity;
    l.floor = floor;
    l.ceiling = ceiling;
    l.maxHolders = holders;
    return l;
}

} // namespace

// The case the pools exist for: one holder takes all it may, and every other
// holder can still have its floor.
TEST(SharedPool, AGreedyHolderLeavesEveryOtherItsFloor)
{
    SharedPool pool(limits(100, 10, 40, 5));
    EXPECT_EQ(pool.sharedRoom(), 50);
    std::vector<SharedPool::Holder> holders(5);
    for (auto &h : holders)
        ASSERT_TRUE(pool.join(h));

    EXPECT_EQ(pool.take(holders[0], 40), SharedPool::None);
    EXPECT_EQ(pool.take(holders[0], 1), SharedPool::Ceiling);
    EXPECT_EQ(holders[0].held(), 40);

    EXPECT_EQ(pool.take(holders[1], 10), SharedPool::None); // its floor, whatever the others hold
    EXPECT_EQ(pool.take(holders[1], 20), SharedPool::None); // the last of the shared room
    EXPECT_EQ(pool.take(holders[1], 1), SharedPool::PoolFull);
    EXPECT_EQ(holders[1].held(), 30);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(pool.take(holders[i], 10), SharedPool::None);

    pool.give(holders[0], 30);
    EXPECT_EQ(pool.take(holders[1], 10), SharedPool::None);
    EXPECT_EQ(pool.heldAboveFloors(), 30);
}

TEST(SharedPool, HoldersBeyondTheFloorsSetAsideAreNotAdmittedAndLeavingGivesAllBack)
{
    SharedPool pool(limits(100, 10, 60, 2));
    SharedPool::Holder a, b, c;
    ASSERT_TRUE(pool.join(a));
    ASSERT_TRUE(pool.join(b));
    EXPECT_FALSE(pool.join(c));
    EXPECT_EQ(pool.take(c, 1), SharedPool::NoHolderRoom);

    EXPECT_EQ(pool.take(a, 60), SharedPool::None);
    pool.leave(a);
    EXPECT_EQ(pool.heldAboveFloors(), 0);
    EXPECT_TRUE(pool.join(c));
    EXPECT_EQ(pool.take(c, 60), SharedPool::None);
}

TEST(SharedPool, FloorsThatDoNotFitTheCapacityAreCutUntilTheyDo)
{
    SharedPool pool(limits(100, 30, 50, 10));
    EXPECT_EQ(pool.limits().floor, 10);
    EXPECT_EQ(pool.sharedRoom(), 0);
}

// A forced count (a block already made) passes the limits, and is given
// back exactly; concurrent changes of one holder keep the shared count exact.
TEST(SharedPool, ConcurrentChangesOfOneHolderKeepTheCountsExact)
{
    SharedPool pool(limits(1 << 20, 1000, 1 << 19, 4));
    SharedPool::Holder h;
    ASSERT_TRUE(pool.join(h));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                if (pool.take(h, 700) == SharedPool::None)
                    pool.give(h, 700);
                pool.force(h, 300);
                pool.give(h, 300);
            }
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(h.held(), 0);
    EXPECT_EQ(pool.heldAboveFloors(), 0);
}

// A holder whose owner ends gives its place and what it took above the
// floors back at once, though part of what it held is given back only
// later, by others: that part is counted apart until then, and the holder
// takes no more place.
TEST(SharedPool, AnEndedHolderGivesItsPlaceBackWhateverItStillHolds)
{
    SharedPool pool(limits(100, 10, 60, 2));
    SharedPool::Holder a, b, c;
    ASSERT_TRUE(pool.join(a));
    ASSERT_TRUE(pool.join(b));
    EXPECT_EQ(pool.take(a, 40), SharedPool::None);
    pool.end(a);
    EXPECT_EQ(pool.holders(), 1);
    EXPECT_EQ(pool.heldAboveFloors(), 0);
    EXPECT_EQ(pool.outlived(), 40);
    EXPECT_FALSE(a.joined());
    EXPECT_FALSE(pool.join(a));
    // A new holder has the whole of its place and the room the ended one took.
    ASSERT_TRUE(pool.join(c));
    EXPECT_EQ(pool.take(c, 60), SharedPool::None);
    // What outlived its owner comes back as it is freed, and the rest as
    // the holder leaves.
    pool.give(a, 30);
    EXPECT_EQ(pool.outlived(), 10);
    EXPECT_EQ(a.held(), 10);
    pool.leave(a);
    EXPECT_EQ(pool.outlived(), 0);
    EXPECT_EQ(pool.holders(), 2);
}

// An owner ends while other threads still take and give back on its holder:
// every count ends exact, whichever came first.
TEST(SharedPool, AnEndRacingChangesOfItsHolderKeepsTheCountsExact)
{
    SharedPool pool(limits(1 << 20, 1000, 1 << 19, 64));
    for (int round = 0; round < 200; ++round) {
        SharedPool::Holder h;
        ASSERT_TRUE(pool.join(h));
        ASSERT_EQ(pool.take(h, 5000), SharedPool::None);
        std::vector<std::thread> threads;
        for (int t = 0; t < 3; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 200; ++i) {
                    if (pool.take(h, 700) == SharedPool::None)
                        pool.give(h, 700);
                    pool.force(h, 300);
                    pool.give(h, 300);
                }
            });
        pool.end(h);
        for (auto &t : threads)
            t.join();
        EXPECT_EQ(pool.outlived(), 5000);
        EXPECT_EQ(pool.heldAboveFloors(), 0);
        EXPECT_EQ(pool.holders(), 0);
        pool.give(h, 5000);
        EXPECT_EQ(pool.outlived(), 0);
    }
}
