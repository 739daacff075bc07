// A UI world booted with tutorial assets of the tests' own: the tutorial manager, start
// and completion triggers and template views written as asset files, loaded through the
// life cycle's passes on the manual clock; plus a recorder of the tutorial messages.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/lifecycle/GameController.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/Resources.h"
#include "tests/ui/UiFixture.h"
#include "ui/tutorial/MVCTutorialManager.h"
#include "ui/tutorial/TutorialMessages.h"

namespace tutorial_testing {

using Files = std::vector<std::pair<std::string, std::string>>;

/// An asset file's path and text: {"format": 1, "type": "Zorvo.<type>", <fields>}.
inline std::pair<std::string, std::string> Asset(const std::string& path, const std::string& type,
                                                 const std::string& fields = "") {
  return {path + ".json",
          R"({"format": 1, "type": "Zorvo.)" + type + "\"" + (fields.empty() ? "" : ", " + fields) + "}"};
}

/// A field naming another asset.
inline std::string Ref(const std::string& field, const std::string& path) {
  return "\"" + field + "\": {\"asset\": \"" + path + "\"}";
}

/// The generators the tests start and complete tutorials with, the manager (`Allowed`
/// is an allowed popup) and the shared template "Gui/Panel" (and "Gui/PanelB").
inline Files BaseFiles() {
  return {Asset("Assets/Gen/Pause", "RequestPauseGameMessageGenerator"),
          Asset("Assets/Gen/Unpause", "RequestUnpauseGameMessageGenerator"),
          Asset("Assets/Gen/Advance", "AdvanceTutorialMessageGenerator"),
          Asset("Assets/Gen/SequenceOver", "TutorialSequenceOverMessageGenerator"),
          Asset("Assets/Tutorials/Manager", "MVCTutorialManager", R"("allowedPopups": ["Allowed"])"),
          {"Gui/Panel.json", ui_fixture::SharedLayout("Panel", "")},
          {"Gui/PanelB.json", ui_fixture::SharedLayout("PanelB", "")},
          {"Menus/P.json", ui_fixture::MenuLayout("P", "")},
          {"Menus/Allowed.json", ui_fixture::MenuLayout("Allowed", "")}};
}

/// One tutorial `id`: a start trigger fired by `startGenerator` (or a chain trigger when
/// it is empty) with `showFields`, a completion trigger on AdvanceTutorialMessage with
/// `doneFields`, and a template view of `uiTemplate`.
inline Files Tutorial(const std::string& id, const std::string& startGenerator, const std::string& showFields = "",
                      const std::string& doneFields = "", const std::string& uiTemplate = "Panel") {
  const std::string base = "Assets/Tutorials/" + id;
  std::string show = "\"tutorialId\": \"" + id + "\", " + Ref("completedTutorialTrigger", base + "Done");
  if (!startGenerator.empty()) show += ", " + Ref("triggerMessage", "Assets/Gen/" + startGenerator);
  if (!showFields.empty()) show += ", " + showFields;
  std::string done = "\"tutorialId\": \"" + id + "\", " + Ref("tutorialView", base + "View") + ", " +
                     R"("triggerMessages": [{"asset": "Assets/Gen/Advance"}])";
  if (!doneFields.empty()) done += ", " + doneFields;
  return {Asset(base + "Show",
                startGenerator.empty() ? "ShowTutorialTriggerByTutorial" : "ShowTutorialTriggerByMessage", show),
          Asset(base + "Done", "CompletedTutorialTriggerByMessage", done),
          Asset(base + "View", "TutorialViewUITemplate",
                "\"uiTemplate\": \"" + uiTemplate + R"(", "templateParameters": [{"key": "text", "value": ")" + id +
                    "\"}]")};
}

/// Records the tutorial messages of the global hub as "Started:id", "Over:id",
/// "Skipped:id" and "ShowUI:id".
class TutorialLog : public Zorvo::IMessageHandler {
 public:
  TutorialLog() {
    auto& hub = Zorvo::GlobalMessagesHub::Instance();
    hub.Subscribe<Zorvo::TutorialStartedMessage>(this);
    hub.Subscribe<Zorvo::TutorialOverMessage>(this);
    hub.Subscribe<Zorvo::TutorialSkippedMessage>(this);
    hub.Subscribe<Zorvo::RequestShowTutorialUIMessage>(this);
  }
  void OnMessage(const Zorvo::Message& message) override {
    if (auto* m = message.As<Zorvo::TutorialStartedMessage>()) events.push_back("Started:" + m->TutorialId());
    if (auto* m = message.As<Zorvo::TutorialOverMessage>()) events.push_back("Over:" + m->TutorialId());
    if (auto* m = message.As<Zorvo::TutorialSkippedMessage>()) events.push_back("Skipped:" + m->TutorialId());
    if (auto* m = message.As<Zorvo::RequestShowTutorialUIMessage>()) events.push_back("ShowUI:" + m->TutorialId());
  }
  /// The recorded events, then forgets them.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<std::string> events;
};

/// The UI world with the files written, booted with the manager and the start, completion
/// and view assets of the tutorials named, in that order, through the life cycle.
class TutorialWorld : public ui_fixture::UiWorld {
 public:
  TutorialWorld(const Files& files, const std::vector<std::string>& tutorials,
                const std::filesystem::path& dataFolder = {})
      : UiWorld(files, 1080, 1920, {}, dataFolder) {
    auto controllerObject = t->Make("GameController", false);
    auto& controller = controllerObject->AddComponent<Zorvo::GameController>();
    engine::Resources& resources = t->world().resources();
    std::vector<engine::Ref<Zorvo::ZorvoAsset>> assets{
        resources.LoadAsset<Zorvo::ZorvoAsset>("Assets/Tutorials/Manager")};
    for (const std::string& id : tutorials)
      for (const char* part : {"Show", "Done", "View"})
        assets.push_back(resources.LoadAsset<Zorvo::ZorvoAsset>("Assets/Tutorials/" + id + part));
    controller.assets = assets;
    controllerObject->SetActive(true);
    Step();
    manager_ = Zorvo::MVCTutorialManager::Instance();
  }

  Zorvo::MVCTutorialManager& tutorials() { return *manager_; }
  /// Dispatches a shared message on the global hub.
  template <class M>
  static void Send() {
    Zorvo::GlobalMessagesHub::Instance().Dispatch(*M::instance);
  }
  /// Fires the tutorials started by RequestPauseGameMessage.
  static void Pause() { Send<Zorvo::RequestPauseGameMessage>(); }
  /// Completes the tutorials completed by AdvanceTutorialMessage.
  static void Advance() { Send<Zorvo::AdvanceTutorialMessage>(); }
  /// The id on screen, or "" for none.
  std::string Shown() { return tutorials().ShownTutorial().value_or(""); }

 private:
  engine::Ref<Zorvo::MVCTutorialManager> manager_;
};

}  // namespace tutorial_testing
