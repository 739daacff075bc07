// The SDL window backend under a virtual X display: what a frame draws (read back from
// the renderer), and what the window's events become in the engine.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/PlaceholderArt.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TextInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"
#include "tests/engine/backend/sdl/XvfbDisplay.h"
#include "tests/support/TestWorld.h"

using engine::Color;
using engine::PixelImage;
using engine::Ref;
using engine::SceneObject;
using engine::SdlBackend;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr Color kBackground{0.1f, 0.1f, 0.3f, 1};

/// Records what the pointer does to its object, positions in screen pixels.
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
 public:
  std::vector<std::string> events;
  engine::Vector2 downAt;
  void OnPointerDown(engine::PointerEventData& e) override {
    events.push_back("down");
    downAt = e.position;
  }
  void OnPointerUp(engine::PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(engine::PointerEventData&) override { events.push_back("click"); }
};

/// Records the pause notices its object gets.
class PauseRecorder : public engine::Component {
 public:
  std::vector<bool> notices;
  void OnPause(bool paused) override { notices.push_back(paused); }
};

/// Placeholder art of the test's own: a few names are squares of a colour each, the rest
/// the neutral tiles.
class SquaresArt final : public engine::PlaceholderArt {
 public:
  static constexpr Color kMonster{0.9f, 0.2f, 0.2f, 1}, kCoin{1, 0.8f, 0.1f, 1}, kFriend{0.4f, 0.9f, 0.4f, 1},
      kBoss{0.6f, 0.2f, 0.8f, 1};
  engine::ArtLook LookOfName(std::string_view name) const override {
    const std::pair<std::string_view, Color> squares[] = {
        {"Monster", kMonster}, {"Coin", kCoin}, {"Friend", kFriend}, {"Boss", kBoss}};
    for (const auto& [square, color] : squares) {
      if (name != square) continue;
      engine::ArtLook look;
      engine::ArtPen(look, engine::ArtFrame::Whole).Rect(0, 0, 1, 1, color);
      return look;
    }
    return PlaceholderArt::LookOfName(name);
  }
};

bool Near(PixelImage::Pixel p, Color c, int tolerance = 12) {
  auto close = [&](uint8_t value, float expected) {
    return std::abs(value - static_cast<int>(expected * 255 + 0.5f)) <= tolerance;
  };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

std::string Describe(PixelImage::Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = std::make_unique<backend_test::XvfbDisplay>();
    if (!display_->ok()) GTEST_SKIP() << display_->reason();
    world_ = std::make_unique<testing_support::TestWorld>();
    ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<SquaresArt>()));
  }
  /// Opens the window (closing one open) with this placeholder art and title.
  void Open(std::shared_ptr<const engine::PlaceholderArt> art, std::string title = {}) {
    backend_.reset();
    SdlBackend::Options options;
    options.title = std::move(title);
    options.width = kWidth;
    options.height = kHeight;
    options.software = true;
    options.audio = false;
    options.vsync = false;
    options.resourcesFolder = resources_.path();
    options.art = std::move(art);
    std::string error;
    backend_ = SdlBackend::Open(options, error);
    ASSERT_TRUE(backend_) << error;
    // Whatever the X server said when the window appeared is not part of the test.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    backend_.reset();
    world_.reset();
    display_.reset();
  }

  engine::World& world() { return world_->world(); }

  /// A camera showing 10 world units from bottom to top: 24 pixels a unit here.
  void MakeCamera() {
    auto o = world_->Make("Main Camera");
    o->transform().SetPosition({0, 0, -10});
    auto& camera = o->AddComponent<engine::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = kBackground;
  }

  engine::SpriteRenderer& MakeSprite(const std::string& name, float x, float y, float size, int order) {
    auto o = world_->Make(name);
    o->transform().SetPosition({x, y, 0});
    o->transform().SetLocalScale({size, size, 1});
    auto& sprite = o->AddComponent<engine::SpriteRenderer>();
    sprite.sprite = name;
    sprite.sortingOrder = order;
    return sprite;
  }

  /// The window pixel of a world point.
  static int WindowX(float worldX) { return static_cast<int>(kWidth / 2 + worldX * 24); }
  static int WindowY(float worldY) { return static_cast<int>(kHeight / 2 - worldY * 24); }

  PixelImage DrawAndRead() {
    world().Frame();
    backend_->Draw(world());
    std::string error;
    PixelImage image = engine::SdlScreenshot::Read(backend_->renderer(), &error);
    EXPECT_EQ(image.width, kWidth) << error;
    return image;
  }

  testing_support::TempFolder resources_;
  std::unique_ptr<backend_test::XvfbDisplay> display_;
  std::unique_ptr<testing_support::TestWorld> world_;
  std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlBackendTest, TheWindowSizeIsTheScreenSize) {
  EXPECT_EQ(engine::Screen::width(), kWidth);
  EXPECT_EQ(engine::Screen::height(), kHeight);
  EXPECT_EQ(backend_->rendererName(), "software");
}

