// The comics player on real time over pooled frame views (drawing the pictures of a comics
// loaded from a real local server), and the comics-aware drawables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/web/WWWUtils.h"
#include "engine/io/ImageCodec.h"
#include "social/comics/ComicsLoaderOnStart.h"
#include "social/comics/ComicsManager.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/UiFixture.h"
#include "ui/buttons/ButtonClickOrderHandler.h"
#include "ui/buttons/LoadComicsButton.h"
#include "ui/comics/ComicsPlayer.h"
#include "ui/conditions/ComicsConditions.h"

namespace {

using Zorvo::ComicsConfig;
using Zorvo::ComicsPlayer;
using Zorvo::ComicsState;
using Type = ComicsPlayer::KeyframeType;

std::shared_ptr<ComicsConfig> Comics(const std::string& json) {
  // The size of the images list comes from the JSON, and each entry is then replaced by a white
  // picture of 4 * 2 pixels with 4 bytes each, 32 bytes in all.
  auto comics = std::make_shared<ComicsConfig>("intro", engine::Json::Parse(json).AsObject());
  // The pictures arrived: one 4 × 2 picture per address.
  for (auto& image : comics->images)
    image = std::make_shared<Zorvo::WebTexture>(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
  // The state is set by hand because nothing here goes through Load().
  comics->state = ComicsState::Loaded;
  return comics;
}

/// A player on a canvas of its own (outside the UI's input lock, which it takes), its
/// frames' pool and its "next" button.
struct PlayerWorld : ui_fixture::UiWorld {
  PlayerWorld() {
    auto frameTemplate =
        engine::SceneObject::CreateUI("Frame", engine::Ref<engine::Transform>(&canvasObject->transform()));
    frameTemplate->AddComponent<engine::RawImage>();
    frameTemplate->AddComponent<engine::Canvas>();
    frameTemplate->AddComponent<Zorvo::ComicsFrame>();
    // The template stays switched off; tests look at the views the player hands out through
    // FrameView, not at this object.
    frameTemplate->SetActive(false);
    auto playerObject = engine::SceneObject::CreateUI("Player", {});
    playerObject->AddComponent<engine::Canvas>();
    // The player is inactive while it is being wired. Activating it earlier would start it with
    // neither a pool nor a button assigned.
    playerObject->SetActive(false);
    // The pool and the button are children of the inactive player, so they become active in the
    // scene together with it, after the pool has its template and size.
    auto poolObject = engine::SceneObject::CreateUI("Pool", engine::Ref<engine::Transform>(&playerObject->transform()));
    auto& pool = poolObject->AddComponent<Zorvo::SceneObjectPool>();
    pool.pooledObjectTemplate = frameTemplate;
    pool.poolSize = 4;
    auto buttonObject =
        engine::SceneObject::CreateUI("Next", engine::Ref<engine::Transform>(&playerObject->transform()));
    next = engine::Ref<engine::Button>(&buttonObject->AddComponent<engine::Button>());
    auto& p = playerObject->AddComponent<ComicsPlayer>();
    p.framesPool = engine::Ref<Zorvo::SceneObjectPool>(&pool);
    p.nextClickButton = next;
    playerObject->SetActive(true);
    player = engine::Ref<ComicsPlayer>(&p);
  }
  engine::Ref<ComicsPlayer> player;
  engine::Ref<engine::Button> next;
};

// Reduces keyframes to pairs of time and type in their given order, so that one comparison checks
// both the sorting and the computed times.
std::vector<std::pair<float, Type>> Order(const std::vector<ComicsPlayer::Keyframe>& keys) {
  std::vector<std::pair<float, Type>> order;
  for (const auto& k : keys) order.emplace_back(k.time, k.keyframeType);
  return order;
}

TEST(ComicsKeyframes, SortByTimeThenTypeWithinSixMilliseconds) {
  testing_support::TestWorld t;
  // Every event falls at 1 s, and the zero duration puts the animation's end on its start. Only
  // the type can then decide the order: the frame is shown before it animates, animations end
  // before it hides, and the click target comes last.
  const auto same = ComicsPlayer::BuildKeyframes(*Comics(R"({"images": ["a"], "clicks": [1], "click_hints": [1],
    "frames": [{"show": 1, "hide": 1, "show_animations": {"alpha": {"duration": 0}}}]})"));
  EXPECT_EQ(Order(same), (std::vector<std::pair<float, Type>>{{1, Type::ShowFrame},
                                                              {1, Type::AnimationStart},
                                                              {1, Type::AnimationEnd},
                                                              {1, Type::HideFrame},
                                                              {1, Type::ShowClickHint},
                                                              {1, Type::ClickTimeTarget}}));
  // The click at 2.0 and the show at 2.002 are 2 ms apart and count as simultaneous, so the type
  // puts the show first although it is later. The show at 2.010 is 8 ms after its nearest
  // neighbour and is sorted by time.
  const auto near = ComicsPlayer::BuildKeyframes(
      *Comics(R"({"images": ["a"], "clicks": [2.0], "frames": [{"show": 2.002}, {"show": 2.010}]})"));
  EXPECT_EQ(Order(near), (std::vector<std::pair<float, Type>>{
                             {2.002f, Type::ShowFrame}, {2.0f, Type::ClickTimeTarget}, {2.010f, Type::ShowFrame}}));
  // Both hide animations start at the hide time, 4. They end at 4 + 0.5 = 4.5 and 4 + 1 = 5, and
  // the frame is hidden only at the later end, so the longer animation is not cut off.
  const auto hide = ComicsPlayer::BuildKeyframes(*Comics(R"({"images": ["a"], "frames": [{"show": 0, "hide": 4,
    "hide_animations": {"alpha": {"duration": 0.5}, "scale": {"duration": 1}}}]})"));
  EXPECT_EQ(Order(hide), (std::vector<std::pair<float, Type>>{{0, Type::ShowFrame},
                                                              {4, Type::AnimationStart},
                                                              {4, Type::AnimationStart},
                                                              {4.5f, Type::AnimationEnd},
                                                              {5, Type::AnimationEnd},
                                                              {5, Type::HideFrame}}));
}

