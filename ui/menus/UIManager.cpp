/*
 * Shows menus and popups by name: it finds or loads their layouts, moves them in and out, keeps
 * the trail for going back and hands out stacking orders. A switch or a popup first subscribes to
 * the preload announcement, then preloads; the announcement finishes the step, and timers report
 * the end of a slide. The methods share currentMenu, the popups list, the breadcrumb trail and the
 * canvas group's interactable flag, which locks input during moves. Many callbacks run inside the
 * calls that trigger them, so state has to be updated before an event is raised or a preload is
 * started.
 */
#include "ui/menus/UIManager.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <climits>

#include "base/routines/RoutineUtils.h"
#include "base/text/TextEncoding.h"
#include "core/analytics/ErrorReporter.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "services/scene/ComponentUtils.h"
#include "services/scene/Utilities.h"
#include "ui/layout/UIUtils.h"
#include "ui/menus/SortableUIElement.h"
#include "ui/menus/UIMovable.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/mvc/MVCUIManager.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIMessages.h"
#include "ui/popups/PopupInputCapture.h"
#include "ui/popups/PopupShownMessage.h"
#include "ui/text/LineBreaks.h"

namespace Zorvo {

namespace {

constexpr const char* kMenusFolder = "Menus";
constexpr const char* kSharedFolder = "Gui";
constexpr int kHighestSortingOrder = 29000;

/// The queue of push popups: one per run, kept across scene loads.
std::deque<std::pair<std::string, MenuParametersRef>>& PushPopups() {
  static engine::PerWorld<std::deque<std::pair<std::string, MenuParametersRef>>> queue;
  return *queue;
}

/// Layouts whose load failed in this run, so the failure is logged once.
std::set<std::string>& BrokenLayouts() {
  static engine::PerWorld<std::set<std::string>> paths;
  return *paths;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

/// The text in capitals by the invariant Unicode case mapping (ASCII only when the
/// system offers no UTF-8 character table).
std::string ToUpperInvariant(const std::string& text) {
  // Not reset per world: a character table of the C library, the same in every world.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  std::string result;
  result.reserve(text.size());
  // The loop has no step of its own because DecodeUtf8 moves i past the character it reads.
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = TextEncoding::DecodeUtf8(text, i);
    // ASCII letters are mapped by arithmetic, without the character table: 'b' is 98, and 98 - 97
    // + 65 gives 66, 'B'.
    if (c < 0x80)
      c = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    else if (utf8)
      c = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8));
    TextEncoding::AppendUtf8(result, c);
  }
  return result;
}

engine::PerWorldEvent<std::string> beforeMenuLoadedToBeShown, menuPreloaded, beforeMoveIn, moveInOver, beforeMoveOut,
    moveOutOver, popupHidden, afterPopupHidden;
engine::PerWorldEvent<MutableBool&> backButton, backButtonNotHandled;

/// The layers below the UI reach the scene's menu manager through this.
class UIManagerUserInterface final : public IUserInterface {
 public:
  void ShowInfo(const std::string& info, bool dismissible, bool hideOthers, const std::string& noText,
                const std::string& yesText) override {
    Manager().ShowInfo(info, dismissible, hideOthers, noText, yesText);
  }
  void ShowInfoLocalized(const std::string& info, const std::string& localizedId, bool dismissible, bool hideOthers,
                         const std::string& noText, const std::string& yesText) override {
    Manager().ShowInfoLocalized(info, localizedId, dismissible, hideOthers, noText, yesText);
  }
  void HideInfo() override { Manager().HideInfo(); }
  void ShowUpdatePrompt() override { Manager().ShowPopup(engine::EnumName(Menu::UpdateGamePopup), {}, false, false); }
  void ShowPopup(const std::string& popup) override { Manager().ShowPopup(popup, {}, false, false); }
  void HidePopup(const std::string& popup, bool force) override { Manager().HidePopup(popup, force); }
  bool IsPopupShown(const std::string& popup) const override { return Manager().IsPopupShown(popup); }
  void ToggleMenu(const std::string& menu) override { Manager().ToggleMenu(menu, {}, false); }
  void EnableInput(bool force) override { Manager().EnableInput(force); }
  void DisableInput(bool force) override { Manager().DisableInput(force); }
  engine::Event<std::string>& OnAfterPopupHidden() override { return UIManager::OnAfterPopupHidden(); }
  engine::Component& RoutineHost() override { return Manager(); }

 private:
  // Current() hands this out only while the manager lives.
  static UIManager& Manager() { return *UIManager::instance; }
};

// Not reset per world: the provider is installed once per process and asks for the live manager.
[[maybe_unused]] const bool userInterfaceInstalled = [] {
  static UIManagerUserInterface userInterface;
  IUserInterface::SetProvider([]() -> IUserInterface* { return UIManager::instance ? &userInterface : nullptr; });
  IUserInterface::SetPushPopupQueue([](const std::string& popup, const std::map<std::string, std::string>& parameters) {
    UIManager::EnqueuePushPopup(popup, std::make_shared<MenuParameters>(parameters));
  });
  return true;
}();

}  // namespace

engine::PerWorldRef<UIManager> UIManager::instance;
engine::PerWorld<float> UIManager::canvasWidth{0};
engine::PerWorld<float> UIManager::canvasHeight{0};

