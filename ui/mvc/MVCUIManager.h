#pragma once

#include <map>
#include <string>

#include "core/lifecycle/ComponentSingleton.h"
#include "core/messages/IMessageHandler.h"
#include "engine/ui/Canvas.h"

namespace Zorvo {

class RootUIController;

/// The registry of root UIs by name, shared with the menu manager (which registers the
/// roots it loads), and the bridge from the global hub to them: as a global subscriber it
/// passes every message dispatched there to each live root whose object is active, and
/// when the game has loaded it asks the menu manager to show the current menu (at once
/// when it is made after that).
class MVCUIManager : public ComponentSingleton<MVCUIManager>, public IMessageHandler {
 public:
  /// The prefix of every root UI's resource path.
  static constexpr const char* UI_RESOURCES_FOLDER = "Menus/";

  /// The canvas under which root UIs are created (layout data).
  engine::Ref<engine::Canvas> canvas;
  /// Every registered root UI by its name.
  std::map<std::string, engine::Ref<RootUIController>> rootUiByName;

  /// The registered root of that name while it is alive, else unset.
  engine::Ref<RootUIController> GetRootUI(const std::string& uiName) const;

  void OnMessage(const Message& message) override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Init() override;
};

}  // namespace Zorvo
