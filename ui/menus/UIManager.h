#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/values/MutableBool.h"
#include "core/config/ConfigurableParam.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/ui/IUserInterface.h"
#include "engine/core/Event.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/menus/Menu.h"
#include "ui/menus/MenuParameters.h"

namespace Zorvo {

class SortableUIElement;
class ZorvoMenu;

/// The menu and popup manager of the game scene. It owns the UI canvas: every menu and
/// popup is a layout loaded by name from "Menus" (shared templates from "Gui"),
/// instantiated under the canvas when first needed and kept in a cache by name. It keeps
/// one current menu, a trail of earlier menus for back navigation, and a list of shown
/// popups stacked above the current menu; it locks input while menus slide (real time),
/// hands out canvas sorting orders that put later screens in front, runs the back key,
/// queues push popups and shows the information popup for messages and reported errors.
///
/// Names are plain texts; a null, empty or "None" name means no menu. A name without a
/// layout is not an error: it is a menu or popup without a template, whose moves end at
/// once. Parameter maps are held, not copied; the menus' scripts may change them.
///
/// The static events run their handlers synchronously, in subscription order, inside the
/// operation that raises them; a handler may call back into the manager. A handler whose
/// subscription ended (its owner died) is never called.
class UIManager : public ZorvoBehaviour {
 public:
  using Parameters = MenuParameters;

  /// What a menu button or a caller asks of the manager.
  using MenuAction = Zorvo::MenuAction;

  /// A menu replaced by another while a switch is on (pruned once, at the first lookup).
  struct AlternativeMenuMapping {
    ConfigurableBool switchIf;
    std::string originalMenu;
    std::string alternativeMenu;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  /// Menus skipped when going back from `menu`.
  struct SkipWhenGoingBack {
    std::string menu;
    std::vector<std::string> menusToSkip;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  /// The manager of the loaded scene; set when created, dead once it is destroyed.
  static engine::PerWorldRef<UIManager> instance;
  static constexpr const char* DISMISSIBLE_PARAMETER = "dismissible";
  /// Real seconds a move-in is given before it counts as over.
  static constexpr float MOVE_IN_TIME = 0.4f;
  /// Real seconds of a move-out, a popup's hiding, and the gap before the next menu moves in.
  static constexpr float MOVE_OUT_TIME = 0.25f;
  /// The placeholder through which a menu switch shows the interstitial popup; it never
  /// has a template.
  static constexpr const char* INTERSTITIAL_POPUP_MENU = "InterstitialPopupMenu";
  static constexpr const char* INFORMATION_POPUP = "InformationPopup";
  static constexpr const char* EXIT_POPUP = "ExitPopup";

  /// The current menu; its layout value is the menu shown when the game has loaded.
  std::string currentMenu;
  /// The menu that was current before the last change.
  std::string lastMenu;
  /// The name whose preload completion the manager waits for (toggle or popup).
  std::string currentlyPreloadingMenu;
  /// The popup to show in front of the next toggled menu, with its parameters.
  std::string interstitialPopup;
  MenuParametersRef interstitialPopupParameters;
  /// The menu to toggle to once the interstitial popup is hidden.
  std::string menuAfterInterstitial;
  /// The UI canvas; every layout is instantiated under its transform.
  engine::Ref<engine::Canvas> canvas;
  /// Active only while the current menu is listed in `showGameMenus` (optional).
  engine::Ref<engine::SceneObject> gameStage;
  std::vector<AlternativeMenuMapping> _alternativeMenuMapping;
  /// Requested name to alternative name, built when created.
  std::map<std::string, std::string> alternativeMenuMapping;
  bool clearedUnecessaryMenuAlternatives = false;
  /// Moving into one of these restarts the trail.
  std::vector<std::string> rootMenus;
  /// The menus during which `gameStage` is active.
  std::vector<std::string> showGameMenus;
  std::vector<SkipWhenGoingBack> _skipWhenGoingBack;
  /// While one of these is current no push popup is shown.
  std::vector<std::string> ignoringPushPopupsMenus;
  /// Built from `_skipWhenGoingBack` when created (a later entry for a menu wins).
  std::map<std::string, std::set<std::string>> skipWhenGoingBack;
  /// The information popup's text is upper-cased.
  bool allCapsInfoText = false;
  bool isInterstitialPopupsEnabled = true;
  /// The canvas's logical size in canvas units (CalculateCanvasSize); 0 before any.
  static engine::PerWorld<float> canvasWidth;
  static engine::PerWorld<float> canvasHeight;
  engine::Ref<engine::Transform> canvasTransform;
  /// Input was disabled with force (only a forced enable lifts it).
  bool inputDisabledByForce = false;
  /// Shown popups in the order shown; the last one is the top popup.
  std::vector<std::string> popups;
  /// True from ShowPopup until its popup has been listed.
  bool isShowingPopup = false;
  /// The pending ShowPopup hides the others first.
  bool hideOtherPopups = false;
  /// The back-navigation trail; the last name is the current menu.
  std::vector<std::string> menuBreadcrumbs;
  /// Names whose background load runs.
  std::set<std::string> menusBeingPreloaded;
  /// Template name to its instance under the canvas, whatever the folder.
  std::map<std::string, engine::Ref<engine::SceneObject>> cachedTemplates;
  /// The gap between successive top sorting orders.
  int sortingOrderSpacing = 100;
  /// The next move-in shows its popup or menu without its slide.
  bool skipMoveIn = false;