engine::Event<std::string>& UIManager::OnBeforeMenuLoadedToBeShown() { return beforeMenuLoadedToBeShown; }
engine::Event<std::string>& UIManager::OnMenuPreloaded() { return menuPreloaded; }
engine::Event<std::string>& UIManager::OnBeforeMoveIn() { return beforeMoveIn; }
engine::Event<std::string>& UIManager::OnMoveInOverEvent() { return moveInOver; }
engine::Event<std::string>& UIManager::OnBeforeMoveOut() { return beforeMoveOut; }
engine::Event<std::string>& UIManager::OnMoveOutOverEvent() { return moveOutOver; }
engine::Event<std::string>& UIManager::OnPopupHidden() { return popupHidden; }
engine::Event<std::string>& UIManager::OnAfterPopupHidden() { return afterPopupHidden; }
engine::Event<MutableBool&>& UIManager::OnBackButton() { return backButton; }
engine::Event<MutableBool&>& UIManager::OnBackButtonNotHandled() { return backButtonNotHandled; }

void UIManager::AlternativeMenuMapping::Fields(engine::FieldVisitor& v) {
  v("switchIf", switchIf);
  v("originalMenu", originalMenu);
  v("alternativeMenu", alternativeMenu);
}

void UIManager::SkipWhenGoingBack::Fields(engine::FieldVisitor& v) {
  v("menu", menu);
  v("menusToSkip", menusToSkip);
}

// ---- life cycle ----

void UIManager::OnCreate() {
  instance = engine::Ref<UIManager>(this);
  if (canvas) {
    // Called for its effect: it finds or adds the canvas group, so the input lock exists before
    // the first menu moves.
    CanvasGroup();
    canvasTransform = engine::Ref<engine::Transform>(&canvas->transform());
    CalculateCanvasSize();
  }
  // The listed entries become lookup tables here; when a menu is listed twice, the later entry
  // replaces the earlier one.
  for (const SkipWhenGoingBack& entry : _skipWhenGoingBack)
    skipWhenGoingBack[entry.menu] = std::set<std::string>(entry.menusToSkip.begin(), entry.menusToSkip.end());
  for (const AlternativeMenuMapping& entry : _alternativeMenuMapping)
    alternativeMenuMapping[entry.originalMenu] = entry.alternativeMenu;
}

void UIManager::OnEnable() {
  errorSubscription_ = ErrorReporter::OnError().Subscribe([this](const std::string& message) { OnError(message); });
}

void UIManager::OnDisable() { errorSubscription_.Unsubscribe(); }

void UIManager::OnDestroy() {
  // A pending toggle or popup must not reach a destroyed manager through the static event.
  toggleCompletion_.Unsubscribe();
  popupCompletion_.Unsubscribe();
}

void UIManager::OnError(const std::string& message) {
  errorSubscription_.Unsubscribe();  // at most once per enabling
  ShowInfo(message, false, false, std::string(), "OK");
}

// The back key is offered in turn to the listeners, the popups, the menu trail and finally the
// exit popup, and the first taker ends the chain. While input is locked the key is not read, so a
// press during a slide does nothing.
void UIManager::OnUpdate() {
  engine::Ref<engine::CanvasGroup> group = CanvasGroup();
  if (group && !group->interactable) return;
  if (!engine::Input::GetBackKeyDown()) return;
  MutableBool handled(false);
  OnBackButton().Invoke(handled);
  if (handled) return;
  if (!popups.empty()) {
    // The result is ignored on purpose: a popup that refuses to be dismissed still uses up the
    // key, otherwise the menu behind it would go back.
    HideLastPopup();
    return;
  }
  if (GoBack()) return;
  // Starts out true, so the exit popup appears unless a listener clears the flag.
  MutableBool showExitPopup(true);
  OnBackButtonNotHandled().Invoke(showExitPopup);
  if (showExitPopup) ShowPopup(EXIT_POPUP, nullptr, false, false);
}

void UIManager::AfterRealSeconds(float seconds, std::function<void()> action) {
  RoutineUtils::DelayRealSeconds(*this, std::move(action), seconds);
}

// ---- templates ----

engine::Ref<engine::SceneObject> UIManager::GetTemplate(const std::string& resourceFolder,
                                                        const std::string& resourceName, bool autoLoad) {
  auto cached = cachedTemplates.find(resourceName);
  // An entry whose object has been destroyed counts as missing and is looked up again, and a
  // failed lookup is not stored, so the name can still be found later. The key is the bare name
  // without its folder, so a menu and a shared template must not have the same name.
  if (cached == cachedTemplates.end() || !Utilities::IsSceneObjectAlive(cached->second)) {
    engine::Ref<engine::SceneObject> found =
        GetTemplateUnderParent(resourceFolder, resourceName, canvasTransform.Get(), autoLoad);
    if (!Utilities::IsSceneObjectAlive(found)) return {};
    cachedTemplates[resourceName] = found;
    return found;
  }
  return cached->second;
}

