// The game in its window, as a person starts it: the executable runs under a virtual
// display from a fresh data folder, past the loading screen to the main menu, Play is
// clicked by its window coordinates, and the saved frames are read back as pictures.
// A second run plays a copy of the game's resources given a tutorial of the test's own,
// whose focus overlay points at the Play button. A third opens the guns shop, pages it by
// a drag and buys a locked coin gun with the coins given to its data folder.
// Run by CTest through tests/engine/backend/with-xvfb.sh, which skips it without Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/state/GameState.h"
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

/// The "#RRGGBBAA" colour `over` blended onto `under`, as the window draws it.
Rgb Blend(const std::string& over, Rgb under) {
  const Rgb top = FromHex(over);
  const double alpha = over.size() >= 9 ? std::stoi(over.substr(7, 2), nullptr, 16) / 255.0 : 1.0;
  auto mix = [alpha](int a, int b) { return static_cast<int>(std::lround(a * alpha + b * (1 - alpha))); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b)};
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

/// A path quoted for the shell.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

/// Runs the game's command line (whose stderr goes to `logFile`) and reads the log back;
/// the command's status.
int RunGame(const std::ostringstream& command, const fs::path& logFile, std::string& log) {
  const int status = std::system(command.str().c_str());
  std::ifstream in(logFile);
  log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return status;
}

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

/// The objects from the list's root down to the one at `path` (names joined by '/', the
/// first name found depth-first), or empty.
std::vector<const engine::Json*> ChainTo(const engine::Json& list, const std::string& path) {
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (const engine::Json& o : list.AsArray()) {
    const engine::Json* children = o.AsObject().Find("children");
    std::vector<const engine::Json*> chain;
    if (o.AsObject().At("name").AsString() == first) {
      if (slash == std::string::npos) return {&o};
      if (children) chain = ChainTo(*children, path.substr(slash + 1));
    }
    if (chain.empty() && children) chain = ChainTo(*children, path);
    if (chain.empty()) continue;
    chain.insert(chain.begin(), &o);
    return chain;
  }
  return {};
}

/// Whether a layout rect is stretched over its parent with no margins.
bool Stretched(const engine::JsonObject& rect) {
  auto at = [&](const char* key, double x, double y) {
    const engine::Json* v = rect.Find(key);
    return v && v->AsObject().At("x").NumberValue() == x && v->AsObject().At("y").NumberValue() == y;
  };
  return at("anchorMin", 0, 0) && at("anchorMax", 1, 1) && at("sizeDelta", 0, 0);
}

/// An object of a menu layout whose ancestors are stretched over their parents or
/// centre-anchored: its image colour and its window box.
struct Button {
  Rgb colour;
  Box box;
};

/// `path` as ChainTo takes it; the centre is the sum of the centre-anchored positions on
/// the way down, from the window's centre.
Button ButtonOf(const std::string& menu, const std::string& path) {
  engine::Json layout = ReadJson(kResources / ("Menus/" + menu + ".json"));
  const std::vector<const engine::Json*> chain = ChainTo(layout.AsObject().At("objects"), path);
  if (chain.empty()) throw std::runtime_error(menu + " has no " + path);
  const double scale = CanvasScale();
  double cx = kWidth / 2.0, cy = kHeight / 2.0;
  for (const engine::Json* o : chain) {
    const engine::Json* rect = o->AsObject().Find("rectTransform");
    if (!rect || Stretched(rect->AsObject())) continue;
    if (rect->AsObject().Find("anchorMin") || rect->AsObject().Find("anchorMax"))
      throw std::runtime_error(path + ": " + o->AsObject().At("name").AsString() + " is neither stretched nor centred");
    if (const engine::Json* position = rect->AsObject().Find("anchoredPosition")) {
      cx += position->AsObject().At("x").NumberValue() * scale;
      cy -= position->AsObject().At("y").NumberValue() * scale;
    }
  }
  const engine::Json& found = *chain.back();
  const auto& size = found.AsObject().At("rectTransform").AsObject().At("sizeDelta").AsObject();
  const double hw = size.At("x").NumberValue() * scale / 2, hh = size.At("y").NumberValue() * scale / 2;
  Button button;
  button.colour = FromHex(ComponentOf(found, "Engine.Image").AsObject().At("color").AsString());
  button.box = {static_cast<int>(cx - hw), static_cast<int>(cy - hh), static_cast<int>(cx + hw),
                static_cast<int>(cy + hh)};
  return button;
}

