// The effects framework: a player's group of effects and its end, the simple effects,
// the delayed ones on game time, the pooled spawn and the pooled floating number.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Resources.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "gameplay/blob/TargetingModel.h"
#include "gameplay/effects/EffectsPlayer.h"
#include "gameplay/effects/PoolableGradientNumber.h"
#include "gameplay/effects/SimpleEffects.h"
#include "gameplay/effects/SpawnEffects.h"
#include "gameplay/glue/GameReferences.h"
#include "services/audio/AudioEvent.h"
#include "services/pools/PoolableTransform.h"
#include "tests/gameplay/effects/EffectsScene.h"
#include "tests/services/audio/SoundScene.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::EffectsScene;
using testing_support::RecordingEffect;
using testing_support::SilentEffect;
using testing_support::SoundScene;
using namespace Zorvo;

namespace {

/// Counts the enables of its object.
struct EnableCounter : engine::Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

/// The text of the std::logic_error `call` throws, or "" when it throws none.
std::string LogicErrorOf(const std::function<void()>& call) {
  // Other kinds of exception pass through and fail the test, so an empty result means that the
  // call returned normally.
  try {
    call();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}

// Groups start inactive so that a test can add and set up all components first; activating the
// group then lets the player collect the effects beside it. Effects and subscribers write into the
// one log in s, which therefore shows the order of plays and ends.
class EffectsPlayerTest : public ::testing::Test {
 protected:
  /// An inactive object; activate it to create its components.
  Ref<SceneObject> Group(const std::string& name = "Group") { return s.t.Make(name, false); }
  RecordingEffect& Recording(SceneObject& o, const std::string& tag, bool reportWhenPlayed = false) {
    auto& e = o.AddComponent<RecordingEffect>();
    e.log = &s.log;
    e.tag = tag;
    e.reportWhenPlayed = reportWhenPlayed;
    return e;
  }
  // An effect of this kind does not report its end, so a player plays it without waiting for it.
  SilentEffect& Silent(SceneObject& o, const std::string& tag) {
    auto& e = o.AddComponent<SilentEffect>();
    e.log = &s.log;
    e.tag = tag;
    return e;
  }
  // The caller has to keep the returned subscription, since the logging stops when it goes out of
  // scope.
  engine::Subscription LogOver(EffectsPlayer& player) {
    return player.OnEffectsOver.Subscribe([this] { s.log.push_back("over"); });
  }

  EffectsScene s;
};

}  // namespace

TEST_F(EffectsPlayerTest, PlaysItsEffectsTogetherAndReportsOverOnceAfterTheLastNotifyingEffect) {
  auto o = Group();
  Silent(*o, "flash");
  auto& hit = Recording(*o, "hit");
  auto& fade = Recording(*o, "fade");
  auto& player = o->AddComponent<EffectsPlayer>();
  o->SetActive(true);
  auto watch = LogOver(player);
  // Both lists are filled on activation: all three effects are played, but the end waits for the
  // two that report.
  EXPECT_EQ(player.effects.size(), 3u);
  EXPECT_EQ(player.notifyingEffects.size(), 2u);

  hit.NotifyEffectOver();  // before the first play: ignored
  player.Play();
  EXPECT_EQ(s.log, (std::vector<std::string>{"flash", "hit", "fade"}));
  hit.NotifyEffectOver();
  // One of the two reports is still missing, so no end has been logged.
  EXPECT_EQ(s.log.size(), 3u);
  fade.NotifyEffectOver();
  EXPECT_EQ(s.log.back(), "over");
  fade.NotifyEffectOver();  // the play is over: later reports wait for the next play
  hit.NotifyEffectOver();
  EXPECT_EQ(s.log.size(), 4u);

  player.Play();
  fade.NotifyEffectOver();
  // This entry comes from the play itself, not from the report. The reports arrive in the opposite
  // order this time, and the end still waits for the second one.
  EXPECT_EQ(s.log.back(), "fade");
  hit.NotifyEffectOver();
  EXPECT_EQ(s.log.back(), "over");
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "over"), 2);
}

TEST_F(EffectsPlayerTest, WithoutNotifyingEffectsTheEndFollowsThePlaysAtOnce) {
  auto o = Group();
  Silent(*o, "a");
  Silent(*o, "b");
  auto& player = o->AddComponent<EffectsPlayer>();
  o->SetActive(true);
  player.Play();  // no subscriber: nothing to tell
  EXPECT_EQ(s.log, (std::vector<std::string>{"a", "b"}));
  {
    // The inner scope ends the subscription, so of the three plays just the middle one logs an
    // end.
    auto watch = LogOver(player);
    player.Play();
  }
  player.Play();  // the subscriber left
  EXPECT_EQ(s.log, (std::vector<std::string>{"a", "b", "a", "b", "over", "a", "b"}));
}