TEST(ComicsPlayer, PlaysItsFramesOnRealTimeAndJumpsOnNext) {
  PlayerWorld w;
  // The first frame moves from 0 to 100 during its first two seconds and has no hide time. The
  // second is visible from 2.5 to 4. The click targets at 3 and 6 are where "next" can jump to.
  auto comics = Comics(R"({"images": ["a", "b"], "clicks": [3, 6],
    "frames": [{"image_index": 0, "show": 0, "x": 5, "scale": 2, "z": 7,
                "show_animations": {"move": {"duration": 2, "from_x": 0, "to_x": 100}}},
               {"image_index": 1, "show": 2.5, "hide": 4}]})");
  std::vector<std::string> over;
  // The handler writes to the list by reference; the list is declared first and is therefore
  // destroyed after the subscription.
  auto subscription = ComicsPlayer::OnPlaybackOver().Subscribe([&](const std::string& id) { over.push_back(id); });
  w.player->ShowComics(comics);
  EXPECT_EQ(comics->state, ComicsState::Playing);
  w.Step();
  const auto first = w.player->FrameView(*comics->frames[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->canvas->sortingOrder, 7);
  EXPECT_EQ(first->LocalScale().x, 2);
  // The size is the picture's own width of 4; the frame's scale of 2 is applied separately,
  // through the local scale.
  EXPECT_EQ(first->rectTransform()->sizeDelta().x, 4);
  // One second of a two-second move from 0 to 100 gives 50. The tolerance of 2 units equals 0.04 s
  // of movement, which leaves room for the steps already taken.
  w.StepSeconds(1);
  EXPECT_NEAR(first->AnchoredPosition().x, 50, 2) << "half way through its move";
  EXPECT_FALSE(w.player->FrameView(*comics->frames[1]));
  // A tap at about 1 s moves playback to the first click target at the next frame.
  w.next->Press();
  // Pressing does not move the playback by itself; the jump takes effect in this step.
  w.Step();
  EXPECT_NEAR(w.player->AnimationTime(), 3, 0.05);
  // The jump from 1 to 3 skips over the move's end at 2 without a step in between, so the final
  // value has to be applied on the way. Otherwise the frame would stay near 50.
  EXPECT_EQ(first->AnchoredPosition().x, 100) << "the move applied at its end state";
  EXPECT_TRUE(w.player->FrameView(*comics->frames[1])) << "shown at 2.5 s";
  // This brings playback to about 4.5, past the second frame's hide time. Nothing is left to show
  // or hide, yet it is not over: the click target at 6 is still ahead.
  w.StepSeconds(1.5);
  EXPECT_FALSE(w.player->FrameView(*comics->frames[1])) << "hidden at 4 s";
  EXPECT_TRUE(over.empty());
  // About 4.5 + 2.5 = 7, beyond the last keyframe at 6.
  w.StepSeconds(2.5);
  EXPECT_EQ(over, std::vector<std::string>{"intro"});
  // The end of a playback returns the comics to Loaded, the state it had before ShowComics.
  EXPECT_EQ(comics->state, ComicsState::Loaded);
  EXPECT_FALSE(w.player->IsPlaying());
}