engine::Ref<engine::SceneObject> UIManager::GetTemplateUnderParent(const std::string& resourceFolder,
                                                                   const std::string& resourceName,
                                                                   engine::Transform* parent, bool autoLoad) {
  engine::World& world = engine::World::Current();
  // An object already in the scene wins over loading, which is also how a menu instantiated by
  // WaitForMenu is picked up, since that routine does not fill the cache.
  engine::Ref<engine::SceneObject> found =
      parent ? ComponentUtils::FindChild(*parent, resourceName) : world.FindRoot(resourceName);
  if (found) return found;
  if (!autoLoad) return {};
  const std::string path = resourceFolder + "/" + resourceName;
  if (!world.resources().Find(path)) return {};  // a name without a layout
  engine::Ref<engine::SceneObject> created;
  try {
    created = ComponentUtils::InstantiateTemplateFromPath(path, parent, true);
  } catch (const engine::DataError& error) {
    if (BrokenLayouts().insert(path).second)  // said once; later lookups try again quietly
      engine::Log::Error(std::string("UIManager: the layout \"") + path + "\" cannot be loaded: " + error.what());
    return {};
  }
  if (!created) return {};
  created->SetName(resourceName);
  // The root is registered before the message goes out, so code run by the message can already
  // find it under its name.
  if (auto root = created->GetComponent<RootUIController>()) {
    MVCUIManager::Instance()->rootUiByName[resourceName] = root;
    root->OnMessage(*UIOneTimeInitializationMessage::instance);
  }
  return created;
}

engine::Ref<SortableUIElement> UIManager::GetSortableUIElement(const std::string& resourceFolder,
                                                               const std::string& resourceName, bool autoLoad) {
  engine::Ref<engine::SceneObject> found = GetTemplate(resourceFolder, resourceName, autoLoad);
  return found ? found->GetComponent<SortableUIElement>() : engine::Ref<SortableUIElement>();
}

// The conditions are evaluated at the first request for a mapped name rather than at creation.
// Mappings whose condition is false are dropped, and the outcome then stands, even if a condition
// changes later.
void UIManager::ClearUnecessaryMenuAlternatives() {
  clearedUnecessaryMenuAlternatives = true;
  for (const AlternativeMenuMapping& entry : _alternativeMenuMapping)
    if (!entry.switchIf.Value()) alternativeMenuMapping.erase(entry.originalMenu);
}

// Null for a none name, the interstitial placeholder, a name without a layout, a template without
// a ZorvoMenu and, without autoLoad, a menu that is not there yet. A mapped name yields its
// alternative: with A mapped to B, asking for A returns the object of B, while currentMenu and the
// trail go on saying A.
engine::Ref<ZorvoMenu> UIManager::GetMenu(const std::string& menu, bool autoLoad) {
  if (IsNoneMenu(menu) || menu == INTERSTITIAL_POPUP_MENU) return {};
  if (!clearedUnecessaryMenuAlternatives && alternativeMenuMapping.contains(menu)) ClearUnecessaryMenuAlternatives();
  auto alternative = alternativeMenuMapping.find(menu);
  const std::string& name = alternative == alternativeMenuMapping.end() ? menu : alternative->second;
  engine::Ref<engine::SceneObject> found = GetTemplate(kMenusFolder, name, autoLoad);
  return found ? found->GetComponent<ZorvoMenu>() : engine::Ref<ZorvoMenu>();
}

void UIManager::UnloadTemplate(engine::SceneObject& templateObject, bool immediate, bool alsoUnloadShared) {
  // Copied, because the name is needed again for the cache after the object has been destroyed.
  const std::string name = templateObject.name();
  if (MVCUIManager::IsInitialized()) MVCUIManager::Instance()->rootUiByName.erase(name);
  if (auto menu = templateObject.GetComponent<ZorvoMenu>()) {
    // The shared names are collected before DestroyMenu, since the menu's lists may be gone
    // afterwards. Their cache entries are then dropped, so the next lookup starts from the scene
    // again.
    std::vector<std::string> shared;
    if (alsoUnloadShared) {
      for (const auto& entry : menu->sharedTemplatesBehind) shared.push_back(entry.name);
      for (const auto& entry : menu->sharedTemplatesAbove) shared.push_back(entry.name);
    }
    menu->DestroyMenu(immediate, alsoUnloadShared);
    for (const std::string& sharedName : shared) cachedTemplates.erase(sharedName);
  } else if (immediate) {
    templateObject.world().DestroyImmediate(templateObject);
  } else {
    Utilities::Destroy(templateObject);
  }
  cachedTemplates.erase(name);
}

// Loads within the call and then announces the name, even when there is no such menu: ToggleMenu
// and ShowPopup finish their work inside that announcement and would otherwise wait forever.
void UIManager::PreloadMenu(const std::string& menu, MenuParametersRef parameters) {
  if (menusBeingPreloaded.contains(menu)) return;  // the background load announces it
  const std::string name = menu;
  if (auto found = GetMenu(name, true)) found->Preload(parameters);
  OnMenuPreloaded().Invoke(name);
}

void UIManager::PreloadMenuAsync(const std::string& menu, MenuParametersRef parameters) {
  if (IsNoneMenu(menu) || menu == INTERSTITIAL_POPUP_MENU || menusBeingPreloaded.contains(menu)) return;
  // A menu that is already there needs no load, and no announcement is made for it.
  if (GetMenu(menu, false)) return;
  // A name without a layout has nothing to load: it is a menu without a template.
  if (!sceneObject().world().resources().Find(std::string(kMenusFolder) + "/" + menu)) return;
  StartRoutine(WaitForMenu(menu, std::move(parameters)));
}