TEST_F(EffectsPlayerTest, AnEffectReportingWhilePlayedEndsThePlayBeforeTheEffectsAfterIt) {
  SoundScene sound(s.t);
  sound.Make(2, 0);
  auto clip = engine::AudioClip::Create("Pop", 1);
  auto& event = s.t.world().resources().CreateAsset<SimpleAudioEvent>();
  event.clip = clip;

  auto o = Group();
  auto shown = s.t.Make("Shown", false);
  auto& enable = o->AddComponent<EnableDisableEffect>();
  enable.objectToEnable = shown;
  enable.enableObject = true;
  o->AddComponent<SoundEffect>().audioEvent = Ref<AudioEvent>(&event);
  auto& player = o->AddComponent<EffectsPlayer>();
  o->SetActive(true);
  // Starts at -1 so that an end that was not reported cannot pass for one reported with no channel
  // playing.
  int playingAtOver = -1;
  auto watch = player.OnEffectsOver.Subscribe([&] { playingAtOver = SoundScene::PlayingChannels(); });
  player.Play();
  EXPECT_TRUE(shown->activeSelf());
  // The end came while the enabling effect was being played, ahead of the sound effect behind it.
  // The play still went on afterwards, as the playing channel below shows.
  EXPECT_EQ(playingAtOver, 0);
  EXPECT_EQ(SoundScene::Channel(0).clip(), clip);
  EXPECT_TRUE(SoundScene::Channel(0).isPlaying());
}

TEST_F(EffectsPlayerTest, ANewPlayBeforeTheEndStartsANewSetThatEarlierReportsCountAgainst) {
  auto o = Group();
  auto& a = Recording(*o, "a");
  auto& b = Recording(*o, "b");
  auto& player = o->AddComponent<EffectsPlayer>();
  o->SetActive(true);
  auto watch = LogOver(player);
  player.Play();
  a.NotifyEffectOver();
  // Waits for both effects afresh, which drops the report a has already made. That is why b's
  // report alone does not end this play and a has to report again.
  player.Play();
  b.NotifyEffectOver();  // the first play's report, counted for the second
  EXPECT_NE(s.log.back(), "over");
  a.NotifyEffectOver();
  EXPECT_EQ(s.log.back(), "over");
}

TEST_F(EffectsPlayerTest, ADestroyedEffectIsNeitherPlayedNorWaitedFor) {
  auto o = Group();
  auto& gone = Recording(*o, "gone");
  auto& kept = Recording(*o, "kept");
  auto& player = o->AddComponent<EffectsPlayer>();
  o->SetActive(true);
  auto watch = LogOver(player);
  // The player collected its effects on activation, so it still lists this one and has to pass
  // over it both when playing and when waiting.
  s.t.world().DestroyImmediate(gone);
  player.Play();
  kept.NotifyEffectOver();
  EXPECT_EQ(s.log, (std::vector<std::string>{"kept", "over"}));
  s.t.world().DestroyImmediate(kept);
  player.Play();  // nothing left to wait for
  EXPECT_EQ(s.log, (std::vector<std::string>{"kept", "over", "over"}));
}

TEST_F(EffectsPlayerTest, EnableForDurationRestartsTheObjectAndSwitchesItOffOnGameTime) {
  auto shown = s.t.Make("Shown");
  // The object is active, so adding the counter enables it at once and the count is 1 before the
  // play.
  auto& counter = shown->AddComponent<EnableCounter>();
  auto o = Group();
  auto& effect = o->AddComponent<EnableForDurationEffect>();
  effect.objectToEnable = shown;
  effect.duration = 0.5f;
  auto& player = o->AddComponent<EffectsPlayer>();
  o->SetActive(true);
  auto watch = LogOver(player);

  player.Play();
  EXPECT_EQ(counter.enables, 2);  // switched off and on again
  EXPECT_TRUE(shown->activeSelf());
  engine::Time::SetTimeScale(0);  // game time stands still, and so does the delay
  // Twenty steps are far more than the delay needs at normal speed; the object is switched off
  // within six once time runs again.
  s.t.Step(20);
  EXPECT_TRUE(shown->activeSelf());
  engine::Time::SetTimeScale(1);
  s.t.Step(4);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(s.log.empty());
  s.t.Step(2);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_EQ(s.log, (std::vector<std::string>{"over"}));
}

