// Pictures by URL from a real HTTP server on 127.0.0.1: hidden while loading, shown when
// they arrive, one download for two images, a URL from the menu's parameters, the
// element fitted to the picture's aspect, and failures that leave the image hidden.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "core/web/WebTexture.h"
#include "engine/ui/RawImage.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/ui/UiFixture.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/widgets/UrlImage.h"

namespace {

using ui_fixture::UiWorld;
using Zorvo::UrlImage;

// Gives each test its own server with one good picture and one address that answers 404. The
// picture is 2 × 1, a red and a green pixel, so both its aspect and its pixel order can be
// checked.
struct Pictures : UiWorld {
  Pictures() {
    png = Zorvo::WebTexture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}).EncodeToPNG();
    http.server.Get("/wide.png", [this](const httplib::Request&, httplib::Response& r) {
      ++requests;
      r.set_content(png, "image/png");
    });
    http.server.Get("/missing.png", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    base = http.Start();
  }
  /// An image element of 200 × 200 with a raw image, set up by `configure` before its
  /// creation step, then drawn once by the draw pass.
  UrlImage& Image(const std::function<void(UrlImage&)>& configure = {}) {
    auto o = Rect("Picture", 0, 0, 200, 200, {}, false, false);
    o->AddComponent<engine::RawImage>();
    auto& image = o->AddComponent<UrlImage>();
    if (configure) configure(image);
    o->SetActive(true);
    Zorvo::ZorvoMenu::DrawUI(*o, false, false);
    return image;
  }
  // Waits for the web work and then steps the world, so that an answer can be applied. Several
  // rounds leave room for work that only starts in a step.
  void Finish() {
    for (int i = 0; i < 5; ++i) {
      t->world().web().WaitForAll(10);
      Step();
    }
  }
  static bool Shown(UrlImage& image) { return image.sceneObject().activeSelf(); }
  // The pointer is borrowed from the raw image and is null while it has no picture.
  static const engine::RgbaImage* Picture(UrlImage& image) {
    return image.GetComponent<engine::RawImage>()->picture.get();
  }

  std::string png;
  // Atomic because the handler counts on a server thread while the test reads on its own.
  std::atomic<int> requests{0};
  // Declared after the picture bytes and the counter its handlers use, so it is destroyed before
  // them.
  testing_support::LocalHttpServer http;
  std::string base;
};

}  // namespace

TEST(UrlImage, IsHiddenWhileItLoadsAndShowsThePictureWhenItArrivesOnceForTwoImages) {
  Pictures w;
  auto& first = w.Image([&](UrlImage& i) { i.url = w.base + "/wide.png"; });
  // Created before Finish, so the second image asks while the first is still loading; the count of
  // one request depends on that sharing.
  auto& second = w.Image([&](UrlImage& i) { i.url = w.base + "/wide.png"; });
  EXPECT_FALSE(Pictures::Shown(first));
  EXPECT_FALSE(Pictures::Shown(second));
  w.Finish();
  EXPECT_EQ(w.requests, 1);
  for (UrlImage* image : {&first, &second}) {
    EXPECT_TRUE(Pictures::Shown(*image));
    EXPECT_TRUE(image->isLoadedNow());
    ASSERT_TRUE(Pictures::Picture(*image));
    EXPECT_EQ(Pictures::Picture(*image)->width, 2);
    EXPECT_THAT(Pictures::Picture(*image)->pixels, testing::ElementsAre(255, 0, 0, 255, 0, 255, 0, 255));
  }
}

TEST(UrlImage, WithoutAUrlStaysHiddenUntilTheMenuParameterNamesOne) {
  Pictures w;
  auto& image = w.Image([](UrlImage& i) { i.urlParameterName = "picture"; });
  w.Finish();
  EXPECT_FALSE(Pictures::Shown(image));
  // The image's object is inactive here, so the draw pass has to reach hidden elements too, or a
  // picture named later could never start loading. A parameter of another name changes nothing.
  Zorvo::ZorvoMenu::DrawUI(image.sceneObject(), Zorvo::MakeMenuParameters({{"other", "x"}}), false, false);
  w.Finish();
  EXPECT_FALSE(Pictures::Shown(image));
  Zorvo::ZorvoMenu::DrawUI(image.sceneObject(), Zorvo::MakeMenuParameters({{"picture", w.base + "/wide.png"}}), false,
                           false);
  // The draw only starts the download; the image appears once Finish has brought the answer.
  EXPECT_FALSE(Pictures::Shown(image));
  w.Finish();
  EXPECT_TRUE(Pictures::Shown(image));
  EXPECT_EQ(image.url, w.base + "/wide.png");
}

TEST(UrlImage, AFailedPictureStaysHiddenOrKeepsThePreviousPictureWhenShownAnyway) {
  Pictures w;
  auto& hidden = w.Image([&](UrlImage& i) { i.url = w.base + "/missing.png"; });
  w.Finish();
  EXPECT_FALSE(Pictures::Shown(hidden));
  EXPECT_FALSE(Pictures::Picture(hidden));

  auto& shown = w.Image([&](UrlImage& i) {
    i.url = w.base + "/wide.png";
    i.showOnlyWhenLoaded = false;
  });
  w.Finish();
  const engine::RgbaImage* before = Pictures::Picture(shown);
  ASSERT_TRUE(before);
  // A failed load clears the loaded state but leaves the old picture in place. Comparing pointers
  // proves it is the same object, not a second copy with equal pixels.
  shown.LoadImage(w.base + "/missing.png");
  w.Finish();
  EXPECT_TRUE(Pictures::Shown(shown));
  EXPECT_FALSE(shown.isLoadedNow());
  EXPECT_EQ(Pictures::Picture(shown), before);
}

TEST(UrlImage, FitsTheElementToThePicturesAspectAndALateAnswerFindsNothingToChange) {
  Pictures w;
  auto& fitted = w.Image([&](UrlImage& i) {
    i.url = w.base + "/wide.png";
    i.fitAspect = true;
  });
  // Asks for the same picture and is destroyed before the answer comes. The answer must skip it
  // and still reach the other image.
  auto& doomed = w.Image([&](UrlImage& i) { i.url = w.base + "/wide.png"; });
  w.t->world().Destroy(doomed.sceneObject());
  w.Finish();
  auto& rect = static_cast<engine::RectTransform&>(fitted.transform());
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, 200);
  // The picture is 2:1, so a width of 200 allows a height of 200 / 2 = 100.
  EXPECT_FLOAT_EQ(rect.sizeDelta().y, 100) << "a wider picture shrinks the height";
}
