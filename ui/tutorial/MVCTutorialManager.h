#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/AssetSingleton.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Zorvo {

class CompletedTutorialTrigger;
class ShowTutorialTrigger;

/// The tutorials known to code; a member's name is its tutorial's id. Tutorials are data,
/// so there is none but `None`.
enum class Tutorial { None = 0 };

/// The tutorials' referee: it shows one started tutorial at a time, never over a popup or
/// menu that is not allowed, and (when a tutorial asks) only once the element it points at
/// has been drawn and has reported its canvas rectangle. Refused triggers that may wait are
/// queued (behind the shown tutorial, or until the blocking popups are gone, or until their
/// element is drawn); completed tutorials are recorded in GameState::ShownTutorials (the
/// next save writes them), every step is announced on the global hub and reported to
/// analytics. Its popup subscriptions end with it.
class MVCTutorialManager : public AssetSingleton<MVCTutorialManager>, public IMessageHandler {
 public:
  /// Where a tutorial points: its id and its element's rectangle in canvas units (x, y of
  /// the lower-left corner from the canvas's lower-left corner).
  struct TutorialUI {
    std::string tutorialId;
    engine::Rect uiElement;
    bool operator==(const TutorialUI&) const = default;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  /// Popups and menus over which tutorials may show.
  std::vector<std::string> allowedPopups;
  /// The tutorial on screen, or none.
  std::optional<std::string> shownTutorial;
  /// The tutorial a completed tutorial of a chain has just started, or empty.
  std::string nextTutorial;
  /// Triggers that found another tutorial active, oldest first.
  std::deque<engine::Ref<ShowTutorialTrigger>> waitingForTutorialToFinishQueue;
  /// Triggers that found a blocking popup or menu, oldest first.
  std::deque<engine::Ref<ShowTutorialTrigger>> waitingForPopupToHideQueue;
  /// Triggers waiting for their element to be drawn.
  std::vector<engine::Ref<ShowTutorialTrigger>> waitingForUI;
  /// The elements drawn now, by tutorial id.
  std::map<std::string, TutorialUI> tutorialsUIElements;

  /// The id on screen, or none.
  const std::optional<std::string>& ShownTutorial() const { return shownTutorial; }
  /// True while a tutorial is on screen.
  bool IsShowingTutorial() const { return shownTutorial.has_value(); }
  /// True while a tutorial is on screen or a chained one is on its way.
  bool IsTutorialActive() const { return shownTutorial.has_value() || !nextTutorial.empty(); }
  const std::string& NextTutorial() const { return nextTutorial; }

  /// Shows the trigger's tutorial when it may show now (the trigger queues itself otherwise).
  void Show(const engine::Ref<ShowTutorialTrigger>& trigger);
  /// Completes the shown tutorial: records it, ends its view, continues its chain,
  /// announces it and shows the tutorials waiting for it.
  void Completed(CompletedTutorialTrigger& trigger);
  /// Starts the next tutorial of a chain.
  void TriggerNextTutorial(const engine::Ref<ShowTutorialTrigger>& trigger);
  /// Queues the trigger until the active tutorial is over.
  void EnqueueAndWaitForTutorialToFinish(const engine::Ref<ShowTutorialTrigger>& trigger);
  /// Queues the trigger until no popup or menu blocks tutorials.
  void EnqueueAndWaitForPopupToHide(const engine::Ref<ShowTutorialTrigger>& trigger);
  /// Lists the trigger until its element reports itself drawn.
  void RegisterAndWaitForUIToDraw(const engine::Ref<ShowTutorialTrigger>& trigger);
  /// True when a shown popup, or else the current menu, is neither allowed nor in `extra`.
  bool IsShowingPopup(const std::vector<std::string>* additionalPopupsToIgnore) const;
  /// True when the id's element is drawn now.
  bool HasTutorialUI(const std::string& tutorialId) const { return tutorialsUIElements.contains(tutorialId); }
  /// The id's drawn element, or none.
  std::optional<TutorialUI> GetTutorialUI(const std::string& tutorialId) const;
  /// True while that tutorial is on screen.
  bool IsTutorialShowing(const std::string& tutorialId) const { return shownTutorial == tutorialId; }
  /// IsTutorialShowing for the member's name.
  bool IsTutorialShowing(Tutorial tutorial) const { return IsTutorialShowing(NameOf(tutorial)); }
  /// True when GameState.ShownTutorials holds the id (reads the state; needs no instance).
  static bool DidShowTutorial(const std::string& tutorialId);
  /// DidShowTutorial for the member's name.
  static bool DidShowTutorial(Tutorial tutorial) { return DidShowTutorial(NameOf(tutorial)); }
  /// The member's name: its tutorial's id.
  static std::string NameOf(Tutorial tutorial);
  /// A chained tutorial was skipped instead of shown: it is no longer on its way, so the
  /// tutorials waiting behind it may show (else they would wait for ever).
  void OnNextTutorialSkipped(const std::string& tutorialId);
  /// Records a tutorial as shown without showing it (asks its element to draw and its
  /// trigger to skip; "TutorialDismissed"); nothing when it is recorded already.
  void SetTutorialAsShown(const std::string& tutorialId);
  /// SetTutorialAsShown for the member's name.
  void SetTutorialAsShown(Tutorial tutorial) { SetTutorialAsShown(NameOf(tutorial)); }

  /// Listens to the elements' reports and starts a fresh registry for the new scene.
  void OnGameSceneLoaded() override;
  void OnMessage(const Message& message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnPopupHiddenOrMovedOut();
  void ShowWaitingForPopups();
  void ShowWaitingForTutorial();
  static void Report(const std::string& eventName, const std::string& tutorialId);

  engine::Subscription afterPopupHidden_;
  engine::Subscription moveOutOver_;
  bool completing_ = false;  // inside Completed, which shows the queue itself at its end
};

}  // namespace Zorvo
