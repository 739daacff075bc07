/*
 * Checks number and name parsing for enums, small helpers for vectors and maps, and a linked list
 * whose nodes are held from outside. Two local enums supply the parsing cases: one with a negative
 * member, one made of single bits. Their member tables reach the helpers through EnumMembers
 * overloads. The list tests build a list, remove nodes while handles to them are still held, and
 * then move the list. Each test makes its own data, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/collections/CollectionsExtensions.h"
#include "base/collections/EnumUtils.h"
#include "base/collections/LinkedList.h"

using CE = Zorvo::CollectionsExtensions;
using Zorvo::EnumUtils;

namespace {

enum class Signed : int { Minus = -1, Zero = 0, Three = 3 };
constexpr engine::EnumMember<Signed> kSignedMembers[] = {
    {"Minus", Signed::Minus}, {"Zero", Signed::Zero}, {"Three", Signed::Three}};
// The argument is unused; its type alone picks the overload, so a new enum needs its own table and
// its own overload.
constexpr std::span<const engine::EnumMember<Signed>> EnumMembers(Signed) { return kSignedMembers; }

enum class Flags : uint8_t { None = 0, Red = 1, Green = 2, Blue = 4 };
constexpr engine::EnumMember<Flags> kFlagMembers[] = {
    {"None", Flags::None}, {"Red", Flags::Red}, {"Green", Flags::Green}, {"Blue", Flags::Blue}};
constexpr std::span<const engine::EnumMember<Flags>> EnumMembers(Flags) { return kFlagMembers; }

}  // namespace

TEST(EnumUtils, ParseEnumReadsNamesNumbersAndUnions) {
  EXPECT_EQ(EnumUtils::ParseEnum<Signed>("Three", false), Signed::Three);
  // The second argument turns on case-blind matching, and outer spaces are trimmed. Without it,
  // "three" throws, as checked below.
  EXPECT_EQ(EnumUtils::ParseEnum<Signed>("  three ", true), Signed::Three);
  EXPECT_EQ(EnumUtils::ParseEnum<Signed>("-1", false), Signed::Minus);
  EXPECT_EQ(EnumUtils::ParseEnum<Signed>("+3"), Signed::Three);
  EXPECT_EQ(static_cast<int>(EnumUtils::ParseEnum<Signed>("7")), 7);  // any number of the type
  // Names joined by commas are combined bit by bit: Red 1 | Blue 4 = 5, a value that has no member
  // of its own.
  EXPECT_EQ(EnumUtils::ParseEnum<Flags>("Red, Blue", false), static_cast<Flags>(5));
  EXPECT_THROW(EnumUtils::ParseEnum<Signed>("three", false), Zorvo::ArgumentError);
  EXPECT_THROW(EnumUtils::ParseEnum<Signed>("", true), Zorvo::ArgumentError);
  EXPECT_THROW(EnumUtils::ParseEnum<Flags>("Red,Purple", true), Zorvo::ArgumentError);
  EXPECT_THROW(EnumUtils::ParseEnum<Signed>(nullptr, true), Zorvo::ArgumentNullError);
  EXPECT_THROW(EnumUtils::ParseEnum<Signed>(std::optional<std::string>(), true), Zorvo::ArgumentNullError);
  // Flags is stored in a uint8_t, so 256 must throw and not wrap to 0. A minus sign is accepted as
  // long as the value fits, hence "-0" gives None.
  EXPECT_THROW(EnumUtils::ParseEnum<Flags>("256", true), Zorvo::OverflowError);
  EXPECT_THROW(EnumUtils::ParseEnum<Flags>("-1", true), Zorvo::OverflowError);
  EXPECT_EQ(EnumUtils::ParseEnum<Flags>("-0", true), Flags::None);
  EXPECT_THROW(EnumUtils::ParseEnum<Signed>("1x", true), Zorvo::ArgumentError);
}

TEST(EnumUtils, ValuesSortAsUnsignedAndContainsWantsTheExactName) {
  // Minus is declared first but sorts last, because -1 compared as an unsigned number is larger
  // than 0 and 3.
  EXPECT_EQ(EnumUtils::EnumValues<Signed>(), (std::vector<Signed>{Signed::Zero, Signed::Three, Signed::Minus}));
  EXPECT_TRUE(EnumUtils::Contains<Signed>("Three"));
  EXPECT_FALSE(EnumUtils::Contains<Signed>("three"));
  // Number text is refused here, although ParseEnum would accept "3".
  EXPECT_FALSE(EnumUtils::Contains<Signed>("3"));
}

TEST(CollectionHelpers, ArrayAndListFunctions) {
  std::vector<int> array{1, 2};
  CE::Append(array, 3);
  EXPECT_EQ(array, (std::vector<int>{1, 2, 3}));

  std::vector<int> list{1, 2, 3, 4, 5};
  // A size below the present one leaves the list alone: five elements stay five. Going to 7
  // appends the filler 9 twice.
  CE::SetSize(list, 3, 0);
  EXPECT_EQ(list.size(), 5u);
  CE::SetSize(list, 7, 9);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 9, 9}));

  EXPECT_EQ(CE::GetAtIndexOrLast(list, 1), 2);
  // An index past the end falls back to the last element, but a negative index or an empty list
  // has no such fallback and throws.
  EXPECT_EQ(CE::GetAtIndexOrLast(list, 100), 9);
  EXPECT_THROW(CE::GetAtIndexOrLast(std::vector<int>{}, 0), Zorvo::ArgumentError);
  EXPECT_THROW(CE::GetAtIndexOrLast(list, -1), Zorvo::ArgumentError);

  std::vector<std::string> pieces;
  auto lengths = CE::SeparateIntoArray<std::size_t>("a,,bc", ',', [&](const std::string& piece) {
    pieces.push_back(piece);
    return piece.size();
  });
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "", "bc"}));
  EXPECT_EQ(lengths, (std::vector<std::size_t>{1, 0, 2}));
}

TEST(CollectionHelpers, DictionaryFunctions) {
  std::vector<std::string> words{"ant", "bee", "axe"};
  auto byInitial = CE::ToDictionary<std::string, char, std::string>(
      words, [](const std::string& w) { return w[0]; }, [](const std::string& w) { return w; });
  EXPECT_EQ(byInitial.size(), 2u);
  EXPECT_EQ(byInitial.at('a'), "axe");  // a repeated key keeps its last value

  std::map<std::string, int> scores{{"ann", 3}, {"bob", 5}, {"cy", 5}};
  // Two keys hold 5; the map iterates in key order, so "bob" is met before "cy".
  EXPECT_EQ(CE::GetKey(scores, 5), "bob");
  EXPECT_EQ(CE::GetKey(scores, 9), "");
}

TEST(CollectionHelpers, ReverseWalksALinkedListAndSurvivesRemovingTheCurrentNode) {
  Zorvo::LinkedList<int> list;
  for (int i = 1; i <= 4; ++i) list.AddLast(i);
  std::vector<int> seen;
  // The iterator outlives the temporary that Reverse returns. It must also still get from 4 to 3
  // after node 4 is removed, though removal clears that node's links.
  for (auto it = CE::Reverse(list).begin(); it != std::default_sentinel; ++it) {
    seen.push_back(*it);
    if (*it % 2 == 0) list.Remove(it.node());
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1}));
  std::vector<int> left;
  for (int value : list) left.push_back(value);
  EXPECT_EQ(left, (std::vector<int>{1, 3}));
  EXPECT_EQ(list.Count(), 2u);
}

TEST(CollectionHelpers, LinkedListNodesLoseTheirLinksWhenRemoved) {
  Zorvo::LinkedList<int> list;
  auto a = list.AddLast(1);
  auto b = list.AddLast(2);
  auto c = list.AddAfter(a, 3);
  EXPECT_EQ(a->Next(), c);
  EXPECT_EQ(b->Previous(), c);
  list.Remove(c);
  EXPECT_EQ(c->Next(), nullptr);
  EXPECT_EQ(c->List(), nullptr);
  EXPECT_THROW(list.Remove(c), Zorvo::InvalidOperationError);
  // Moving must repoint the nodes' owner to the new list; otherwise the removal through moved
  // below would treat the node as foreign.
  Zorvo::LinkedList<int> moved(std::move(list));
  EXPECT_EQ(a->List(), &moved);
  moved.Remove(a);
  EXPECT_EQ(moved.First(), b);
  EXPECT_EQ(moved.Last(), b);

  // The check is the destructor at the end of the scope: recursion 100000 nodes deep could exhaust
  // the stack.
  Zorvo::LinkedList<int> longList;  // released node by node, not recursively
  for (int i = 0; i < 100000; ++i) longList.AddLast(i);
}