engine::Routine UIManager::WaitForMenu(std::string name, MenuParametersRef parameters) {
  std::shared_ptr<engine::TemplateLoad> load =
      sceneObject().world().resources().LoadTemplateAsync(std::string(kMenusFolder) + "/" + name);
  // While the name is in this set, both preload methods return at once, which prevents a second
  // copy of the same menu.
  menusBeingPreloaded.insert(name);
  while (!load->isDone()) co_await engine::NextFrame{};
  engine::Ref<engine::SceneObject> created;
  if (engine::Ref<engine::SceneObject> loaded = load->asset()) {
    created = ComponentUtils::InstantiateTemplate(*loaded, canvasTransform.Get(), true);
    // GetTemplateUnderParent finds the object by this name; without it the next GetMenu could load
    // the layout again.
    created->SetName(name);
    if (auto menu = created->GetComponent<ZorvoMenu>()) menu->Preload(parameters);
  }
  // A broken layout (the engine logs why) ends like a menu without a template, so a
  // toggle or popup waiting for it completes and later loads of the name are not blocked.
  menusBeingPreloaded.erase(name);
  // Announced after the name has left the set: a listener asking for the same name again would
  // otherwise be turned away by PreloadMenu and wait for an announcement that has already passed.
  OnMenuPreloaded().Invoke(name);
}

void UIManager::PreloadMenus(const std::vector<std::string>& menus, bool async) {
  for (const std::string& menu : menus) {
    if (async)
      PreloadMenuAsync(menu, nullptr);
    else
      PreloadMenu(menu, nullptr);
  }
}

void UIManager::MoveSharedTemplateIn(const std::string& name) {
  if (auto shared = GetTemplate(kSharedFolder, name, true))
    if (auto movable = shared->GetComponent<UIMovable>()) movable->MoveInFrom(movable->moveInFromEdge);
}

void UIManager::MoveSharedTemplateOut(const std::string& name) {
  // Looked up without loading, because a template that is not there has nothing to move out.
  if (auto shared = GetTemplate(kSharedFolder, name, false))
    if (auto movable = shared->GetComponent<UIMovable>()) movable->MoveOutTo(movable->moveOutToEdge, true);
}

// ---- menus ----

void UIManager::ShowCurrentMenu() {
  if (IsNoneMenu(currentMenu)) return;
  // A copy, because listeners may switch menus and change currentMenu while the name is still in
  // use.
  const std::string menu = currentMenu;
  OnBeforeMenuLoadedToBeShown().Invoke(menu);
  PreloadMenu(menu, nullptr);
  MoveMenuIn(menu);
}

void UIManager::MoveMenuIn(std::string menu) {
  if (menu != currentMenu) {
    lastMenu = currentMenu;
    currentMenu = menu;
  }
  if (gameStage) gameStage->SetActive(Contains(showGameMenus, currentMenu));
  _MoveMenuIn(currentMenu);
  // Popups that are still open are raised again, so that they stay above the menu that has just
  // come in.
  MovePopupsToFront();
  if (currentMenu == INTERSTITIAL_POPUP_MENU) return;  // the placeholder never enters the trail
  // Going to the menu on top of the trail changes nothing, a root menu restarts the trail, a menu
  // further down cuts the trail back to itself, and others are appended. From Main, Shop, Item,
  // going to Shop leaves Main, Shop; going to a root menu Home leaves just Home.
  if (!menuBreadcrumbs.empty() && menuBreadcrumbs.back() == currentMenu) return;
  if (Contains(rootMenus, currentMenu)) {
    menuBreadcrumbs.clear();
  } else if (menuBreadcrumbs.size() > 1 && Contains(menuBreadcrumbs, currentMenu)) {
    while (menuBreadcrumbs.back() != currentMenu) menuBreadcrumbs.pop_back();
    return;
  }
  menuBreadcrumbs.push_back(currentMenu);
}

bool UIManager::_MoveMenuIn(std::string name) {
  OnBeforeMoveIn().Invoke(name);
  DisableInput(false);
  engine::Ref<ZorvoMenu> menu = GetMenu(name, true);
  // Without a menu, or when MoveIn reports no slide, the move ends within this call. Both paths
  // have to reach OnMoveInOver, because it releases the input locked above.
  if (!menu || !menu->MoveIn(skipMoveIn)) {
    OnMoveInOver(name);
    return false;
  }
  // The timer can fire after the manager is gone, so it holds a Ref and checks it before use.
  AfterRealSeconds(MOVE_IN_TIME, [self = engine::Ref<UIManager>(this), name] {
    if (self) self->OnMoveInOver(name);
  });
  return true;
}

void UIManager::OnMoveInOver(std::string name) {
  EnableInput(false);
  skipMoveIn = false;
  OnMoveInOverEvent().Invoke(name);
  // The placeholder has no menu object, so its move-in ends at once and the stored popup opens in
  // its place. The slot is emptied before ShowPopup, so one stored popup is shown once.
  if (name == INTERSTITIAL_POPUP_MENU) {
    std::string popup = std::exchange(interstitialPopup, std::string());
    MenuParametersRef parameters = std::exchange(interstitialPopupParameters, nullptr);
    ShowPopup(popup, parameters, true, false);
  }
}

// Returns whether the menu slides, in which case OnMoveOutOver follows after MOVE_OUT_TIME. Moving
// out the current menu leaves no current menu and forgets the trail; a switch avoids this by
// changing currentMenu first.
bool UIManager::MoveMenuOut(std::string menu, const std::set<std::string>* sharedTemplatesToNotMove, bool now) {
  const bool slides = _MoveMenuOut(menu, sharedTemplatesToNotMove, now);
  if (menu == currentMenu) {
    lastMenu = currentMenu;
    currentMenu.clear();
    menuBreadcrumbs.clear();
  }
  return slides;
}

