// The game in its window, as a person starts it: the executable runs under a virtual
// display from a fresh data folder, past the loading screen to the main menu, Play is
// clicked by its window coordinates, and the saved frames are read back as pictures.
// A second run plays a copy of the game's resources given a tutorial of the test's own,
// whose focus overlay points at the Play button.
// Run by CTest through tests/engine/backend/with-xvfb.sh, which skips it without Xvfb.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/ImageCodec.h"
#include "engine/json/Json.h"
#include "gameplay/art/GameArt.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr int kMenuFrame = 300;  // well past the loading screen
constexpr int kClickFrame = 320;
constexpr int kRunFrame = 490;  // about three seconds into the run
constexpr int kFrames = 500;
constexpr int kSeed = 7;

const fs::path kFolder = BRIMLOW_WINDOW_PLAY_FOLDER;
const fs::path kResources = testing_support::SourceResourcesFolder();

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb FromColor(engine::Color c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

/// "#RRGGBB" or "#RRGGBBAA" as written in the layouts.
Rgb FromHex(const std::string& text) {
  if (text.size() < 7 || text[0] != '#') throw std::runtime_error("not a colour: " + text);
  auto byte = [&](std::size_t at) { return static_cast<int>(std::stoi(text.substr(at, 2), nullptr, 16)); };
  return {byte(1), byte(3), byte(5)};
}

bool Near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// A saved frame: RGB pixels from the top-left, as the window showed them.
class Shot {
 public:
  explicit Shot(const fs::path& path) {
    engine::RgbaImage image;
    try {
      image = engine::ImageCodec::Decode(engine::Files::ReadAll(path));
    } catch (const engine::ImageError& e) {
      throw std::runtime_error("cannot read " + path.string() + ": " + e.what());
    }
    width_ = image.width;
    height_ = image.height;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (std::size_t i = 0; i < pixels_.size(); ++i)
      pixels_[i] = {image.pixels[i * 4], image.pixels[i * 4 + 1], image.pixels[i * 4 + 2]};
  }
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

  /// The share of pixels in [x0, x1) × [y0, y1) near `colour`.
  double ShareNear(Rgb colour, int x0, int y0, int x1, int y1) const {
    int hits = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width_, x1); ++x, ++all) hits += Near(at(x, y), colour) ? 1 : 0;
    return all ? static_cast<double>(hits) / all : 0;
  }
  /// The share of the frame that is not its most common colour.
  double ShareNotBackground() const {
    std::unordered_map<uint32_t, int> counts;
    int most = 0;
    for (const Rgb& p : pixels_) most = std::max(most, ++counts[static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b)]);
    return 1 - static_cast<double>(most) / static_cast<double>(pixels_.size());
  }
  /// The centre of the pixels near `colour` (x, y from the top-left) and how many there are.
  int Centroid(Rgb colour, double& cx, double& cy) const {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (Near(at(x, y), colour)) sx += x, sy += y, ++n;
    cx = n ? sx / n : -1;
    cy = n ? sy / n : -1;
    return n;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgb> pixels_;
};

/// A rectangle in window pixels from the top-left.
struct Box {
  int x0, y0, x1, y1;
};

engine::Json ReadJson(const fs::path& path) { return engine::Json::Parse(engine::Files::ReadAll(path)); }

/// The first object named `name` in a scene or layout file, depth-first.
const engine::Json* FindObject(const engine::Json& list, const std::string& name) {
  for (const engine::Json& o : list.AsArray()) {
    if (o.AsObject().At("name").AsString() == name) return &o;
    if (const engine::Json* children = o.AsObject().Find("children"))
      if (const engine::Json* found = FindObject(*children, name)) return found;
  }
  return nullptr;
}

const engine::Json& ComponentOf(const engine::Json& object, const std::string& type) {
  for (const engine::Json& c : object.AsObject().At("components").AsArray())
    if (c.AsObject().At("type").AsString() == type) return c;
  throw std::runtime_error("no " + type + " on " + object.AsObject().At("name").AsString());
}

