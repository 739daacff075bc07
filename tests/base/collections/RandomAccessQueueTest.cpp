/*
 * Checks a queue of fixed capacity whose entries can also be reached by position, where index 0 is
 * the oldest. When it is full, a new entry pushes out the oldest one, so adding does not fail. The
 * tests drive it past its capacity so that positions have to wrap round the underlying slots.
 */
#include <gtest/gtest.h>

#include "base/collections/RandomAccessQueue.h"

using Zorvo::RandomAccessQueue;

TEST(RandomAccessQueue, AFullQueueKeepsTheNewestEntries) {
  RandomAccessQueue<int> queue(3);
  // With three slots, entry 4 takes the place of 1, leaving 2, 3 and 4.
  for (int i = 1; i <= 4; ++i) queue.Enqueue(i);
  EXPECT_EQ(queue.Count(), 3);
  EXPECT_EQ(queue[0], 2);
  EXPECT_EQ(queue[2], 4);
  queue[1] = 30;
  EXPECT_EQ(queue.Dequeue(), 2);
  EXPECT_EQ(queue.Dequeue(), 30);
  EXPECT_EQ(queue.Count(), 1);
  EXPECT_EQ(queue.Dequeue(), 4);
  EXPECT_EQ(queue.Count(), 0);
  for (int i = 5; i <= 11; ++i) queue.Enqueue(i);  // wraps round the slots more than once
  EXPECT_EQ(queue.Count(), 3);
  EXPECT_EQ(queue[0], 9);
  EXPECT_EQ(queue[2], 11);
  EXPECT_TRUE(queue.IsFixedSize());
  EXPECT_FALSE(queue.IsReadOnly() || queue.IsSynchronized());
}

TEST(RandomAccessQueue, MisuseFailsWithMessagesNamingTheIndexAndTheCount) {
  RandomAccessQueue<int> queue(5);
  try {
    queue.Dequeue();
    ADD_FAILURE();
  } catch (const Zorvo::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Attempt to Dequeue when Queue is empty");
  }
  queue.Enqueue(7);
  // With one entry, 1 is the first index past the end and -1 the nearest below it. Even an
  // assignment reports an attempt to get, as it goes through the same indexer.
  for (int index : {1, -1}) {
    try {
      queue[index] = 0;
      ADD_FAILURE() << index;
    } catch (const Zorvo::IndexOutOfRangeError& e) {
      EXPECT_EQ(std::string(e.what()), "Attempt to get index " + std::to_string(index) + " when Count is 1");
    }
  }
  EXPECT_THROW(RandomAccessQueue<int>(0), Zorvo::ArgumentError);
}

TEST(RandomAccessQueue, ClearStartsAgainAtTheFirstSlot) {
  RandomAccessQueue<int> queue(3);
  queue.Enqueue(1);
  queue.Enqueue(2);
  queue.Dequeue();
  // The dequeue has moved the start off slot 0, so Clear must reset the position as well as the
  // count.
  queue.Clear();
  EXPECT_EQ(queue.Count(), 0);
  queue.Enqueue(9);
  EXPECT_EQ(queue.GetIndexInQueue(0), 0);
  EXPECT_EQ(queue[0], 9);
  EXPECT_EQ(queue.GetNextIndex(2), 0);
}
