/*
 * Turns messages from the global hub into loading, showing and hiding of root UIs kept by name. A
 * root is loaded either at once or by a background routine; both ways register it first and then
 * send it the one-time initialisation message. Hide requests are only queued, and OnUpdate carries
 * them out. The set of names being loaded keeps the two ways from creating the same root side by
 * side.
 */
#include "ui/mvc/MVCUIManager.h"

#include <vector>

#include "core/lifecycle/GameController.h"
#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "services/scene/ComponentUtils.h"
#include "services/scene/Utilities.h"
#include "ui/menus/UIManager.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIMessages.h"

namespace Zorvo {

namespace {
/// The RootUIController on a created layout's root; a layout without one is destroyed.
engine::Ref<RootUIController> RootOfLayout(engine::SceneObject& created, const std::string& path) {
  // On failure the layout is already given up for destruction, so callers must stop using
  // `created` when the result is unset.
  auto root = created.GetComponent<RootUIController>();
  if (!root) {
    engine::Log::Error("MVCUIManager: the layout \"" + path + "\" has no RootUIController on its root");
    Utilities::Destroy(created);
  }
  return root;
}
}  // namespace

void MVCUIManager::Init() {
  if (canvas) canvasTransform = engine::Ref<engine::Transform>(&canvas->transform());
  GlobalMessagesHub::Instance().SubscribeGlobalSubscriber(this);
  // A manager made after loading has missed the message, so it handles one itself without sending
  // it through the hub.
  if (GameController::IsGameLoaded()) OnMessage(*GameLoadedMessage::instance);
}

engine::Transform* MVCUIManager::CanvasTransform() {
  if (!canvasTransform && canvas) canvasTransform = engine::Ref<engine::Transform>(&canvas->transform());
  return canvasTransform.Get();
}

engine::Ref<RootUIController> MVCUIManager::GetRootUI(const std::string& uiName) const {
  auto it = rootUiByName.find(uiName);
  // A destroyed root may still have its entry; it counts as absent, and the next load overwrites
  // it.
  if (it == rootUiByName.end() || !Utilities::IsAlive(it->second)) return {};
  return it->second;
}

void MVCUIManager::OnMessage(const Message& message) {
  // Handlers may load UIs and so change the map, hence the copy. Being alive and active is checked
  // just before each delivery, so a root destroyed by an earlier handler is skipped and one
  // registered meanwhile is not reached.
  std::vector<engine::Ref<RootUIController>> roots;
  roots.reserve(rootUiByName.size());
  for (const auto& [name, root] : rootUiByName) roots.push_back(root);
  for (const auto& root : roots)
    if (Utilities::IsAlive(root) && root->sceneObject().activeInHierarchy()) root->OnMessage(message);

  if (const auto* load = message.As<RequestLoadUIAsyncMessage>()) {
    OnLoadUIAsyncRequest(load->UIName());
  } else if (const auto* show = message.As<RequestShowUIMessage>()) {
    OnShowUIRequest(show->UIName(), show->parameters);
  } else if (const auto* hide = message.As<RequestHideUIMessage>()) {
    OnHideUIRequest(hide->UIName());
  } else if (message.Is<GameLoadedMessage>()) {
    if (engine::Ref<UIManager> manager = UIManager::instance) manager->ShowCurrentMenu();
  }
}

engine::Ref<RootUIController> MVCUIManager::LoadUIItem(const std::string& uiName, engine::Transform* parentTransform) {
  const std::string path = UI_RESOURCES_FOLDER + uiName;
  engine::Ref<engine::SceneObject> created;
  try {
    created = ComponentUtils::InstantiateTemplateFromPath(path, parentTransform, true);
  } catch (const engine::DataError& error) {
    engine::Log::Error("MVCUIManager: the root UI \"" + path + "\" cannot be loaded: " + error.what());
    return {};
  }
  if (!created) return {};
  return RootOfLayout(*created, path);
}

bool MVCUIManager::LoadUI(const std::string& uiName) {
  if (GetRootUI(uiName)) return true;
  if (uiBeingLoaded.contains(uiName)) return false;
  auto root = LoadUIItem(uiName, CanvasTransform());
  if (!root) return false;
  // Registered before the message, so its handlers can already find the root by name.
  rootUiByName[uiName] = root;
  root->OnMessage(*UIOneTimeInitializationMessage::instance);
  return true;
}

void MVCUIManager::OnShowUIRequest(const std::string& uiName, const UIParametersRef& parameters) {
  if (!LoadUI(uiName)) return;
  // Hide then show within one frame leaves the UI visible; show then hide deactivates it at the
  // next OnUpdate.
  uiToHide.erase(uiName);
  auto root = GetRootUI(uiName);
  if (!root) return;  // its one-time initialisation destroyed it
  root->sceneObject().SetActive(true);
  // The model is filled before the refresh, so the refresh works with the new parameters.
  if (auto model = root->Model()) model->InitWithParameters(parameters);
  root->OnMessage(*UIRefreshMessage::instance);
}

void MVCUIManager::OnHideUIRequest(const std::string& uiName) { uiToHide.insert(uiName); }

void MVCUIManager::OnUpdate() {
  if (uiToHide.empty()) return;
  // A root's hidden notice may ask for more hides; they wait for the next frame.
  const std::set<std::string> names = std::exchange(uiToHide, {});
  // Names with no live root are dropped silently.
  for (const std::string& name : names)
    if (auto root = GetRootUI(name)) root->sceneObject().SetActive(false);
}

void MVCUIManager::OnLoadUIAsyncRequest(const std::string& uiName) {
  if (uiBeingLoaded.contains(uiName) || GetRootUI(uiName)) return;
  StartRoutine(WaitForLoad(uiName));
}

// The name is taken by value because the routine outlives the call that started it.
engine::Routine MVCUIManager::WaitForLoad(std::string uiName) {
  uiBeingLoaded.insert(uiName);
  const std::string path = UI_RESOURCES_FOLDER + uiName;
  auto load = engine::Resources::Current().LoadTemplateAsync(path);
  while (!load->isDone()) co_await engine::NextFrame{};
  engine::Ref<RootUIController> root;
  if (engine::Ref<engine::SceneObject> layout = load->asset()) {
    engine::Ref<engine::SceneObject> created = ComponentUtils::InstantiateTemplate(*layout, CanvasTransform(), true);
    if (created) {
      created->SetName(uiName);
      root = RootOfLayout(*created, path);
    }
  } else {
    engine::Log::Error("MVCUIManager: the root UI \"" + path + "\" cannot be loaded: " + load->error());
  }
  // Done on failure too, otherwise the name would count as loading and later requests would be
  // turned away.
  uiBeingLoaded.erase(uiName);
  if (!root) co_return;
  rootUiByName[uiName] = root;
  root->OnMessage(*UIOneTimeInitializationMessage::instance);
  // Initialisation may have destroyed the root, hence the test. Deactivating comes before the
  // announcement, so a listener that shows the UI in response is not undone.
  if (root) root->sceneObject().SetActive(false);
  GlobalMessagesHub::Instance().Dispatch(UILoadedAsyncMessage(uiName));
}

// Pairs with the subscription in Init, so the hub does not call a destroyed manager.
void MVCUIManager::OnDestroy() { GlobalMessagesHub::Instance().UnsubscribeGlobalSubscriber(this); }

// Only the canvas comes from layout data; the registry and both name sets are filled at run time.
void MVCUIManager::Fields(engine::FieldVisitor& v) {
  ComponentSingleton<MVCUIManager>::Fields(v);
  v("canvas", canvas);
}

ENGINE_REGISTER_TYPE(MVCUIManager, "Zorvo.MVCUIManager");

}  // namespace Zorvo
