/*
 * Checks the list of items a frame draws and the pointer hits, which must agree on order and
 * visibility. CanvasRenderList::Build turns the live graphics into items with corners, colour,
 * clip and depth, and EventSystem's Raycast answers for a single point. The list is kept between
 * frames and only partly redone after a change, so the later tests compare the kept result with
 * one built from scratch and read counters of the work done. KeptMenu supplies the scene for those
 * comparisons, while Describe and Hits turn drawing and hits into strings that can be compared
 * whole.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using engine::Ref;
using engine::SceneObject;
using engine::UIRenderItem;
using ui_test::RectOf;
using ui_test::UiScene;

namespace {

// Joins the names in list order. An object carrying two graphics shows up twice.
std::string Names(const std::vector<UIRenderItem>& items) {
  std::string names;
  for (const auto& item : items) names += (names.empty() ? "" : ",") + item.graphic->sceneObject().name();
  return names;
}

// A whole menu in data: every UI component type by its registered name.
constexpr const char* kShop = R"({"format": 1, "objects": [
  {"name": "Shop", "rectTransform": {}, "components": [
     {"type": "Engine.Canvas", "sortingOrder": 3},
     {"type": "Engine.CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
      "referenceResolution": {"x": 400, "y": 300}, "matchWidthOrHeight": 1},
     {"type": "Engine.CanvasGroup", "alpha": 0.5}],
   "children": [
    {"name": "Background", "rectTransform": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                              "sizeDelta": {"x": 0, "y": 0}},
     "components": [{"type": "Engine.Image", "color": "#FF000080", "sprite": "Gui/Panel", "imageType": "Sliced"}]},
    {"name": "List", "rectTransform": {"sizeDelta": {"x": 200, "y": 100}}, "components": [
       {"type": "Engine.RectMask2D"}, {"type": "Engine.ScrollRect", "content": {"object": "Shop/List/Content"},
                                       "horizontal": false, "movementType": "Clamped"}],
     "children": [
      {"name": "Content", "rectTransform": {"sizeDelta": {"x": 200, "y": 400}}, "components": [
         {"type": "Engine.VerticalLayoutGroup", "spacing": 4, "padding": {"left": 2, "top": 2},
          "childAlignment": "UpperCenter", "childForceExpandHeight": false},
         {"type": "Engine.ContentSizeFitter", "verticalFit": "PreferredSize"}],
       "children": [
        {"name": "Item", "rectTransform": {}, "components": [
           {"type": "Engine.RawImage", "texture": "Web/Avatar", "uvRect": {"x": 0, "y": 0, "width": 0.5, "height": 1}},
           {"type": "Engine.LayoutElement", "preferredHeight": 60}]},
        {"name": "Price", "rectTransform": {}, "components": [
           {"type": "Engine.Text", "text": "1,500", "fontSize": 24, "alignment": "MiddleRight",
            "resizeTextForBestFit": true, "resizeTextMaxSize": 30}]}]}]},
    {"name": "Title", "rectTransform": {"sizeDelta": {"x": 300, "y": 40}}, "components": [
       {"type": "Engine.RichText", "text": "<b>Guns</b>", "enableAutoSizing": true, "fontSizeMax": 100,
        "isRightToLeftText": false}]},
    {"name": "Progress", "rectTransform": {"sizeDelta": {"x": 100, "y": 10}}, "components": [
       {"type": "Engine.Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25},
       {"type": "Engine.Mask", "showMaskGraphic": true}]},
    {"name": "Grid", "rectTransform": {}, "components": [
       {"type": "Engine.GridLayoutGroup", "cellSize": {"x": 10, "y": 10}, "constraint": "FixedRowCount"},
       {"type": "Engine.HorizontalLayoutGroup", "enabled": false}]},
    {"name": "Name", "rectTransform": {}, "components": [
       {"type": "Engine.Image"},
       {"type": "Engine.InputField", "contentType": "Name", "characterLimit": 12,
        "textComponent": {"object": "Shop/Name", "component": "Engine.Text"}},
       {"type": "Engine.Text"}]},
    {"name": "Buy", "rectTransform": {}, "components": [
       {"type": "Engine.Image"},
       {"type": "Engine.Button", "transition": "None", "colors": {"pressedColor": "#808080"}}]}]}]})";

/// A button image "Button<i>" with a label "Label<i>" saying "Buy" that the pointer passes through.
Ref<SceneObject> LabelledButton(UiScene& s, int i, const Ref<SceneObject>& parent, float x, float width,
                                float labelWidth) {
  // Only an image is added here, and a caller wanting a clickable button adds that component
  // itself. Because the label is no raycast target, a point over the text reports the button.
  auto button = s.Rect("Button" + std::to_string(i), parent, x, 0, width, 60);
  button->AddComponent<engine::Image>();
  auto label = s.Rect("Label" + std::to_string(i), button, 10, 10, labelWidth, 20);
  auto& text = label->AddComponent<engine::Text>();
  text.text = "Buy";
  text.raycastTarget = false;
  return button;
}

}  // namespace

// The group's alpha multiplies that of every graphic below it, including the one on its own
// object: 0.8 * 0.5 = 0.4 for the panel and 1 * 0.5 for the label. All of the Back canvas comes
// before Front, whose sorting order is higher.
TEST(RenderList, GraphicsComeInDrawOrderWithCombinedAlpha) {
  UiScene s;
  auto back = s.Canvas("Back", 0);
  auto front = s.Canvas("Front", 1);
  auto panel = s.Rect("Panel", back, 0, 0, 100, 100);
  panel->AddComponent<engine::Image>().color = {1, 0, 0, 0.8f};
  auto& group = panel->AddComponent<engine::CanvasGroup>();
  group.alpha = 0.5f;
  s.Rect("Label", panel, 0, 0, 50, 20)->AddComponent<engine::Text>().text = "Hi";
  s.Rect("Overlay", front, 0, 0, 10, 10)->AddComponent<engine::Image>();
  auto hidden = s.Rect("Hidden", back, 0, 0, 10, 10);
  hidden->AddComponent<engine::Image>().color = engine::Color::clear();

  auto items = engine::CanvasRenderList::Build();
  EXPECT_EQ(Names(items), "Panel,Label,Overlay");  // a fully transparent graphic is not drawn
  EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
  EXPECT_EQ(items[1].kind, UIRenderItem::Kind::Text);
  EXPECT_EQ(items[1].text, "Hi");
  EXPECT_EQ(items[0].corners[2], (engine::Vector3{100, 100, 0}));
  EXPECT_LT(items[1].depth, items[2].depth);
  // Hit testing agrees with the drawing order, and still hits the transparent graphic.
  auto top = engine::EventSystem::current()->Raycast({5, 5});
  EXPECT_EQ(top.object->name(), "Overlay");
  // With Front gone, the last graphic of Back that covers the point wins. That is Hidden, which
  // the draw list leaves out.
  front->SetActive(false);
  EXPECT_EQ(engine::EventSystem::current()->Raycast({5, 5}).object->name(), "Hidden");
}

TEST(RenderList, ImagesCarryTheirSpriteFillAndAspect) {
  UiScene s;
  engine::SpriteRegistry::Register({"Gui/Coin", "Gui/Atlas", 0, 0, {64, 32}});
  auto canvas = s.Canvas("Canvas");
  auto bar = s.Rect("Bar", canvas, 0, 0, 200, 20);
  auto& fill = bar->AddComponent<engine::Image>();
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.fillOrigin = 1;  // grows from the right
  // Amounts above 1 are clamped, as the next check shows.
  fill.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(fill.fillAmount, 1);
  fill.SetFillAmount(0.25f);
  auto coin = s.Rect("Coin", canvas, 300, 0, 100, 100);
  auto& image = coin->AddComponent<engine::Image>();
  image.sprite = "Gui/Coin";
  image.preserveAspect = true;

  auto items = engine::CanvasRenderList::Build();
  ASSERT_EQ(items.size(), 2u);
  // A quarter of 200 is 50, measured from the right edge, so the bar covers x from 150 to 200. The
  // texture rectangle is cut the same way, starting at 0.75 and 0.25 wide, which keeps the picture
  // in place instead of squeezing it.
  EXPECT_EQ(items[0].corners[0], (engine::Vector3{150, 0, 0}));
  EXPECT_EQ(items[0].corners[2], (engine::Vector3{200, 20, 0}));
  EXPECT_FLOAT_EQ(items[0].uv.x, 0.75f);
  EXPECT_FLOAT_EQ(items[0].uv.width, 0.25f);
  EXPECT_EQ(items[1].sprite, "Gui/Coin");
  // A 2:1 sprite in a square keeps its aspect, 100 wide and 50 high, placed by the pivot.
  EXPECT_EQ(items[1].corners[0], (engine::Vector3{300, 0, 0}));
  EXPECT_EQ(items[1].corners[2], (engine::Vector3{400, 50, 0}));
  // The new pivot and position together leave the rectangle where it was, from 300 to 400 across
  // and 0 to 100 up. Only the picture moves: with the pivot in the middle its 50 units of height
  // are centred, from 25 to 75.
  RectOf(coin).SetPivot({0.5f, 0.5f});
  RectOf(coin).SetAnchoredPosition({350, 50});
  items = engine::CanvasRenderList::Build();
  EXPECT_EQ(items[1].corners[0], (engine::Vector3{300, 25, 0}));
  EXPECT_EQ(items[1].corners[2], (engine::Vector3{400, 75, 0}));
  // Takes the size from the registered sprite and gives up the 100 by 100 set before.
  image.SetNativeSize();
  EXPECT_EQ(RectOf(coin).sizeDelta(), (engine::Vector2{64, 32}));
  EXPECT_FLOAT_EQ(image.preferredWidth(), 64);
}

// Loads the menu, copies it into the world and reads values back from what is drawn, then copies
// that copy and reads the components. Children are reached by their index in the data, so
// reordering kShop means changing the numbers here: 1 is List, 4 Grid, 5 Name and 6 Buy.
TEST(RenderList, AWholeMenuLoadsFromDataAndCopiesWithEveryField) {
  testing_support::TempFolder files;
  files.Write("Menus/Shop.json", kShop);
  UiScene s(800, 600, files.path());
  auto shop = s.t.world().Instantiate(*s.t.world().resources().LoadTemplate("Menus/Shop"));
  s.t.Step();
  // 800 x 600 against 400 x 300 matched by height: scale 2.
  auto& canvas = *shop->GetComponent<engine::Canvas>();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
  EXPECT_EQ(canvas.sortingOrder, 3);
  auto items = engine::CanvasRenderList::Build();
  // Objects without a graphic, such as List, Content and Grid, do not appear. Name appears twice,
  // once for its image and once for its text.
  EXPECT_EQ(Names(items), "Background,Item,Price,Title,Progress,Name,Name,Buy");
  // The colour's last two hex digits, 80, are 128 of 255, and the group on Shop halves that.
  EXPECT_FLOAT_EQ(items[0].color.a, (128.0f / 255) * 0.5f);
  EXPECT_EQ(items[0].imageType, engine::ImageType::Sliced);
  EXPECT_EQ(items[1].texture, "Web/Avatar");
  EXPECT_FLOAT_EQ(items[1].uv.width, 0.5f);
  ASSERT_TRUE(items[1].clip.has_value());  // inside the list's mask
  EXPECT_EQ(items[3].kind, UIRenderItem::Kind::RichText);
  // A line is 1.2 times the font size high: 33 gives 39.6, and 34 would give 40.8.
  EXPECT_EQ(items[3].fontSize, 33);  // auto-sized: the largest whose line fits 40 high
  // The list's content was fitted to its two rows: 2 + 60 + 4 + price height.
  auto& content = RectOf(engine::Ref<engine::SceneObject>(&shop->childAt(1).childAt(0)));
  // The sum is 94.8. The fitter replaced the height of 400 given in the data, and the price counts
  // with its font size of 24, not with the best-fit maximum of 30.
  EXPECT_FLOAT_EQ(content.rect().height, 2 + 60 + 4 + 24 * 1.2f);

  // A copy of the copy carries every field.
  auto again = s.t.world().Instantiate(*shop);
  auto& field = *again->childAt(5).GetComponent<engine::InputField>();
  EXPECT_EQ(field.characterLimit, 12);
  EXPECT_EQ(field.contentType, engine::InputField::ContentType::Name);
  // The reference must point at the Text inside the new copy. One still aimed at the first menu
  // would make typing in one field change the other.
  EXPECT_EQ(field.textComponent.Get(), again->childAt(5).GetComponent<engine::Text>().Get());
  auto& button = *again->childAt(6).GetComponent<engine::Button>();
  EXPECT_EQ(button.transition, engine::Selectable::Transition::None);
  EXPECT_EQ(button.colors.pressedColor, (engine::Color{128.0f / 255, 128.0f / 255, 128.0f / 255, 1}));
  EXPECT_FALSE(again->childAt(4).GetComponent<engine::HorizontalLayoutGroup>()->enabled());
  EXPECT_TRUE(s.t.LogsOfType(engine::LogType::Error).empty());
}

// Eight cells of 100 fit across 800, so the 16 buttons fill two rows, the upper one between 500
// and 600. The 1 passed as width does not matter, since the grid sizes the buttons.
TEST(RenderList, AnIdleMenusDrawingAndHitsFollowAChangeToOneElement) {
  UiScene s(800, 600);
  auto canvas = s.Canvas("Canvas");
  auto grid = s.Rect("Grid", canvas, 0, 0, 800, 600);
  grid->AddComponent<engine::GridLayoutGroup>().cellSize = {100, 100};
  std::vector<engine::Ref<engine::SceneObject>> buttons;
  for (int i = 0; i < 16; ++i) {
    auto button = LabelledButton(s, i, grid, 0, 1, 50);
    button->AddComponent<engine::Button>();
    buttons.push_back(button);
  }
  s.t.Step(3);  // idle: nothing changes between these frames
  auto system = engine::EventSystem::current();
  const auto itemOf = [](const std::vector<UIRenderItem>& items, const std::string& name) {
    for (const UIRenderItem& item : items)
      if (item.graphic->sceneObject().name() == name) return item;
    // Records the failure and returns an empty item, so the test goes on and the checks that
    // follow still report.
    ADD_FAILURE() << name << " is not drawn";
    return UIRenderItem{};
  };
  // The grid's upper-left cell is Button0, the second Button1.
  EXPECT_EQ(system->Raycast({50, 550}).object->name(), "Button0");
  EXPECT_EQ(itemOf(engine::CanvasRenderList::Build(), "Label0").corners[0], (engine::Vector3{10, 510, 0}));

  // One label moved: its drawn corners follow, nothing else moves.
  auto& label = static_cast<engine::RectTransform&>(buttons[0]->childAt(0).transform());
  label.SetAnchoredPosition({30, 40});
  s.t.Step();
  auto items = engine::CanvasRenderList::Build();
  // The label's position is relative to its button, whose lower-left corner is (0, 500), so (30,
  // 40) is drawn at (30, 540). Label1 sits in the next cell and stays at 100 + 10.
  EXPECT_EQ(itemOf(items, "Label0").corners[0], (engine::Vector3{30, 540, 0}));
  EXPECT_EQ(itemOf(items, "Label1").corners[0], (engine::Vector3{110, 510, 0}));

  // One button turned off: the grid closes up, and both the drawing and the hits follow.
  buttons[0]->SetActive(false);
  s.t.Step();
  items = engine::CanvasRenderList::Build();
  // Fifteen buttons remain, each with an image and a label. The label goes with its inactive
  // parent.
  EXPECT_EQ(items.size(), 30u);
  EXPECT_EQ(itemOf(items, "Button1").corners[0], (engine::Vector3{0, 500, 0}));
  EXPECT_EQ(system->Raycast({50, 550}).object->name(), "Button1");
  EXPECT_EQ(system->Raycast({150, 550}).object->name(), "Button2");

  // One button's image no longer a target: the hit falls through to the grid's nothing.
  buttons[1]->GetComponent<engine::Image>()->raycastTarget = false;
  EXPECT_FALSE(system->Raycast({50, 550}).object);
}

namespace {

/// Everything an item draws, texts by their content, one line per item.
std::string Describe(const std::vector<UIRenderItem>& items) {
  std::string out;
  // std::to_string writes six decimals, so smaller differences than that do not count as a change.
  const auto number = [](float v) { return std::to_string(v) + " "; };
  for (const UIRenderItem& item : items) {
    out += item.graphic->sceneObject().name() + " kind " + std::to_string(static_cast<int>(item.kind)) + " depth " +
           std::to_string(item.depth) + " order " + std::to_string(item.sortingOrder) + " corners ";
    for (const engine::Vector3& c : item.corners) out += number(c.x) + number(c.y);
    out += "colour " + number(item.color.r) + number(item.color.g) + number(item.color.b) + number(item.color.a);
    // Written only when there is a clip, so gaining or losing one changes the text too.
    if (item.clip)
      out +=
          "clip " + number(item.clip->x) + number(item.clip->y) + number(item.clip->width) + number(item.clip->height);
    out += "sprite \"" + std::string(item.sprite) + "\" text \"" + std::string(item.text) + "\" size " +
           number(item.fontSize) + "fill " + number(item.fillAmount) + "uv " + number(item.uv.width) + "\n";
  }
  return out;
}

/// The topmost target under each point of a 20-pixel grid over the scene's area.
std::string Hits() {
  std::string out;
  auto system = engine::EventSystem::current();
  // Twenty rows of thirty points. Starting at 5 with steps of 20 keeps the points away from edges
  // on multiples of 10, where a hit could go either way.
  for (float y = 5; y < 400; y += 20)
    for (float x = 5; x < 600; x += 20) {
      auto hit = system->Raycast({x, y});
      // A miss is written as well, so each point keeps its place in the string and two results can
      // be compared as wholes.
      out += hit.object ? hit.object->name() : "-";
      out += ' ';
    }
  return out;
}

/// A menu of every kind the kept list watches: buttons with labels on a panel with a
/// canvas group, a mask with a graphic inside it, and a nested canvas of its own order.
struct KeptMenu {
  // Builds the scene without stepping it, so a test runs the first frame itself before noting what
  // it compares against.
  KeptMenu() {
    canvas = s.Canvas("Canvas");
    panel = s.Rect("Panel", canvas, 10, 10, 500, 300);
    panel->AddComponent<engine::CanvasGroup>();
    // 120 wide, 100 apart: each button overlaps the next one by 20 pixels.
    for (int i = 0; i < 4; ++i) buttons.push_back(LabelledButton(s, i, panel, 100.0f * i, 120, 80));
    spare = s.Rect("Spare", panel, 0, 200, 50, 50);
    spare->AddComponent<engine::Image>();
    // Starts inactive, so that turning it on is a change that can be seen.
    spare->SetActive(false);
    mask = s.Rect("Mask", panel, 250, 100, 100, 100);
    mask->AddComponent<engine::Image>();
    mask->AddComponent<engine::Mask>();
    // Sticks out of the mask by 50 to the right and upwards, so its clip matters.
    s.Rect("Inside", mask, 50, 50, 100, 100)->AddComponent<engine::Image>().fillAmount = 0.5f;
    popup = s.Rect("Popup", canvas, 400, 0, 150, 150);
    auto& nested = popup->AddComponent<engine::Canvas>();
    // Sorts the popup by its own order instead of its place in the tree. At 1 it lies above the
    // main canvas, whose right-hand buttons it overlaps, and at -1 below it.
    nested.overrideSorting = true;
    nested.sortingOrder = 1;
    popup->AddComponent<engine::Image>();
    // An object without a rectangle holding a graphic, over the first buttons.
    plain = SceneObject::Create("Plain", Ref<engine::Transform>(&panel->transform()));
    // Belongs to a parent with no rectangle, so a change to that plain parent must still reach a
    // graphic further down.
    s.Rect("InPlain", plain, 0, 0, 150, 60)->AddComponent<engine::Image>();
  }
  engine::Image& ImageOf(int button) {
    // Dereferenced without a check, so it must not be called for a button whose image was removed.
    return *buttons[static_cast<std::size_t>(button)]->GetComponent<engine::Image>();
  }
  engine::Text& LabelOf(int button) {
    return *buttons[static_cast<std::size_t>(button)]->childAt(0).GetComponent<engine::Text>();
  }

  // Declared first, so the scene exists before the constructor's body uses it and is destroyed
  // after the references below.
  UiScene s{600, 400};
  Ref<SceneObject> canvas, panel, spare, mask, popup, plain;
  std::vector<Ref<SceneObject>> buttons;
};

}  // namespace

TEST(RenderList, TheKeptListAndHitsEqualAFreshBuildAfterEachKindOfChange) {
  struct Case {
    const char* name;
    std::function<void(KeptMenu&)> change;
  };
  // One row for each way the kept list can go stale: a graphic's own fields, a rectangle, the
  // active and enabled switches, the order and parents in the tree, masks, groups, nested
  // canvases, and things added or removed. A new property that affects drawing or hits needs a row
  // here.
  const Case cases[] = {
      {"a colour",
       [](KeptMenu& m) {
         m.ImageOf(1).color = {0, 1, 0, 1};
       }},
      {"a state tint",
       [](KeptMenu& m) {
         m.ImageOf(2).SetTint({0.5f, 0.5f, 0.5f, 1});
       }},
      {"a label's text", [](KeptMenu& m) { m.LabelOf(0).text = "Sold"; }},
      {"a long label's text", [](KeptMenu& m) { m.LabelOf(0).text = "Sold out until tomorrow morning"; }},
      {"a sprite", [](KeptMenu& m) { m.ImageOf(3).sprite = "Gui/Coin"; }},
      {"a fill", [](KeptMenu& m) { m.mask->childAt(0).GetComponent<engine::Image>()->fillAmount = 0.75f; }},
      {"a move of one button",
       [](KeptMenu& m) {
         RectOf(m.buttons[1]).SetAnchoredPosition({110, 70});
       }},
      {"a parent's move",
       [](KeptMenu& m) {
         RectOf(m.panel).SetAnchoredPosition({40, 60});
       }},
      {"a deactivation", [](KeptMenu& m) { m.buttons[1]->SetActive(false); }},
      {"an activation", [](KeptMenu& m) { m.spare->SetActive(true); }},
      {"a graphic turned off", [](KeptMenu& m) { m.ImageOf(2).SetEnabled(false); }},
      {"a graphic made transparent", [](KeptMenu& m) { m.ImageOf(2).color = engine::Color::clear(); }},
      {"a target no longer hit", [](KeptMenu& m) { m.ImageOf(1).raycastTarget = false; }},
      {"a reorder", [](KeptMenu& m) { m.buttons[0]->transform().SetAsLastSibling(); }},
      {"a plain object's reorder", [](KeptMenu& m) { m.plain->transform().SetAsFirstSibling(); }},
      {"a plain object moved to another parent",
       [](KeptMenu& m) { m.plain->transform().SetParent(&m.popup->transform(), false); }},
      {"a mask's rectangle",
       [](KeptMenu& m) {
         RectOf(m.mask).SetSizeDelta({60, 140});
       }},
      {"a mask graphic hidden", [](KeptMenu& m) { m.mask->GetComponent<engine::Mask>()->showMaskGraphic = false; }},
      {"a group's alpha", [](KeptMenu& m) { m.panel->GetComponent<engine::CanvasGroup>()->alpha = 0.5f; }},
      {"a group blocking nothing",
       [](KeptMenu& m) { m.panel->GetComponent<engine::CanvasGroup>()->blocksRaycasts = false; }},
      {"a nested canvas's order", [](KeptMenu& m) { m.popup->GetComponent<engine::Canvas>()->sortingOrder = -1; }},
      {"an element added",
       [](KeptMenu& m) { m.s.Rect("Added", m.panel, 30, 30, 300, 40)->AddComponent<engine::Image>(); }},
      {"an element removed", [](KeptMenu& m) { m.s.t.world().Destroy(*m.buttons[2]); }},
      {"a component removed", [](KeptMenu& m) { m.buttons[3]->RemoveComponent(m.ImageOf(3)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new menu, so a change never sits on top of an earlier one.
    KeptMenu menu;
    menu.s.t.Step();
    // Building and hitting once before the change matters: it fills the kept list, which the
    // change then has to correct.
    const std::string drawnBefore = Describe(engine::CanvasRenderList::Build());
    const std::string hitBefore = Hits();
    c.change(menu);
    menu.s.t.Step();
    const std::string drawn = Describe(engine::CanvasRenderList::Build());
    const std::string hit = Hits();
    // Guards the row itself: a change that altered neither string would make the comparison below
    // pass without proving anything. Either one is enough, since a colour shows only in the
    // drawing and a raycast switch only in the hits.
    EXPECT_TRUE(drawn != drawnBefore || hit != hitBefore) << "the change shows nowhere";
    engine::CanvasRenderList::NoteTreeChange();  // the next use builds from scratch
    // Nothing in the scene has changed since the kept result was taken, so a difference means an
    // update was missed.
    EXPECT_EQ(drawn, Describe(engine::CanvasRenderList::Build()));
    EXPECT_EQ(hit, Hits());
  }
}

// Walks counts passes over the whole tree and entries counts single items redone. Both only grow,
// so every check is against the values noted at the start, and the expected additions pile up from
// one step to the next.
TEST(RenderList, AnIdleFrameRebuildsNothingAndAChangeRebuildsWhatChanged) {
  KeptMenu menu;
  menu.s.t.Step();
  // Hit testing uses the kept list as well, so it runs once before the counters are noted and its
  // first work is not charged to the idle frames.
  Hits();
  const auto before = engine::CanvasRenderList::rebuilds();
  menu.s.t.Step(3);
  EXPECT_EQ(Describe(engine::CanvasRenderList::Build()), Describe(engine::CanvasRenderList::Build()));
  Hits();
  auto after = engine::CanvasRenderList::rebuilds();
  EXPECT_EQ(after.walks, before.walks);
  EXPECT_EQ(after.entries, before.entries);

  // One label's text: that entry alone.
  menu.LabelOf(1).text = "Sold";
  menu.s.t.Step();
  Hits();
  engine::CanvasRenderList::Build();
  after = engine::CanvasRenderList::rebuilds();
  EXPECT_EQ(after.walks, before.walks);
  // Exactly one more, although a frame, a hit test and a build all ran after the change: the entry
  // is redone once and then reused.
  EXPECT_EQ(after.entries, before.entries + 1);

  // One button moved: the button and its label.
  RectOf(menu.buttons[2]).SetAnchoredPosition({205, 5});
  engine::CanvasRenderList::Build();
  after = engine::CanvasRenderList::rebuilds();
  EXPECT_EQ(after.walks, before.walks);
  EXPECT_EQ(after.entries, before.entries + 3);

  // A button added: one walk.
  menu.s.Rect("Added", menu.panel, 0, 0, 10, 10)->AddComponent<engine::Image>();
  engine::CanvasRenderList::Build();
  EXPECT_EQ(engine::CanvasRenderList::rebuilds().walks, before.walks + 1);
}