/// Window pixels per canvas unit of the game scene's canvas scaler at the test's window.
double CanvasScale() {
  engine::Json scene = ReadJson(kResources / "Scenes/Game.json");
  const engine::Json* canvas = FindObject(scene.AsObject().At("objects"), "Canvas");
  if (!canvas) throw std::runtime_error("the game scene has no Canvas");
  const auto& scaler = ComponentOf(*canvas, "Engine.CanvasScaler").AsObject();
  const auto& reference = scaler.At("referenceResolution").AsObject();
  const double match = scaler.Find("matchWidthOrHeight") ? scaler.At("matchWidthOrHeight").NumberValue() : 0;
  const double logWidth = std::log2(kWidth / reference.At("x").NumberValue());
  const double logHeight = std::log2(kHeight / reference.At("y").NumberValue());
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

/// A centre-anchored button of a menu layout: its image colour and its window box.
struct Button {
  Rgb colour;
  Box box;
};

Button ButtonOf(const std::string& menu, const std::string& name) {
  engine::Json layout = ReadJson(kResources / ("Menus/" + menu + ".json"));
  const engine::Json* found = FindObject(layout.AsObject().At("objects"), name);
  if (!found) throw std::runtime_error(menu + " has no " + name);
  const auto& rect = found->AsObject().At("rectTransform").AsObject();
  const auto& position = rect.At("anchoredPosition").AsObject();
  const auto& size = rect.At("sizeDelta").AsObject();
  const double scale = CanvasScale();
  const double cx = kWidth / 2.0 + position.At("x").NumberValue() * scale;
  const double cy = kHeight / 2.0 - position.At("y").NumberValue() * scale;
  const double hw = size.At("x").NumberValue() * scale / 2, hh = size.At("y").NumberValue() * scale / 2;
  Button button;
  button.colour = FromHex(ComponentOf(*found, "Engine.Image").AsObject().At("color").AsString());
  button.box = {static_cast<int>(cx - hw), static_cast<int>(cy - hh), static_cast<int>(cx + hw),
                static_cast<int>(cy + hh)};
  return button;
}

double Share(const Shot& shot, const Button& button) {
  // Inset, away from the edges' blending.
  const Box& b = button.box;
  return shot.ShareNear(button.colour, b.x0 + 3, b.y0 + 3, b.x1 - 3, b.y1 - 3);
}

/// The player's blob's body colour as the window draws it.
Rgb BlobColour() { return FromColor(Zorvo::GameArt::ForPart("MainBlob", "Skeletons/Blob", "body").body); }

void ExpectBlobAtTheCentre(const Shot& shot, const char* which) {
  double cx = 0, cy = 0;
  const int pixels = shot.Centroid(BlobColour(), cx, cy);
  // A body about a ninth of the window high, standing on the centre of the field.
  EXPECT_GT(pixels, kWidth * kHeight / 200) << which << ": the blob is missing or a dot";
  EXPECT_LT(pixels, kWidth * kHeight / 8) << which;
  EXPECT_NEAR(cx, kWidth / 2.0, kWidth * 0.08) << which;
  EXPECT_NEAR(cy, kHeight / 2.0, kHeight * 0.12) << which;
}

class WindowPlay : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::remove_all(kFolder);
    fs::create_directories(kFolder);
    std::ostringstream command;
    auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
    command << quoted(BRIMLOW_EXECUTABLE) << " --software-renderer --window " << kWidth << "x" << kHeight
            << " --fixed-fps 60 --seed " << kSeed << " --frames " << kFrames << " --data-dir "
            << quoted(kFolder / "data") << " --screenshot " << kMenuFrame << ":" << quoted(kFolder / "menu.png")
            << " --click " << kClickFrame << ":" << PlayClick().first << "," << PlayClick().second << " --screenshot "
            << kRunFrame << ":" << quoted(kFolder / "run.png") << " --log 2>" << quoted(kFolder / "log.txt");
    status_ = std::system(command.str().c_str());
    std::ifstream in(kFolder / "log.txt");
    log_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  /// The Play button's centre in window pixels, where the person clicks.
  static std::pair<int, int> PlayClick() {
    Box b = ButtonOf("MainMenu", "PlayButton").box;
    return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
  }

  static int status_;
  static std::string log_;
};

int WindowPlay::status_ = -1;
std::string WindowPlay::log_;