std::pair<int, int> CentreOf(const Button& button) {
  return {(button.box.x0 + button.box.x1) / 2, (button.box.y0 + button.box.y1) / 2};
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
    command << Quoted(BRIMLOW_EXECUTABLE) << " --software-renderer --window " << kWidth << "x" << kHeight
            << " --fixed-fps 60 --seed " << kSeed << " --frames " << kFrames << " --data-dir "
            << Quoted(kFolder / "data") << " --screenshot " << kMenuFrame << ":" << Quoted(kFolder / "menu.png")
            << " --click " << kClickFrame << ":" << PlayClick().first << "," << PlayClick().second << " --screenshot "
            << kRunFrame << ":" << Quoted(kFolder / "run.png") << " --log 2>" << Quoted(kFolder / "log.txt");
    status_ = RunGame(command, kFolder / "log.txt", log_);
  }

  /// The Play button's centre in window pixels, where the person clicks.
  static std::pair<int, int> PlayClick() { return CentreOf(ButtonOf("MainMenu", "PlayButton")); }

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

    const Button guns = ButtonOf("MainMenu", "GunsButton");
    const Button play = ButtonOf("MainMenu", "PlayButton");
    std::ostringstream command;
    command << "BRIMLOW_RESOURCES=" << Quoted(resources) << " " << Quoted(BRIMLOW_EXECUTABLE)
            << " --software-renderer --window " << kWidth << "x" << kHeight << " --fixed-fps 60 --seed " << kSeed
            << " --frames " << kAfterInsideFrame + 10 << " --data-dir " << Quoted(folder / "data") << " --screenshot "
            << kFocusFrame << ":" << Quoted(folder / "focus.png") << " --click " << kOutsideClickFrame << ":"
            << (guns.box.x0 + guns.box.x1) / 2 << "," << (guns.box.y0 + guns.box.y1) / 2 << " --screenshot "
            << kAfterOutsideFrame << ":" << Quoted(folder / "outside.png") << " --click " << kInsideClickFrame << ":"
            << (play.box.x0 + play.box.x1) / 2 << "," << (play.box.y0 + play.box.y1) / 2 << " --screenshot "
            << kAfterInsideFrame << ":" << Quoted(folder / "inside.png") << " --log 2>" << Quoted(folder / "log.txt");
    status_ = RunGame(command, folder / "log.txt", log_);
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

/// The guns shop in the window: a fresh data folder (made by a short headless run of the
/// game) is given coins, the Guns button of the main menu is clicked, the pages are dragged
/// from right to left to the second page, whose one gun (the locked Laser, a coin gun) is
/// clicked and bought with the Buy button. The guns menu with the selection shown is saved
/// (docs/guns-shop.png), and the saved state is read back after the game quits.
class WindowGunsShop : public testing::Test {
 protected:
  static constexpr int kGunsClickFrame = 320;
  static constexpr int kDragFrame = 400;
  static constexpr int kDragFrames = 20;
  static constexpr int kSelectFrame = 500;
  static constexpr int kSelectedFrame = 530;
  static constexpr int kBuyFrame = 540;
  static constexpr int kBoughtFrame = 580;
  static constexpr int kFrames = 600;
  static constexpr uint32_t kCoins = 300;

  static fs::path Folder() { return kFolder / "guns"; }
  static fs::path ShotPath(const char* name) { return Folder() / name; }

  /// The price of the Laser's group in the coins category.
  static uint32_t LaserPrice() {
    engine::Json category = ReadJson(kResources / "Assets/Guns/CoinsGuns.json");
    for (const engine::Json& group : category.AsObject().At("itemsGroups").AsArray())
      for (const engine::Json& item : group.AsObject().At("items").AsArray())
        if (item.AsObject().At("asset").AsString() == "Assets/Guns/Laser")
          return static_cast<uint32_t>(group.AsObject().At("price").NumberValue());
    throw std::runtime_error("the coins category does not sell the Laser");
  }

  /// A cell of a page shown in the Pages view: the page template's cell moved from the
  /// window's centre to the view's, `column` cells (and their spacing) from the row's centre.
  static Button CellOnAPage(double column) {
    Button cell = ButtonOf("GunsMenu", "PageTemplate/Cells/CellTemplate");
    const auto [px, py] = CentreOf(ButtonOf("GunsMenu", "Pages"));
    engine::Json layout = ReadJson(kResources / "Menus/GunsMenu.json");
    const engine::Json* cells = FindObject(layout.AsObject().At("objects"), "Cells");
    const double spacing = ComponentOf(*cells, "Engine.HorizontalLayoutGroup").AsObject().At("spacing").NumberValue();
    const int dx = px - kWidth / 2 + static_cast<int>(column * ((cell.box.x1 - cell.box.x0) + spacing * CanvasScale()));
    const int dy = py - kHeight / 2;
    cell.box = {cell.box.x0 + dx, cell.box.y0 + dy, cell.box.x1 + dx, cell.box.y1 + dy};
    return cell;
  }

