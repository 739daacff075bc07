// The profile-picture components: the placeholder, a cached picture while logged out,
// waiting for their own user's picture while logged in, and the picture downloaded from a
// real local server drawn by the raw image.
#include <gtest/gtest.h>

#include "engine/backend/SceneDrawList.h"
#include "engine/data/Resources.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "platform/social/SimulatedSocialNetworkSdk.h"
#include "platform/social/SocialNetworkSdk.h"
#include "social/facebook/FacebookController.h"
#include "social/facebook/FacebookUserDetails.h"
#include "tests/social/facebook/FacebookWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/ui/UiFixture.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/views/FacebookProfilePictures.h"

namespace {

using Zorvo::FacebookUserDetails;

// Profile pictures are followed from request to drawing: a component remembers its renderer's
// original texture as the placeholder, swaps in a picture when one arrives and goes back to the
// placeholder when given null. The first test sends the answers by hand through the picture event,
// the second goes through a login, a network answer and an HTTP download, and the third covers the
// sprite variant up to the draw list. Components are configured while their object is inactive and
// then activated. This helper makes square pictures of four bytes a pixel, whose differing widths
// tell them apart.
FacebookUserDetails::Texture Picture(int width) {
  return std::make_shared<const Zorvo::WebTexture>(width, width, std::vector<uint8_t>(width * width * 4, 9));
}

TEST(UIFacebookProfilePicture, TheCachedPictureLoggedOutAndOnlyItsOwnUsersPictureLoggedIn) {
  ui_fixture::UiWorld w;
  auto& controller = w.t->world().resources().CreateAsset<Zorvo::FacebookController>();
  controller.OnGameAwake();
  w.StepSeconds(0.5);
  auto frame = w.Rect("Frame", 200, 200, 10, 10, {}, false, true);
  auto o = w.Rect("Picture", 0, 0, 50, 50, {}, false);
  o->AddComponent<engine::RawImage>().texture = "Gui/Placeholder";
  auto& picture = o->AddComponent<Zorvo::UIFacebookProfilePicture>();
  picture.userId = "100002";
  picture.desiredSize = 64;
  picture.parentObject = frame;
  o->SetActive(true);
  w.Step();
  Zorvo::ZorvoMenu::DrawUI(*o, false, false);
  // The component took its placeholder from the texture the raw image held before activation; the
  // test does not set it on the component.
  EXPECT_EQ(picture.imagePlacholder, "Gui/Placeholder");
  EXPECT_EQ(o->GetComponent<engine::RawImage>()->texture, "Gui/Placeholder");
  EXPECT_FALSE(picture.shownPicture());
  // The rect was created 50 by 50, and desiredSize overrides that with 64 by 64.
  EXPECT_EQ(picture.rectTransform()->sizeDelta(), (engine::Vector2{64, 64}));

  const auto cached = Picture(4);
  FacebookUserDetails::Store("100002", "", "", "", cached);
  // Storing a picture in the cache does not by itself redraw the component here; SetImage makes it
  // look up its user again.
  picture.SetImage();
  EXPECT_EQ(picture.shownPicture(), cached);
  // The texture name is emptied once a picture is shown, so the image has one source at a time.
  EXPECT_EQ(o->GetComponent<engine::RawImage>()->texture, "");
  ASSERT_TRUE(o->GetComponent<engine::RawImage>()->picture);
  EXPECT_EQ(o->GetComponent<engine::RawImage>()->picture->width, 4);

  // Logged in, an uncached user is asked for with the frame hidden until it comes.
  platform::SocialNetwork::Simulated().SetLoggedIn({"public_profile"});
  picture.SetUserId("100003");
  EXPECT_FALSE(frame->activeSelf());
  // The request asks for 128 pixels, twice the desiredSize of 64, and names the new user.
  EXPECT_EQ(platform::SocialNetwork::Simulated().calls().back(),
            "GraphRequest(GET /100003/picture?g&width=128&height=128&redirect=false)");
  // Neither answer ends the wait: the first belongs to the user shown before, and the second is
  // for the right user but carries no picture. The old picture stays and the frame remains hidden.
  FacebookUserDetails::OnPictureResponse().Invoke("100002", Picture(8));
  FacebookUserDetails::OnPictureResponse().Invoke("100003", nullptr);
  EXPECT_EQ(picture.shownPicture(), cached);
  EXPECT_FALSE(frame->activeSelf());
  const auto own = Picture(16);
  // The first real picture for the awaited user is shown and brings the frame back.
  FacebookUserDetails::OnPictureResponse().Invoke("100003", own);
  EXPECT_EQ(picture.shownPicture(), own);
  EXPECT_TRUE(frame->activeSelf());
  // Answered: a later answer no longer reaches it.
  FacebookUserDetails::OnPictureResponse().Invoke("100003", Picture(2));
  EXPECT_EQ(picture.shownPicture(), own);
}

TEST(UIFacebookProfilePicture, ThePictureDownloadedForItsUserIsDrawnByTheRawImage) {
  testing_support::LocalHttpServer http;
  std::vector<uint8_t> pixels(3 * 2 * 4);
  // 24 bytes from 0 to 161 in steps of 7, none of them equal, so swapped rows, columns or channels
  // would show up in the comparison below. PNG is lossless, which allows an exact match.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
  const std::string png = engine::ImageCodec::EncodePng(3, 2, pixels);
  // The route accepts any numeric id and answers with the same image, so the test checks the
  // delivery and not which user's file was served.
  http.server.Get(R"(/pictures/(\d+)\.png)",
                  [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
  const std::string base = http.Start();
  facebook_testing::FacebookWorld w;
  // The simulated network must point at the local server before the picture is asked for, as the
  // download address is built on this base.
  w.network().pictureBaseUrl = base + "/pictures/";
  w.StartLoggedIn();
  auto o = engine::SceneObject::CreateUI("Picture", {});
  o->SetActive(false);
  auto& image = o->AddComponent<engine::RawImage>();
  image.texture = "Gui/Placeholder";
  auto& picture = o->AddComponent<Zorvo::UIFacebookProfilePicture>();
  o->SetActive(true);
  w.t.Step();
  picture.SetUserId("100002");
  EXPECT_FALSE(image.picture) << "nothing yet";
  // The picture arrives in two stages: the network's answer comes first, and then the image itself
  // is downloaded. Waiting for the downloads before that answer would find nothing to wait for.
  w.Answer();
  ASSERT_TRUE(w.t.world().web().WaitForAll(10));
  // A finished download still needs some frames before the image is checked.
  w.Run(0.1);
  ASSERT_TRUE(image.picture);
  EXPECT_EQ(image.picture->width, 3);
  EXPECT_EQ(image.picture->height, 2);
  EXPECT_EQ(image.picture->pixels, pixels);
  EXPECT_EQ(image.texture, "");

  // Drawn again, the same picture keeps its copy; the placeholder clears it.
  const auto drawn = image.picture;
  picture.SetTexture(picture.shownPicture());
  EXPECT_EQ(image.picture, drawn);
  // Null means no picture: the image drops its copy and the remembered placeholder name returns.
  picture.SetTexture(nullptr);
  EXPECT_FALSE(image.picture);
  EXPECT_EQ(image.texture, "Gui/Placeholder");
}

TEST(FacebookProfilePicture, ThePictureIsDrawnByTheSpriteRendererAtItsDesiredSize) {
  ui_fixture::UiWorld w;
  auto o = engine::SceneObject::Create("Picture");
  o->SetActive(false);
  // Set before activation, so that the component can pick it up as the placeholder restored at the
  // end.
  o->AddComponent<engine::SpriteRenderer>().sprite = "Gui/Placeholder";
  auto& picture = o->AddComponent<Zorvo::FacebookProfilePicture>();
  picture.desiredSize = 64;
  o->SetActive(true);
  w.Step();
  auto& sprite = *o->GetComponent<engine::SpriteRenderer>();

  // No user id or login is involved; the picture is handed over directly, which limits the test to
  // drawing.
  picture.SetTexture(Picture(16));
  EXPECT_EQ(sprite.sprite, "");
  ASSERT_TRUE(sprite.picture);
  EXPECT_EQ(sprite.picture->width, 16);
  engine::SceneDrawList list;
  list.Build(w.t->world());
  // Stops the test unless there is exactly one item, since the next line indexes the list.
  ASSERT_EQ(list.items().size(), 1u);
  const engine::SceneDrawItem& item = list.items()[0];
  EXPECT_EQ(item.art, engine::SceneDrawItem::Art::Picture);
  // 16 pixels at 100 a unit, scaled by 64 / 16: 0.64 units wide.
  EXPECT_NEAR(item.corners[2].x - item.corners[0].x, 0.64f, 1e-4f);

  picture.SetTexture(nullptr);
  EXPECT_FALSE(sprite.picture);
  EXPECT_EQ(sprite.sprite, "Gui/Placeholder");
  // The list holds what the last Build gathered, so it is built again to see the change back to
  // the sprite.
  list.Build(w.t->world());
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].art, engine::SceneDrawItem::Art::Sprite);
}

}  // namespace