bool UIManager::_MoveMenuOut(std::string name, const std::set<std::string>* keep, bool now) {
  OnBeforeMoveOut().Invoke(name);
  DisableInput(false);
  engine::Ref<ZorvoMenu> menu = GetMenu(name, false);
  // With now set the menu is hidden on the spot and control falls through to OnMoveOutOver, so the
  // result is false and input is locked just for the length of this call.
  if (now) {
    if (menu) menu->Hide(true);
  } else if (menu && menu->MoveOut(keep)) {
    AfterRealSeconds(MOVE_OUT_TIME, [self = engine::Ref<UIManager>(this), name] {
      if (self) self->OnMoveOutOver(name);
    });
    return true;
  }
  OnMoveOutOver(name);
  return false;
}

void UIManager::OnMoveOutOver(std::string name) {
  EnableInput(false);
  OnMoveOutOverEvent().Invoke(name);
  // A push popup that had to wait for a menu on the ignore list gets another chance here whenever
  // a move-out ends.
  if (ShouldShowPushPopup()) ShowNextPushPopup();
}

void UIManager::ToggleMenu(std::string menu, MenuParametersRef parameters, bool now) {
  // With no menu up nothing has to leave first, so the new menu moves in directly and is loaded on
  // demand by GetMenu.
  if (IsNoneMenu(currentMenu)) {
    CancelPendingMoveIn();
    MoveMenuIn(menu);
    return;
  }
  if (menu == currentMenu) {
    GoBack();  // a switch back cancels the pending move-in; none leaves it to run
    return;
  }
  CancelPendingMoveIn();  // the latest switch decides which menu ends up current
  std::string name = menu;
  // A waiting interstitial popup diverts the switch. The requested menu is remembered and the
  // placeholder takes its place; OnMoveInOver then opens the popup, and _OnPopupHidden switches to
  // the remembered menu once the popup has gone.
  if (isInterstitialPopupsEnabled && !IsNoneMenu(interstitialPopup)) {
    menuAfterInterstitial = menu;
    name = INTERSTITIAL_POPUP_MENU;
  }
  // The awaited name and the subscription have to be in place before PreloadMenu, which can
  // announce the menu before it returns.
  currentlyPreloadingMenu = name;
  // One completion handler at a time; it acts only for the name it waits for.
  toggleCompletion_ = OnMenuPreloaded().Subscribe(
      [this, name, now](const std::string& preloaded) { FinishTogglingMenu(preloaded, name, now); });
  OnBeforeMenuLoadedToBeShown().Invoke(name);
  PreloadMenu(name, std::move(parameters));
}

void UIManager::FinishTogglingMenu(const std::string& name, const std::string& awaited, bool now) {
  // Other preloads use the same event, so names this switch does not wait for are passed over. The
  // comparison with the member also rejects a switch that a later switch or popup has replaced.
  if (name != currentlyPreloadingMenu || name != awaited) return;
  const std::string menu = name;
  currentlyPreloadingMenu.clear();
  toggleCompletion_.Unsubscribe();
  // The current menu changes before the old one moves out. If the old one were still current,
  // MoveMenuOut would clear both currentMenu and the trail that going back relies on.
  lastMenu = currentMenu;
  currentMenu = menu;
  engine::Ref<ZorvoMenu> oldMenu = GetMenu(lastMenu, true);
  engine::Ref<ZorvoMenu> newMenu = GetMenu(menu, true);
  // Shared templates used by both menus stay where they are. If the old menu uses Top and Coins
  // and the new one uses Top, then kept holds Top and Coins leaves with the old menu.
  std::set<std::string> kept;
  if (oldMenu && newMenu) {
    const std::set<std::string>& newTemplates = newMenu->SharedTemplates();
    for (const std::string& shared : oldMenu->SharedTemplates())
      if (newTemplates.contains(shared)) kept.insert(shared);
  }
  // An immediate switch, or an old menu that does not slide, lets the new menu in at once.
  // Otherwise the new menu is prepared out of sight and follows after MOVE_OUT_TIME.
  if (!MoveMenuOut(lastMenu, &kept, now) || now) {
    MoveMenuIn(menu);
    return;
  }
  if (newMenu) newMenu->HideAndPrepareToShow(&kept);
  pendingMoveIn_ = StartRoutine(DelayMoveMenuIn(menu));
}

engine::Routine UIManager::DelayMoveMenuIn(std::string name) {
  co_await engine::RealSeconds{MOVE_OUT_TIME};
  // Cleared before moving in, because a listener may call ToggleMenu during the move-in, and
  // CancelPendingMoveIn would then stop this routine while it is still running.
  pendingMoveIn_ = {};
  MoveMenuIn(name);
}

void UIManager::CancelPendingMoveIn() {
  if (!pendingMoveIn_.IsSet()) return;
  StopRoutine(std::exchange(pendingMoveIn_, {}));
}

void UIManager::ToggleMenuIfNotCurrent(std::string menu, MenuParametersRef parameters, bool reloadParameters) {
  if (menu != currentMenu) {
    ToggleMenu(menu, std::move(parameters), false);
    return;
  }
  if (!reloadParameters) return;
  if (auto found = GetMenu(menu, true)) {
    // The menu is already up, so it takes the new parameters and is redrawn in place, without a
    // slide or a change to the trail.
    found->Init(parameters);
    found->Draw(false);
  }
}