  // ---- static events ----

  /// Before a menu or popup is preloaded to be shown, and by the re-stacking after a popup hides.
  static engine::Event<std::string>& OnBeforeMenuLoadedToBeShown();
  /// A preload has finished (synchronous or background), also for a name without a template.
  static engine::Event<std::string>& OnMenuPreloaded();
  /// At the start of every move-in of a menu or popup.
  static engine::Event<std::string>& OnBeforeMoveIn();
  /// A move-in is over.
  static engine::Event<std::string>& OnMoveInOverEvent();
  /// At the start of every move-out of a menu or popup.
  static engine::Event<std::string>& OnBeforeMoveOut();
  /// A move-out is over.
  static engine::Event<std::string>& OnMoveOutOverEvent();
  /// A popup starts hiding.
  static engine::Event<std::string>& OnPopupHidden();
  /// A popup has finished hiding.
  static engine::Event<std::string>& OnAfterPopupHidden();
  /// The back key was pressed; a handler that sets the flag (false at first) consumes it.
  static engine::Event<MutableBool&>& OnBackButton();
  /// Nothing consumed the back key; a handler that clears the flag (true at first) keeps
  /// the exit popup away.
  static engine::Event<MutableBool&>& OnBackButtonNotHandled();

  // ---- templates ----

  /// The cached instance of a layout ("Menus" or "Gui"), loaded under the canvas when
  /// missing and `autoLoad`; unset when there is none.
  engine::Ref<engine::SceneObject> GetTemplate(const std::string& resourceFolder, const std::string& resourceName,
                                               bool autoLoad);
  /// The uncached lookup: the parent's direct child of that name, else (with `autoLoad`)
  /// a new active instance of folder/name under the parent, named as the template; a root
  /// UI among them is registered and initialised once. Unset when there is no layout; a
  /// layout that fails to load is logged as an error and counts as none.
  static engine::Ref<engine::SceneObject> GetTemplateUnderParent(const std::string& resourceFolder,
                                                                 const std::string& resourceName,
                                                                 engine::Transform* parent, bool autoLoad);
  /// The sortable element of a template instance, or unset.
  engine::Ref<SortableUIElement> GetSortableUIElement(const std::string& resourceFolder,
                                                      const std::string& resourceName, bool autoLoad);
  /// The menu root of a "Menus" layout after the alternative mapping; unset for a none
  /// name, the interstitial placeholder and names without a layout.
  engine::Ref<ZorvoMenu> GetMenu(const std::string& menu, bool autoLoad);
  /// Destroys an instance (and, when asked, its menu's shared templates) and forgets it.
  void UnloadTemplate(engine::SceneObject& templateObject, bool immediate, bool alsoUnloadShared);
  /// Loads and initialises a menu ahead of showing it; raises OnMenuPreloaded.
  void PreloadMenu(const std::string& menu, MenuParametersRef parameters);
  /// Loads a menu in the background under the canvas (not cached), then initialises it
  /// and raises OnMenuPreloaded (also when the layout turns out broken); nothing for a none
  /// name, a name without a layout, or one loaded or loading.
  void PreloadMenuAsync(const std::string& menu, MenuParametersRef parameters);
  /// Each name in order, in the background or at once.
  void PreloadMenus(const std::vector<std::string>& menus, bool async);
  /// Slides one "Gui" template in by hand (loaded when missing).
  void MoveSharedTemplateIn(const std::string& name);
  /// Slides a loaded "Gui" template out by hand.
  void MoveSharedTemplateOut(const std::string& name);

  // ---- menus ----

  /// Shows `currentMenu` once the game has loaded.
  void ShowCurrentMenu();
  /// Makes the menu current and moves it in; keeps the trail.
  void MoveMenuIn(std::string menu);
  /// Moves the menu out (at once with `now`); true when something slides. Moving out the
  /// current menu leaves none and clears the trail.
  bool MoveMenuOut(std::string menu, const std::set<std::string>* sharedTemplatesToNotMove, bool now);
  /// Switches to the menu: the old one leaves first, the new one enters when it has left
  /// (at once with `now` or when nothing slid). Toggling to the current menu goes back.
  void ToggleMenu(std::string menu, MenuParametersRef parameters, bool now);
  /// Toggles to another menu; the current one is re-initialised and redrawn when asked.
  void ToggleMenuIfNotCurrent(std::string menu, MenuParametersRef parameters, bool reloadParameters);
  /// Goes back along the trail; false with fewer than two names on it.
  bool GoBack();
  /// Hides a loaded menu.
  void HideMenu(const std::string& menu, bool force);
  /// A routine: runs the loaded menu's delayed hide.
  engine::Routine DelayHideMenu(std::string menu);
  /// Performs a menu action (a none menu allows only Back).
  void DoMenuAction(MenuAction action, std::string menu, MenuParametersRef parametersMap, bool reloadParameters);
  /// True for a null, empty or "None" name.
  static bool IsNoneMenu(const std::string& menuName);
  /// True for no name, or a none name.
  static bool IsNoneMenu(const std::optional<std::string>& menuName);

