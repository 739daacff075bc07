/*
 * Checks the insertion-ordered map and set: their order, their error texts, and what may change
 * during a walk. Most tests start from the map a, b, c and compare the whole key order after a
 * change, because a wrong link or a stale lookup shows up there first. MessageOf turns a failing
 * call into a string, so one comparison covers the error's type and its text. The untyped list
 * interface is run against the same objects as the typed calls, so both views must agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "base/collections/OrderedSet.h"

using Zorvo::OrderedMap;
using Zorvo::OrderedSet;
using Map = OrderedMap<std::string, int>;
using Keys = std::vector<std::string>;

namespace {

// Collects the keys by the collection's own iteration, so a comparison with the result also tests
// begin, end and the step between them.
template <class Collection>
Keys KeysOf(const Collection& collection) {
  Keys keys;
  for (const auto& key : collection) keys.push_back(key);
  return keys;
}

Map Abc() {
  Map map;
  map.Add("a", 1);
  map.Add("b", 2);
  map.Add("c", 3);
  return map;
}

/// The message of the error `call` throws, checking its type.
template <class Error, class Call>
std::string MessageOf(Call call) {
  // The handler for the expected type comes first, since std::exception would otherwise catch it
  // too. The two fallback texts match no expected message, so a wrong type or a missing error
  // fails the caller's comparison and shows what happened.
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("wrong error: ") + e.what();
  }
  return "no error";
}

}  // namespace

TEST(OrderedMap, AddKeepsThePositionOfAPresentKeyAndInsertPlacesByPosition) {
  Map map = Abc();
  // Adding a present key replaces its value, here 2 by 9, but leaves the key where it was.
  map.Add("b", 9);
  EXPECT_EQ(KeysOf(map), (Keys{"a", "b", "c"}));
  EXPECT_EQ(map.GetValue("b"), 9);
  // Insert moves a present key, unlike Add: c leaves position 2 and comes back at 0 with the new
  // value.
  map.Insert(0, "c", 1);
  EXPECT_EQ(KeysOf(map), (Keys{"c", "a", "b"}));
  EXPECT_EQ(map.GetValueAtIndex(0), 1);
  // An index equal to the count is allowed and appends; one beyond it is an error, as the next
  // test shows.
  map.Insert(3, "d", 0);
  EXPECT_EQ(KeysOf(map), (Keys{"c", "a", "b", "d"}));
  map.Insert(1, "e", 5);
  EXPECT_EQ(KeysOf(map), (Keys{"c", "e", "a", "b", "d"}));
  EXPECT_EQ(map.IndexOf("a"), 2);
  EXPECT_EQ(map.IndexOf("x"), -1);
  EXPECT_EQ(map.Count(), 5);
}

TEST(OrderedMap, PositionErrorsNameTheIndexAndTheCount) {
  Map map = Abc();
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { map.Insert(4, "d", 0); }),
            "Attempt to insert at index 4 when Count is 3");
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { map.Insert(-1, "d", 0); }),
            "Attempt to insert at index -1 when Count is 3");
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { map.KeyAt(-1); }), "Attempt to get index -1 when Count is 3");
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { map.GetValueAtIndex(3); }),
            "Attempt to get index 3 when Count is 3");
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { map.RemoveAt(5); }),
            "Attempt to remove at index 5 when Count is 3");
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { map.PopAt(3); }),
            "Attempt to remove at index 3 when Count is 3");
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { Map().Insert(1, "x", 0); }),
            "Attempt to insert at index 1 when Count is 0");
  // None of the refused calls may have changed the map, including the inserts of the new key d.
  EXPECT_EQ(KeysOf(map), (Keys{"a", "b", "c"}));
}

TEST(OrderedMap, AFailingInsertOfAPresentKeyLeavesItRemoved) {
  Map map = Abc();
  map.Add("d", 4);
  // Insert takes a present key out before it checks the index. The map holds four keys when
  // called, but the message says 3, and d stays gone after the error. A caller must not expect the
  // old entry to survive a failed insert.
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { map.Insert(5, "d", 0); }),
            "Attempt to insert at index 5 when Count is 3");
  EXPECT_EQ(KeysOf(map), (Keys{"a", "b", "c"}));
  EXPECT_FALSE(map.Contains("d"));
}

TEST(OrderedMap, KeyErrorsNameTheKey) {
  Map map = Abc();
  EXPECT_EQ(MessageOf<Zorvo::InvalidOperationError>([&] { map.Remove("x"); }),
            "Attempt to remove not existing value! x");
  EXPECT_FALSE(map.RemoveIfContains("x"));
  EXPECT_TRUE(map.RemoveIfContains("a"));
  EXPECT_THROW(map.GetValue("x"), Zorvo::KeyNotFoundError);
  // Set demands a present key, while the indexer in the next test also accepts a new one.
  EXPECT_THROW(map.Set("x", 1), Zorvo::KeyNotFoundError);
  // A present key is refused and keeps its old value 2; the 7 is dropped.
  EXPECT_FALSE(map.AddIfNotContains("b", 7));
  EXPECT_EQ(map.GetValue("b"), 2);
  EXPECT_TRUE(map.AddIfNotContains("z", 7));
  EXPECT_EQ(KeysOf(map), (Keys{"b", "c", "z"}));
}

TEST(OrderedMap, IndexerReadsByKeyAndAssignsThroughAdd) {
  Map map = Abc();
  // Assigning through the indexer adds d at the end, while assigning to a, which is present,
  // changes the value and not the order.
  map["d"] = 4;
  map["a"] = 10;
  EXPECT_EQ(static_cast<int>(map["a"]), 10);
  EXPECT_EQ(KeysOf(map), (Keys{"a", "b", "c", "d"}));
  const Map& view = map;
  EXPECT_EQ(view["d"], 4);
  // The cast to int forces a read of the value. The indexer alone cannot tell a read from the
  // start of an assignment, for which a missing key is fine.
  EXPECT_THROW(static_cast<void>(static_cast<int>(map["missing"])), Zorvo::KeyNotFoundError);
}

TEST(OrderedMap, HandsOutTheVeryPairsItHolds) {
  auto first = std::make_shared<Zorvo::KeyValue<std::string, int>>("p", 1);
  auto second = std::make_shared<Zorvo::KeyValue<std::string, int>>("q", 2);
  Map map({first, second});
  EXPECT_EQ(KeysOf(map), (Keys{"p", "q"}));
  // The map shares the pair it was given rather than copying it, so a change made from outside
  // shows through GetValue.
  first->Value = 5;
  EXPECT_EQ(map.GetValue("p"), 5);
  EXPECT_EQ(map.GetNodeAt(1)->Value, second);
  // GetNodeAt does not raise for a bad index as KeyAt does: -3 gives the first node, and 2, just
  // past the end, gives null.
  EXPECT_EQ(map.GetNodeAt(-3)->Value, first);
  EXPECT_EQ(map.GetNodeAt(2), nullptr);
  EXPECT_EQ(map.PopAt(0), first);
  std::vector<int> values;
  for (const auto& pair : map.Pairs()) values.push_back(pair->Value);
  EXPECT_EQ(values, (std::vector<int>{2}));
}

TEST(OrderedMap, TheKeyWalkSurvivesRemovingTheCurrentKeyAndSeesKeysAddedAtTheEnd) {
  Map map = Abc();
  Keys seen;
  for (const std::string& key : map) {
    // The key is recorded before it is removed. The walk must still find its way from a removed
    // key to the next, or b and c would be missed.
    seen.push_back(key);
    map.Remove(key);
  }
  EXPECT_EQ(seen, (Keys{"a", "b", "c"}));
  EXPECT_EQ(map.Count(), 0);

  map = Abc();
  seen.clear();
  // The loop is written out so that end() is asked for again on every pass. With d added while the
  // walk stands on c, the next step must arrive at d rather than at the end.
  for (auto it = map.begin(); it != map.end(); ++it) {
    seen.push_back(*it);
    if (*it == "c") map.Add("d", 4);
  }
  EXPECT_EQ(seen, (Keys{"a", "b", "c", "d"}));
}

TEST(OrderedMap, ThePairEnumerationRefusesToRunWhileTheMapChanges) {
  Map map = Abc();
  // The key walk of the previous test allows exactly this removal; the walk over pairs raises
  // instead.
  EXPECT_THROW(
      {
        for (const auto& pair : map.Pairs()) map.Remove(pair->Key);
      },
      Zorvo::InvalidOperationError);
}

TEST(OrderedMap, UntypedFormsConvertTheirArgumentOrRefuse) {
  Map map = Abc();
  // Through this interface the keys travel as std::any, so a wrong type can only be noticed at run
  // time.
  Zorvo::IUntypedList& list = map;
  EXPECT_EQ(std::any_cast<std::string>(list.GetItem(1)), "b");
  EXPECT_TRUE(list.ContainsItem(std::string("c")));
  // The literal arrives as a character pointer, not as a std::string, and must still be accepted
  // as a key. The number 3 below cannot be converted and raises.
  EXPECT_TRUE(list.ContainsItem("c"));
  EXPECT_EQ(list.IndexOfItem(std::string("c")), 2);
  EXPECT_THROW(list.ContainsItem(3), Zorvo::InvalidCastError);
  list.RemoveItem(std::string("a"));
  EXPECT_EQ(list.ItemCount(), 2);
  // A key alone does not make an entry, so the forms that take no value raise.
  EXPECT_THROW(list.AddItem(std::string("x")), Zorvo::NotSupportedError);
  EXPECT_THROW(list.InsertItem(0, std::string("x")), Zorvo::NotSupportedError);
  std::vector<std::any> out;
  EXPECT_THROW(list.CopyItemsTo(out, 0), Zorvo::NotSupportedError);
  EXPECT_THROW(list.SetItem(0, std::string("x")), Zorvo::NotImplementedError);
  EXPECT_THROW(map.SetKeyAt(0, "x"), Zorvo::NotImplementedError);
  EXPECT_THROW(map.Add(std::string("x")), Zorvo::NotSupportedError);
  EXPECT_FALSE(list.IsReadOnly() || list.IsFixedSize() || list.IsSynchronized());
  EXPECT_EQ(list.SyncRoot(), nullptr);
  list.ClearItems();
  EXPECT_EQ(map.Count(), 0);
}

TEST(OrderedSet, AddRejectsDuplicatesAndSetByPositionMovesTheLookup) {
  OrderedSet<std::string> set;
  set.Add("a");
  set.Add("b");
  EXPECT_EQ(MessageOf<Zorvo::InvalidOperationError>([&] { set.Add("a"); }), "Attempt to add duplicate value! a");
  EXPECT_FALSE(set.AddIfNotContains("b"));
  // Replacing a at position 0 must also update the lookup: a is no longer found, c is, and b keeps
  // index 1.
  set.SetItemAt(0, "c");
  EXPECT_EQ(KeysOf(set), (Keys{"c", "b"}));
  EXPECT_FALSE(set.Contains("a"));
  EXPECT_TRUE(set.Contains("c"));
  EXPECT_EQ(set.IndexOf("b"), 1);
  // The set's indexer takes an item and gives its position.
  EXPECT_EQ(set["b"], 1);
  // Setting an item that is already elsewhere would leave two nodes under one key.
  EXPECT_EQ(MessageOf<Zorvo::InvalidOperationError>([&] { set.SetItemAt(0, "b"); }),
            "Attempt to add duplicate value! b");
  // Writing an item over itself is no duplicate, so this passes although b is present.
  set.SetItemAt(1, "b");
  EXPECT_EQ(KeysOf(set), (Keys{"c", "b"}));
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { set.SetItemAt(2, "z"); }),
            "Attempt to set index 2 when Count is 2");
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { set.ItemAt(-1); }), "Attempt to get index -1 when Count is 2");
}

TEST(OrderedSet, RemovesByItemAndPositionAndWalksBothWays) {
  OrderedSet<std::string> set(std::vector<std::string>{"a", "b", "c", "d"});
  EXPECT_EQ(MessageOf<Zorvo::InvalidOperationError>([&] { set.Remove("x"); }),
            "Attempt to remove not existing value! x");
  EXPECT_EQ(set.PopAt(1), "b");
  // Taking b out left three items, so 3 is now the first index out of range.
  EXPECT_EQ(MessageOf<Zorvo::IndexOutOfRangeError>([&] { set.RemoveAt(3); }),
            "Attempt to remove at index 3 when Count is 3");
  Keys reversed;
  // The backward walk also has to survive the removal of the item it stands on, and it empties the
  // set for the steps below.
  for (const std::string& item : set.Reverse()) {
    reversed.push_back(item);
    set.Remove(item);
  }
  EXPECT_EQ(reversed, (Keys{"d", "c", "a"}));
  EXPECT_EQ(set.Count(), 0);
  EXPECT_THROW(set.Insert(0, "x"), Zorvo::NotImplementedError);
  std::vector<std::string> out;
  EXPECT_THROW(set.CopyTo(out, 0), Zorvo::NotImplementedError);

  Zorvo::IUntypedList& list = set;
  // AddItem answers with the count after adding, 1 and then 2, not with the zero-based position of
  // the new item.
  EXPECT_EQ(list.AddItem(std::string("p")), 1);
  EXPECT_EQ(list.AddItem(std::string("q")), 2);
  list.SetItem(0, std::string("r"));
  EXPECT_EQ(KeysOf(set), (Keys{"r", "q"}));
  EXPECT_THROW(list.InsertItem(0, std::string("x")), Zorvo::NotImplementedError);
  EXPECT_THROW(list.AddItem(1.5), Zorvo::InvalidCastError);
}