bool UIManager::GoBack() {
  if (menuBreadcrumbs.size() < 2) return false;
  const std::string current = menuBreadcrumbs.back();
  menuBreadcrumbs.pop_back();
  // With the trail A, B, C, D and an entry for D that skips C, D is popped, then C, and B becomes
  // the target. The size check keeps at least one menu to return to. The target stays on the
  // trail, so MoveMenuIn finds it on top and adds nothing.
  if (auto skip = skipWhenGoingBack.find(current); skip != skipWhenGoingBack.end())
    while (menuBreadcrumbs.size() > 1 && skip->second.contains(menuBreadcrumbs.back())) menuBreadcrumbs.pop_back();
  ToggleMenu(menuBreadcrumbs.back(), nullptr, false);
  return true;
}

void UIManager::HideMenu(const std::string& menu, bool force) {
  if (auto found = GetMenu(menu, false)) found->Hide(force);
}

engine::Routine UIManager::DelayHideMenu(std::string menu) {
  engine::Ref<ZorvoMenu> found = GetMenu(menu, false);
  if (!found || !found->sceneObject().activeInHierarchy()) co_return;
  // The menu hosts its own delayed hide, so the wait ends with the menu.
  co_await found->StartRoutine(found->DelayHide());
}

void UIManager::DoMenuAction(MenuAction action, std::string menu, MenuParametersRef parametersMap,
                             bool reloadParameters) {
  if (action == MenuAction::None) return;
  // Going back takes its target from the trail, so it is handled before the check that demands a
  // menu name.
  if (action == MenuAction::Back) {
    GoBack();
    return;
  }
  if (IsNoneMenu(menu)) return;
  switch (action) {
    case MenuAction::MoveIn: MoveMenuIn(menu); break;
    case MenuAction::MoveOut: MoveMenuOut(menu, nullptr, false); break;
    case MenuAction::Toggle: ToggleMenu(menu, parametersMap, false); break;
    case MenuAction::Popup: ShowPopup(menu, parametersMap, true, false); break;
    case MenuAction::ToggleIfNotCurrent: ToggleMenuIfNotCurrent(menu, parametersMap, reloadParameters); break;
    case MenuAction::PopupDontHideOthers: ShowPopup(menu, parametersMap, false, false); break;
    case MenuAction::None:
    case MenuAction::Back: break;
  }
}

bool UIManager::IsNoneMenu(const std::string& menuName) { return IUserInterface::IsNoneMenu(menuName); }

bool UIManager::IsNoneMenu(const std::optional<std::string>& menuName) { return IUserInterface::IsNoneMenu(menuName); }

// ---- popups ----

void UIManager::ShowPopup(std::string popup, MenuParametersRef parameters, bool hideOthers, bool skipMoveIn_) {
  // A popup that is already up is left as it is, together with the parameters it was shown with.
  if (IsPopupShown(popup)) return;
  shownParameters_[popup] = parameters;
  OnBeforeMenuLoadedToBeShown().Invoke(popup);
  // The completion handler is given just the popup's name; the other choices travel through these
  // members. FinishShowingPopup reads hideOtherPopups, _MoveMenuIn reads skipMoveIn and
  // OnMoveInOver resets it. They have to be set before PreloadMenu, which can complete the popup
  // before it returns.
  hideOtherPopups = hideOthers;
  currentlyPreloadingMenu = popup;
  isShowingPopup = true;
  skipMoveIn = skipMoveIn_;
  // One completion handler at a time; it acts only for the popup it waits for.
  popupCompletion_ = OnMenuPreloaded().Subscribe(
      [this, popup](const std::string& preloaded) { FinishShowingPopup(preloaded, popup); });
  PreloadMenu(popup, std::move(parameters));
}

void UIManager::FinishShowingPopup(const std::string& name, const std::string& awaited) {
  if (name != currentlyPreloadingMenu || name != awaited) return;
  const std::string popup = name;
  popupCompletion_.Unsubscribe();
  // The others go before the new popup is listed, because HideAllPopups empties the whole list and
  // would take the new entry with it.
  if (hideOtherPopups) HideAllPopups();
  popups.push_back(popup);
  _MoveMenuIn(popup);
  isShowingPopup = false;
  GlobalMessagesHub::Instance().Dispatch(PopupShownMessage(popup));
}

void UIManager::HidePopup(std::string popup, bool force) {
  auto listed = std::find(popups.begin(), popups.end(), popup);
  // With force, a popup that is not listed is moved out as well.
  if (!force && listed == popups.end()) return;
  // The entry goes before listeners run and the slide starts, so IsPopupShown is already false
  // while the popup is still leaving, and it can be shown again.
  if (listed != popups.end()) popups.erase(listed);
  OnPopupHidden().Invoke(popup);
  if (!_MoveMenuOut(popup, nullptr, false)) {
    _OnPopupHidden(popup, true);
    return;
  }
  // Shared templates that the current menu or a remaining popup still uses are enabled again right
  // away, rather than at the end of the slide.
  ReenableUsedSharedTemplates();
  AfterRealSeconds(MOVE_OUT_TIME, [self = engine::Ref<UIManager>(this), popup] {
    if (self) self->_OnPopupHidden(popup, true);
  });
}

