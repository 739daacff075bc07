/*
 * Runs the engine in an SDL window: it opens the window, renderer, fonts, textures and sound,
 * draws the world and feeds input back to it. PresentFrame is the per-frame path: draw, save a
 * requested screenshot, present, then pump events, so input read here arrives after the frame it
 * follows. Window coordinates run down from the top and are turned into screen pixels running up
 * from the bottom before they reach PointerInput. The text measuring function and the audio
 * backend are installed globally, so the destructor has to withdraw them.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <cstdlib>

#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/backend/sdl/SdlTextures.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TextInput.h"
#include "engine/ui/TextMeasure.h"

namespace engine {
namespace {

// Fingers are numbered from 1 in PointerOfFinger, so they never share the mouse's pointer.
constexpr int kMousePointer = 0;

// A variable set to an empty value counts as not set.
bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool SdlBackend::DisplayAvailable() {
  return EnvironmentSet("SDL_VIDEODRIVER") || EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
}

// Builds the backend in order of dependence: hints, video, window, renderer, then what draws with
// the renderer. Failure up to the renderer returns null with `error` set, while missing fonts or
// sound do not stop the window from opening.
std::unique_ptr<SdlBackend> SdlBackend::Open(const Options& options, std::string& error) {
  // The app keeps its own signal handlers; a touch is not also a mouse click.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Touches and mouse clicks are handled as separate events in PumpEvents; with SDL also
  // translating one into the other, a single press would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.software ? "software" : "");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, options.software ? "0" : "");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video does not start: ") + SDL_GetError();
    return nullptr;
  }
  // From here on an early return destroys this object, and its destructor copes with a missing
  // window or renderer and shuts the video subsystem down.
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  std::string title = options.title;
  if (title.empty()) {
    if (World* world = World::TryCurrent()) title = world->applicationName();
  }
  backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!backend->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 flags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, flags);
  // Falls back to software drawing when no accelerated renderer can be made. This second try does
  // not ask for vsync, so vsync() reads the real state from the renderer.
  if (!backend->renderer_ && !options.software)
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!backend->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  // Applies to filled shapes and lines drawn with the renderer's colour, which would otherwise
  // ignore alpha; textures carry their own blend mode.
  SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
  backend->fonts_ = std::make_unique<SdlFonts>(backend->renderer_);
  backend->textures_ = std::make_unique<SdlTextures>(backend->renderer_, options.resourcesFolder);
  backend->art_ = options.art;
  const PlaceholderArt& art = backend->art_ ? *backend->art_ : PlaceholderArt::Neutral();
  backend->drawer_ = std::make_unique<SdlDrawer>(backend->renderer_, *backend->fonts_, *backend->textures_, art);
  if (backend->fonts_->ok()) {
    // The installed function keeps this plain pointer, so it must be withdrawn before fonts_ is
    // destroyed.
    SdlFonts* fonts = backend->fonts_.get();
    TextMeasure::SetMeasureFunction(
        [fonts](std::string_view text, const TextMeasureSettings& settings) { return fonts->Measure(text, settings); });
  }
  backend->SyncScreenSize();
  SDL_StartTextInput();
  if (options.audio) {
    std::string why;
    if (auto audio = SdlAudioBackend::Open(options.resourcesFolder, why, options.sounds)) {
      // Ownership moves to AudioBackend with Install; audio_ is only an observing pointer, which
      // audio() checks before handing out.
      backend->audio_ = audio.get();
      Log::Info(std::string("sound through SDL2_mixer (") + audio->driverName() + ")");
      AudioBackend::Install(std::move(audio));
    } else {
      Log::Info("no audio device (" + why + "): sound is silent");
    }
  }
  Log::Info("window " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + ", renderer " +
            backend->rendererName() + (backend->vsync() ? ", vsync" : ""));
  return backend;
}

SdlBackend::~SdlBackend() {
  // Only our own backend is removed; one that has been installed in its place since is left alone.
  if (audio_ && &AudioBackend::Current() == static_cast<AudioBackend*>(audio_)) AudioBackend::Install(nullptr);
  audio_ = nullptr;
  if (fonts_ && fonts_->ok()) TextMeasure::SetMeasureFunction({});
  // The drawer goes before the fonts and textures it was built with, and those before the
  // renderer, because destroying an SDL renderer also frees its textures. The window goes last.
  drawer_.reset();
  textures_.reset();
  fonts_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // SDL as a whole is shut down only when no other subsystem is still in use.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
  return info.name;
}

bool SdlBackend::vsync() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

SdlAudioBackend* SdlBackend::audio() const {
  // A new world drops the installed backend; the pointer is only good while installed.
  return audio_ && &AudioBackend::Current() == static_cast<AudioBackend*>(audio_) ? audio_ : nullptr;
}

// Takes the size in renderer pixels, not window units. A failed query or a zero size keeps the
// last size, and an unchanged one does not call SetSize again.
void SdlBackend::SyncScreenSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0 &&
      (w != Screen::width() || h != Screen::height()))
    Screen::SetSize(w, h);
}

// Adds half a unit to aim at the middle of the pixel, scales to renderer pixels and flips y. In an
// 800x600 window with 1600x1200 pixels, (10, 20) becomes x = 10.5 * 2 = 21 and y = 1200 - 20.5 * 2
// = 1159.
void SdlBackend::ToScreen(float windowX, float windowY, float& x, float& y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // The renderer may have more pixels than the window has units (a high-density display).
  float sx = ww > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(ww) : 1;
  float sy = wh > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(wh) : 1;
  x = (windowX + 0.5f) * sx;
  y = static_cast<float>(Screen::height()) - (windowY + 0.5f) * sy;
}

void SdlBackend::Draw(World& world) {
  SyncScreenSize();
  drawer_->Draw(world);
}

void SdlBackend::PresentFrame(World& world) {
  Draw(world);
  // Must come before the present: SDL does not keep the drawn picture readable afterwards.
  if (screenshot_) {
    std::string error;
    if (SdlScreenshot::SavePng(renderer_, *screenshot_, error))
      Log::Info("saved the screenshot \"" + screenshot_->string() + "\"");
    else
      Log::Warning("cannot save the screenshot \"" + screenshot_->string() + "\": " + error);
    // Cleared on failure too, so each request is tried once.
    screenshot_.reset();
  }
  SDL_RenderPresent(renderer_);
  PumpEvents(world);
  fonts_->EndFrame();
}

// Only the path is kept until the next PresentFrame; a second request before then replaces the
// first.
void SdlBackend::RequestScreenshot(std::filesystem::path path) { screenshot_ = std::move(path); }

// Repeated calls with the same state do nothing. On pausing, held pointers are cancelled before
// the world is told, because their release may never reach a window without focus. A release or
// finger movement that still arrives later is dropped by PumpEvents, as the press is forgotten.
void SdlBackend::SetPaused(World& world, bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    if (mouseDown_) PointerInput::Cancel(kMousePointer);
    mouseDown_ = false;
    for (const auto& [finger, pointer] : fingers_) PointerInput::Cancel(pointer);
    fingers_.clear();
  }
  world.NotifyPause(paused);
}

// Gives a finger the lowest free number from 1 and keeps it until the finger lifts: with 1 and 3
// taken, a new finger gets 2. Without `create`, an unknown finger gives -1.
int SdlBackend::PointerOfFinger(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  auto taken = [&](int id) {
    for (const auto& [f, pointer] : fingers_)
      if (pointer == id) return true;
    return false;
  };
  int id = 1;
  while (taken(id)) ++id;
  fingers_.emplace(finger, id);
  return id;
}

// Only queues the events; they take effect at the next PumpEvents, press and release in the same
// pass. Positions are in window units, like a real mouse's.
void SdlBackend::InjectClick(int x, int y) {
  InjectButton(x, y, true);
  InjectButton(x, y, false);
}

void SdlBackend::InjectButton(int x, int y, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = SDL_GetWindowID(window_);
  event.button.which = 0;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

// Between an InjectButton press and release this makes a drag.
void SdlBackend::InjectMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = SDL_GetWindowID(window_);
  event.motion.which = 0;
  event.motion.state = SDL_BUTTON_LMASK;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void SdlBackend::PumpEvents(World& world) {
  SDL_Event event;
  const Uint32 windowId = SDL_GetWindowID(window_);
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: world.RequestQuit(); break;
      case SDL_WINDOWEVENT:
        // Resizes, focus changes and closing count only for this window.
        if (event.window.windowID != windowId) break;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: SyncScreenSize(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(world, true); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(world, false); break;
          case SDL_WINDOWEVENT_CLOSE: world.RequestQuit(); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        float x, y;
        ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y), x, y);
        // A release is passed on only if its press was, so one that follows a cancel on pause is
        // ignored.
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          PointerInput::Down(kMousePointer, x, y);
          mouseDown_ = true;
        } else if (mouseDown_) {
          PointerInput::Up(kMousePointer, x, y);
          mouseDown_ = false;
        }
        break;
      }
      case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        float x, y;
        ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), x, y);
        // Sent whether or not the button is down, so movement without a press is reported too.
        PointerInput::Move(kMousePointer, x, y);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only a touch that begins gets a pointer. Movement or lifting of a finger forgotten on
        // pause gives -1 and is skipped.
        int pointer = PointerOfFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (pointer < 0) break;
        // Touch positions are fractions of the window.
        float x = event.tfinger.x * static_cast<float>(Screen::width());
        // Touch y runs down from the top: 0.25 on a 1200 pixel screen becomes 900.
        float y = (1 - event.tfinger.y) * static_cast<float>(Screen::height());
        if (event.type == SDL_FINGERDOWN) {
          PointerInput::Down(pointer, x, y);
        } else if (event.type == SDL_FINGERMOTION) {
          PointerInput::Move(pointer, x, y);
        } else {
          PointerInput::Up(pointer, x, y);
          // Erased after the release is sent, which frees the number for the next finger.
          fingers_.erase(event.tfinger.fingerId);
        }
        break;
      }
      case SDL_KEYDOWN:
        // Holding Escape counts as one press of the back key, while a held Backspace goes on
        // deleting through its repeats.
        if (event.key.repeat && event.key.keysym.sym == SDLK_ESCAPE) break;
        switch (event.key.keysym.sym) {
          case SDLK_ESCAPE: Input::PressBackKey(); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: TextInput::Submit(); break;
          // SDL sends no text event for Backspace, so it is passed on as a control character in
          // the same stream as typed text.
          case SDLK_BACKSPACE: TextInput::Type("\b"); break;
          default: break;
        }
        break;
      case SDL_TEXTINPUT: TextInput::Type(event.text.text); break;
      default: break;
    }
  }
}

}  // namespace engine
