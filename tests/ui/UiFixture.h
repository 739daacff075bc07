// A UI world for tests: a resources folder of test layouts, a screen, the UI canvas (scale
// factor 1, so canvas units are pixels) with its canvas group, and the menu manager on it;
// plus a recorder of the manager's events and hub messages, and layout snippets.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/UIMessages.h"
#include "ui/popups/PopupShownMessage.h"

namespace ui_fixture {

/// A rect transform stretched over its parent.
inline const std::string kStretched =
    R"("rectTransform": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}})";

/// A menu or popup layout: a stretched root with a canvas and a ZorvoMenu (with `menuFields`
/// such as shared template lists), a UIMovable coming in and going out by `edge` (none when
/// empty), more root components and children.
inline std::string MenuLayout(const std::string& name, const std::string& edge = "Left",
                              const std::string& menuFields = "", const std::string& components = "",
                              const std::string& children = "") {
  std::string json = R"({"format": 1, "objects": [{"name": ")" + name + "\", " + kStretched +
                     R"(, "components": [{"type": "Engine.Canvas"}, {"type": "Zorvo.ZorvoMenu")" +
                     (menuFields.empty() ? "" : ", " + menuFields) + "}";
  if (!edge.empty())
    json += R"(, {"type": "Zorvo.UIMovable", "moveInFromEdge": ")" + edge + R"(", "moveOutToEdge": ")" + edge + "\"}";
  if (!components.empty()) json += ", " + components;
  json += "], \"children\": [" + children + "]}]}";
  return json;
}

/// A shared "Gui" template: a stretched root with a canvas, a sortable element and a
/// UIMovable by `edge` (none when empty).
inline std::string SharedLayout(const std::string& name, const std::string& edge = "Top",
                                const std::string& children = "") {
  std::string json = R"({"format": 1, "objects": [{"name": ")" + name + "\", " + kStretched +
                     R"(, "components": [{"type": "Engine.Canvas"}, {"type": "Zorvo.SortableUIElement"})";
  if (!edge.empty())
    json += R"(, {"type": "Zorvo.UIMovable", "moveInFromEdge": ")" + edge + R"(", "moveOutToEdge": ")" + edge + "\"}";
  json += "], \"children\": [" + children + "]}]}";
  return json;
}