TEST_F(WindowPlay, TheGameRunsInItsWindowWithoutErrors) {
  EXPECT_EQ(status_, 0) << log_;
  EXPECT_NE(log_.find("window 360x640, renderer software"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("[Exception]"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("[Error]"), std::string::npos) << log_;
  // The menu's frame comes after the loading screen has handed over to the game.
  const auto loaded = log_.find("dispatching GameLoadedMessage");
  const auto menu = log_.find("saved the screenshot \"" + (kFolder / "menu.png").string());
  ASSERT_NE(loaded, std::string::npos) << log_;
  ASSERT_NE(menu, std::string::npos) << log_;
  EXPECT_LT(loaded, menu);
}

TEST_F(WindowPlay, TheMainMenuShowsItsButtonsOverTheBlob) {
  Shot menu(kFolder / "menu.png");
  ASSERT_EQ(menu.width(), kWidth);
  ASSERT_EQ(menu.height(), kHeight);
  EXPECT_GT(menu.ShareNotBackground(), 0.05);
  EXPECT_GT(Share(menu, ButtonOf("MainMenu", "PlayButton")), 0.6) << "the Play button is not where it is laid out";
  EXPECT_GT(Share(menu, ButtonOf("MainMenu", "GunsButton")), 0.6);
  ExpectBlobAtTheCentre(menu, "menu");
}

TEST_F(WindowPlay, ClickingPlayStartsARunWithMonstersComingIn) {
  Shot run(kFolder / "run.png");
  EXPECT_GT(run.ShareNotBackground(), 0.02);
  // The menu has gone and the run's own controls are shown.
  EXPECT_LT(Share(run, ButtonOf("MainMenu", "PlayButton")), 0.05);
  EXPECT_GT(Share(run, ButtonOf("GameGuiMenu", "PauseButton")), 0.6);
  ExpectBlobAtTheCentre(run, "run");
  const Rgb monster = FromColor(Zorvo::GameArt::ForName("Monster").body);
  EXPECT_GT(run.ShareNear(monster, 0, 0, kWidth, kHeight), 0.001) << "no monster on the field";
  // The run's start reached the analytics cache in the data folder.
  EXPECT_NE(engine::Files::ReadAll(kFolder / "data" / "event.s").find("\"GameStarted\""), std::string::npos);
}

/// The main menu with a tutorial of the test's own that focuses on the Play button: the
/// game's resources are copied, the Play button gets the tutorial's element, and the
/// tutorial (started when a root menu is shown, waiting for its element) shows the
/// shared focus template. A click on the Guns button, outside the hole, comes first; a
/// click on Play, inside it, follows.
class WindowTutorialFocus : public testing::Test {
 protected:
  static constexpr int kFocusFrame = 420;
  static constexpr int kOutsideClickFrame = 430;
  static constexpr int kAfterOutsideFrame = 560;
  static constexpr int kInsideClickFrame = 570;
  static constexpr int kAfterInsideFrame = 740;

  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  static void SetUpTestSuite() {
    const fs::path folder = kFolder / "tutorial";
    const fs::path resources = folder / "resources";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(kResources, resources, fs::copy_options::recursive);
    // The tutorial's element on the Play button, drawn by a controller of its own.
    engine::Json menu = ReadJson(resources / "Menus/MainMenu.json");
    auto* playObject = const_cast<engine::Json*>(FindObject(menu.AsObject().At("objects"), "PlayButton"));
    if (!playObject) throw std::runtime_error("MainMenu has no PlayButton");
    auto& components = playObject->AsObject().At("components").AsArray();
    components.push_back(engine::Json::Parse(R"({"type": "Zorvo.UIController"})"));
    components.push_back(
        engine::Json::Parse(R"({"type": "Zorvo.TutorialUI", "tutorialId": "PlayFocus", "notifyDelay": 1})"));
    Write(resources / "Menus/MainMenu.json", menu.DumpPretty());
    Write(resources / "Assets/Tutorials/PlayFocusShow.json",
          R"({"format": 1, "type": "Zorvo.ShowTutorialTriggerByMessage", "tutorialId": "PlayFocus",
              "completedTutorialTrigger": {"asset": "Assets/Tutorials/PlayFocusDone"},
              "triggerMessage": {"asset": "Assets/Tutorials/MenuShown"},
              "waitForTutorialUI": true, "showOnce": true, "popupsToAllow": ["MainMenu"]})");
    Write(resources / "Assets/Tutorials/MenuShown.json",
          R"({"format": 1, "type": "Zorvo.RootUIShownMessageGenerator"})");
    Write(resources / "Assets/Tutorials/PlayFocusDone.json",
          R"({"format": 1, "type": "Zorvo.CompletedTutorialTriggerByMessage", "tutorialId": "PlayFocus",
              "tutorialView": {"asset": "Assets/Tutorials/PlayFocusView"},
              "triggerMessages": [{"asset": "Assets/Run/Messages/RequestStartGameMessageGenerator"}]})");
    Write(resources / "Assets/Tutorials/PlayFocusView.json",
          R"({"format": 1, "type": "Zorvo.TutorialViewUITemplate", "uiTemplate": "TutorialFocus",
              "templateParameters": [{"key": "tutorial_id", "value": "PlayFocus"}, {"key": "text", "value": "Tap Play"}]})");
    std::string loading = engine::Files::ReadAll(resources / "Scenes/Loading.json");
    const std::string anchor = R"({ "asset": "Assets/MVCTutorialManager" },)";
    const auto at = loading.find(anchor);
    if (at == std::string::npos) throw std::runtime_error("the loading scene lists no MVCTutorialManager");
    loading.insert(at + anchor.size(), R"( { "asset": "Assets/Tutorials/PlayFocusShow" },
                      { "asset": "Assets/Tutorials/PlayFocusDone" }, { "asset": "Assets/Tutorials/PlayFocusView" },)");
    Write(resources / "Scenes/Loading.json", loading);

    auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
    const Button guns = ButtonOf("MainMenu", "GunsButton");
    const Button play = ButtonOf("MainMenu", "PlayButton");
    std::ostringstream command;
    command << "BRIMLOW_RESOURCES=" << quoted(resources) << " " << quoted(BRIMLOW_EXECUTABLE)
            << " --software-renderer --window " << kWidth << "x" << kHeight << " --fixed-fps 60 --seed " << kSeed
            << " --frames " << kAfterInsideFrame + 10 << " --data-dir " << quoted(folder / "data") << " --screenshot "
            << kFocusFrame << ":" << quoted(folder / "focus.png") << " --click " << kOutsideClickFrame << ":"
            << (guns.box.x0 + guns.box.x1) / 2 << "," << (guns.box.y0 + guns.box.y1) / 2 << " --screenshot "
            << kAfterOutsideFrame << ":" << quoted(folder / "outside.png") << " --click " << kInsideClickFrame << ":"
            << (play.box.x0 + play.box.x1) / 2 << "," << (play.box.y0 + play.box.y1) / 2 << " --screenshot "
            << kAfterInsideFrame << ":" << quoted(folder / "inside.png") << " --log 2>" << quoted(folder / "log.txt");
    status_ = std::system(command.str().c_str());
    std::ifstream in(folder / "log.txt");
    log_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static fs::path ShotPath(const char* name) { return kFolder / "tutorial" / name; }

  static int status_;
  static std::string log_;
};

