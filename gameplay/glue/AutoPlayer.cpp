/*
 * Plays the game frame by frame, pressing menu buttons and tapping the screen, and records the
 * outcome at game over. Step takes one branch per frame: the remote message popup first, then
 * PlayRun while a run is running, otherwise AnswerMenus. OnMessage feeds back into that loop: a
 * game-over message stores a RunResult and clears runStarted_, which lets AnswerMenus start
 * another run, and a failed video starts the wait before the offer is declined. The flags
 * runStarted_, answeredOffer_ and videoFailedAt_ carry this state between frames.
 */
#include "gameplay/glue/AutoPlayer.h"

#include "core/config/RemoteConfigManager.h"
#include "core/currency/Currency.h"
#include "core/lifecycle/GameController.h"
#include "core/lifecycle/ServiceLocator.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/json/Json.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "gameplay/blob/TargetingModel.h"
#include "gameplay/continue/ContinueController.h"
#include "gameplay/entities/EntityController.h"
#include "gameplay/entities/EntityTypeModel.h"
#include "gameplay/run/ContinueModel.h"
#include "gameplay/run/GameRunModel.h"
#include "gameplay/run/RunMessages.h"
#include "gameplay/run/StageModel.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/currency/CurrencyManager.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {
namespace {

// Takes one path segment per pass: "Panel/YesButton" looks for "Panel" among the root's children,
// then for "YesButton" among that one's. A segment with no match ends the walk with null. Among
// siblings of the same name the last one wins, because the scan does not stop at a match.
engine::SceneObject* FindPath(engine::SceneObject& root, const std::string& path) {
  engine::SceneObject* at = &root;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    engine::SceneObject* next = nullptr;
    for (std::size_t i = 0; i < at->childCount(); ++i)
      if (at->childAt(i).name() == name) next = &at->childAt(i);
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

}  // namespace

std::string AutoPlayer::RunResult::ToJson() const {
  engine::JsonObject line;
  line.Set("stage", engine::Json(stage));
  line.Set("best", engine::Json(best));
  line.Set("entitiesHandled", engine::Json(entitiesHandled));
  line.Set("continueUsed", engine::Json(continueUsed));
  line.Set("coins", engine::Json(coins));
  return engine::Json(std::move(line)).Dump();
}

AutoPlayer::AutoPlayer(Options options) : options_(options) {
  GlobalMessagesHub& hub = GlobalMessagesHub::Instance();
  hub.Subscribe<GameOverMessage>(this);
  hub.Subscribe<RewardedVideoFailedMessage>(this);
}

AutoPlayer::~AutoPlayer() = default;

engine::Ref<engine::Button> AutoPlayer::FindButton(const std::string& menu, const std::string& path) {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager) return {};
  engine::Ref<engine::SceneObject> root = manager->GetTemplate("Menus", menu, false);
  if (!root) return {};
  engine::SceneObject* found = FindPath(*root, path);
  return found ? found->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
}

bool AutoPlayer::Press(const std::string& menu, const std::string& path) {
  engine::Ref<engine::Button> button = FindButton(menu, path);
  if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
  button->Press();
  return true;
}

bool AutoPlayer::CloseRemoteMessage() {
  const std::optional<std::string>& message = RemoteConfigManager::ShownMessage();
  // The manager is dereferenced before any check, so a caller must know that it exists; Step tests
  // it first.
  UIManager& ui = *UIManager::instance;
  if (!message || !ui.IsPopupShown("InformationPopup")) return false;
  // Only the popup showing the document's message: any other notice stays for a person to read.
  const UIManager::Parameters* parameters = ui.PopupParameters("InformationPopup");
  if (!parameters) return false;
  const auto text = parameters->find("text");
  if (text == parameters->end() || text->second != ui.InfoText(*message)) return false;
  if (!Press("InformationPopup", "Panel/YesButton")) Press("InformationPopup", "Panel/CloseButton");
  return true;
}

