// The cross-promotion picture, loaded from layout data in a popup beside its
// CrossPromoButton, against a real HTTP server on 127.0.0.1 as the host of the settings
// "cross_promo.base_url" and "cross_promo.image_base_url": the picture of its type arrives
// and shows, a failed or bad download leaves the image as it was and logs what failed, a
// click opens the type's page through the simulated link opener, and without an image
// host nothing is asked for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "core/web/WebTexture.h"
#include "engine/io/AppSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/SimulatedLinkOpener.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/ui/UiFixture.h"
#include "ui/widgets/CrossPromoImage.h"

namespace {

using testing::ElementsAre;
using Zorvo::CrossPromoImage;

/// How the server answers for the popup's picture.
enum class Reply { Picture, Missing, NotAPicture };
/// Which host settings name the server: none, the pages' only (the default image host is
/// empty), or both.
enum class Hosts { None, PagesOnly, Both };

/// The popup "CrossPromoImagePopup" with one control: a raw image (its layout texture
/// "PromoPlaceholder"), an engine button, a CrossPromoButton and a CrossPromoImage, both of
/// type Popup; the image's `showOnlyWhenLoaded` as given.
std::string PopupLayout(bool showOnlyWhenLoaded) {
  return ui_fixture::MenuLayout(
      "CrossPromoImagePopup", "", "", "",
      R"({"name": "Promo", "rectTransform": {"sizeDelta": {"x": 400, "y": 200}}, "components": [
          {"type": "Engine.RawImage", "texture": "PromoPlaceholder"},
          {"type": "Engine.Button"},
          {"type": "Zorvo.CrossPromoButton", "crossPromoType": "Popup"},
          {"type": "Zorvo.CrossPromoImage", "crossPromoType": "Popup", "fitAspect": true, "showOnlyWhenLoaded": )" +
          std::string(showOnlyWhenLoaded ? "true" : "false") + "}]}");
}

struct Promotion {
  explicit Promotion(Reply reply, bool showOnlyWhenLoaded = true, Hosts hosts = Hosts::Both)
      : ui({{"Menus/CrossPromoImagePopup.json", PopupLayout(showOnlyWhenLoaded)},
            {"settings.json", R"({"settings": {"cross_promo.base_url": "", "cross_promo.image_base_url": ""}})"}}) {
    png = Zorvo::WebTexture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}).EncodeToPNG();
    http.server.Get("/games/brimlow/cp/popupimage.png", [this, reply](const httplib::Request&, httplib::Response& r) {
      ++requests;
      if (reply == Reply::Missing) r.status = 404;
      r.set_content(reply == Reply::Picture ? png : std::string("<html>no picture here</html>"),
                    reply == Reply::Picture ? "image/png" : "text/html");
    });
    base = http.Start();
    if (hosts != Hosts::None) engine::AppSettings::Override("cross_promo.base_url", base, "--set");
    if (hosts == Hosts::Both) engine::AppSettings::Override("cross_promo.image_base_url", base, "--set");
    ui.manager->ShowPopup("CrossPromoImagePopup", nullptr, false, true);
    promo = ui.Child("CrossPromoImagePopup")->childAt(0).GetComponent<CrossPromoImage>();
  }
  void Finish() {
    for (int i = 0; i < 5; ++i) {
      ui.t->world().web().WaitForAll(10);
      ui.Step();
    }
  }
  bool Shown() const { return promo->sceneObject().activeInHierarchy(); }
  engine::RawImage& Raw() const { return *promo->GetComponent<engine::RawImage>(); }
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const auto& entry : ui.t->LogsOfType(engine::LogType::Error)) texts.push_back(entry.condition);
    return texts;
  }

  ui_fixture::UiWorld ui;
  testing_support::LocalHttpServer http;
  std::string base;
  std::string png;
  std::atomic<int> requests{0};
  engine::Ref<CrossPromoImage> promo;
};

}  // namespace

TEST(CrossPromoImage, ShowsThePictureOfItsTypeAndAClickOpensTheTypesPage) {
  Promotion w(Reply::Picture);
  ASSERT_TRUE(w.promo);
  EXPECT_EQ(w.promo->url, w.base + "/games/brimlow/cp/popupimage.png");
  EXPECT_FALSE(w.Shown()) << "hidden while its picture is on its way";
  w.Finish();
  EXPECT_EQ(w.requests, 1);
  EXPECT_TRUE(w.Shown());
  EXPECT_TRUE(w.promo->isLoadedNow());
  ASSERT_TRUE(w.Raw().picture);
  EXPECT_EQ(w.Raw().picture->width, 2);
  EXPECT_THAT(w.Raw().picture->pixels, ElementsAre(255, 0, 0, 255, 0, 255, 0, 255));
  auto& rect = static_cast<engine::RectTransform&>(w.promo->transform());
  EXPECT_FLOAT_EQ(rect.sizeDelta().y, 200) << "a picture of the element's aspect leaves it as it is";
  EXPECT_TRUE(w.Errors().empty());

  w.promo->GetComponent<engine::Button>()->Press();
  EXPECT_THAT(platform::LinkOpener::Simulated().opened(), ElementsAre(w.base + "/games/brimlow/cp/popuptarget.html"));
}

TEST(CrossPromoImage, AFailedOrBadDownloadLeavesTheImageAsItWasAndLogsWhatFailed) {
  struct Case {
    Reply reply;
    bool showOnlyWhenLoaded;
    const char* reason;
  };
  const Case cases[] = {
      {Reply::Missing, true, "404"},
      {Reply::Missing, false, "404"},
      {Reply::NotAPicture, true, "the reply is no picture (not a PNG or JPEG picture"},
      {Reply::NotAPicture, false, "the reply is no picture (not a PNG or JPEG picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reason) + (c.showOnlyWhenLoaded ? ", shown only when loaded" : ", shown anyway"));
    Promotion w(c.reply, c.showOnlyWhenLoaded);
    ASSERT_TRUE(w.promo);
    w.Finish();
    EXPECT_EQ(w.requests, 1);
    EXPECT_EQ(w.Shown(), !c.showOnlyWhenLoaded);
    EXPECT_FALSE(w.promo->isLoadedNow());
    EXPECT_FALSE(w.Raw().picture);
    EXPECT_EQ(w.Raw().texture, "PromoPlaceholder") << "the layout's own look stays";
    auto& rect = static_cast<engine::RectTransform&>(w.promo->transform());
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 400);
    const auto errors = w.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("CrossPromoImagePopup/Promo"));
    EXPECT_THAT(errors[0], testing::HasSubstr("Zorvo.CrossPromoImage of type Popup"));
    EXPECT_THAT(errors[0], testing::HasSubstr(w.base + "/games/brimlow/cp/popupimage.png"));
    EXPECT_THAT(errors[0], testing::HasSubstr(c.reason));
  }
}

TEST(CrossPromoImage, WithoutAnImageHostItAsksForNothingAndStaysHidden) {
  for (Hosts hosts : {Hosts::None, Hosts::PagesOnly}) {
    SCOPED_TRACE(hosts == Hosts::None ? "no host" : "the pages' host only");
    platform::LinkOpener::Simulated().Clear();
    Promotion w(Reply::Picture, true, hosts);
    ASSERT_TRUE(w.promo);
    EXPECT_EQ(w.promo->url, "");
    w.Finish();
    EXPECT_EQ(w.requests, 0);
    EXPECT_FALSE(w.Shown());
    EXPECT_TRUE(w.Errors().empty());
    // Hidden until a picture shows, the control opens nothing, even with a page to open.
    w.promo->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(platform::LinkOpener::Simulated().opened().empty());
  }
}