TEST_F(SdlBackendTest, DrawsTheSceneBySortingLayerAndOrderThenTheCanvasOnTop) {
  engine::SortingLayer::SetLayers({"Background", "Default", "Front"});
  MakeCamera();
  // Scene order is not drawing order: the monster comes first but sorts above the coin,
  // and the friend's layer puts it above both whatever its order.
  MakeSprite("Monster", 0, 0, 4, 5);
  MakeSprite("Coin", -2, 0, 4, 0);
  engine::SpriteRenderer& front = MakeSprite("Friend", 3, 2, 3, -100);
  front.SetSortingLayerName("Front");
  MakeSprite("Boss", 3, 2, 3, 50);

  auto canvas = engine::SceneObject::CreateUI("Canvas", {});
  canvas->AddComponent<engine::Canvas>();
  auto place = [&](const std::string& name, float x, float y, float w, float h) {
    auto o = engine::SceneObject::CreateUI(name, Ref<engine::Transform>(&canvas->transform()));
    auto& r = static_cast<engine::RectTransform&>(o->transform());
    r.SetAnchors({0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({x, y});
    r.SetSizeDelta({w, h});
    return o;
  };
  // A green panel over the monster's middle, and a text in an empty corner.
  place("Panel", 150, 100, 40, 40)->AddComponent<engine::Image>().color = Color{0, 1, 0, 1};
  auto& text = place("Label", 10, 190, 150, 40)->AddComponent<engine::Text>();
  text.text = "Hello";
  text.fontSize = 24;
  text.color = Color::white();

  PixelImage image = DrawAndRead();
  ASSERT_EQ(image.height, kHeight);

  // Not blank: the background shows where nothing is drawn.
  EXPECT_TRUE(Near(image.At(5, kHeight - 5), kBackground)) << Describe(image.At(5, kHeight - 5));
  // The coin where only the coin is, in the installed art's colour.
  const Color coin = SquaresArt::kCoin;
  EXPECT_TRUE(Near(image.At(WindowX(-3.4f), WindowY(0)), coin)) << Describe(image.At(WindowX(-3.4f), WindowY(0)));
  // Where they overlap, the monster (higher sorting order) is on top.
  const Color monster = SquaresArt::kMonster;
  EXPECT_TRUE(Near(image.At(WindowX(-1.0f), WindowY(-0.6f)), monster))
      << Describe(image.At(WindowX(-1.0f), WindowY(-0.6f)));
  // The friend's layer is drawn after the default layer's boss of order 50.
  const Color friendly = SquaresArt::kFriend;
  EXPECT_TRUE(Near(image.At(WindowX(3.0f - 0.9f), WindowY(2.0f)), friendly))
      << Describe(image.At(WindowX(3.0f - 0.9f), WindowY(2.0f)));
  // The canvas is drawn over the scene.
  EXPECT_TRUE(Near(image.At(170, kHeight - 120), Color{0, 1, 0, 1})) << Describe(image.At(170, kHeight - 120));
  // The text left bright pixels in its rectangle, and not everywhere in it.
  int bright = 0, dark = 0;
  for (int y = 10; y < 50; ++y) {
    for (int x = 10; x < 160; ++x) {
      PixelImage::Pixel p = image.At(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
      if (Near(p, kBackground)) ++dark;
    }
  }
  EXPECT_GT(bright, 40);
  EXPECT_GT(dark, 1000);
}

TEST_F(SdlBackendTest, ARawImageShowsItsPictureInMemoryAndANewPictureReplacesIt) {
  MakeCamera();
  auto canvas = engine::SceneObject::CreateUI("Canvas", {});
  canvas->AddComponent<engine::Canvas>();
  auto o = engine::SceneObject::CreateUI("Download", Ref<engine::Transform>(&canvas->transform()));
  auto& r = static_cast<engine::RectTransform&>(o->transform());
  r.SetAnchors({0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition({100, 100});
  r.SetSizeDelta({80, 40});
  auto& raw = o->AddComponent<engine::RawImage>();
  // Four pixels: red on the left half, green on the right.
  raw.picture = std::make_shared<const engine::RgbaImage>(
      engine::RgbaImage{4, 1, {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}});
  PixelImage image = DrawAndRead();
  EXPECT_TRUE(Near(image.At(110, kHeight - 120), Color{1, 0, 0, 1})) << Describe(image.At(110, kHeight - 120));
  EXPECT_TRUE(Near(image.At(170, kHeight - 120), Color{0, 1, 0, 1})) << Describe(image.At(170, kHeight - 120));
  raw.picture = std::make_shared<const engine::RgbaImage>(engine::RgbaImage{1, 1, {0, 0, 255, 255}});
  image = DrawAndRead();
  EXPECT_TRUE(Near(image.At(110, kHeight - 120), Color{0, 0, 1, 1})) << Describe(image.At(110, kHeight - 120));
  EXPECT_TRUE(Near(image.At(170, kHeight - 120), Color{0, 0, 1, 1})) << Describe(image.At(170, kHeight - 120));
}

TEST_F(SdlBackendTest, ASpriteRendererShowsItsPictureInMemoryInsteadOfItsSprite) {
  MakeCamera();
  // Four pixels, red on the left half and green on the right, at 100 pixels a unit: a
  // picture 0.04 units wide, scaled 100 times to 4 units about the origin.
  auto& sprite = MakeSprite("Coin", 0, 0, 100, 0);
  sprite.picture = std::make_shared<const engine::RgbaImage>(
      engine::RgbaImage{4, 1, {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}});
  PixelImage image = DrawAndRead();
  const auto left = image.At(WindowX(-1), WindowY(0)), right = image.At(WindowX(1), WindowY(0));
  EXPECT_TRUE(Near(left, Color{1, 0, 0, 1})) << Describe(left);
  EXPECT_TRUE(Near(right, Color{0, 1, 0, 1})) << Describe(right);
  EXPECT_TRUE(Near(image.At(WindowX(0), WindowY(1)), kBackground)) << "a quarter unit tall only";
  EXPECT_TRUE(Near(image.At(WindowX(2.3f), WindowY(0)), kBackground));
  // Without it, the sprite's own look is back: its unit square, scaled over the window.
  sprite.picture = nullptr;
  image = DrawAndRead();
  for (auto [x, y] : {std::pair{WindowX(-1), WindowY(0)}, std::pair{WindowX(0), WindowY(1)}})
    EXPECT_TRUE(Near(image.At(x, y), SquaresArt::kCoin)) << Describe(image.At(x, y));
}

TEST_F(SdlBackendTest, WithoutInstalledArtANameIsTheNeutralTileOfItsOwnColour) {
  ASSERT_NO_FATAL_FAILURE(Open(nullptr));
  MakeCamera();
  MakeSprite("Monster", 0, 0, 4, 0);
  PixelImage image = DrawAndRead();
  // Left of the letter, inside the tile's rim: the tile's own colour, not the square's.
  const Color tile = engine::PlaceholderArt::FromHsv(engine::PlaceholderArt::HueOf("Monster"), 0.45f, 0.78f);
  const auto at = image.At(WindowX(-1.5f), WindowY(0));
  EXPECT_TRUE(Near(at, tile)) << Describe(at);
  EXPECT_FALSE(Near(at, SquaresArt::kMonster)) << Describe(at);
  // The letter is written over the middle in white.
  int white = 0;
  for (int y = WindowY(0.8f); y < WindowY(-0.8f); ++y)
    for (int x = WindowX(-0.8f); x < WindowX(0.8f); ++x) white += Near(image.At(x, y), Color::white()) ? 1 : 0;
  EXPECT_GT(white, 20);
}

TEST_F(SdlBackendTest, TheWindowIsTitledAfterTheApplicationUnlessGivenATitle) {
  EXPECT_EQ(std::string(SDL_GetWindowTitle(backend_->window())), world().applicationName());
  EXPECT_EQ(world().applicationName(), "Brimlow");
  ASSERT_NO_FATAL_FAILURE(Open(nullptr, "Other title"));
  EXPECT_EQ(std::string(SDL_GetWindowTitle(backend_->window())), "Other title");
}

TEST_F(SdlBackendTest, APictureFileUnderTheResourcesReplacesThePlaceholderLook) {
  MakeCamera();
  std::filesystem::create_directories(resources_.path() / "Art");
  SDL_Surface* magenta = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(magenta, nullptr, SDL_MapRGBA(magenta->format, 255, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(magenta, (resources_.path() / "Art" / "Monster.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(magenta);
  MakeSprite("Art/Monster", 0, 0, 4, 0);
  PixelImage image = DrawAndRead();
  // The whole square is the picture, where the look would be a tile of another colour.
  for (auto [x, y] : {std::pair{WindowX(0), WindowY(0)}, std::pair{WindowX(-1.9f), WindowY(1.9f)}})
    EXPECT_TRUE(Near(image.At(x, y), Color{1, 0, 1, 1})) << Describe(image.At(x, y));
  EXPECT_TRUE(Near(image.At(WindowX(-2.2f), WindowY(0)), kBackground));
}

/// A square mesh of `side` world units with its lower-left corner at (x, y): red below,
/// blue above, texture coordinates across the unit square.
engine::MeshRenderer& MakeMeshSquare(testing_support::TestWorld& w, float x, float y, float side) {
  auto o = w.Make("Mesh");
  o->transform().SetPosition({x, y, 0});
  auto& filter = o->AddComponent<engine::MeshFilter>();
  filter.mesh.SetVertices({{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}});
  filter.mesh.SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  filter.mesh.SetColors({{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}});
  filter.mesh.SetTriangles({0, 3, 1, 3, 2, 1});
  return o->AddComponent<engine::MeshRenderer>();
}

TEST_F(SdlBackendTest, AMeshIsDrawnAsItsTrianglesInItsVertexColours) {
  MakeCamera();
  MakeMeshSquare(*world_, -2, -2, 4);
  PixelImage image = DrawAndRead();
  // Red at the bottom edge, blue at the top, a blend of both in the middle.
  EXPECT_TRUE(Near(image.At(WindowX(0), WindowY(-1.95f)), Color{1, 0, 0, 1}))
      << Describe(image.At(WindowX(0), WindowY(-1.95f)));
  EXPECT_TRUE(Near(image.At(WindowX(1), WindowY(1.95f)), Color{0, 0, 1, 1}))
      << Describe(image.At(WindowX(1), WindowY(1.95f)));
  EXPECT_TRUE(Near(image.At(WindowX(0), WindowY(0)), Color{0.5f, 0, 0.5f, 1}, 20))
      << Describe(image.At(WindowX(0), WindowY(0)));
  EXPECT_TRUE(Near(image.At(WindowX(-2.3f), WindowY(0)), kBackground));
  EXPECT_TRUE(Near(image.At(WindowX(0), WindowY(2.3f)), kBackground));
}

TEST_F(SdlBackendTest, AMeshShowsItsMaterialsPictureRepeatedByTheTextureScale) {
  MakeCamera();
  // A picture of two halves: green on the left, magenta on the right.
  std::filesystem::create_directories(resources_.path() / "Art");
  SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(halves, nullptr, SDL_MapRGBA(halves->format, 0, 255, 0, 255));
  SDL_Rect right{4, 0, 4, 8};
  SDL_FillRect(halves, &right, SDL_MapRGBA(halves->format, 255, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(halves, (resources_.path() / "Art" / "Halves.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(halves);
  engine::MeshRenderer& renderer = MakeMeshSquare(*world_, -4, -2, 8);
  renderer.GetComponent<engine::MeshFilter>()->mesh.SetColors({});
  renderer.sharedMaterial().texture = engine::Texture{"Art/Halves", 8, 8};
  renderer.sharedMaterial().textureScale = {2, 1};
  PixelImage image = DrawAndRead();
  // Twice across: green, magenta, green, magenta, each a quarter of the mesh's width.
  const Color green{0, 1, 0, 1}, magenta{1, 0, 1, 1};
  const std::pair<float, Color> columns[] = {{-3, green}, {-1, magenta}, {1, green}, {3, magenta}};
  for (const auto& [x, color] : columns)
    EXPECT_TRUE(Near(image.At(WindowX(x), WindowY(1)), color))
        << x << ": " << Describe(image.At(WindowX(x), WindowY(1)));
}

TEST_F(SdlBackendTest, AMeshWhoseTextureHasNoPictureShowsTheTexturesLook) {
  MakeCamera();
  // No file "Coin": the test's placeholder art draws it as a gold square.
  engine::MeshRenderer& renderer = MakeMeshSquare(*world_, -2, -2, 4);
  renderer.GetComponent<engine::MeshFilter>()->mesh.SetColors({});
  renderer.sharedMaterial().texture = engine::Texture{"Coin", 0, 0};
  PixelImage image = DrawAndRead();
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, std::pair{-1.8f, 1.8f}, std::pair{1.8f, -1.8f}})
    EXPECT_TRUE(Near(image.At(WindowX(x), WindowY(y)), SquaresArt::kCoin))
        << Describe(image.At(WindowX(x), WindowY(y)));
  EXPECT_TRUE(Near(image.At(WindowX(-2.3f), WindowY(0)), kBackground));
}

TEST_F(SdlBackendTest, ASlicedPictureKeepsItsBordersAtTheirSize) {
  // A 30-pixel square picture: a red border 10 pixels wide round a green middle.
  std::filesystem::create_directories(resources_.path() / "Art");
  SDL_Surface* panel = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(panel, nullptr, SDL_MapRGBA(panel->format, 255, 0, 0, 255));
  SDL_Rect middle{10, 10, 10, 10};
  SDL_FillRect(panel, &middle, SDL_MapRGBA(panel->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(panel, (resources_.path() / "Art" / "Panel.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(panel);
  engine::Sprite sprite;
  sprite.name = "Panel";
  sprite.texture = "Art/Panel";
  sprite.size = {30, 30};
  sprite.border = {10, 10, 10, 10};
  engine::SpriteRegistry::Register(sprite);
  auto canvas = engine::SceneObject::CreateUI("Canvas", {});
  canvas->AddComponent<engine::Canvas>();
  auto place = [&](float y, bool fillCenter) {
    auto o = engine::SceneObject::CreateUI("Panel", Ref<engine::Transform>(&canvas->transform()));
    auto& r = static_cast<engine::RectTransform&>(o->transform());
    r.SetAnchors({0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({20, y});
    r.SetSizeDelta({200, 60});
    auto& image = o->AddComponent<engine::Image>();
    image.sprite = "Panel";
    image.type = engine::ImageType::Sliced;
    image.fillCenter = fillCenter;
  };
  place(150, true);  // window rows 30 to 90
  place(20, false);  // window rows 160 to 220
  PixelImage image = DrawAndRead();
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  EXPECT_TRUE(Near(image.At(25, 60), red)) << Describe(image.At(25, 60));
  EXPECT_TRUE(Near(image.At(35, 60), green)) << Describe(image.At(35, 60));
  EXPECT_TRUE(Near(image.At(120, 35), red)) << Describe(image.At(120, 35));
  EXPECT_TRUE(Near(image.At(120, 60), green)) << Describe(image.At(120, 60));
  EXPECT_TRUE(Near(image.At(214, 60), red)) << Describe(image.At(214, 60));
  // Without its centre the middle shows what is behind.
  EXPECT_TRUE(Near(image.At(25, 190), red)) << Describe(image.At(25, 190));
  EXPECT_TRUE(Near(image.At(120, 190), Color::black())) << Describe(image.At(120, 190));
}

TEST_F(SdlBackendTest, ASyntheticClickIsAPointerDownAndUpOnTheElementUnderIt) {
  auto canvas = engine::SceneObject::CreateUI("Canvas", {});
  canvas->AddComponent<engine::Canvas>();
  auto place = [&](const std::string& name, float x, float y) {
    auto o = engine::SceneObject::CreateUI(name, Ref<engine::Transform>(&canvas->transform()));
    auto& r = static_cast<engine::RectTransform&>(o->transform());
    r.SetAnchors({0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({x, y});
    r.SetSizeDelta({100, 80});
    o->AddComponent<engine::Image>();
    return Ref<PointerRecorder>(&o->AddComponent<PointerRecorder>());
  };
  Ref<PointerRecorder> left = place("Left", 20, 100);
  Ref<PointerRecorder> right = place("Right", 180, 100);
  world().Frame();

  // The middle of "Right" is at screen (230, 140) from the bottom-left: window (230, 100).
  backend_->InjectClick(230, 100);
  backend_->PumpEvents(world());
  world().Frame();

  EXPECT_TRUE(left->events.empty());
  EXPECT_EQ(right->events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_NEAR(right->downAt.x, 230.5f, 0.01f);
  EXPECT_NEAR(right->downAt.y, kHeight - 100.5f, 0.01f);
}

TEST_F(SdlBackendTest, EachFingerOfATouchIsAPointerOfItsOwn) {
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;  // fractions of the window from its top-left
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 70, 0.25f, 0.25f);
  finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f);
  finger(SDL_FINGERUP, 70, 0.25f, 0.5f);
  backend_->PumpEvents(world());
  const auto& pending = engine::PointerInput::pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].pointerId, 1);
  EXPECT_EQ(pending[0].phase, engine::PointerInput::Phase::Down);
  EXPECT_NEAR(pending[0].position.x, kWidth * 0.25f, 1e-3f);
  EXPECT_NEAR(pending[0].position.y, kHeight * 0.75f, 1e-3f);
  EXPECT_EQ(pending[1].pointerId, 2);
  EXPECT_EQ(pending[2].pointerId, 1);
  EXPECT_EQ(pending[2].phase, engine::PointerInput::Phase::Up);
}

TEST_F(SdlBackendTest, LosingTheFocusCancelsAPressedPointer) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = SDL_GetWindowID(backend_->window());
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 10;
  SDL_PushEvent(&down);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = down.button.windowID;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  backend_->PumpEvents(world());
  const auto& pending = engine::PointerInput::pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].phase, engine::PointerInput::Phase::Down);
  EXPECT_EQ(pending[1].phase, engine::PointerInput::Phase::Cancel);
  EXPECT_EQ(pending[1].pointerId, 0);
}

TEST_F(SdlBackendTest, FocusGoesThroughThePauseNoticesOnceEach) {
  auto o = world_->Make("Listener");
  Ref<PauseRecorder> recorder(&o->AddComponent<PauseRecorder>());
  auto push = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(backend_->window());
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  backend_->PumpEvents(world());
  EXPECT_TRUE(backend_->paused());
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  backend_->PumpEvents(world());
  EXPECT_EQ(recorder->notices, (std::vector<bool>{true, false}));
  EXPECT_FALSE(backend_->paused());
}

TEST_F(SdlBackendTest, EscapeIsTheBackKeyAndTypedTextGoesToTextInput) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(backend_->window());
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = key.key.windowID;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ab");
  SDL_PushEvent(&text);
  backend_->PumpEvents(world());
  EXPECT_TRUE(engine::TextInput::HasPending());
  world().Frame();
  EXPECT_TRUE(engine::Input::GetBackKeyDown());
  world().Frame();
  EXPECT_FALSE(engine::Input::GetBackKeyDown());
}

TEST_F(SdlBackendTest, ClosingTheWindowRequestsAQuit) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(backend_->window());
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  EXPECT_FALSE(world().quitRequested());
  backend_->PumpEvents(world());
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(SdlBackendTest, ResizingTheWindowResizesTheScreen) {
  SDL_SetWindowSize(backend_->window(), 200, 300);
  for (int i = 0; i < 200 && engine::Screen::width() != 200; ++i) {
    SDL_Delay(10);
    backend_->PumpEvents(world());
  }
  EXPECT_EQ(engine::Screen::width(), 200);
  EXPECT_EQ(engine::Screen::height(), 300);
}

TEST_F(SdlBackendTest, TextsAreMeasuredWithTheFontWhileTheWindowIsOpen) {
  ASSERT_TRUE(engine::TextMeasure::hasMeasureFunction());
  engine::TextMeasureSettings settings;
  settings.fontSize = 20;
  float narrow = engine::TextMeasure::Measure("iiiii", settings).x;
  float wide = engine::TextMeasure::Measure("WWWWW", settings).x;
  EXPECT_GT(wide, narrow * 2);  // the estimate makes them equal
  backend_.reset();
  EXPECT_FALSE(engine::TextMeasure::hasMeasureFunction());
}

TEST_F(SdlBackendTest, AScreenshotIsAPngOfTheFrame) {
  MakeCamera();
  testing_support::TempFolder folder;
  std::filesystem::path file = folder.path() / "shots" / "frame.png";
  world().Frame();
  backend_->RequestScreenshot(file);
  backend_->PresentFrame(world());
  ASSERT_TRUE(std::filesystem::exists(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, kWidth);
  EXPECT_EQ(loaded->h, kHeight);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* pixel = static_cast<const uint8_t*>(rgba->pixels);
  EXPECT_TRUE(Near({pixel[0], pixel[1], pixel[2], pixel[3]}, kBackground));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
}

/// Where a frame's text left its ink: pixels of pure red and of near white, counted, with
/// their horizontal extents.
struct Ink {
  int red = 0, white = 0;
  int redLeft = 1 << 20, redRight = -1, whiteLeft = 1 << 20, whiteRight = -1;
};

Ink InkIn(const PixelImage& image, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      PixelImage::Pixel p = image.At(x, y);
      if (p.r > 200 && p.g < 60 && p.b < 60) {
        ++ink.red;
        ink.redLeft = std::min(ink.redLeft, x), ink.redRight = std::max(ink.redRight, x);
      } else if (p.r > 200 && p.g > 200 && p.b > 200) {
        ++ink.white;
        ink.whiteLeft = std::min(ink.whiteLeft, x), ink.whiteRight = std::max(ink.whiteRight, x);
      }
    }
  }
  return ink;
}

/// A white text on the canvas, its rectangle's lower-left corner at (x, y) pixels.
engine::Text& CanvasText(const std::string& content, float x, float y, float w, float h) {
  Ref<SceneObject> canvas = engine::SceneObject::CreateUI("Canvas", {});
  canvas->AddComponent<engine::Canvas>();
  auto o = engine::SceneObject::CreateUI("Label", Ref<engine::Transform>(&canvas->transform()));
  auto& r = static_cast<engine::RectTransform&>(o->transform());
  r.SetAnchors({0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition({x, y});
  r.SetSizeDelta({w, h});
  auto& text = o->AddComponent<engine::Text>();
  text.text = content;
  text.fontSize = 40;
  text.color = Color::white();
  text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  return text;
}

TEST_F(SdlBackendTest, AColourTagDrawsItsRunInThatColourAndTheRestInTheTextsColour) {
  MakeCamera();
  CanvasText("white <color=#FF0000>RED</color>", 10, 100, 300, 60);
  PixelImage image = DrawAndRead();
  ASSERT_EQ(image.height, kHeight);
  const Ink ink = InkIn(image, 0, kHeight - 160, kWidth, kHeight - 100);
  // Both runs left ink, the tagged one in red after the untagged one in white.
  EXPECT_GT(ink.red, 150);
  EXPECT_GT(ink.white, 150);
  EXPECT_LT(ink.whiteRight, ink.redLeft);
  // The tag itself is not drawn: the whole line fits well inside the window.
  EXPECT_LT(ink.redRight, 260);

  // The text's own colour and alpha multiply the tag's: a half-transparent green text
  // leaves no pure red and no white.
  engine::Text& tinted = CanvasText("<color=#FF0000>RED</color> white", 10, 20, 300, 60);
  tinted.color = Color{0, 1, 0, 0.5f};
  image = DrawAndRead();
  const Ink dimmed = InkIn(image, 0, kHeight - 80, kWidth, kHeight - 20);
  EXPECT_EQ(dimmed.red, 0);
  EXPECT_EQ(dimmed.white, 0);
}

TEST_F(SdlBackendTest, RightToLeftTextsAreDrawnFromTheRight) {
  MakeCamera();
  // "shalom" with its first letter in red: drawn right to left, that letter is rightmost.
  CanvasText("<color=#FF0000>\xD7\xA9</color>\xD7\x9C\xD7\x95\xD7\x9D", 10, 150, 300, 60);
  // "marhaban" in Arabic letters, shaped and joined.
  CanvasText("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", 10, 60, 300, 60);
  PixelImage image = DrawAndRead();
  ASSERT_EQ(image.height, kHeight);
  const Ink hebrew = InkIn(image, 0, kHeight - 210, kWidth, kHeight - 150);
  EXPECT_GT(hebrew.red, 40);
  EXPECT_GT(hebrew.white, 100);
  EXPECT_GT(hebrew.redLeft, hebrew.whiteRight);
  const Ink arabic = InkIn(image, 0, kHeight - 120, kWidth, kHeight - 60);
  EXPECT_GT(arabic.white, 100);
}

}  // namespace