TEST_F(EffectsPlayerTest, EnableForDurationReportsWhenTheObjectIsGoneAndDoesNothingWhenItselfIsGone) {
  auto shown = s.t.Make("Shown");
  auto o = Group();
  auto& effect = o->AddComponent<EnableForDurationEffect>();
  effect.objectToEnable = shown;
  effect.duration = 0.2f;
  auto& player = o->AddComponent<EffectsPlayer>();
  o->SetActive(true);
  auto watch = LogOver(player);
  player.Play();
  // The object goes away during the delay. The effect must report all the same, or a player
  // waiting for it would not reach its end.
  s.t.world().Destroy(*shown);
  s.t.Step(5);
  EXPECT_EQ(s.log, (std::vector<std::string>{"over"}));

  auto again = s.t.Make("Again");
  effect.objectToEnable = again;
  player.Play();
  // Takes the effect and its player away while the delayed step is pending, so that step may
  // neither switch the object off nor log an end.
  s.t.world().Destroy(*o);
  s.t.Step(5);
  EXPECT_TRUE(again->activeSelf());  // the delayed step of a destroyed effect does nothing
  EXPECT_EQ(s.log.size(), 1u);
}

TEST_F(EffectsPlayerTest, TwoPlaysOfADelayWithinItsDelayPlayTheHolderTwiceAndReportTwice) {
  auto holder = Group("Holder");
  Silent(*holder, "burst");
  Silent(*holder, "boom");
  holder->SetActive(true);
  auto o = Group();
  auto& delay = o->AddComponent<DelayEffectsEffect>();
  delay.effectsHolder = holder;
  delay.delay = 0.3f;
  int reports = 0;
  // No player is involved here, so the test listens to the effect's own event.
  auto watch = delay.OnEffectOver.Subscribe([&](NotifyingEffect&) { ++reports; });
  o->SetActive(true);
  ASSERT_EQ(delay.effectsToPlay.size(), 2u);

  delay.Play();
  // A step between the plays leaves two delays running side by side. The second neither replaces
  // nor restarts the first, so the holder's two effects are logged twice.
  s.t.Step();
  delay.Play();
  EXPECT_TRUE(s.log.empty());
  s.t.Step(6);
  EXPECT_EQ(s.log, (std::vector<std::string>{"burst", "boom", "burst", "boom"}));
  EXPECT_EQ(reports, 2);

  delay.Play();
  s.t.world().Destroy(*o);
  s.t.Step(6);
  EXPECT_EQ(s.log.size(), 4u);
}

TEST_F(EffectsPlayerTest, ADelayedEffectWithoutALifeCycleControllerNamesTheProblem) {
  // Delayed steps run on this object, so without it the play has to fail at once instead of losing
  // its step.
  s.t.world().Destroy(*s.t.world().FindRoot("GameController"));
  s.t.Step();
  auto o = s.t.Make("Late");
  auto& delay = o->AddComponent<DelayEffectsEffect>();
  EXPECT_EQ(LogicErrorOf([&] { delay.Play(); }),
            "Zorvo.DelayEffectsEffect on \"Late\": there is no GameController to run its delayed step on");
}

TEST_F(EffectsPlayerTest, ScreenShakeShakesTheCameraOfTheScenesReferences) {
  auto o = s.t.Make("Shake");
  auto& shake = o->AddComponent<ScreenShakeEffect>();
  shake.shakeAmount = 0.4f;
  shake.duration = 1;
  EXPECT_EQ(LogicErrorOf([&] { shake.Play(); }), "ScreenShakeEffect on \"Shake\": the scene has no GameReferences");

  // Stays inactive until the shaker and the camera are on it, because the references look up the
  // shaker when they awake.
  auto camera = s.t.Make("Camera", false);
  auto& shaker = camera->AddComponent<LayeredShaker>();
  shaker.SetEnabled(false);
  auto& references = camera->AddComponent<GameReferences>();
  references.mainCamera = Ref<engine::Camera>(&camera->AddComponent<engine::Camera>());
  camera->SetActive(true);
  EXPECT_EQ(GameReferences::Instance(), Ref<GameReferences>(&references));
  EXPECT_EQ(references.cameraShaker, Ref<LayeredShaker>(&shaker));
  shake.Play();
  EXPECT_TRUE(shaker.enabled());
  // Layers are keyed by the shake amount, so the effect's 0.4 can be found again through KeyOf.
  EXPECT_EQ(shaker.shakeLayers.count(LayeredShaker::KeyOf(0.4f)), 1u);
}

