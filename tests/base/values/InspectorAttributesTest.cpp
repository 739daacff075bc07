// The inspector attributes: the values they hold and the arguments their constructors refuse.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/values/InspectorAttributes.h"
#include "tests/support/TestWorld.h"

namespace {

// Declared neither in value order nor alphabetically: by value the names are Apple, Plum, Pear, by
// alphabet Apple, Pear, Plum. The test can therefore tell the orders apart.
enum class Fruit { Pear = 2, Apple = 0, Plum = 1 };
constexpr engine::EnumMember<Fruit> kFruitMembers[] = {
    {"Pear", Fruit::Pear}, {"Apple", Fruit::Apple}, {"Plum", Fruit::Plum}};
// The parameter is unnamed because only its type matters: it selects this overload, which
// argument-dependent lookup finds in Fruit's own namespace.
constexpr std::span<const engine::EnumMember<Fruit>> EnumMembers(Fruit) { return kFruitMembers; }

// Abstract and without data, so it passes as an interface; Square below is the plain type that
// must not.
class IShape {
 public:
  virtual ~IShape() = default;
  virtual float Area() const = 0;
};
class ISized {
 public:
  virtual ~ISized() = default;
  virtual float Size() const = 0;
};
struct Square {
  float side = 1;
};

// Runs make and returns the message of the std::invalid_argument it throws. If nothing is thrown
// the result is "no error", which then fails the comparison with the expected message. Another
// kind of exception is not caught here and fails the test.
std::string ErrorOf(auto make) {
  try {
    make();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "no error";
}

TEST(InspectorAttributes, AnEnumerationGivesItsNamesInValueOrderAndAnythingElseFails) {
  using Zorvo::AttributeType;
  EXPECT_EQ(Zorvo::EnumBasedStringAttribute(AttributeType::Of<Fruit>()).stringValues,
            (std::vector<std::string>{"Apple", "Plum", "Pear"}));
  EXPECT_EQ(ErrorOf([] { Zorvo::EnumBasedStringAttribute(AttributeType::Of<Square>()); }),
            "T must be an enumerated type");
  EXPECT_EQ(ErrorOf([] { Zorvo::EnumBasedStringAttribute(AttributeType::Of<int>()); }), "T must be an enumerated type");
  // BitMask takes an enumeration too, but keeps the type itself in propType instead of a list of
  // names.
  Zorvo::BitMask mask(AttributeType::Of<Fruit>());
  EXPECT_TRUE(mask.propType.isEnum);
}

TEST(InspectorAttributes, InterfaceListsFailAtTheFirstTypeThatIsNotAnInterface) {
  using Zorvo::AttributeType;
  Zorvo::ImplementsInterfaceAttribute any({AttributeType::Of<IShape>(), AttributeType::Of<ISized>()});
  EXPECT_EQ(any.interfaces.size(), 2u);
  Zorvo::ImplementsAllInterfacesAttribute all({AttributeType::Of<IShape>()});
  EXPECT_EQ(all.interfaces[0].name, "(anonymous namespace)::IShape");
  // Square and Fruit are both unfit, and the message names Square, so the types are checked in the
  // order given and the first failure ends the check.
  EXPECT_EQ(ErrorOf([] {
              Zorvo::ImplementsInterfaceAttribute(
                  {AttributeType::Of<IShape>(), AttributeType::Of<Square>(), AttributeType::Of<Fruit>()});
            }),
            "(anonymous namespace)::Square is not an interface");
  EXPECT_EQ(ErrorOf([] { Zorvo::ImplementsAllInterfacesAttribute({AttributeType::Of<Fruit>()}); }),
            "(anonymous namespace)::Fruit is not an interface");
}

// Only directories directly under the path count, so readme.txt is left out. Forest is written
// first but listed second, because the names are sorted.
TEST(InspectorAttributes, FoldersGiveTheirSubfoldersNamesAndAMissingFolderNothing) {
  testing_support::TempFolder folder;
  folder.Write("Stages/Forest/a.json", "{}");
  folder.Write("Stages/Desert/b.json", "{}");
  folder.Write("Stages/readme.txt", "");
  Zorvo::FoldersEnumBasedStringAttribute stages((folder.path() / "Stages").string());
  EXPECT_EQ(stages.stringValues, (std::vector<std::string>{"Desert", "Forest"}));
  EXPECT_EQ(stages.path, (folder.path() / "Stages").string());
  // A folder that does not exist gives an empty list and no exception.
  Zorvo::FoldersEnumBasedStringAttribute missing((folder.path() / "None").string());
  EXPECT_TRUE(missing.stringValues.empty());
}

TEST(InspectorAttributes, ConditionalHideAndRangeKeepTheirArguments) {
  // A string literal converts to bool more readily than to std::string. Since there is also a
  // constructor that takes a bool, this checks that the literal still ends up as the field name.
  Zorvo::ConditionalHideAttribute byField("useTimer");
  EXPECT_EQ(byField.ConditionalSourceField, "useTimer");
  EXPECT_EQ(byField.ConditionalSourceField2, "");
  EXPECT_FALSE(byField.HideInInspector);
  EXPECT_FALSE(byField.Inverse);
  Zorvo::ConditionalHideAttribute inverted("useTimer", true, true);
  EXPECT_TRUE(inverted.HideInInspector);
  EXPECT_TRUE(inverted.Inverse);
  // With a bool alone there is no source field, and the value goes to HideInInspector.
  Zorvo::ConditionalHideAttribute hideOnly(true);
  EXPECT_EQ(hideOnly.ConditionalSourceField, "");
  EXPECT_TRUE(hideOnly.HideInInspector);
  Zorvo::MinMaxRangeAttribute range(0.5f, 4);
  EXPECT_FLOAT_EQ(range.Min(), 0.5f);
  EXPECT_FLOAT_EQ(range.Max(), 4);
}

}  // namespace
