// The comics registry and its loading against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/collections/CollectionErrors.h"
#include "core/web/WWWUtils.h"
#include "engine/web/Web.h"
#include "social/comics/ComicsManager.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestWorld.h"

namespace {

using Zorvo::ComicsConfig;
using Zorvo::ComicsManager;
using Zorvo::ComicsState;

engine::JsonObject Object(const std::string& text) { return engine::Json::Parse(text).AsObject(); }

/// A comics document of `count` images "0.png", "1.png", ... under `base`.
engine::JsonObject ImagesComics(const std::string& base, int count) {
  engine::JsonObject comics;
  comics.Set("base_url", base);
  engine::JsonArray images;
  for (int i = 0; i < count; ++i) images.push_back(engine::Json(std::to_string(i) + ".png"));
  comics.Set("images", engine::Json(std::move(images)));
  return comics;
}

// Loads comics through the registry from a local server that counts its requests and can be
// switched to answer 404. Tests call Load and then Deliver once per batch, looking at the registry
// in between.
class ComicsLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    png = Zorvo::WebTexture(1, 1, {255, 0, 0, 255}).EncodeToPNG();
    // The handler runs on the server's own threads while the test reads and writes the same
    // fields, which is why the counter and the flag are atomic. The image bytes are filled in
    // before the server starts and are not changed afterwards.
    http.server.Get(R"(/c/(\d+)\.png)", [this](const httplib::Request&, httplib::Response& r) {
      ++requests;
      // Looked up on each request, so a test can turn failures on and off in the middle of a load.
      if (failing) {
        r.status = 404;
        return;
      }
      r.set_content(png, "image/png");
    });
    base = http.Start() + "/c";
    manager = ComicsManager::Instance();
    loaded = ComicsManager::OnComicsLoaded().Subscribe([this](const std::string& id) { loadedIds.push_back(id); });
    failed =
        ComicsManager::OnComicsFailedToLoad().Subscribe([this](const std::string& id) { failedIds.push_back(id); });
  }
  /// Lets the requests in flight finish and delivers them.
  void Deliver() {
    t.world().web().WaitForAll(10);
    // The step hands over the finished downloads, and that can start the next batch. The new batch
    // is still in flight on return, so one call moves a load on by one batch.
    t.Step();
  }

  std::string png;
  std::atomic<int> requests{0};
  std::atomic<bool> failing{false};
  // Stands after the fields its handler uses and before the world, so on destruction the world
  // goes first, then the server, then the image, counter and flag.
  testing_support::LocalHttpServer http;
  std::string base;
  testing_support::TestWorld t;
  engine::Ref<ComicsManager> manager;
  std::vector<std::string> loadedIds, failedIds;
  // Declared after the id lists, so the subscriptions are destroyed before the lists their
  // callbacks write to.
  engine::Subscription loaded, failed;
};

TEST_F(ComicsLoading, ImagesComeOneThenTenAtATimeEachBatchAfterTheImagesBeforeIt) {
  manager->AddComics("intro", ImagesComics(base, 25));
  std::shared_ptr<ComicsConfig> comics = manager->GetComics("intro");
  comics->Load();
  std::vector<std::size_t> batches;
  std::vector<float> progress;
  // The limit of 10 rounds keeps a load that never finishes from hanging the test; the check on
  // the batch sizes then fails instead.
  while (comics->state == ComicsState::Loading && batches.size() < 10) {
    batches.push_back(t.world().web().InFlight());
    // Read while the batch is in flight, and it lags behind the images in hand: with the third
    // batch out, images 0 to 10 have arrived, yet the progress reads 10/25.
    progress.push_back(manager->GetComicsLoadingProgress("intro"));
    Deliver();
  }
  // Image 0 goes alone, then 1 to 10, 11 to 20 and the remaining 21 to 24.
  EXPECT_EQ(batches, (std::vector<std::size_t>{1, 10, 10, 4}));
  // The progress is that of the last missing image met before each batch started.
  EXPECT_EQ(progress, (std::vector<float>{0, 0, 10 / 25.f, 20 / 25.f}));
  EXPECT_TRUE(manager->IsComicsLoaded("intro"));
  EXPECT_FLOAT_EQ(manager->GetComicsLoadingProgress("intro"), 1);
  EXPECT_EQ(loadedIds, std::vector<std::string>{"intro"});
  for (const auto& image : comics->images) EXPECT_NE(image, nullptr);
  // Loaded: a new load reports again without downloading.
  const int before = requests;
  comics->Load();
  EXPECT_EQ(loadedIds.size(), 2u);
  EXPECT_EQ(requests, before);
}

