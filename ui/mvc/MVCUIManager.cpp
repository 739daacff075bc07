#include "ui/mvc/MVCUIManager.h"

#include <vector>

#include "core/lifecycle/GameController.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/data/TypeRegistry.h"
#include "services/scene/Utilities.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/RootUIController.h"

namespace Zorvo {

void MVCUIManager::Init() {
  GlobalMessagesHub::Instance().SubscribeGlobalSubscriber(this);
  if (GameController::IsGameLoaded()) OnMessage(*GameLoadedMessage::instance);
}

engine::Ref<RootUIController> MVCUIManager::GetRootUI(const std::string& uiName) const {
  auto it = rootUiByName.find(uiName);
  if (it == rootUiByName.end() || !Utilities::IsAlive(it->second)) return {};
  return it->second;
}

void MVCUIManager::OnMessage(const Message& message) {
  std::vector<engine::Ref<RootUIController>> roots;
  roots.reserve(rootUiByName.size());
  for (const auto& [name, root] : rootUiByName) roots.push_back(root);
  for (const auto& root : roots)
    if (Utilities::IsAlive(root) && root->sceneObject().activeInHierarchy()) root->OnMessage(message);
  if (message.Is<GameLoadedMessage>())
    if (auto manager = UIManager::instance) manager->ShowCurrentMenu();
}

void MVCUIManager::OnDestroy() { GlobalMessagesHub::Instance().UnsubscribeGlobalSubscriber(this); }

void MVCUIManager::Fields(engine::FieldVisitor& v) {
  ComponentSingleton<MVCUIManager>::Fields(v);
  v("canvas", canvas);
}

ENGINE_REGISTER_TYPE(MVCUIManager, "Zorvo.MVCUIManager");

}  // namespace Zorvo
