// The window module: the desktop window over the engine's SDL backend, loaded by the app
// only when a window is asked for (see app/GameWindow.h). Its engine symbols are the
// executable's own, so it shares the running world, Screen, input and audio with it.
#include <memory>
#include <string>
#include <utility>

#include "app/GameWindow.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace brimlow {
namespace {

/// GameWindow over one open SdlBackend.
class SdlGameWindow final : public GameWindow {
 public:
  explicit SdlGameWindow(std::unique_ptr<engine::SdlBackend> sdl) : sdl_(std::move(sdl)) {}

  void PresentFrame(engine::World& world) override { sdl_->PresentFrame(world); }
  void RequestScreenshot(std::filesystem::path path) override { sdl_->RequestScreenshot(std::move(path)); }
  const char* name() const override { return sdl_->name(); }
  void InjectClick(int x, int y) override { sdl_->InjectClick(x, y); }
  void InjectButton(int x, int y, bool down) override { sdl_->InjectButton(x, y, down); }
  void InjectMotion(int x, int y) override { sdl_->InjectMotion(x, y); }

 private:
  std::unique_ptr<engine::SdlBackend> sdl_;
};

bool DisplayAvailable() { return engine::SdlBackend::DisplayAvailable(); }

GameWindow* Open(const WindowRequest& request, std::string& error) {
  engine::SdlBackend::Options options;
  options.width = request.width;
  options.height = request.height;
  options.software = request.software;
  options.resourcesFolder = request.resourcesFolder;
  options.art = request.art;
  options.sounds = request.sounds;
  auto sdl = engine::SdlBackend::Open(options, error);
  if (!sdl) return nullptr;
  return new SdlGameWindow(std::move(sdl));
}

bool OpenUrl(const std::string& url, std::string& error) { return engine::SdlBackend::OpenUrl(url, error); }

}  // namespace
}  // namespace brimlow

/// The module's entries (see brimlow::kWindowModuleEntriesSymbol).
extern "C" __attribute__((visibility("default"))) const brimlow::WindowModuleEntries* BrimlowWindowModuleEntries() {
  static const brimlow::WindowModuleEntries entries{&brimlow::DisplayAvailable, &brimlow::Open, &brimlow::OpenUrl};
  return &entries;
}
