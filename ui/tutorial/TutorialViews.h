#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/messages/IMessageHandler.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/menus/MenuParameters.h"
#include "ui/tutorial/MVCTutorialManager.h"

namespace Zorvo {

class IMessageGenerator;

/// What a completion trigger shows while its tutorial is on screen.
class TutorialView : public ZorvoAsset {
 public:
  /// Puts the view on screen for the tutorial's element (none when it has none).
  virtual void Show(const std::optional<MVCTutorialManager::TutorialUI>& tutorialUI) = 0;
  /// Takes the view off the screen.
  virtual void Hide() = 0;
};

/// A view that shows a shared "Gui" template above everything on the canvas, drawn with
/// a parameter map, and draws it again when a message of its reload type arrives. A
/// template that cannot be loaded is reported as an error and nothing is shown. Its hub
/// subscription ends with it.
class TutorialViewUITemplateWithParametersBase : public TutorialView, public IMessageHandler {
 public:
  /// One parameter of a template.
  struct KeyValuePair {
    std::string key;
    std::string value;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  /// Redraws the template when its message type arrives (optional).
  engine::Ref<IMessageGenerator> reloadParametersMessage;
  std::optional<std::type_index> reloadParametersMessageType;
  /// The template's name in the "Gui" folder.
  std::string uiTemplate;
  /// The parameters the template is drawn with.
  MenuParametersRef templateParametersMap = MakeMenuParameters();
  /// The loaded template (kept by the menu manager's template cache).
  engine::Ref<engine::SceneObject> templateInstance;

  /// Loads, raises and draws the template; the element is not used.
  void Show(const std::optional<MVCTutorialManager::TutorialUI>& tutorialUI) override;
  /// Deactivates the template and stops listening to the reload type.
  void Hide() override;
  void OnMessage(const Message& message) override;
  /// Draws the template again with the current parameters.
  virtual void Refresh();
  void Fields(engine::FieldVisitor& v) override;
};

/// A template view with one parameter map built from its pairs (a later key wins).
class TutorialViewUITemplate : public TutorialViewUITemplateWithParametersBase {
 public:
  using KeyValuePair = TutorialViewUITemplateWithParametersBase::KeyValuePair;
  std::vector<KeyValuePair> templateParameters;

  /// Builds the parameter map.
  void OnGameAwake() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A template view that steps through parameter maps: each refresh shows the next step,
/// and going past the last dispatches `sequenceEndMessageToDispatch` (at every later
/// refresh too). Without steps it shows the template with no parameters.
class TutorialViewUITemplateSequence : public TutorialViewUITemplateWithParametersBase {
 public:
  using KeyValuePair = TutorialViewUITemplateWithParametersBase::KeyValuePair;
  /// The pairs of one step.
  struct ParametersList {
    std::vector<KeyValuePair> parameters;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  engine::Ref<IMessageGenerator> sequenceEndMessageToDispatch;
  std::vector<ParametersList> templateParameters;
  /// One map per step, built at start.
  std::vector<MenuParametersRef> templateParametersMaps;
  int steps = 0;
  int currentStepIndex = 0;

  /// Builds one map per step.
  void OnGameAwake() override;
  /// Starts at the first step.
  void Show(const std::optional<MVCTutorialManager::TutorialUI>& tutorialUI) override;
  /// Goes to the next step, or announces the end past the last one.
  void Refresh() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