TEST_F(EffectsPlayerTest, MoveToPositionPlacesItsObjectInTheWorldOrUnderItsParent) {
  auto parent = s.t.Make("Parent");
  parent->transform().SetPosition({10, 0, 0});
  auto o = s.Child(parent, "Mover");
  auto& move = o->AddComponent<MoveToPositionEffect>();
  auto& targeting = s.t.world().resources().CreateAsset<TargetingModel>();
  targeting.defaultTargetPosition = {0, 3};
  targeting.OnGameAwake();
  move.m_destination.targeterModel = Ref<engine::Object>(&targeting);
  move.m_destination.fixedPosition = {1, 0};
  move.Play();
  // The default target (0, 3) plus the fixed position (1, 0). The parent's offset of 10 plays no
  // part while the destination is relative to the world; as a local position the same sum ends at
  // x = 11.
  EXPECT_EQ(o->transform().position(), Vector3(1, 3, 0));
  move.m_destination.relativeToWorld = false;
  move.Play();
  EXPECT_EQ(o->transform().localPosition(), Vector3(1, 3, 0));
  EXPECT_EQ(o->transform().position(), Vector3(11, 3, 0));
}

TEST_F(EffectsPlayerTest, ASpawnLendsAPooledCopyAtItsPositionAndTheCopyReturnsItself) {
  auto& pool = s.MakePool("Spark", 1, [](SceneObject& o) { o.AddComponent<PoolableTransform>(); });
  auto o = s.t.Make("Spawner");
  o->transform().SetPosition({2, 2, 0});
  auto& spawn = o->AddComponent<SpawnTransformEffect>();
  spawn.pool = Ref<SceneObjectPool>(&pool);
  spawn.isLocalPosition = true;
  spawn.position = {1, 0};

  spawn.Play();  // delay 0: during the play
  auto copy = pool[0];
  ASSERT_TRUE(copy->activeInHierarchy());
  // A local position is added to the spawner's own, so (2, 2) and (1, 0) give (3, 2). Once the
  // flag is off, (1, 0) is used as it stands.
  EXPECT_EQ(copy->transform().position(), Vector3(3, 2, 0));
  spawn.Play();  // the only copy is in use: nothing spawns
  // The pool neither grows nor takes back the copy that is in use.
  EXPECT_EQ(pool.Count(), 1u);

  copy->GetComponent<PoolableTransform>()->ReturnSelf();
  EXPECT_FALSE(copy->activeInHierarchy());
  spawn.isLocalPosition = false;
  spawn.Play();
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform().position(), Vector3(1, 0, 0));
}

TEST_F(EffectsPlayerTest, ADelayedSpawnTakesTheLastPositionAskedFor) {
  auto& pool = s.MakePool("Spark", 2, [](SceneObject& o) { o.AddComponent<PoolableTransform>(); });
  auto o = s.t.Make("Spawner");
  auto& spawn = o->AddComponent<SpawnTransformEffect>();
  spawn.pool = Ref<SceneObjectPool>(&pool);
  spawn.delay = 0.3f;
  spawn.useRandomOffset = true;
  spawn.randomOffset = {{-1, -1}, {1, 1}};
  engine::Random::InitState(7);
  spawn.Play();
  // Copied here because the next play overwrites spawnPosition. Both delayed spawns read that
  // field when they fire, so both copies end up at (5, 5) and the random position of the first
  // play is lost.
  const Vector2 first = spawn.spawnPosition;
  spawn.useRandomOffset = false;
  spawn.position = {5, 5};
  spawn.Play();
  EXPECT_NE(first, spawn.spawnPosition);
  EXPECT_LE(std::abs(first.x), 1.f);
  EXPECT_FALSE(pool.HasActiveObjects());
  s.t.Step(5);
  ASSERT_TRUE(pool[0]->activeInHierarchy() && pool[1]->activeInHierarchy());
  EXPECT_EQ(pool[0]->transform().position(), Vector3(5, 5, 0));
  EXPECT_EQ(pool[1]->transform().position(), Vector3(5, 5, 0));

  pool.ReturnAll();
  spawn.Play();
  // Destroys just the component; its object stays, and the pending spawn must still lend nothing.
  s.t.world().Destroy(spawn);  // a delayed spawn of a destroyed effect does nothing
  s.t.Step(5);
  EXPECT_FALSE(pool.HasActiveObjects());
}