int WindowTutorialFocus::status_ = -1;
std::string WindowTutorialFocus::log_;

TEST_F(WindowTutorialFocus, TheOverlayDarkensAllButThePlayButtonAndOnlyAClickInItsHoleStartsARun) {
  ASSERT_EQ(status_, 0) << log_;
  EXPECT_EQ(log_.find("[Exception]"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("[Error]"), std::string::npos) << log_;
  const Button play = ButtonOf("MainMenu", "PlayButton");
  const Button guns = ButtonOf("MainMenu", "GunsButton");
  const Button pause = ButtonOf("GameGuiMenu", "PauseButton");
  Shot focus(ShotPath("focus.png"));
  EXPECT_GT(Share(focus, play), 0.6) << "the hole leaves the Play button clear";
  EXPECT_LT(Share(focus, guns), 0.05) << "the overlay darkens the Guns button";
  const Rgb dimmed = focus.at((guns.box.x0 + guns.box.x1) / 2, (guns.box.y0 + guns.box.y1) / 2);
  EXPECT_LT(std::max({dimmed.r, dimmed.g, dimmed.b}), 90) << "dark, not another colour";
  EXPECT_LT(focus.at(kWidth / 2, 10).r + focus.at(kWidth / 2, 10).g + focus.at(kWidth / 2, 10).b, 120)
      << "the top of the screen lies under the overlay";
  // The click on the Guns button met a blocker: still the menu under the overlay, no run.
  Shot outside(ShotPath("outside.png"));
  EXPECT_GT(Share(outside, play), 0.6);
  EXPECT_LT(Share(outside, guns), 0.05);
  EXPECT_LT(Share(outside, pause), 0.05) << "no run started";
  // The click on Play went through the hole: the run's controls are shown.
  Shot inside(ShotPath("inside.png"));
  EXPECT_GT(Share(inside, pause), 0.6);
  EXPECT_LT(Share(inside, play), 0.05);
}

}  // namespace
