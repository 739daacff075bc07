/*
 * Checks the helpers that start animator states and tint renderers. The animation tests share a
 * fixture that writes a two-layer controller to a temporary folder, loads it through the world's
 * resources and hands it to an animator; they then compare state hashes and normalized times right
 * after a call, without stepping a frame. The colour test needs no assets and uses a plain world.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Resources.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "services/scene/GraphicsUtils.h"
#include "tests/support/TestWorld.h"

using engine::Animator;
using testing_support::TempFolder;
using testing_support::TestWorld;
using Zorvo::GraphicsUtils;

namespace {

class GraphicsUtilsTest : public ::testing::Test {
 protected:
  // The file must exist before the asset is loaded from the folder. The Face layer names no
  // default state, and the tests rely on its first state, Blink, being current.
  GraphicsUtilsTest() {
    folder.Write("Animations/Blob.json", R"({ "format": 1, "type": "Engine.AnimatorController",
        "layers": [ { "name": "Base Layer", "defaultState": "Idle",
                      "states": [ { "name": "Idle", "length": 2 }, { "name": "Run", "length": 1 } ] },
                    { "name": "Face", "states": [ { "name": "Blink" } ] } ] })");
    t = std::make_unique<TestWorld>(60, folder.path());
    animator = &t->Make("Blob")->AddComponent<Animator>();
    animator->SetController(t->world().resources().LoadAsset<engine::AnimatorController>("Animations/Blob"));
  }
  float TimeOf(int layer) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

  // Declared before the world so that it is destroyed after it, because members are destroyed in
  // reverse order.
  TempFolder folder;
  std::unique_ptr<TestWorld> t;
  // Points to a component of the world's Blob object; the fixture does not own it.
  Animator* animator = nullptr;
};

}  // namespace

TEST_F(GraphicsUtilsTest, PlaysAStateOrTheCurrentOneFromAChosenTime) {
  // Hashes are taken from the layer name and the state name joined by a dot, so "Idle" alone would
  // not match.
  const int32_t idle = Animator::StringToHash("Base Layer.Idle");
  const int32_t run = Animator::StringToHash("Base Layer.Run");
  EXPECT_EQ(GraphicsUtils::GetCurrentStateHash(*animator, 0), idle);
  EXPECT_EQ(GraphicsUtils::GetCurrentStateHash(*animator, 1), Animator::StringToHash("Face.Blink"));

  GraphicsUtils::PlayFromNormalizedTime(*animator, 0.25f, run, 0);
  EXPECT_EQ(GraphicsUtils::GetCurrentStateHash(*animator, 0), run);
  EXPECT_FLOAT_EQ(TimeOf(0), 0.25f);
  // CURRENT_STATE stands for whatever the layer is playing, so Run stays and only its time moves
  // from 0.25 to 0.75.
  GraphicsUtils::PlayFromNormalizedTime(*animator, 0.75f, GraphicsUtils::CURRENT_STATE, 0);
  EXPECT_EQ(GraphicsUtils::GetCurrentStateHash(*animator, 0), run);
  EXPECT_FLOAT_EQ(TimeOf(0), 0.75f);

  GraphicsUtils::Play(*animator, GraphicsUtils::CURRENT_STATE, 0);  // the current state keeps its time
  EXPECT_FLOAT_EQ(TimeOf(0), 0.75f);
  // Naming a state restarts it: Idle begins at 0 and does not inherit the 0.75 that Run had
  // reached.
  GraphicsUtils::Play(*animator, idle, 0);
  EXPECT_EQ(GraphicsUtils::GetCurrentStateHash(*animator, 0), idle);
  EXPECT_FLOAT_EQ(TimeOf(0), 0);
}

TEST_F(GraphicsUtilsTest, ARandomStartDrawsFromTheSharedGenerator) {
  engine::Random::InitState(21);
  const float expected = engine::Random::value();
  // Seeding again with 21 rewinds the generator, so the helper's first draw must equal the value
  // just read. A helper with a generator of its own, or one that drew something else first, would
  // fail here.
  engine::Random::InitState(21);
  GraphicsUtils::PlayFromRandomTime(*animator, GraphicsUtils::CURRENT_STATE, 1);
  EXPECT_FLOAT_EQ(TimeOf(1), expected);
  EXPECT_GE(TimeOf(1), 0);
  EXPECT_LE(TimeOf(1), 1);
}

TEST(GraphicsUtils, SetColorTintsTheMaterialFirstThenTheSprite) {
  TestWorld t;
  auto object = t.Make("Tinted");
  auto& plain = object->AddComponent<engine::SpriteRenderer>();
  const engine::Color red{1, 0, 0, 1};
  GraphicsUtils::SetColor(plain, red);
  EXPECT_EQ(plain.color, red);

  auto& withMaterial = t.Make("Material")->AddComponent<engine::SpriteRenderer>();
  withMaterial.material = engine::Material{"Glow"};
  GraphicsUtils::SetColor(withMaterial, red);
  EXPECT_EQ(withMaterial.material->color, red);
  // When a material is present it alone takes the colour; the sprite colour stays white, so the
  // tint is not applied twice.
  EXPECT_EQ(withMaterial.color, engine::Color::white());

  auto& bare = t.Make("Bare")->AddComponent<engine::Renderer>();
  GraphicsUtils::SetColor(bare, red);  // neither: nothing to tint
  EXPECT_FALSE(bare.material.has_value());
}