void UIManager::_OnPopupHidden(std::string popup, bool refreshUiStack) {
  // HideAllPopups passes false, as it redraws the current menu itself, once for the whole batch.
  if (refreshUiStack) RefreshUIStack();
  EnableInput(false);
  // This ends the detour begun in ToggleMenu: with the popup gone, the switch to the menu
  // requested first is carried out.
  if (currentMenu == INTERSTITIAL_POPUP_MENU && !IsNoneMenu(menuAfterInterstitial))
    ToggleMenu(menuAfterInterstitial, nullptr, false);
  OnAfterPopupHidden().Invoke(popup);
  GlobalMessagesHub::Instance().Dispatch(RootUIHiddenMessage(popup));
}

void UIManager::HideAllPopups() {
  if (popups.empty()) return;
  // The loop runs over a copy, because listeners may show or hide popups and so change the list
  // during it.
  const std::vector<std::string> listed = popups;
  for (const std::string& popup : listed) {
    OnPopupHidden().Invoke(popup);
    if (_MoveMenuOut(popup, nullptr, false)) {
      AfterRealSeconds(MOVE_OUT_TIME, [self = engine::Ref<UIManager>(this), popup] {
        if (self) self->_OnPopupHidden(popup, false);
      });
    } else {
      _OnPopupHidden(popup, false);
    }
  }
  if (!IsNoneMenu(currentMenu)) RefreshMenu(currentMenu, true);
  popups.clear();
}

// False means that nothing was hidden, either because no popup is up or because the top one is not
// dismissible. A popup without a capture can be dismissed.
bool UIManager::HideLastPopup() {
  if (popups.empty()) return false;
  const std::string top = *GetTopPopup();
  // The top popup's own capture decides: a capture of another popup shown at the same time
  // must neither protect the top one nor let a protected one go.
  if (auto menu = GetMenu(top, false)) {
    auto capture = menu->sceneObject().GetComponentInChildren<PopupInputCapture>(false);
    if (capture && !capture->dismissible) return false;
  }
  HidePopup(top, true);
  return true;
}

bool UIManager::IsPopupShown(const std::string& popup) const { return Contains(popups, popup); }

std::optional<std::string> UIManager::GetTopPopup() const {
  if (popups.empty()) return std::nullopt;
  return popups.back();
}

// Stored parameters outlive their popup, so the popups list decides whether they count. The result
// is also null for a popup shown without parameters. The pointer belongs to the stored entry and
// must not be kept, since showing the popup again replaces that entry.
const UIManager::Parameters* UIManager::PopupParameters(const std::string& popup) const {
  if (!IsPopupShown(popup)) return nullptr;
  auto it = shownParameters_.find(popup);
  return it == shownParameters_.end() ? nullptr : it->second.get();
}

void UIManager::RefreshUIStack() {
  // Just the topmost screen is announced, the last popup or else the current menu, but the menu
  // and all listed popups are redrawn, from the bottom up.
  if (!popups.empty()) OnBeforeMenuLoadedToBeShown().Invoke(popups.back());
  if (!IsNoneMenu(currentMenu)) {
    if (popups.empty()) OnBeforeMenuLoadedToBeShown().Invoke(currentMenu);
    RefreshMenu(currentMenu, true);
  }
  const std::vector<std::string> listed = popups;
  for (const std::string& popup : listed) RefreshMenu(popup, true);
}

void UIManager::RefreshMenu(const std::string& name, bool justShowSharedTemplates) {
  if (auto menu = GetMenu(name, true)) menu->Draw(justShowSharedTemplates);
}

void UIManager::MovePopupsToFront() {
  const std::vector<std::string> listed = popups;
  // The list runs from the oldest popup to the newest, so raising them in this order leaves the
  // newest on top.
  for (const std::string& popup : listed)
    if (auto menu = GetMenu(popup, false)) menu->MoveToFront();
}

void UIManager::ReenableUsedSharedTemplates() {
  if (auto menu = GetMenu(currentMenu, true)) menu->ReenableUsedSharedTemplates();
  const std::vector<std::string> listed = popups;
  for (const std::string& popup : listed)
    if (auto menu = GetMenu(popup, true)) menu->ReenableUsedSharedTemplates();
}

// The entry is queued even when no manager lives or the current menu holds popups back; it then
// waits until a later call or the end of a move-out finds that it may be shown.
void UIManager::EnqueuePushPopup(std::string menu, MenuParametersRef data) {
  PushPopups().emplace_back(std::move(menu), std::move(data));
  if (ShouldShowPushPopup()) instance->ShowNextPushPopup();
}

bool UIManager::ShouldShowPushPopup() {
  return instance && !Contains(instance->ignoringPushPopupsMenus, instance->currentMenu) && !PushPopups().empty();
}

// The queue must not be empty, which callers check with ShouldShowPushPopup. The entry is removed
// before ShowPopup, because hiding the other popups can end a move-out at once and come back here
// for the next entry.
void UIManager::ShowNextPushPopup() {
  auto [name, data] = std::move(PushPopups().front());
  PushPopups().pop_front();
  ShowPopup(name, data, true, false);
}

// ---- the information popup ----