/// An active UI rect under `parent` whose lower-left corner is (x, y) in it, `width` ×
/// `height`, with an image (a raycast target) when asked.
inline engine::Ref<engine::SceneObject> MakeRect(const engine::Ref<engine::SceneObject>& parent,
                                                 const std::string& name, float x, float y, float width, float height,
                                                 bool image = false) {
  auto o = engine::SceneObject::CreateUI(name, engine::Ref<engine::Transform>(&parent->transform()));
  auto& r = static_cast<engine::RectTransform&>(o->transform());
  r.SetAnchors({0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition({x, y});
  r.SetSizeDelta({width, height});
  if (image) o->AddComponent<engine::Image>();
  return o;
}

/// Records the manager's events and the hub's popup messages as "Event:name" texts.
class UiRecorder : public Zorvo::IMessageHandler {
 public:
  UiRecorder() {
    using M = Zorvo::UIManager;
    Watch(M::OnBeforeMenuLoadedToBeShown(), "BeforeLoad");
    Watch(M::OnMenuPreloaded(), "Preloaded");
    Watch(M::OnBeforeMoveIn(), "BeforeMoveIn");
    Watch(M::OnMoveInOverEvent(), "MoveInOver");
    Watch(M::OnBeforeMoveOut(), "BeforeMoveOut");
    Watch(M::OnMoveOutOverEvent(), "MoveOutOver");
    Watch(M::OnPopupHidden(), "PopupHidden");
    Watch(M::OnAfterPopupHidden(), "AfterPopupHidden");
    auto& hub = Zorvo::GlobalMessagesHub::Instance();
    hub.Subscribe<Zorvo::PopupShownMessage>(this);
    hub.Subscribe<Zorvo::RootUIHiddenMessage>(this);
    hub.Subscribe<Zorvo::RootUIShownMessage>(this);
  }
  void OnMessage(const Zorvo::Message& message) override {
    if (auto* shown = message.As<Zorvo::PopupShownMessage>()) events.push_back("PopupShown:" + shown->Popup());
    if (auto* hidden = message.As<Zorvo::RootUIHiddenMessage>()) events.push_back("RootHidden:" + hidden->UIName());
    if (auto* shown = message.As<Zorvo::RootUIShownMessage>()) events.push_back("RootShown:" + shown->UIName());
  }
  /// The recorded events, then forgets them.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  std::vector<std::string> events;

 private:
  void Watch(engine::Event<std::string>& event, std::string tag) {
    subscriptions_.push_back(
        event.Subscribe([this, tag](const std::string& name) { events.push_back(tag + ":" + name); }));
  }
  std::vector<engine::Subscription> subscriptions_;
};

/// Asks UiWorld for the game's own resources folder instead of test layouts.
struct GameResources {};

/// The world, its canvas and its menu manager.
class UiWorld {
 public:
  /// The world over the game's resources folder (the real layouts).
  explicit UiWorld(GameResources, const std::function<void(Zorvo::UIManager&)>& configure = {}) {
    t = std::make_unique<testing_support::TestWorld>(60);
    Build(1080, 1920, configure);
  }
  /// Writes the layouts (relative path, JSON) and builds the world with a `width` ×
  /// `height` screen. `configure` may set the manager's fields before its creation step.
  /// `dataFolder` is the player's data folder (a fresh one when empty).
  explicit UiWorld(const std::vector<std::pair<std::string, std::string>>& layouts = {}, int width = 1080,
                   int height = 1920, const std::function<void(Zorvo::UIManager&)>& configure = {},
                   const std::filesystem::path& dataFolder = {}) {
    for (const auto& [path, json] : layouts) files.Write(path, json);
    t = std::make_unique<testing_support::TestWorld>(60, files.path(), dataFolder);
    Build(width, height, configure);
  }

  void Build(int width, int height, const std::function<void(Zorvo::UIManager&)>& configure) {
    engine::Screen::SetSize(width, height);
    canvasObject = engine::SceneObject::CreateUI("Canvas", {});
    canvas = engine::Ref<engine::Canvas>(&canvasObject->AddComponent<engine::Canvas>());
    canvas->UpdateRootRect();
    canvasObject->AddComponent<engine::CanvasGroup>();
    auto ui = t->Make("UI", false);
    manager = engine::Ref<Zorvo::UIManager>(&ui->AddComponent<Zorvo::UIManager>());
    manager->canvas = canvas;
    if (configure) configure(*manager);
    ui->SetActive(true);
  }

  /// A UI rect under `parent` (the canvas when unset) whose lower-left corner is (x, y) in
  /// it, `width` × `height`; with `image` it is a raycast target. Left inactive when asked,
  /// so components can be set up before their creation step.
  engine::Ref<engine::SceneObject> Rect(const std::string& name, float x, float y, float width, float height,
                                        engine::Ref<engine::SceneObject> parent = {}, bool image = true,
                                        bool active = false) {
    auto o = MakeRect(parent ? parent : canvasObject, name, x, y, width, height, image);
    if (!active) o->SetActive(false);
    return o;
  }
  /// Taps the screen point and runs the frame that delivers it.
  void Tap(float x, float y) {
    engine::PointerInput::Tap(0, x, y);
    Step();
  }

  void Step(int frames = 1) { t->Step(frames); }
  void StepSeconds(double seconds) { t->StepSeconds(seconds); }
  /// The canvas's direct child of that name, or unset.
  engine::Ref<engine::SceneObject> Child(const std::string& name) const {
    for (std::size_t i = 0; i < canvasObject->childCount(); ++i)
      if (canvasObject->childAt(i).name() == name) return engine::Ref<engine::SceneObject>(&canvasObject->childAt(i));
    return {};
  }
  /// True when the canvas has an active child of that name.
  bool Shows(const std::string& name) const {
    auto child = Child(name);
    return child && child->activeInHierarchy();
  }
  bool InputLocked() const { return !canvasObject->GetComponent<engine::CanvasGroup>()->interactable; }

  testing_support::TempFolder files;
  std::unique_ptr<testing_support::TestWorld> t;
  engine::Ref<engine::SceneObject> canvasObject;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<Zorvo::UIManager> manager;
};

}  // namespace ui_fixture
