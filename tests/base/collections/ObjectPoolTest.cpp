/*
 * Checks an object pool through the ids of the items it lends. Each Numbered takes the next number
 * when it is made, so a list of ids shows both how many items the pool created and in which order
 * its walk hands them out. The Borrow helper drops its handles without calling Return, so those
 * items stay lent for the rest of the test. The last test uses JSON records instead, to show that
 * an item outlives the pool it came from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/collections/ObjectPool.h"
#include "engine/json/Json.h"

using Zorvo::ObjectPool;

namespace {

/// An item that knows its place in the order of creation (1, 2, ...).
struct Numbered {
  static inline int made = 0;
  int id = ++made;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  // The counter is static and shared by the tests in the process, so without this reset the ids
  // would carry on from the previous test instead of starting at 1.
  void SetUp() override { Numbered::made = 0; }
  using Pool = ObjectPool<Numbered>;
  /// The ids lent by `count` borrows; 0 for a null.
  static std::vector<int> Borrow(Pool& pool, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
      auto item = pool.Borrow();
      ids.push_back(item ? item->id : 0);
    }
    return ids;
  }
};

}  // namespace

TEST_F(ObjectPoolTest, LendsInCreationOrderAndGrowsByItsIncrement) {
  Pool pool(10, 10);
  EXPECT_EQ(Borrow(pool, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The eleventh borrow finds ten lent items, so the pool makes ten more at once: item 11 is lent
  // and the count becomes 20.
  EXPECT_EQ(Borrow(pool, 1), (std::vector<int>{11}));
  EXPECT_EQ(pool.Count(), 20);
}

TEST_F(ObjectPoolTest, AReturnedItemIsLentAgainOnlyAfterTheWalkWraps) {
  Pool pool(8, 0);
  std::vector<Pool::Item> lent;
  for (int i = 0; i < 5; ++i) lent.push_back(pool.Borrow());
  pool.Return(lent[2]);  // item 3
  // After five borrows the walk stands beyond item 3, so it passes 6, 7 and 8 before it wraps
  // round to 3. The fifth borrow finds nothing free, and an increment of 0 forbids growth, hence
  // the null recorded as 0.
  EXPECT_EQ(Borrow(pool, 5), (std::vector<int>{6, 7, 8, 3, 0}));
}

TEST_F(ObjectPoolTest, EmptyPoolsReturnNullOrGrowFromNothing) {
  Pool fixed(0, 0);
  EXPECT_EQ(fixed.Borrow(), nullptr);
  Pool growing(0, 5);
  EXPECT_EQ(Borrow(growing, 1), (std::vector<int>{1}));
  EXPECT_EQ(growing.Count(), 5);
  EXPECT_TRUE(growing.HasActiveObjects());
}

TEST_F(ObjectPoolTest, OnlyItsOwnItemsCanBeReturned) {
  Pool pool(2, 0);
  auto outsider = std::make_shared<Numbered>();
  EXPECT_FALSE(pool.Contains(outsider));
  pool.ReturnIfContains(outsider);
  // ReturnIfContains passes over a foreign item silently, while Return raises for the same one.
  EXPECT_THROW(pool.Return(outsider), Zorvo::KeyNotFoundError);
  Pool::Item item = pool.Borrow();
  EXPECT_TRUE(pool.Contains(item));
  pool.ReturnIfContains(item);
  EXPECT_FALSE(pool.HasActiveObjects());
  EXPECT_THROW(pool.Add(item), Zorvo::ArgumentError);
  EXPECT_THROW(pool.Add(nullptr), Zorvo::ArgumentNullError);
  pool.Add(outsider);
  EXPECT_EQ(pool.Count(), 3);
}

TEST_F(ObjectPoolTest, ReturnAllFreesEverythingAndKeepsTheCursor) {
  Pool pool(4, 0);
  Borrow(pool, 2);
  pool.ReturnAll();
  EXPECT_FALSE(pool.HasActiveObjects());
  // The walk starts at the cursor, the item lent last.
  EXPECT_EQ(Borrow(pool, 5), (std::vector<int>{2, 3, 4, 1, 0}));
}

TEST(ObjectPool, RecordsOutliveDisposeAndThePoolRefusesLaterUse) {
  ObjectPool<engine::JsonObject> pool(10, 10);
  auto record = pool.Borrow();
  record->Set("event", engine::Json("x"));
  pool.Dispose();
  EXPECT_EQ(record->At("event").AsString(), "x");
  // After Dispose, ReturnAll and a second Dispose are still accepted; Borrow and Return raise.
  pool.ReturnAll();
  EXPECT_THROW(pool.Borrow(), Zorvo::InvalidOperationError);
  EXPECT_THROW(pool.Return(record), Zorvo::InvalidOperationError);
  pool.Dispose();
}