TEST(AnimationEffectTest, EnablesItsAnimatorAndSetsOneOfItsTriggers) {
  // Declared before the scene, so the folder outlives the scene that loads its controller from it.
  testing_support::TempFolder folder;
  folder.Write("Animators/Hit.json", R"({ "format": 1, "type": "Engine.AnimatorController",
    "parameters": [ { "name": "Hit", "type": "Trigger" }, { "name": "Die", "type": "Trigger" } ],
    "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "length": 1 } ] } ] })");
  EffectsScene scene(10, folder.path());
  auto o = scene.t.Make("Monster", false);
  auto body = scene.Child(o, "Body");
  auto& animator = body->AddComponent<engine::Animator>();
  animator.SetController(scene.t.world().resources().LoadAsset<engine::AnimatorController>("Animators/Hit"));
  animator.SetEnabled(false);
  auto& effect = o->AddComponent<AnimationEffect>();
  effect.triggerNames = {"Hit"};
  o->SetActive(true);
  // The effect's own object has no animator; on activation the effect finds the one on its child.
  EXPECT_EQ(effect.animatorComponent, Ref<engine::Animator>(&animator));
  effect.Play();
  EXPECT_TRUE(animator.enabled());
  // The trigger can still be read as set because no step has run since the play.
  EXPECT_TRUE(animator.GetBool("Hit"));
  EXPECT_FALSE(animator.GetBool("Die"));

  auto& none = scene.t.Make("Empty")->AddComponent<AnimationEffect>();
  // The animator is set by hand, so the empty list of triggers is what makes the play fail.
  none.animatorComponent = Ref<engine::Animator>(&animator);
  EXPECT_THROW(none.Play(), InvalidOperationError);
}

TEST_F(EffectsPlayerTest, AFloatingNumberTakesItsTextScaleAndColoursAndKeepsWhatIsNotGiven) {
  auto& pool = s.MakePool("Number", 1, [&](SceneObject& o) {
    o.AddComponent<PoolableGradientNumber>();
    engine::SceneObject::Create("Text", Ref<engine::Transform>(&o.transform()))->AddComponent<engine::TextMesh>();
  });
  const engine::Color red{1, 0, 0}, blue{0, 0, 1};
  // The parameters are read in order: position, number, scale, then the colours of the upper and
  // lower ends.
  auto number = pool.Borrow<PoolableGradientNumber>({Vector2{1, 2}, 25, 2.0f, red, blue});
  ASSERT_TRUE(number);
  engine::TextMesh& text = *number->textMesh;
  EXPECT_EQ(text.text, "25");
  EXPECT_EQ(number->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(text.colorGradient.topLeft, red);
  EXPECT_EQ(text.colorGradient.topRight, red);
  EXPECT_EQ(text.colorGradient.bottomLeft, blue);
  EXPECT_EQ(text.colorGradient.bottomRight, blue);

  struct Case {
    std::vector<PoolParameter> parameters;
    // How many of the parameters Activate took, which is what it returns.
    int used;
    std::string text;
    engine::Color bottom;
  };
  // The rows run in order on the same number, so a row without colours shows those of the row
  // before; blue comes from the Borrow above. A float ahead of the number is an angle, while one
  // after it is the scale.
  const std::vector<Case> cases = {
      {{Vector2{0, 0}, std::string("+3"), 0.5f}, 3, "+3", blue},  // colours kept
      {{Vector2{0, 0}, 90.0f, 7}, 3, "7", blue},                  // an angle, then the number
      {{Vector2{0, 0}, 4}, 2, "4", blue},
      {{Vector2{0, 0}, 4, 1.0f, blue}, 4, "4", blue},  // one colour for both ends
      {{Vector2{0, 0}, 4, 1.0f, red}, 4, "4", red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(number->Activate(c.parameters), c.used);
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(text.colorGradient.bottomLeft, c.bottom);
  }
  // A position alone leaves no text or number to show. In the next line there is something in that
  // place, but a vector cannot be shown as either.
  EXPECT_THROW(number->Activate({Vector2{0, 0}}), IndexOutOfRangeError);
  EXPECT_THROW(number->Activate({Vector2{0, 0}, Vector3{1, 1, 1}}), InvalidCastError);
}

TEST_F(EffectsPlayerTest, AFloatingNumberWithoutATextRendererHidesItself) {
  auto& pool = s.MakePool("Bare", 1, [](SceneObject& o) { o.AddComponent<PoolableGradientNumber>(); });
  auto number = pool.Borrow<PoolableGradientNumber>({Vector2{1, 2}, 25});
  EXPECT_FALSE(number->sceneObject().activeSelf());
  // With no text to write to, the number hides itself and takes none of its parameters.
  EXPECT_EQ(number->Activate({Vector2{1, 2}, 25}), 0);
}