TEST_F(ComicsLoading, ImagesInTheCacheAreTakenAtOnce) {
  // The downloads that fill the cache run as routines on a plain component, so the registry takes
  // no part in them.
  engine::Ref<engine::Component> host(&t.Make("Host")->AddComponent<engine::Component>());
  for (int i = 0; i < 3; ++i)
    host->StartRoutine(
        Zorvo::WWWUtils::LoadImageEnumerator(base + "/" + std::to_string(i) + ".png", nullptr, true, ""));
  // The three images must have arrived before the comics are loaded, or they would be downloaded
  // instead of taken from the cache.
  Deliver();
  manager->AddComics("cached", ImagesComics(base, 10));
  std::shared_ptr<ComicsConfig> comics = manager->GetComics("cached");
  comics->Load();
  // No Deliver stands between Load and these checks, so whatever is already present was taken
  // inside the Load call itself.
  EXPECT_TRUE(manager->IsComicsLoading("cached"));
  // Images 0, 1 and 2 come from the cache and 3 is the first one missing, which gives 3/10. It is
  // asked for on its own, like the first image of an uncached load, so the next index is 4.
  EXPECT_FLOAT_EQ(comics->loadingProgress, 0.3f);
  EXPECT_EQ(comics->nextImageToLoad, 4);
  for (int i = 0; i < 3; ++i) EXPECT_NE(comics->images[static_cast<std::size_t>(i)], nullptr);
  EXPECT_EQ(comics->images[3], nullptr);
}

TEST_F(ComicsLoading, ImagesInTheCacheAfterTheFirstDownloadAreTakenAtOnceToo) {
  // 1 to 3 are cached, 0 is not: the batch after 0 meets cached images, which answer at once.
  engine::Ref<engine::Component> host(&t.Make("Host")->AddComponent<engine::Component>());
  for (int i = 1; i < 4; ++i)
    host->StartRoutine(
        Zorvo::WWWUtils::LoadImageEnumerator(base + "/" + std::to_string(i) + ".png", nullptr, true, ""));
  Deliver();
  // Taken after the cache is filled, so the three requests made for that are left out of the
  // difference below.
  const int before = requests;
  manager->AddComics("partly", ImagesComics(base, 6));
  std::shared_ptr<ComicsConfig> comics = manager->GetComics("partly");
  comics->Load();
  for (int i = 0; i < 5 && comics->state == ComicsState::Loading; ++i) Deliver();
  EXPECT_TRUE(manager->IsComicsLoaded("partly"));
  EXPECT_EQ(requests - before, 3) << "0, 4 and 5 only";
  for (const auto& image : comics->images) EXPECT_NE(image, nullptr);
}

TEST_F(ComicsLoading, AFailedLoadEndsFailedOnceAndCanBeLoadedAgain) {
  // Twelve images make batches of 1, 10 and 1. The failure is meant for the middle one, where many
  // downloads fail together and must still give a single report.
  manager->AddComics("intro", ImagesComics(base, 12));
  std::shared_ptr<ComicsConfig> comics = manager->GetComics("intro");
  comics->Load();
  Deliver();
  failing = true;
  Deliver();
  EXPECT_TRUE(manager->IsComicsFailedToLoad("intro"));
  EXPECT_FALSE(manager->IsComicsLoading("intro"));
  EXPECT_EQ(failedIds, std::vector<std::string>{"intro"}) << "ten failed downloads, one report";
  failing = false;
  // Load works again from the failed state. The single id in the loaded list at the end shows that
  // the failed attempt was not also announced as loaded.
  comics->Load();
  for (int i = 0; i < 5 && comics->state == ComicsState::Loading; ++i) Deliver();
  EXPECT_TRUE(manager->IsComicsLoaded("intro"));
  EXPECT_EQ(loadedIds, std::vector<std::string>{"intro"});
}

TEST_F(ComicsLoading, AServerThatIsDownFailsTheLoad) {
  // The base address was taken from the running server, so it still names the port that now
  // refuses connections.
  http.Stop();
  manager->AddComics("intro", ImagesComics(base, 3));
  manager->GetComics("intro")->Load();
  for (int i = 0; i < 5 && manager->IsComicsLoading("intro"); ++i) Deliver();
  EXPECT_TRUE(manager->IsComicsFailedToLoad("intro"));
  EXPECT_EQ(failedIds, std::vector<std::string>{"intro"});
}