  // ---- popups ----

  /// Shows the popup unless it is shown already; once loaded it is listed on top (the
  /// others hidden first with `hideOthers`), moved in (unless `skipMoveIn`) and announced
  /// with PopupShownMessage.
  void ShowPopup(std::string popup, MenuParametersRef parameters, bool hideOthers, bool skipMoveIn);
  /// Hides a listed popup (any name when forced, raising every hiding event).
  void HidePopup(std::string popup, bool force);
  /// Hides the top popup unless an active capture of that popup is not dismissible; true when hidden.
  bool HideLastPopup();
  /// Hides every listed popup.
  void HideAllPopups();
  /// True while the popup is listed.
  bool IsPopupShown(const std::string& popup) const;
  /// True while any popup is listed.
  bool IsAnyPopupShown() const { return !popups.empty(); }
  /// The top popup, or nothing.
  std::optional<std::string> GetTopPopup() const;
  /// The parameters a listed popup was shown with (null when it is not listed or was shown
  /// without parameters; transient).
  const Parameters* PopupParameters(const std::string& popup) const;
  /// Queues a push popup; shown at once when allowed, else after a later move-out.
  static void EnqueuePushPopup(std::string menu, MenuParametersRef data);
  /// True when a manager exists, its current menu does not ignore push popups and one waits.
  static bool ShouldShowPushPopup();

  // ---- the information popup ----

  /// Shows the information popup ("\n" as two characters becomes a line break).
  void ShowInfo(const std::string& info, bool dismissible, bool hideOthers, const std::string& noText,
                const std::string& yesText);
  /// The text the information popup shows for `info` (its "text" parameter).
  std::string InfoText(const std::string& info) const;
  /// ShowInfo; the localisation id plays no part.
  void ShowInfoLocalized(const std::string& info, const std::string& localizedId, bool dismissible, bool hideOthers,
                         const std::string& noText, const std::string& yesText);
  /// Hides the information popup when it is shown.
  void HideInfo();

  // ---- input and layout ----

  /// Unlocks input (an unforced call does not lift a forced lock).
  void EnableInput(bool force);
  /// Locks input (forced: until a forced enable).
  void DisableInput(bool force);
  /// True while the canvas group is not interactable.
  bool InputDisabled();
  /// The canvas's group (its interactable flag is the input lock), fetched lazily; one is
  /// added to the canvas when it has none. Unset without a canvas.
  engine::Ref<engine::CanvasGroup> CanvasGroup();
  /// The order that puts an element in front of everything under the canvas (lowering
  /// every order once the highest reaches 29000).
  int NextTopSortingOrder();
  /// Sets canvasWidth and canvasHeight from the canvas scaler and the screen.
  void CalculateCanvasSize();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool _MoveMenuIn(std::string name);
  void OnMoveInOver(std::string name);
  bool _MoveMenuOut(std::string name, const std::set<std::string>* keep, bool now);
  void OnMoveOutOver(std::string name);
  void FinishTogglingMenu(const std::string& name, const std::string& awaited, bool now);
  void FinishShowingPopup(const std::string& name, const std::string& awaited);
  void _OnPopupHidden(std::string popup, bool refreshUiStack);
  void RefreshUIStack();
  void RefreshMenu(const std::string& name, bool justShowSharedTemplates);
  void MovePopupsToFront();
  void ReenableUsedSharedTemplates();
  void ClearUnecessaryMenuAlternatives();
  void ShowNextPushPopup();
  void OnError(const std::string& message);
  engine::Routine WaitForMenu(std::string name, MenuParametersRef parameters);
  engine::Routine DelayMoveMenuIn(std::string name);
  /// Stops the move-in a switch left waiting for its old menu to leave; it raises no events.
  void CancelPendingMoveIn();
  /// Runs the action after `seconds` of real time on this manager.
  void AfterRealSeconds(float seconds, std::function<void()> action);

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Subscription toggleCompletion_;
  engine::RoutineHandle pendingMoveIn_;  // the move-in a switch waits to run, unset when none
  engine::Subscription popupCompletion_;
  engine::Subscription errorSubscription_;
  std::map<std::string, MenuParametersRef> shownParameters_;
};

}  // namespace Zorvo
