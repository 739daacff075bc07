#pragma once

#include <map>
#include <set>
#include <string>

#include "core/lifecycle/ComponentSingleton.h"
#include "core/messages/IMessageHandler.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "ui/mvc/UIParameters.h"

namespace Zorvo {

class RootUIController;

/// The registry of root UIs by name, shared with the menu manager (which registers the
/// roots it loads), and the bridge from the global hub to them: as a global subscriber it
/// passes every message dispatched there to each live root whose object is active, then
/// handles the show, hide and background-load requests, and when the game has loaded asks
/// the menu manager to show the current menu (at once when it is made after that).
///
/// Roots it loads are layouts "Menus/<name>" placed under `canvas` (the scene's root
/// without one). A name without such a layout, or whose layout has no RootUIController, is
/// logged as an error and counts as not loaded; later requests for it try again.
class MVCUIManager : public ComponentSingleton<MVCUIManager>, public IMessageHandler {
 public:
  /// The prefix of every root UI's resource path.
  static constexpr const char* UI_RESOURCES_FOLDER = "Menus/";

  /// The canvas under which root UIs are created (layout data).
  engine::Ref<engine::Canvas> canvas;
  /// The canvas's transform, taken in Init (or at the first load when the canvas was set later).
  engine::Ref<engine::Transform> canvasTransform;
  /// Every registered root UI by its name.
  std::map<std::string, engine::Ref<RootUIController>> rootUiByName;
  /// Names whose background load runs.
  std::set<std::string> uiBeingLoaded;
  /// Names to deactivate on the next frame.
  std::set<std::string> uiToHide;

  /// The registered root of that name while it is alive, else unset.
  engine::Ref<RootUIController> GetRootUI(const std::string& uiName) const;
  /// Loads the root at once unless it is registered (true) or loading in the background
  /// (false); false when it cannot be loaded.
  bool LoadUI(const std::string& uiName);
  /// Instantiates "Menus/<uiName>" active under the parent and returns its root controller;
  /// unset (with the error logged) when there is no such layout or it has no controller.
  static engine::Ref<RootUIController> LoadUIItem(const std::string& uiName, engine::Transform* parentTransform);
  /// The routine of a background load: instantiates the layout, names it uiName,
  /// registers and initialises it, leaves it inactive and announces UILoadedAsyncMessage.
  engine::Routine WaitForLoad(std::string uiName);
  /// Loads when needed, activates, fills the model and refreshes the root.
  void OnShowUIRequest(const std::string& uiName, const UIParametersRef& parameters);
  /// Deactivates the root on the next frame.
  void OnHideUIRequest(const std::string& uiName);
  /// Starts a background load unless the name is loading or loaded.
  void OnLoadUIAsyncRequest(const std::string& uiName);

  void OnMessage(const Message& message) override;
  void OnUpdate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Init() override;

 private:
  engine::Transform* CanvasTransform();
};

}  // namespace Zorvo