TEST(ComicsConfig, AddressesFramesAndClicksAreReadAsWritten) {
  testing_support::TestWorld t;
  struct Case {
    std::string base, first;
  };
  // One slash joins base and name whether or not the base ends in one. An empty base still gets
  // the slash, which gives "/a.png".
  for (const Case& c :
       {Case{"http://h/c", "http://h/c/a.png"}, Case{"http://h/c/", "http://h/c/a.png"}, Case{"", "/a.png"}}) {
    engine::JsonObject data = Object(R"({"images": ["a.png", "b.png"]})");
    data.Set("base_url", c.base);
    EXPECT_EQ(ComicsConfig("x", data).imagesUrls.front(), c.first) << c.base;
  }
  const ComicsConfig comics("x", Object(R"({"images": ["a.png"],
    "frames": [{"image_index": 0, "z": 3, "x": 10, "y": -5, "scale": 2, "scale_x": 3, "rot": 45, "show": 1, "hide": 0,
                "show_animations": {"alpha": {"duration": 1}, "wipe": {}, "pop": {"duration": 0.5}}},
               {"scale_x": 3}, "not a frame", {"scale": null}],
    "clicks": [3, "x", 6], "click_hints": [2.5]})"));
  // Four entries are written, but the text entry is dropped. The frame with the null scale
  // therefore moves up to index 2.
  ASSERT_EQ(comics.frames.size(), 3u);
  const auto& first = *comics.frames[0];
  EXPECT_EQ(first.sortingOrder, 3);
  EXPECT_EQ(first.position.x, 10);
  EXPECT_EQ(first.position.y, -5);
  // The frame gives both "scale" 2 and "scale_x" 3, and "scale" wins on both axes. The second
  // frame has "scale_x" alone, which sets x and leaves y at 1.
  EXPECT_EQ(first.scale.x, 2);
  EXPECT_EQ(first.scale.y, 2);
  EXPECT_EQ(first.rotation, 45);
  // A written 0 is kept and is not the same as no hide time, which reads as -1 in the second
  // frame.
  EXPECT_EQ(first.hideTime, 0);
  ASSERT_TRUE(first.showAnimations);
  EXPECT_EQ(first.showAnimations->size(), 2u) << "\"wipe\" yields no animation";
  EXPECT_FALSE(first.hideAnimations);
  EXPECT_EQ(comics.frames[1]->scale.x, 3);
  EXPECT_EQ(comics.frames[1]->scale.y, 1);
  EXPECT_EQ(comics.frames[1]->hideTime, -1);
  EXPECT_EQ(comics.frames[2]->scale.x, 0) << "a null scale is 0";
  // The text entry becomes 0 instead of being dropped, so the clicks after it keep their
  // positions.
  EXPECT_EQ(comics.clicks, (std::vector<float>{3, 0, 6}));
  EXPECT_EQ(comics.clickHints, std::vector<float>{2.5f});
  EXPECT_EQ(first.Image(), nullptr) << "not loaded yet";
}

TEST(ComicsManager, TheRemoteDocumentReplacesTheShippedComicsAndABadEaseAddsNothing) {
  testing_support::TestWorld t;
  // Made inactive so that the shipped comics can be filled in before activation, when the registry
  // reads them.
  auto object = t.Make("Comics", false);
  auto& registry = object->AddComponent<ComicsManager>();
  // "broken" is valid JSON but an array, not an object, so it gets no entry and does not stop the
  // others.
  registry.bundledComics = {{"shipped", R"({"images": ["a.png"]})"}, {"broken", "[1, 2]"}};
  object->SetActive(true);
  engine::Ref<ComicsManager> manager = ComicsManager::Instance();
  EXPECT_TRUE(manager->IsComicsExists("shipped"));
  EXPECT_FALSE(manager->IsComicsExists("broken"));
  manager->Init(std::make_shared<engine::JsonObject>(Object(R"({"other": 1})")));
  EXPECT_TRUE(manager->IsComicsExists("shipped")) << "no \"comics\": unchanged";
  // Unlike the document without "comics", this one replaces the whole registry. "b" is a number
  // and is left out, while an empty object is enough for "a" to exist.
  manager->Reconfigure(std::make_shared<engine::JsonObject>(Object(R"({"comics": {"a": {}, "b": 3, "c": {}}})")));
  EXPECT_FALSE(manager->IsComicsExists("shipped"));
  EXPECT_TRUE(manager->IsComicsExists("a"));
  EXPECT_FALSE(manager->IsComicsExists("b"));
  // Asking for the progress of an unknown id throws; it does not read as 0.
  EXPECT_THROW(manager->GetComicsLoadingProgress("b"), std::out_of_range);
  try {
    // "first" stands before "bad" on purpose. The exception comes while "bad" is being read, and
    // the checks after the catch show that the entry before it was already in the registry and
    // stays there.
    manager->Init(std::make_shared<engine::JsonObject>(Object(
        R"({"comics": {"first": {}, "bad": {"frames": [{"show_animations": {"move": {"ease": "Wobbly"}}}]}}})")));
    ADD_FAILURE() << "an unknown ease was accepted";
  } catch (const Zorvo::ArgumentError& e) {
    // The error has to name the ease it did not know, so that the faulty document can be found.
    EXPECT_NE(std::string(e.what()).find("Wobbly"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(manager->IsComicsExists("first"));
  EXPECT_FALSE(manager->IsComicsExists("bad"));
}

}  // namespace