TEST(ComicsPlayer, AFrameDrawsThePictureOfItsImageDownloadedFromTheServer) {
  // Image i is a 2 × 1 picture whose bytes all hold 10 + i.
  auto pixels = [](int i) { return std::vector<uint8_t>(2 * 1 * 4, static_cast<uint8_t>(10 + i)); };
  testing_support::LocalHttpServer http;
  // The digit in the address selects the picture. The handler uses the pixels function by
  // reference, which is declared before the server and so outlives it.
  http.server.Get(R"(/c/(\d)\.png)", [&](const httplib::Request& req, httplib::Response& r) {
    r.set_content(engine::ImageCodec::EncodePng(2, 1, pixels(std::stoi(req.matches[1]))), "image/png");
  });
  // The base address is known only once the server has started, so the JSON that contains it is
  // built afterwards.
  const std::string base = http.Start() + "/c";
  PlayerWorld w;
  auto manager = Zorvo::ComicsManager::Instance();
  manager->AddComics("served", engine::Json::Parse(R"({"base_url": ")" + base + R"(",
    "images": ["0.png", "1.png"], "frames": [{"image_index": 1, "show": 0}]})")
                                   .AsObject());
  std::shared_ptr<ComicsConfig> comics = manager->GetComics("served");
  comics->Load();
  // Each round waits for the web requests and then steps the world so that the results can be
  // handled. The limit of five rounds makes a load that never finishes fail the assertion below
  // instead of hanging the test.
  for (int i = 0; i < 5 && comics->state == ComicsState::Loading; ++i) {
    w.t->world().web().WaitForAll(10);
    w.Step();
  }
  ASSERT_EQ(comics->state, ComicsState::Loaded);
  w.player->ShowComics(comics);
  w.Step();
  const auto frame = w.player->FrameView(*comics->frames[0]);
  ASSERT_TRUE(frame);
  ASSERT_TRUE(frame->image->picture);
  EXPECT_EQ(frame->image->picture->width, 2);
  // The frame has image_index 1, so its bytes must be 11; bytes of 10 would mean the first picture
  // of the list was drawn.
  EXPECT_EQ(frame->image->picture->pixels, pixels(1));
  // Without a picture of its own the frame draws the one cached for its address.
  frame->SetPicture(nullptr, base + "/0.png");
  ASSERT_TRUE(frame->image->picture);
  // The comics' load has already fetched this address, so the bytes of 10 are there without
  // another wait or step.
  EXPECT_EQ(frame->image->picture->pixels, pixels(0));
}

TEST(ComicsPlayer, AnEmptyComicsEndsAtTheFirstFrame) {
  PlayerWorld w;
  auto comics = Comics("{}");
  std::vector<std::string> over;
  auto subscription = ComicsPlayer::OnPlaybackOver().Subscribe([&](const std::string& id) { over.push_back(id); });
  w.player->ShowComics(comics);
  // With no keyframes at all, one step is enough to report the end, and it is reported exactly
  // once.
  w.Step();
  EXPECT_EQ(over, std::vector<std::string>{"intro"});
  EXPECT_EQ(comics->state, ComicsState::Loaded);
}

TEST(ComicsAnimations, PopOvershootsThenSettlesAndNoDurationEndsAtOnce) {
  PlayerWorld w;
  // The frame has no show time and is still visible after the first step. The alpha animation has
  // no duration, which makes it complete immediately.
  auto comics = Comics(R"({"images": ["a"], "frames": [{"show_animations": {
      "pop": {"duration": 1, "from": 0.5, "to": 1.2}, "alpha": {"from": 0, "to": 1}}}]})");
  w.player->ShowComics(comics);
  w.Step();
  auto view = w.player->FrameView(*comics->frames[0]);
  ASSERT_TRUE(view);
  auto& animations = *comics->frames[0]->showAnimations;
  ASSERT_EQ(animations.size(), 2u);
  // Marking the start at 0 makes the times passed to Apply below equal to the seconds since the
  // start, whatever the player's own clock says.
  animations[0]->MarkStarted(0);
  // At 0.9 of its one second the pop is at its peak, the "to" value of 1.2. It then falls back and
  // ends at the normal scale of 1, so "to" is the overshoot and not the final size.
  animations[0]->Apply(0.9f, *view);
  EXPECT_NEAR(view->LocalScale().x, 1.2, 1e-4);
  animations[0]->Apply(1.0f, *view);
  EXPECT_NEAR(view->LocalScale().x, 1.0, 1e-4);
  EXPECT_EQ(animations[0]->state, Zorvo::ComicsAnimationState::Done);
  EXPECT_EQ(view->image->color.a, 1) << "an alpha without duration is at its end at once";
}

