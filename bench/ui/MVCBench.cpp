// The model-view-controller layer's costs: a global message that refreshes a root UI of
// many controllers, delivered through the root registry to the root's hub.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/messages/FrameworkMessages.h"
#include "core/messages/GlobalMessagesHub.h"
#include "core/messages/MessagesHub.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "ui/mvc/MVCUIManager.h"
#include "ui/mvc/RootUIController.h"
#include "ui/mvc/UIController.h"
#include "ui/mvc/UIMessages.h"
#include "ui/mvc/UIView.h"

namespace {

/// A view that writes one number when drawn.
class CountingView : public Zorvo::UIView {
 public:
  void Draw(const Zorvo::Message*) override { ++draws; }
  int64_t draws = 0;
};

/// A root whose own controller refreshes on GotUTCTimeMessage, with `count` child controllers.
struct Scene {
  explicit Scene(int64_t count) {
    engine::World::Options options;
    options.clock = std::make_unique<engine::ManualClock>(60);
    world = std::make_unique<engine::World>(std::move(options));
    auto root = world->CreateObject("Hud", nullptr, engine::TransformKind::Rect);
    root->SetActive(false);
    root->AddComponent<Zorvo::MessagesHub>();
    auto& rootController = root->AddComponent<Zorvo::RootUIController>();
    auto& controller = root->AddComponent<Zorvo::UIController>();
    auto& generator = world->resources().CreateAsset<Zorvo::GotUTCTimeMessageGenerator>();
    controller.refreshMessages = {engine::Ref<Zorvo::IMessageGenerator>(&generator)};
    for (int64_t i = 0; i < count; ++i) {
      auto child = world->CreateObject("Row", root.Get(), engine::TransformKind::Rect);
      child->AddComponent<Zorvo::UIController>();
      child->AddComponent<CountingView>();
    }
    root->SetActive(true);
    Zorvo::MVCUIManager::Instance()->rootUiByName["Hud"] = engine::Ref<Zorvo::RootUIController>(&rootController);
    rootController.OnMessage(*Zorvo::UIOneTimeInitializationMessage::instance);
  }
  std::unique_ptr<engine::World> world;
};

void BM_GlobalRefreshOfARoot(benchmark::State& state) {
  Scene scene(state.range(0));
  auto& hub = Zorvo::GlobalMessagesHub::Instance();
  for (auto _ : state) hub.Dispatch(*Zorvo::GotUTCTimeMessage::instance);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GlobalRefreshOfARoot)->Arg(10)->Arg(200);

}  // namespace