void AutoPlayer::Step() {
  if (!GameController::IsGameLoaded() || !UIManager::instance) return;
  if (CloseRemoteMessage()) return;
  engine::Ref<GameRunModel> run = ServiceLocator::Get<GameRunModel>();
  if (run && run->IsGameRunning) {
    runStarted_ = true;
    // Reset on every running frame, so that an offer shown after this point is answered afresh and
    // an old video failure cannot decline it.
    answeredOffer_ = false;
    videoFailedAt_.reset();
    PlayRun();
    return;
  }
  AnswerMenus();
}

void AutoPlayer::AnswerMenus() {
  const std::string& menu = UIManager::instance->currentMenu;
  if (menu == "ContinueMenu") {
    // First the answer, then, on later frames, the wait. A press that did not land leaves
    // answeredOffer_ false, so the next Step tries again. With the default wait of 1 second, a
    // video failure noted at 50.0 leads to "no thanks" from 51.0 on.
    if (!answeredOffer_) {
      const bool pressed = options_.answerContinueWithVideo ? Press("ContinueMenu", "Panel/VideoButton")
                                                            : Press("ContinueMenu", "Panel/NoThanksButton");
      if (pressed) answeredOffer_ = true;
    } else if (videoFailedAt_ && engine::Time::time() - *videoFailedAt_ >= options_.noThanksAfterFailedVideoSeconds) {
      // The offer stays up after a failed video: leave it rather than wait for ever.
      if (Press("ContinueMenu", "Panel/NoThanksButton")) videoFailedAt_.reset();
    }
    return;
  }
  // runStarted_ stays set from the first running frame until the game-over message, so a menu seen
  // in between cannot start another run before the result is stored.
  if (Done() || runStarted_) return;
  if (menu == "MainMenu")
    Press("MainMenu", "Panel/PlayButton");
  else if (menu == "GameOverMenu")
    Press("GameOverMenu", "Panel/ReplayButton");
}

void AutoPlayer::PlayRun() {
  const double now = engine::Time::time();
  engine::Ref<TargetingModel> targeting = ServiceLocator::Get<TargetingModel>();
  engine::Ref<EntityController> target = targeting ? targeting->currentTargetEntity : engine::Ref<EntityController>();
  // A change to no target counts too, so a target that goes away and comes back is waited for
  // again. This runs before the holdFire test, so the reaction time also passes while fire is
  // held.
  if (!(target == seenTarget_)) {
    seenTarget_ = target;
    seenAt_ = now;
  }
  if (holdFire || !target) return;
  if (options_.style == Style::Careful && target->Model().isFriendly) return;
  // Both waits must be over. With the defaults, a target first seen at 10.0 can be tapped from
  // 10.2; after a tap at 10.2 the next one can come from 10.45.
  if (now - seenAt_ < options_.reactionSeconds || now - lastTapAt_ < options_.tapInterval) return;
  engine::PointerInput::Tap(0, static_cast<float>(engine::Screen::width()) / 2,
                            static_cast<float>(engine::Screen::height()) / 2);
  lastTapAt_ = now;
  ++taps_;
}

void AutoPlayer::OnMessage(const Message& message) {
  if (message.Is<RewardedVideoFailedMessage>()) {
    // A failure that arrives before the offer was answered is ignored, so it does not start the
    // countdown to "no thanks".
    if (answeredOffer_) videoFailedAt_ = engine::Time::time();
    return;
  }
  if (!message.Is<GameOverMessage>()) return;
  RunResult result;
  // A model that is not registered leaves its fields at the RunResult defaults; the result is
  // stored all the same, so Done still advances.
  if (auto stage = ServiceLocator::Get<StageModel>()) result.stage = stage->StageNumber;
  if (auto run = ServiceLocator::Get<GameRunModel>()) {
    result.best = run->MaxStage();
    result.entitiesHandled = run->EntitiesHandled;
  }
  if (auto continueModel = ServiceLocator::Get<ContinueModel>()) result.continueUsed = continueModel->ContinueUsed;
  result.coins = CurrencyManager::GetBalance(Currency::Coins);
  results_.push_back(result);
  runStarted_ = false;
  videoFailedAt_.reset();
}

}  // namespace Zorvo