TEST(ComicsDrawables, ShowIfComicsIsLoadingFollowsTheRegistryAndItsLoadEvents) {
  testing_support::TestWorld t;
  engine::Ref<Zorvo::ComicsManager> manager = Zorvo::ComicsManager::Instance();
  manager->AddComics("intro",
                     engine::Json::Parse(R"({"base_url": "http://127.0.0.1:9/", "images": ["a"]})").AsObject());
  auto object = t.Make("Hint");
  auto& condition = object->AddComponent<Zorvo::ShowIfComicsIsLoading>();
  condition.comicsId = "intro";
  // With the switch off the rule is reversed: the element is drawn while the comics is not
  // loading.
  condition.showIfComicsIsLoading = false;
  condition.updateOnComicsFailedToLoad = true;
  EXPECT_TRUE(condition.ShouldDraw());
  // Load() changes the state before it returns, so the next answer differs without a step.
  manager->GetComics("intro")->Load();
  EXPECT_FALSE(condition.ShouldDraw());
  // Asked again and again, it listens once.
  EXPECT_EQ(Zorvo::ComicsManager::OnComicsFailedToLoad().HandlerCount(), 1u);
  // Only updates on failure were asked for, so the condition does not listen for successful loads.
  EXPECT_EQ(Zorvo::ComicsManager::OnComicsLoaded().HandlerCount(), 0u);
}

TEST(LoadComicsButton, WaitsWithItsIndicatorUntilTheLoadEndsOrAPlaybackStarts) {
  PlayerWorld w;
  engine::Ref<Zorvo::ComicsManager> manager = Zorvo::ComicsManager::Instance();
  // Without images there is nothing to download, so Load() can finish within the call and the test
  // needs no step.
  manager->AddComics("intro", engine::Json::Parse(R"({"images": []})").AsObject());
  auto indicator = w.t->Make("Indicator", false);
  auto object = w.t->Make("Load", false);
  object->AddComponent<engine::Button>();
  object->AddComponent<Zorvo::ButtonClickOrderHandler>();
  auto& button = object->AddComponent<Zorvo::LoadComicsButton>();
  button.loadingIndicator = indicator;
  object->SetActive(true);
  // The menu parameters supply the comics id; the button is not given one directly.
  button.Init(std::make_shared<Zorvo::MenuParameters>(Zorvo::MenuParameters{{"comics_id", "intro"}}));
  EXPECT_EQ(button.comicsId, "intro");
  button.OnClick();
  EXPECT_TRUE(button.IsWaiting());
  EXPECT_TRUE(indicator->activeSelf());
  // Another comics' load is not its own.
  Zorvo::ComicsManager::OnComicsLoaded().Invoke("other");
  EXPECT_TRUE(button.IsWaiting());
  // The load event carries this button's own id, which ends the wait and hides the indicator
  // before Load() returns.
  manager->GetComics("intro")->Load();
  EXPECT_FALSE(button.IsWaiting());
  EXPECT_FALSE(indicator->activeSelf());
  // A playback that starts first ends the wait too.
  button.OnClick();
  w.player->ShowComics(manager->GetComics("intro"));
  EXPECT_FALSE(button.IsWaiting());
  // An unknown comics asks for nothing.
  button.comicsId = "missing";
  button.OnClick();
  EXPECT_FALSE(button.IsWaiting());
}

TEST(ComicsManager, HidesThePlayerOfTheSceneAndALoaderMakesTheRegistry) {
  PlayerWorld w;
  auto loaderObject = w.t->Make("Loader", false);
  // The id is set while the loader is inactive, so it is in place when the loader starts.
  loaderObject->AddComponent<Zorvo::ComicsLoaderOnStart>().comicsId = "intro";
  loaderObject->SetActive(true);
  w.Step();
  // The search comes before Instance(), because Instance() yields a manager in other tests that
  // have no loader and would hide the fact that the loader made none.
  ASSERT_TRUE(w.t->world().FindObjectOfType<Zorvo::ComicsManager>());
  engine::Ref<Zorvo::ComicsManager> manager = Zorvo::ComicsManager::Instance();
  // Nothing has handed the player to the manager; it finds the one in the scene.
  EXPECT_EQ(manager->Player(), w.player.As<engine::Component>());
  manager->HideComics();
  EXPECT_FALSE(w.player->sceneObject().activeSelf());
}

}  // namespace
