#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Event.h"
#include "ui/menus/MenuParameters.h"

namespace Zorvo {

/// The rules that put a popup between two menus through the menu manager's interstitial
/// route (`UIManager::interstitialPopup`), and the static operations that set, clear,
/// skip and delay that route. A concrete rule set is a subclass placed in the scene, which
/// becomes the static `Instance()` when created; it counts the trigger events its rules
/// are paced by. The game has none, so the rules never arm the route: without a rule set
/// no rule is chosen and no popup can be shown by the rules, while code may still set a
/// popup. Process-wide state (the skipped and delayed names, `dontShowAgain`) is reset
/// for each new world.
class InterstitialPopups : public ZorvoBehaviour {
 public:
  /// One rule, in priority order in `popups`.
  struct Popup {
    std::string popup;
    /// The trigger count from which the rule applies.
    int triggersForFirstTime = 0;
    /// The spacing of the counts at which it applies again (1 or less: every count).
    int triggersBetweenOccurrences = 7;
    /// The probability of applying when the count fits.
    float chance = 1;
    /// Chosen at most once per process.
    bool oncePerSession = false;
    /// An extra test set by code, or none.
    std::function<bool(const Popup&)> additionalConditions;
    /// Applies after the menus of `menuList` (true) or after every other menu (false).
    bool showAfterMenuInList = false;
    std::vector<std::string> menuList;
    /// One key and value of the popup's parameters.
    struct StringKeyValuePair {
      std::string key;
      std::string value;
      /// Its fields in data.
      void Fields(engine::FieldVisitor& v);
    };
    std::vector<StringKeyValuePair> _parameters;

    /// The popup's parameters: null without pairs, else built once (a later duplicate key wins).
    const MenuParametersRef& Parameters();
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);

   private:
    MenuParametersRef _params;
  };

  std::vector<Popup> popups;
  /// Interstitial popups that, once set, are not replaced.
  std::vector<std::string> dontOverridePopups;

  /// The rule set of the running scene, or unset.
  static engine::Ref<InterstitialPopups> Instance();
  /// Popups of once-per-session rules already chosen in this process.
  static std::set<std::string>& dontShowAgain();
  /// A skipped popup waiting to be re-armed, and its parameters.
  static std::string& delayedInterstitialPopup();
  static MenuParametersRef& delayedInterstitialPopupParameters();
  /// A follow-up menu held back.
  static std::string& delayedMenuAfterInterstitial();

  /// The count of trigger events the rules are paced by.
  virtual int GetTriggersCount() = 0;

  /// The interstitial popup currently set in the manager (empty without a manager).
  static std::string GetCurrentlySetPopup();
  /// Clears the manager's interstitial popup and its parameters.
  static void UnsetInterstitialPopup();
  /// Sets the manager's interstitial popup unless the popup set now is one the rule set
  /// must not replace; true when set (false without a manager).
  static bool SetInterstitialPopup(const std::string& popup, MenuParametersRef parameters);
  /// Sets the static ad popup ("StaticAdPopup") for the placement.
  static bool SetStaticAdInterstitial(const std::string& placement);
  /// Lets the next menu switch go straight to its menu: the set popup is put aside and
  /// re-armed once a menu has moved in with no other popup set meanwhile.
  static void SkipInterstitialPopup();
  /// Re-arms the skipped popup unless another one is set (then it waits on).
  static void RestoreSkippedInterstitial(const std::string& menu);
  /// While the interstitial placeholder is the current menu, holds back the follow-up
  /// menu until the next popup has hidden.
  static void DelayMenuAfterInterstitial();
  /// Puts the held-back follow-up menu back.
  static void RestoreDelayedMenu(const std::string& popup);
  /// The first rule that passes for the menu (recorded when once per session), or null
  /// (transient: the rule lives in the rule set).
  static Popup* GetPopup(const std::string& currentMenu);
  /// The check of the first rule of that popup; false when no rule names it.
  static bool CanShowPopup(const std::string& popupMenu, const std::string& currentMenu);
  /// Whether the rule passes for the menu now.
  static bool _CanShowPopup(const Popup& popup, const std::string& currentMenu);

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