void UIManager::ShowInfo(const std::string& info, bool dismissible, bool hideOthers, const std::string& noText,
                         const std::string& yesText) {
  // An information popup that is still up has to leave the list first in either case: ShowPopup
  // ignores a name already shown, and the new text would not appear.
  if (hideOthers)
    HideAllPopups();
  else
    HidePopup(INFORMATION_POPUP, false);
  const std::string text = InfoText(info);
  MenuParametersRef parameters =
      MakeMenuParameters({{"text", text}, {DISMISSIBLE_PARAMETER, dismissible ? "True" : "False"}});
  if (!yesText.empty()) (*parameters)["yes_btn"] = yesText;
  if (!noText.empty()) (*parameters)["no_btn"] = noText;
  engine::Log::Info("information popup: " + text);  // headless runs show it on the log
  ShowPopup(INFORMATION_POPUP, parameters, hideOthers, false);
}

std::string UIManager::InfoText(const std::string& info) const {
  std::string text = WithLineBreaks(info);
  if (allCapsInfoText) text = ToUpperInvariant(text);
  return text;
}

void UIManager::ShowInfoLocalized(const std::string& info, const std::string& localizedId, bool dismissible,
                                  bool hideOthers, const std::string& noText, const std::string& yesText) {
  (void)localizedId;
  ShowInfo(info, dismissible, hideOthers, noText, yesText);
}

void UIManager::HideInfo() { HidePopup(INFORMATION_POPUP, false); }

// ---- input and layout ----

engine::Ref<engine::CanvasGroup> UIManager::CanvasGroup() {
  if (!_canvasGroup && canvas) {
    _canvasGroup = canvas->GetComponent<engine::CanvasGroup>();
    // The input lock is the group's interactable flag: a canvas without one gets one.
    if (!_canvasGroup)
      _canvasGroup = engine::Ref<engine::CanvasGroup>(&canvas->sceneObject().AddComponent<engine::CanvasGroup>());
  }
  return _canvasGroup;
}

void UIManager::DisableInput(bool force) {
  if (force) inputDisabledByForce = true;
  if (auto group = CanvasGroup()) group->interactable = false;
}

// A forced lock outlasts the unforced unlock at the end of a slide: after DisableInput(true),
// EnableInput(false) changes nothing and EnableInput(true) releases it. Locks are not counted, so
// one unforced call ends any number of unforced locks.
void UIManager::EnableInput(bool force) {
  if (inputDisabledByForce && !force) return;
  if (auto group = CanvasGroup()) group->interactable = true;
  inputDisabledByForce = false;
}

bool UIManager::InputDisabled() {
  auto group = CanvasGroup();
  return group && !group->interactable;
}

int UIManager::NextTopSortingOrder() {
  int highest = 0;
  // The start value is not used as an order: renumbering needs a highest order at or above the
  // limit, and by then a positive order has been recorded here.
  int lowestPositive = INT_MAX;
  std::vector<engine::Ref<SortableUIElement>> sortables;
  if (canvasTransform) {
    // Direct children of the canvas are enough, because setting the order of a root element
    // carries the elements nested in it along.
    for (std::size_t i = 0; i < canvasTransform->childCount(); ++i) {
      auto sortable = canvasTransform->GetChild(i).sceneObject().GetComponent<SortableUIElement>();
      if (!sortable) continue;
      sortables.push_back(sortable);
      const int order = sortable->SortingOrder();
      highest = std::max(highest, order);
      if (order >= 1) lowestPositive = std::min(lowestPositive, order);
    }
  }
  // With orders 0, 28000 and 29000 the lowest positive one is 28000, so the elements end at 0, 0
  // and 1000 and the result is 1000 plus the spacing. The distances between the positive orders
  // are kept.
  if (highest >= kHighestSortingOrder) {
    // Renumber once the orders run high: everything positive moves down together.
    for (const auto& sortable : sortables) {
      const int order = sortable->SortingOrder();
      if (order >= 1) sortable->SetSortingOrder(order - lowestPositive);
    }
    highest -= lowestPositive;
  }
  return highest + sortingOrderSpacing;
}

void UIManager::CalculateCanvasSize() {
  if (!canvas) return;
  auto scaler = canvas->GetComponent<engine::CanvasScaler>();
  if (!scaler) return;
  canvasWidth = scaler->referenceResolution.x;
  canvasHeight = scaler->referenceResolution.y;
  const Resolution screen = UIUtils::ScreenResolution();
  // The match value acts as a switch at 0.5 and is not blended. For a 1080 by 1920 reference on a
  // 1000 by 2000 screen, a match of 1 keeps the height and gives a width of 1920 * 1000 / 2000 =
  // 960; a match of 0 keeps the width and gives a height of 1080 * 2000 / 1000 = 2160.
  if (scaler->matchWidthOrHeight > 0.5f)
    canvasWidth = canvasHeight * static_cast<float>(screen.width) / static_cast<float>(screen.height);
  else
    canvasHeight = canvasWidth * static_cast<float>(screen.height) / static_cast<float>(screen.width);
}

void UIManager::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("currentMenu", currentMenu);
  v("canvas", canvas);
  v("gameStage", gameStage);
  v("_alternativeMenuMapping", _alternativeMenuMapping);
  v("rootMenus", rootMenus);
  v("showGameMenus", showGameMenus);
  v("_skipWhenGoingBack", _skipWhenGoingBack);
  v("ignoringPushPopupsMenus", ignoringPushPopupsMenus);
  v("allCapsInfoText", allCapsInfoText);
  v("isInterstitialPopupsEnabled", isInterstitialPopupsEnabled);
  v("sortingOrderSpacing", sortingOrderSpacing);
}

ENGINE_REGISTER_TYPE(UIManager, "Zorvo.UIManager");

}  // namespace Zorvo