  /// The colour of a selected cell: its highlight ("#RRGGBBAA") over the cell's own.
  static Rgb SelectedCellColour() {
    engine::Json layout = ReadJson(kResources / "Menus/GunsMenu.json");
    const engine::Json* selected = FindObject(layout.AsObject().At("objects"), "Selected");
    if (!selected) throw std::runtime_error("GunsMenu has no Selected");
    return Blend(ComponentOf(*selected, "Engine.Image").AsObject().At("color").AsString(), CellOnAPage(0).colour);
  }

  static void SetUpTestSuite() {
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    const fs::path data = Folder() / "data";
    // A fresh data folder as the game makes it, then given the coins.
    std::ostringstream first;
    first << Quoted(BRIMLOW_EXECUTABLE) << " --headless --fixed-fps 60 --frames 60 --data-dir " << Quoted(data) << " 2>"
          << Quoted(Folder() / "first.txt");
    if (std::system(first.str().c_str()) != 0) throw std::runtime_error("the first run failed");
    auto state = Zorvo::GameState::Deserialize(engine::Files::ReadAll(data / "dat.a"));
    // Earned coins: with nothing earned or spent the wallet would give its initial balance again.
    state->Coins = kCoins;
    state->TotalCoinsEarned = kCoins;
    const std::string bytes = Zorvo::GameState::SerializeToBytes(*state);
    engine::Files::WriteAll(data / "dat.a", bytes);
    engine::Files::WriteAll(data / "dat.a.bak", bytes);

    const auto [gunsX, gunsY] = CentreOf(ButtonOf("MainMenu", "GunsButton"));
    const Button pages = ButtonOf("GunsMenu", "Pages");
    const int dragY = (pages.box.y0 + pages.box.y1) / 2;
    const int dragFrom = pages.box.x1 - 10, dragTo = pages.box.x0 + (pages.box.x1 - pages.box.x0) / 8;
    const auto [cellX, cellY] = CentreOf(CellOnAPage(0));
    const auto [buyX, buyY] = CentreOf(ButtonOf("GunsMenu", "Selection/Coins/BuyButton"));
    std::ostringstream command;
    command << Quoted(BRIMLOW_EXECUTABLE) << " --software-renderer --window " << kWidth << "x" << kHeight
            << " --fixed-fps 60 --seed " << kSeed << " --frames " << kFrames << " --data-dir " << Quoted(data)
            << " --click " << kGunsClickFrame << ":" << gunsX << "," << gunsY << " --drag " << kDragFrame << ":"
            << dragFrom << "," << dragY << "," << dragTo << "," << dragY << "," << kDragFrames << " --click "
            << kSelectFrame << ":" << cellX << "," << cellY << " --screenshot " << kSelectedFrame << ":"
            << Quoted(ShotPath("selected.png")) << " --click " << kBuyFrame << ":" << buyX << "," << buyY
            << " --screenshot " << kBoughtFrame << ":" << Quoted(ShotPath("bought.png")) << " --log 2>"
            << Quoted(Folder() / "log.txt");
    status_ = RunGame(command, Folder() / "log.txt", log_);
  }

  static int status_;
  static std::string log_;
};

int WindowGunsShop::status_ = -1;
std::string WindowGunsShop::log_;

TEST_F(WindowGunsShop, ADragPagesToTheLaserWhichTheCoinsOfTheDataFolderBuyAndEquip) {
  ASSERT_EQ(status_, 0) << log_;
  EXPECT_EQ(log_.find("[Exception]"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("[Error]"), std::string::npos) << log_;

  // The second page shows its one gun, selected, and the Buy button its coins allow.
  Shot selected(ShotPath("selected.png"));
  const Button cell = CellOnAPage(0);
  EXPECT_GT(Share(selected, {SelectedCellColour(), cell.box}), 0.3) << "the centre cell is not shown selected";
  EXPECT_LT(Share(selected, CellOnAPage(-1)), 0.05) << "a cell left of the centre: still the first page";
  EXPECT_LT(Share(selected, CellOnAPage(1)), 0.05);
  EXPECT_GT(Share(selected, ButtonOf("GunsMenu", "Selection/Coins/BuyButton")), 0.6);
  // Bought: the gun is unlocked, so its buying row is gone.
  Shot bought(ShotPath("bought.png"));
  EXPECT_LT(Share(bought, ButtonOf("GunsMenu", "Selection/Coins/BuyButton")), 0.05);
  EXPECT_GT(Share(bought, ButtonOf("GunsMenu", "BackButton")), 0.6) << "still the guns menu";

  auto state = Zorvo::GameState::Deserialize(engine::Files::ReadAll(Folder() / "data" / "dat.a"));
  EXPECT_EQ(state->Coins, kCoins - LaserPrice());
  EXPECT_NE(std::find(state->UnlockedItems.begin(), state->UnlockedItems.end(), "Laser"), state->UnlockedItems.end());
  EXPECT_EQ(state->EquippedGun.value_or(""), "Laser");
}

}  // namespace
