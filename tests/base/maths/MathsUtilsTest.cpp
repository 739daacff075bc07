/*
 * Checks the maths helpers: angles and slopes, work on single channels, rounding, tolerant
 * comparison, hex colours, search, ranges, formulas and transform setters. Most of the cases sit
 * on a border, such as a half, a zero, an infinity, a NaN or the smallest int, where a plain
 * formula would give another answer. Exact comparison is used where the result must be exact, and
 * a tolerance where trigonometry is involved. The random range is checked by seeding the engine's
 * generator twice alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "base/maths/MathsUtils.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
using M = Zorvo::MathsUtils;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(MathsUtils, AnglesLieInTheHalfOpenHalfTurn) {
  struct Case {
    Vector2 direction;
    // Negative zero is the case to watch: atan2 gives -180 degrees for it, but the range leaves
    // -180 out, so the answer must be 180.
    float degrees;
  } cases[] = {{{1, 0}, 0}, {{-1, 0}, 180}, {{0, -1}, -90}, {{0, 1}, 90}, {{-1, -0.0f}, 180}, {{1, 1}, 45}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(M::GetAngle(c.direction), c.degrees) << c.direction.x << "," << c.direction.y;
  // The result is the first angle minus the second, brought back into range. Here 90 - (-179.43)
  // is 269.43, which becomes -90.57.
  EXPECT_NEAR(M::GetAngle({0, 1}, {-1, -0.01f}), -90.57f, 0.01f);
  // -90 - 90 is -180, which lies just outside the range and is turned into 180.
  EXPECT_FLOAT_EQ(M::GetAngle({0, -1}, {0, 1}), 180);
}

TEST(MathsUtils, RotationsAndSlopes) {
  Vector2 v{0.3f, -7.1f};
  Vector2 same = M::Rotate(v, 0);
  // Compares the bytes, so a rotation by 0 must hand the vector back unchanged, without even a
  // rounding error in the last digit.
  EXPECT_EQ(std::memcmp(&same, &v, sizeof v), 0);
  Vector2 turned = M::RotateInDegrees({1, 0}, 90);
  EXPECT_NEAR(turned.x, 0, 1e-6f);
  EXPECT_NEAR(turned.y, 1, 1e-6f);
  EXPECT_NEAR(M::AngleToVector(180).x, -1, 1e-6f);
  // The literal is closer to 90 than a float can show and becomes exactly 90. The slope must then
  // be infinite, not the large finite number that a tangent of a rounded angle gives.
  EXPECT_EQ(M::AngleToSlope(90.0000001f), kInf);
  EXPECT_EQ(M::AngleToSlope(-90), -kInf);
  EXPECT_NEAR(M::AngleToSlope(45), 1, 1e-6f);
  EXPECT_EQ(M::DirectionToSlope(Vector2{0, -2}), -kInf);
  // A zero vector has no direction; it is treated as pointing up instead of giving NaN.
  EXPECT_EQ(M::DirectionToSlope(Vector2{0, 0}), kInf);
  // The z channel takes no part: the slope is 1 / 2.
  EXPECT_EQ(M::DirectionToSlope(Vector3{2, 1, 9}), 0.5f);
  EXPECT_EQ(M::GetPerpendicularCW({1, 2}), Vector2(2, -1));
  EXPECT_GT(M::PointDirection({0, 1}, {1, 0}), 0);  // (1, 0) lies clockwise of up
  EXPECT_LT(M::PointDirection({0, 1}, {-1, 0}), 0);
  EXPECT_EQ(M::PointDirection({0, 1}, {0, 5}), 0);
  EXPECT_EQ(M::GetWithMagnitude(Vector2{3, 4}, 10), Vector2(6, 8));
  // A vector this short counts as zero, so it is not blown up to length 10 from a direction made
  // of noise.
  EXPECT_EQ(M::GetWithMagnitude(Vector2{1e-7f, 0}, 10), Vector2(0, 0));
  EXPECT_EQ(M::GetWithMagnitude(Vector3{0, 3, 4}, 5), Vector3(0, 3, 4));
  EXPECT_EQ(M::GetWithMagnitude(Vector3{}, 5), Vector3());
}

TEST(MathsUtils, ChannelOperations) {
  EXPECT_EQ(M::MultiplyChannels(Vector3{1, 2, 3}, Vector3{2, 3, 4}), Vector3(2, 6, 12));
  // A two-channel factor leaves z as it was, here 3.
  EXPECT_EQ(M::MultiplyChannels(Vector3{1, 2, 3}, Vector2{2, 3}), Vector3(2, 6, 3));
  EXPECT_EQ(M::MultiplyChannels(Vector2{1, 2}, Vector2{2, 3}), Vector2(2, 6));
  EXPECT_EQ(M::MultiplyChannels(Vector2{1, 2}, 2, 3), Vector2(2, 6));
  EXPECT_EQ(M::MultiplyChannels(Vector3{1, 2, 3}, 2, 3), Vector3(2, 6, 3));
  EXPECT_EQ(M::MultiplyChannels(Vector3{1, 2, 3}, 2, 3, 4), Vector3(2, 6, 12));
  Vector2 divided = M::DivideChannels({1, 0}, {0, 0});
  // Division by zero is not caught: 1 / 0 gives infinity and 0 / 0 gives NaN, and the caller has
  // to deal with them.
  EXPECT_EQ(divided.x, kInf);
  EXPECT_TRUE(std::isnan(divided.y));
  EXPECT_EQ(M::ClampChannels(Vector2{-5, 5}, {0, 0}, {1, 1}), Vector2(0, 1));
  EXPECT_EQ(M::ClampChannels(Vector3{-5, 5, 0.5f}, {0, 0, 0}, {1, 1, 1}), Vector3(0, 1, 0.5f));
  EXPECT_EQ(M::ClampChannels(Vector2{-5, 5}, {2, 2}, {1, 1}), Vector2(2, 1));  // an inverted range: min first
  EXPECT_EQ(M::Abs({-1, 2}), Vector2(1, 2));
}

TEST(MathsUtils, RoundingHalvesToEven) {
  struct Case {
    float value;
    Zorvo::RoundingMethod method;
    float expected;
  } cases[] = {
      {0.5f, Zorvo::RoundingMethod::Round, 0},          {1.5f, Zorvo::RoundingMethod::Round, 2},
      {-1.5f, Zorvo::RoundingMethod::Round, -2},        {2.5f, Zorvo::RoundingMethod::Round, 2},
      {-2.5f, Zorvo::RoundingMethod::Round, -2},        {3.5f, Zorvo::RoundingMethod::Round, 4},
      {2.4f, Zorvo::RoundingMethod::Ceil, 3},           {-2.4f, Zorvo::RoundingMethod::Floor, -3},
      {2.6f, static_cast<Zorvo::RoundingMethod>(9), 3},
  };
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2. The last case has a method outside
  // the enum, which rounds to the nearest, so 2.6 gives 3.
  for (const Case& c : cases) EXPECT_EQ(M::Round(c.value, c.method), c.expected) << c.value;
  // 1.25 can be held exactly in a float, so this is a true half and goes to the even digit 2. The
  // same holds for -0.125 below.
  EXPECT_FLOAT_EQ(M::Round(1.25f, 1), 1.2f);
  EXPECT_FLOAT_EQ(M::Round(1.35f, 1), 1.4f);
  EXPECT_FLOAT_EQ(M::Round(-0.125f, 2), -0.12f);
}

TEST(MathsUtils, MultiplesAndModulo) {
  EXPECT_EQ(M::CeilToMultiple(10.1f, 5), 15);
  EXPECT_EQ(M::CeilToMultiple(10, 5), 10);
  // The floor goes down and not towards zero, so -0.1 gives -5.
  EXPECT_EQ(M::FloorToMultiple(-0.1f, 5), -5);
  EXPECT_EQ(M::FloorToMultiple(9.9f, 5), 5);
  // A multiple of 0, a result too large and a NaN are all refused with the same error, so no
  // meaningless number comes back.
  EXPECT_THROW(M::CeilToMultiple(1, 0), Zorvo::ArgumentError);
  EXPECT_THROW(M::FloorToMultiple(1e30f, 5), Zorvo::ArgumentError);
  EXPECT_THROW(M::FloorToMultiple(std::nanf(""), 5), Zorvo::ArgumentError);
  // The result takes no minus sign from the first operand, as the % operator's would: -1 % 5 is -1
  // in C++, while this gives 4.
  EXPECT_EQ(M::Mod(-1, 5), 4);
  EXPECT_EQ(M::Mod(5, 5), 0);
  EXPECT_EQ(M::Mod(7, 5), 2);
  // The plain % operator is undefined for this pair, because the quotient does not fit an int, so
  // the case must be answered without it.
  EXPECT_EQ(M::Mod(std::numeric_limits<int>::min(), -1), 0);
  EXPECT_THROW(M::Mod(3, 0), Zorvo::ArgumentError);
}

TEST(MathsUtils, ToleranceComparesAndMinMax) {
  // The small extra allows for rounding, since 1.02f - 1.0f is not exactly 0.02.
  EXPECT_TRUE(M::Approximately(1.0f, 1.02f, 0.02f + 1e-7f));
  EXPECT_FALSE(M::Approximately(1.0f, 1.1f, 0.05f));
  EXPECT_TRUE(M::Approximately(Vector2{0, 0}, Vector2{0.1f, 0}, 0.02f));  // 0.01 squared distance
  // For vectors the tolerance is held against the squared distance: 0.2 squared is 0.04, above
  // 0.02, though 0.1 squared passed.
  EXPECT_FALSE(M::Approximately(Vector2{0, 0}, Vector2{0.2f, 0}, 0.02f));
  EXPECT_TRUE(M::Approximately3({0, 0, 0}, {0, 0, 0.1f}, 0.02f));
  EXPECT_EQ(M::Max(3u, 5u), 5u);
  EXPECT_EQ(M::Min(3.0, 5.0), 3.0);
  // A NaN in the first place must come through. A bare comparison with NaN is false, so the result
  // would depend on how it was written.
  EXPECT_TRUE(std::isnan(M::Max(std::nan(""), 1.0)));
  EXPECT_TRUE(std::isnan(M::Min(std::nan(""), 1.0)));
}

TEST(MathsUtils, HexColoursBothWays) {
  engine::Color red = M::HexToColor("#FF000080");
  EXPECT_EQ(red, engine::Color(1, 0, 0, 128 / 255.0f));
  // Six digits carry no alpha, which is then taken as 1.
  EXPECT_EQ(M::HexToColor("00FF00"), engine::Color(0, 1, 0, 1));
  // The prefix stripped here is written with the letter O, not with a zero.
  EXPECT_EQ(M::HexToColor("Ox0000ff"), engine::Color(0, 0, 1, 1));
  EXPECT_EQ(M::HexToColor("00FF00F"), engine::Color(0, 1, 0, 1));  // a seventh character is ignored
  EXPECT_THROW(M::HexToColor("0x00FF00"), std::invalid_argument);  // a digit zero is not stripped
  EXPECT_THROW(M::HexToColor("#FFF"), std::invalid_argument);
  EXPECT_THROW(M::HexToColor("GG0000"), std::invalid_argument);
  EXPECT_EQ(M::ToHex(engine::Color::white()), "FFFFFFFF");
  // Half of 255 is 127.5 and rounds to 128, or 80 in hex. 2 and -1 are held to FF and 00, and a
  // NaN also gives 00.
  EXPECT_EQ(M::ToHex({0.5f, 2, -1, std::nanf("")}), "80FF0000");
  EXPECT_EQ(M::ToHex(M::HexToColor("12abCD7f")), "12ABCD7F");
}

TEST(MathsUtils, BinarySearchByKey) {
  struct Item {
    int key;
  };
  std::vector<Item> items{{1}, {3}, {5}};
  auto key = [](const Item& i) { return i.key; };
  EXPECT_EQ(M::BinarySearch(items, 4, key), -1);
  EXPECT_EQ(M::BinarySearch(items, 5, key), 2);
  EXPECT_EQ(M::BinarySearch(items, 1, key), 0);
  EXPECT_EQ(M::BinarySearch(std::vector<Item>{}, 1, key), -1);
  // With equal keys the search returns the first match it meets, here the middle one, not the
  // lowest index.
  EXPECT_EQ(M::BinarySearch(std::vector<Item>{{2}, {2}, {2}}, 2, key), 1);
}

TEST(MathsUtils, RangesAreInclusive) {
  M::FloatRange f{1, 3};
  EXPECT_TRUE(f.IsInRange(1) && f.IsInRange(3));
  EXPECT_FALSE(f.IsInRange(3.0001f));
  EXPECT_EQ(f.Lerp(0.5f), 2);
  // A progress outside 0 to 1 is clamped, so 2 gives the upper bound and no value beyond it.
  EXPECT_EQ(f.Lerp(2), 3);
  EXPECT_EQ(f.Clamp(-4), 1);
  M::IntRange i{2, 6};
  EXPECT_EQ(i.Lerp(2), 6);
  EXPECT_EQ(i.Lerp(0.25f), 3);
  EXPECT_EQ(i.Clamp(9), 6);
  EXPECT_TRUE(i.IsInRange(2) && i.IsInRange(6));
  M::Vector2Range v{{0, 0}, {2, 4}};
  // Each channel is clamped on its own: x falls from 5 to 2 and y rises from -1 to 0.
  EXPECT_EQ(v.Clamp({5, -1}), Vector2(2, 0));
  EXPECT_EQ(v.Lerp(0.5f), Vector2(1, 2));
  EXPECT_EQ(v.Lerp(-1), Vector2(0, 0));
}

TEST(MathsUtils, FormulasRoundTheirValue) {
  M::LinearFormula linear;
  linear.baseValue = 1;
  linear.slope = 0.5f;
  linear.rounding = M::Formula::RoundingMethod::RoundUp;
  // The raw value is 1 + 0.5 * 1 = 1.5, so rounding up gives 2 here and rounding down gives 1
  // below.
  EXPECT_EQ(linear.GetValue(1), 2);
  linear.rounding = M::Formula::RoundingMethod::RoundDown;
  EXPECT_EQ(linear.GetValue(1), 1);
  linear.rounding = M::Formula::RoundingMethod::Round;
  EXPECT_EQ(linear.GetValue(3), 2);  // 2.5 to even
  M::ExponentFormula quadratic;
  quadratic.baseValue = 1;
  quadratic.slope = 2;
  // The input is squared before the slope is applied: 1 + 2 * 9 = 19.
  EXPECT_EQ(quadratic.GetValue(3), 19);
  M::SigmoidFormula sigmoid;
  sigmoid.a = 1;
  sigmoid.b = 1;
  sigmoid.c = 2;
  sigmoid.d = 0.5f;
  EXPECT_FLOAT_EQ(sigmoid.GetValue(1), 1 / 1.5f + 0.5f);
  EXPECT_EQ(engine::EnumName(M::Formula::RoundingMethod::RoundDown), "RoundDown");
  EXPECT_EQ(engine::EnumName(Zorvo::RoundingMethod::Floor), "Floor");
}

TEST(MathsUtils, TransformSettersReplaceOnlyTheNamedChannels) {
  testing_support::TestWorld t;
  engine::Transform& parent = t.Make("Parent")->transform();
  engine::Transform& child = t.Make("Child")->transform();
  child.SetParent(&parent, false);
  // The parent is moved away from the origin so that world and local positions differ, and a
  // setter using the wrong one would be noticed.
  parent.SetLocalPosition({10, 0, 0});
  child.SetLocalPosition({1, 2, 3});
  M::Set(child, {20, 5});
  EXPECT_EQ(child.position(), Vector3(20, 5, 3));
  // World x 20 under a parent at 10 is local x 10. The two-channel setter has left z at 3.
  EXPECT_EQ(child.localPosition(), Vector3(10, 5, 3));
  M::SetX(child, 11);
  M::SetY(child, 12);
  M::SetZ(child, 13);
  EXPECT_EQ(child.position(), Vector3(11, 12, 13));
  M::SetLocal(child, {1, 1});
  M::SetLocalZ(child, 7);
  EXPECT_EQ(child.localPosition(), Vector3(1, 1, 7));
  M::SetLocalX(child, 4);
  M::SetLocalY(child, 5);
  EXPECT_EQ(child.localPosition(), Vector3(4, 5, 7));
  M::SetScale(child, 2);
  M::SetScaleY(child, 3);
  // SetScale writes all three channels, and SetScaleY then changes y alone.
  EXPECT_EQ(child.localScale(), Vector3(2, 3, 2));
  M::SetScaleX(child, 1);
  M::SetScaleZ(child, 4);
  EXPECT_EQ(child.localScale(), Vector3(1, 3, 4));
  parent.SetLocalRotation(30);
  M::SetZRotation(child, 90);
  EXPECT_FLOAT_EQ(child.rotation(), 90);
  // The parent is turned by 30, so a world rotation of 90 needs a local one of 60.
  EXPECT_FLOAT_EQ(child.localRotation(), 60);
  M::SetLocalZRotation(child, 10);
  EXPECT_FLOAT_EQ(child.localRotation(), 10);
  auto ui = engine::SceneObject::CreateUI("Rect", {});
  // The cast relies on CreateUI giving its object a RectTransform; a plain object from Make would
  // not do.
  auto& rect = static_cast<engine::RectTransform&>(ui->transform());
  rect.SetAnchoredPosition({5, 6});
  M::SetAnchoredX(rect, -3);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(-3, 6));
  M::SetAnchoredY(rect, 8);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(-3, 8));
  M::ResetTransform(child);
  EXPECT_EQ(child.localPosition(), Vector3());
  EXPECT_EQ(child.localRotation(), 0);
  EXPECT_EQ(child.localScale(), Vector3(1, 1, 1));
}

TEST(RangedFloat, DrawsWithinItsBoundsFromTheEnginesGenerator) {
  engine::Random::InitState(5);
  Zorvo::RangedFloat range(0.5f, 1.5f);
  float first = range.Random();
  EXPECT_GE(first, 0.5f);
  EXPECT_LE(first, 1.5f);
  engine::Random::InitState(5);
  // The same seed must give the same number, which shows that the range takes its draw from the
  // engine's generator with these bounds and adds none before it.
  EXPECT_EQ(engine::Random::Range(0.5f, 1.5f), first);
  // With a single argument both bounds are equal, so the draw can give nothing but that number.
  EXPECT_EQ(Zorvo::RangedFloat(2).Random(), 2);
}

TEST(Comparison, LayoutDataNamesEachTestAndItsNumber) {
  using C = Zorvo::Comparison;
  const std::pair<const char*, C> members[] = {{"LessThan", C::LessThan},
                                               {"LessThanOrEqual", C::LessThanOrEqual},
                                               {"Equal", C::Equal},
                                               {"GreaterThan", C::GreaterThan},
                                               {"GreaterThanOrEqual", C::GreaterThanOrEqual}};
  // Checks both the name and the number of each test, since data may refer to either; reordering
  // the enum would change the numbers and fail here.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(engine::EnumFromName<C>(members[i].first), members[i].second);
    EXPECT_EQ(static_cast<int>(members[i].second), i);
  }
  // The start of a valid name is not enough: the whole name has to match, and otherwise the result
  // is empty.
  EXPECT_FALSE(engine::EnumFromName<C>("Greater"));
}
