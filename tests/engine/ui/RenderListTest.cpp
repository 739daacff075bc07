#include <gtest/gtest.h>

#include <string>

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

using engine::UIRenderItem;
using ui_test::RectOf;
using ui_test::UiScene;

namespace {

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

}  // namespace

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
  fill.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(fill.fillAmount, 1);
  fill.SetFillAmount(0.25f);
  auto coin = s.Rect("Coin", canvas, 300, 0, 100, 100);
  auto& image = coin->AddComponent<engine::Image>();
  image.sprite = "Gui/Coin";
  image.preserveAspect = true;

  auto items = engine::CanvasRenderList::Build();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].corners[0], (engine::Vector3{150, 0, 0}));
  EXPECT_EQ(items[0].corners[2], (engine::Vector3{200, 20, 0}));
  EXPECT_FLOAT_EQ(items[0].uv.x, 0.75f);
  EXPECT_FLOAT_EQ(items[0].uv.width, 0.25f);
  EXPECT_EQ(items[1].sprite, "Gui/Coin");
  // A 2:1 sprite in a square keeps its aspect, 100 wide and 50 high, placed by the pivot.
  EXPECT_EQ(items[1].corners[0], (engine::Vector3{300, 0, 0}));
  EXPECT_EQ(items[1].corners[2], (engine::Vector3{400, 50, 0}));
  RectOf(coin).SetPivot({0.5f, 0.5f});
  RectOf(coin).SetAnchoredPosition({350, 50});
  items = engine::CanvasRenderList::Build();
  EXPECT_EQ(items[1].corners[0], (engine::Vector3{300, 25, 0}));
  EXPECT_EQ(items[1].corners[2], (engine::Vector3{400, 75, 0}));
  image.SetNativeSize();
  EXPECT_EQ(RectOf(coin).sizeDelta(), (engine::Vector2{64, 32}));
  EXPECT_FLOAT_EQ(image.preferredWidth(), 64);
}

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
  EXPECT_EQ(Names(items), "Background,Item,Price,Title,Progress,Name,Name,Buy");
  EXPECT_FLOAT_EQ(items[0].color.a, (128.0f / 255) * 0.5f);
  EXPECT_EQ(items[0].imageType, engine::ImageType::Sliced);
  EXPECT_EQ(items[1].texture, "Web/Avatar");
  EXPECT_FLOAT_EQ(items[1].uv.width, 0.5f);
  ASSERT_TRUE(items[1].clip.has_value());  // inside the list's mask
  EXPECT_EQ(items[3].kind, UIRenderItem::Kind::RichText);
  EXPECT_EQ(items[3].fontSize, 33);  // auto-sized: the largest whose line fits 40 high
  // The list's content was fitted to its two rows: 2 + 60 + 4 + price height.
  auto& content = RectOf(engine::Ref<engine::SceneObject>(&shop->childAt(1).childAt(0)));
  EXPECT_FLOAT_EQ(content.rect().height, 2 + 60 + 4 + 24 * 1.2f);

  // A copy of the copy carries every field.
  auto again = s.t.world().Instantiate(*shop);
  auto& field = *again->childAt(5).GetComponent<engine::InputField>();
  EXPECT_EQ(field.characterLimit, 12);
  EXPECT_EQ(field.contentType, engine::InputField::ContentType::Name);
  EXPECT_EQ(field.textComponent.Get(), again->childAt(5).GetComponent<engine::Text>().Get());
  auto& button = *again->childAt(6).GetComponent<engine::Button>();
  EXPECT_EQ(button.transition, engine::Selectable::Transition::None);
  EXPECT_EQ(button.colors.pressedColor, (engine::Color{128.0f / 255, 128.0f / 255, 128.0f / 255, 1}));
  EXPECT_FALSE(again->childAt(4).GetComponent<engine::HorizontalLayoutGroup>()->enabled());
  EXPECT_TRUE(s.t.LogsOfType(engine::LogType::Error).empty());
}

TEST(RenderList, AnIdleMenusDrawingAndHitsFollowAChangeToOneElement) {
  UiScene s(800, 600);
  auto canvas = s.Canvas("Canvas");
  auto grid = s.Rect("Grid", canvas, 0, 0, 800, 600);
  grid->AddComponent<engine::GridLayoutGroup>().cellSize = {100, 100};
  std::vector<engine::Ref<engine::SceneObject>> buttons;
  for (int i = 0; i < 16; ++i) {
    auto button = s.Rect("Button" + std::to_string(i), grid, 0, 0, 1, 1);
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    auto label = s.Rect("Label" + std::to_string(i), button, 10, 10, 50, 20);
    auto& text = label->AddComponent<engine::Text>();
    text.text = "Buy";
    text.raycastTarget = false;
    buttons.push_back(button);
  }
  s.t.Step(3);  // idle: nothing changes between these frames
  auto system = engine::EventSystem::current();
  const auto itemOf = [](const std::vector<UIRenderItem>& items, const std::string& name) {
    for (const UIRenderItem& item : items)
      if (item.graphic->sceneObject().name() == name) return item;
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
  EXPECT_EQ(itemOf(items, "Label0").corners[0], (engine::Vector3{30, 540, 0}));
  EXPECT_EQ(itemOf(items, "Label1").corners[0], (engine::Vector3{110, 510, 0}));

  // One button turned off: the grid closes up, and both the drawing and the hits follow.
  buttons[0]->SetActive(false);
  s.t.Step();
  items = engine::CanvasRenderList::Build();
  EXPECT_EQ(items.size(), 30u);
  EXPECT_EQ(itemOf(items, "Button1").corners[0], (engine::Vector3{0, 500, 0}));
  EXPECT_EQ(system->Raycast({50, 550}).object->name(), "Button1");
  EXPECT_EQ(system->Raycast({150, 550}).object->name(), "Button2");

  // One button's image no longer a target: the hit falls through to the grid's nothing.
  buttons[1]->GetComponent<engine::Image>()->raycastTarget = false;
  EXPECT_FALSE(system->Raycast({50, 550}).object);
}
