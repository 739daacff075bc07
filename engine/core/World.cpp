/*
 * Runs a tree of scene objects, the life of their components and the frame loop that drives both.
 * A component passes through OnCreate, OnEnable and a queued OnStart into the per-frame hook
 * lists; turning it off takes it out again through EndLive, and destruction moves it to a
 * graveyard that is emptied at the frame's end. Hooks may change the tree while it is being
 * walked, so walks work on handles collected beforehand and test the state flags again after a
 * call. Worlds nest: each one remembers the world that was current before it and puts it back when
 * it goes.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/device/Input.h"
#include "engine/input/PointerInput.h"
#include "engine/io/StoredSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "engine/web/Web.h"

namespace engine {
namespace {

// Not reset per world: it is the stack of running worlds itself.
World* g_current = nullptr;
// Slack for the physics loop's comparison: both sides are sums of doubles, so a step due exactly
// now could otherwise miss by a rounding error and slip into the next frame.
constexpr double kTimeEpsilon = 1e-7;

std::filesystem::path MakeTemporaryDataFolder(const std::string& shortName) {
  // mkdtemp writes the chosen name over the six X's in place, so the pattern must be a modifiable
  // string that ends with them.
  std::string pattern = (std::filesystem::temp_directory_path() / (shortName + "-data-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
  return pattern;
}

/// Throws std::invalid_argument naming the option unless every character of `value`
/// passes `allowed` (and `value` is not empty, unless it may be).
template <class F>
void CheckName(const char* option, const std::string& value, bool mayBeEmpty, const char* form, F&& allowed) {
  bool ok = mayBeEmpty || !value.empty();
  // The character tests of <cctype> are undefined for negative values, which a plain char can hold
  // for non-ASCII bytes, hence the cast.
  for (char c : value) ok = ok && allowed(static_cast<unsigned char>(c));
  if (!ok) throw std::invalid_argument(std::string("World::Options::") + option + " \"" + value + "\" must be " + form);
}

// Called first in the constructor, so a bad option throws before the static resets run or a folder
// is made.
void CheckNames(const World::Options& options) {
  if (options.applicationName.empty()) throw std::invalid_argument("World::Options::applicationName must not be empty");
  CheckName("shortName", options.shortName, false, "one or more letters, digits, '.', '-' and '_'",
            [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; });
  // Both names pass the character test above, yet a path reads them as the current and the parent
  // folder.
  if (options.shortName == "." || options.shortName == "..")
    throw std::invalid_argument("World::Options::shortName \"" + options.shortName + "\" is not a folder's name");
  CheckName("environmentPrefix", options.environmentPrefix, true, "capitals, digits and '_'",
            [](unsigned char c) { return std::isupper(c) || std::isdigit(c) || c == '_'; });
}

std::string Describe(const Component& c, const char* hook) {
  return std::string(hook) + " of \"" + c.sceneObject().Path() + "\" (" + TypeRegistry::NameOf(c) + ")";
}

template <class F>
void CallHook(Component& c, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    // The description reads the component's object, path and type, so a component with slot index
    // 0 is logged under the hook's name alone.
    Log::Exception(e, c.slotIndex() != 0 ? Describe(c, hook) : std::string(hook));
  } catch (...) {
    Log::ExceptionEntry("UnknownException", "a non-standard exception was thrown", hook);
  }
}

/// Collects a subtree in pre-order as handles, so hooks may change the tree meanwhile.
void CollectTree(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
  out.emplace_back(&root);
  for (std::size_t i = 0; i < root.childCount(); ++i) CollectTree(root.childAt(i), out);
}

// Copies the components as handles: a hook may add or remove components, which would upset a walk
// over the object's own list. A removed one reads as null here; one added meanwhile is not in the
// copy.
std::vector<Ref<Component>> ComponentsOf(const SceneObject& o) {
  std::vector<Ref<Component>> result;
  result.reserve(o.componentCount());
  for (std::size_t i = 0; i < o.componentCount(); ++i) result.emplace_back(&o.componentAt(i));
  return result;
}

}  // namespace

// ---- life of the world ----

World::World() : World(Options{}) {}

World::World(Options options) {
  CheckNames(options);
  // Comes before the parts below are made, so static state they set up while being built is not
  // wiped again.
  StaticReset::RunAll();
  applicationName_ = std::move(options.applicationName);
  shortName_ = std::move(options.shortName);
  environmentPrefix_ = std::move(options.environmentPrefix);
  clock_ = options.clock ? std::move(options.clock) : std::make_unique<RealClock>();
  clocks_.source = clock_.get();
  routines_ = std::make_unique<RoutineScheduler>(clocks_);
  physics_ = std::make_unique<PhysicsWorld>();
  if (options.dataFolder.empty()) {
    dataFolder_ = MakeTemporaryDataFolder(shortName_);
    // Marks the folder for removal by the destructor; a folder named by the caller stays, with its
    // contents.
    ownsDataFolder_ = true;
  } else {
    dataFolder_ = options.dataFolder;
    std::filesystem::create_directories(dataFolder_);
  }
  // Made current before the remaining parts are built, so code they run can already reach this
  // world through Current().
  previous_ = g_current;
  g_current = this;
  resources_ = std::make_unique<Resources>(*this, options.resourcesFolder);
  scenes_ = std::make_unique<SceneManager>(*this);
  storedSettings_ = std::make_unique<StoredSettings>(dataFolder_ / "prefs.json");
  web_ = std::make_unique<Web>(*this);
  // Read last, so the time spent building the world is not part of the first frame's delta.
  lastFrameReal_ = clock_->Now();
}

World::~World() {
  // The scene goes first, while the services its OnDisable and OnDestroy hooks may call still
  // exist.
  Shutdown();
  web_.reset();  // stops the workers before anything their callbacks might touch goes
  graveyard_.clear();
  // Templates are freed directly, not through DestroyTree, so the world calls no OnDisable or
  // OnDestroy for them.
  templates_.clear();
  resources_.reset();
  scenes_.reset();
  storedSettings_.reset();
  routines_.reset();
  physics_.reset();
  if (g_current == this) g_current = previous_;
  if (ownsDataFolder_) {
    // The overload with an error code reports a failed removal there, where the plain one would
    // throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }
}

World& World::Current() {
  if (!g_current) throw std::logic_error("no engine world is running");
  return *g_current;
}

World* World::TryCurrent() { return g_current; }

void World::Shutdown() {
  if (shutDown_) return;
  ForEachComponentOfScene([](Component& c) { CallHook(c, "OnQuit", [&] { c.OnQuit(); }); });
  // Follows OnQuit, so settings written by those hooks are saved too.
  storedSettings_->Flush();
  shutDown_ = true;
  // Roots last to first, so objects made early (the framework's own) go last.
  while (!roots_.empty()) DestroyTree(*roots_.back());
  routines_->Clear();
  graveyard_.clear();
  graveyardComponents_.clear();
}

// ---- the loop ----

void World::Frame() {
  if (shutDown_) return;
  clock_->BeginFrame();
  double now = clock_->Now();
  // Held at zero or above, so a clock that steps back cannot make game time run backwards.
  double realDelta = std::max(0.0, now - lastFrameReal_);
  lastFrameReal_ = now;
  clocks_.unscaledTime = now;
  clocks_.unscaledDeltaTime = realDelta;
  // The cap applies before the scale: with a maximum of 0.1 and a timeScale of 0.5, a stall of 0.4
  // s gives min(0.4, 0.1) * 0.5 = 0.05 s of game time, while unscaledDeltaTime stays 0.4.
  clocks_.deltaTime = std::min(realDelta, clocks_.maximumDeltaTime) * clocks_.timeScale;
  clocks_.time += clocks_.deltaTime;
  ++clocks_.frameCount;
  Input::BeginFrame();
  PointerInput::BeginFrame();

  web_->CompleteFinished();
  Guarded("frame-start callback", [&] { frameStart_.Invoke(); });
  scenes_->Advance();
  // A component joins the hook lists once its OnStart has run, so starting the waiting ones here
  // lets them take part in this frame's physics steps.
  RunStarts();

  // Catches up with game time in fixed steps. With a fixedDeltaTime of 0.02, fixedTime at 1.00 and
  // time at 1.05, it steps to 1.02 and 1.04 and leaves the last 0.01 for a later frame; a short
  // frame may run no step. The loop ends only for a fixedDeltaTime above zero.
  while (clocks_.fixedTime + clocks_.fixedDeltaTime <= clocks_.time + kTimeEpsilon) {
    clocks_.fixedTime += clocks_.fixedDeltaTime;
    clocks_.inPhysicsStep = true;
    RunHook(0x2, &Component::OnPhysicsStep, "OnPhysicsStep");
    Guarded("physics step", [&] { physicsStep_.Invoke(); });
    physics_->Step(static_cast<float>(clocks_.fixedDeltaTime));
    // Cleared before the waiting routines resume: they run after the step's movement and see the
    // flag off.
    clocks_.inPhysicsStep = false;
    ++clocks_.physicsStepsDone;
    routines_->ResumePhysicsStepWaits();
  }

  // Starts what the physics steps made live, so its OnStart still comes before its first OnUpdate.
  RunStarts();
  RunHook(0x1, &Component::OnUpdate, "OnUpdate");
  routines_->ResumeFrameWaits();
  Guarded("before-late-update callback", [&] { beforeLateUpdate_.Invoke(); });
  RunHook(0x4, &Component::OnLateUpdate, "OnLateUpdate");
  routines_->ResumeEndOfFrameWaits();
  // Destroy only queues, so objects destroyed by the hooks and routines above stay usable until
  // this point.
  ProcessDestroys();
  storedSettings_->FlushIfChanged();
  // A target of zero or less counts as 60, a frame of about 16.7 ms; a target of 30 gives 33.3 ms.
  clock_->EndFrame(1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60));
}

void World::RunFrames(int64_t count) {
  // Tested between frames, so a quit requested during a frame lets that frame finish.
  for (int64_t i = 0; i < count && !quitRequested_ && !shutDown_; ++i) Frame();
}

void World::NotifyPause(bool paused) {
  ForEachComponentOfScene([paused](Component& c) { CallHook(c, "OnPause", [&] { c.OnPause(paused); }); });
}

void World::ForEachComponentOfScene(const std::function<void(Component&)>& f) {
  // Collected first and called afterwards: a component the callback adds is not visited, and one
  // it removes or turns off is skipped by the second test of live_.
  std::vector<Ref<Component>> live;
  VisitScene(false, [&](const SceneObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i)
      if (o.componentAt(i).live_) live.emplace_back(&o.componentAt(i));
    return false;
  });
  for (auto& ref : live)
    if (Component* c = ref.Get(); c && c->live_) f(*c);
}

void World::RunStarts() {
  // OnStart may make further components live, which appends to this queue. The size is therefore
  // read anew each turn and entries are reached by index, as the vector may move; the new ones
  // start in the same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (!c) continue;
    // Cleared even when the start is skipped, so a component turned off before its start can be
    // queued again by MakeLive.
    c->startQueued_ = false;
    if (!c->live_ || c->started_) continue;
    // Set before the call: if OnStart turns the component off and on again, MakeLive finds it
    // started and does not queue a second start. An OnStart that throws counts as done too.
    c->started_ = true;
    CallHook(*c, "OnStart", [&] { c->OnStart(); });
    // OnStart may have removed the component or turned it off, and then it must not enter the
    // lists.
    if (startQueue_[i].Get() && c->live_) AddToLists(*c);
  }
  startQueue_.clear();
}

void World::RunHook(uint8_t bit, void (Component::*hook)(), const char* hookName) {
  // List n holds the components with hook bit 1 << n, the same mapping AddToLists uses.
  int list = bit == 0x1 ? 0 : bit == 0x2 ? 1 : 2;
  // Fixed before the walk, so components listed by a hook wait for the next run. Access is by
  // index because an append may move the vector.
  const std::size_t count = lists_[list].size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = lists_[list][i];
    if (!c) continue;
    try {
      (c->*hook)();
    } catch (const std::exception& e) {
      // The component may have been removed by its own hook; describe it only if not.
      Log::Exception(e, lists_[list][i] == c ? Describe(*c, hookName) : std::string(hookName));
    } catch (...) {
      Log::ExceptionEntry("UnknownException", "a non-standard exception was thrown", hookName);
    }
  }
  // Closes the gaps RemoveFromLists left, now that the walk no longer depends on the positions.
  // For [A, null, C], A stays at 0, C moves to 1 and the size becomes 2; listIndex_ must follow
  // each move, or a later removal would null another component's entry.
  if (listsDirty_[list]) {
    auto& l = lists_[list];
    std::size_t out = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (!l[i]) continue;
      l[i]->listIndex_[list] = static_cast<int32_t>(out);
      l[out++] = l[i];
    }
    l.resize(out);
    listsDirty_[list] = false;
  }
}

// ---- component life ----

void World::AddToLists(Component& c) {
  for (int list = 0; list < 3; ++list) {
    // A listIndex_ of -1 or less means not listed, so a repeated call adds no duplicate.
    if (!(c.hooks_ & (1 << list)) || c.listIndex_[list] >= 0) continue;
    c.listIndex_[list] = static_cast<int32_t>(lists_[list].size());
    lists_[list].push_back(&c);
  }
}

void World::RemoveFromLists(Component& c) {
  for (int list = 0; list < 3; ++list) {
    if (c.listIndex_[list] < 0) continue;
    // Nulled rather than erased: RunHook may be in the middle of this list, and erasing would
    // shift later components past its index.
    lists_[list][static_cast<std::size_t>(c.listIndex_[list])] = nullptr;
    c.listIndex_[list] = -1;
    listsDirty_[list] = true;
  }
}

void World::MakeLive(Component& c) {
  if (c.live_ || c.destroying_ || !c.enabled_) return;
  // Set before OnEnable, so a hook that turns its own component off gets through EndLive, and a
  // nested MakeLive returns at once.
  c.live_ = true;
  if (c.hooks_ & kHookContacts) physics_->ListenersChanged();
  Ref<Component> ref(&c);
  CallHook(c, "OnEnable", [&] { c.OnEnable(); });
  // OnEnable may have removed the component or turned it off.
  if (!ref || !c.live_) return;
  // A component started earlier goes straight back to the lists; a new one waits for RunStarts.
  // The startQueued_ flag keeps it from being queued twice when it goes off and on before its
  // first start.
  if (c.started_) {
    AddToLists(c);
  } else if (!c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(ref);
  }
}

void World::EndLive(Component& c) {
  if (!c.live_) return;
  // Cleared before the hook, so a nested call returns at once. An entry in the start queue may
  // stay behind; RunStarts drops it on seeing live_ false.
  c.live_ = false;
  if (c.hooks_ & kHookContacts) physics_->ListenersChanged();
  RemoveFromLists(c);
  CallHook(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::Activate(SceneObject& root) {
  std::vector<Ref<SceneObject>> tree;
  CollectTree(root, tree);
  for (auto& objectRef : tree) {
    SceneObject* o = objectRef.Get();
    // Tested per object, since hooks of objects earlier in the tree may have destroyed this one or
    // turned it off.
    if (!o || !o->activeInHierarchy_ || o->destroying_) continue;
    for (auto& componentRef : ComponentsOf(*o)) {
      Component* c = componentRef.Get();
      if (!c || c->destroying_ || !o->activeInHierarchy_) continue;
      // OnCreate runs once, when the object is first activated, even for a disabled component;
      // only OnEnable waits for enabled_.
      if (!c->created_) {
        c->created_ = true;
        CallHook(*c, "OnCreate", [&] { c->OnCreate(); });
        if (!componentRef) continue;
      }
      if (c->enabled_ && o->activeInHierarchy_) MakeLive(*c);
    }
  }
}

void World::Deactivate(SceneObject& root) {
  std::vector<Ref<SceneObject>> tree;
  CollectTree(root, tree);
  for (auto& objectRef : tree) {
    SceneObject* o = objectRef.Get();
    // Relies on RecomputeActive having run first. An object that a hook has turned on again
    // meanwhile is left alone.
    if (!o || o->activeInHierarchy_) continue;
    for (auto& componentRef : ComponentsOf(*o)) {
      Component* c = componentRef.Get();
      if (!c) continue;
      // Routines stop here even for a component that was not live. SetEnabled goes through EndLive
      // alone and leaves them running.
      routines_->StopAll(*c);
      EndLive(*c);
    }
  }
}

// Updates flags only and calls no hooks; callers compare the root's flag before and after and then
// run Activate or Deactivate. A child under an inactive parent becomes inactive but keeps its
// activeSelf_, so it returns with the parent.
void World::RecomputeActive(SceneObject& o, bool parentActive) {
  o.activeInHierarchy_ = o.activeSelf_ && parentActive && !o.destroying_;
  for (auto& child : o.children_) RecomputeActive(*child, o.activeInHierarchy_);
}

void World::SetActive(SceneObject& o, bool active) {
  if (o.destroying_ || o.activeSelf_ == active) {
    o.activeSelf_ = o.destroying_ ? o.activeSelf_ : active;
    return;
  }
  bool was = o.activeInHierarchy_;
  o.activeSelf_ = active;
  // An object without a parent counts as under an active one only in the scene; templates and
  // detached trees stay inactive.
  bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : o.inScene_;
  RecomputeActive(o, parentActive);
  // Under an inactive parent only activeSelf_ changes, and no hook runs.
  if (was == o.activeInHierarchy_) return;
  // A transform that never went live (an object made by code) still hears its object
  // turn on or off, so what depends on the tree (the UI's layouts) follows.
  if (Transform& t = o.transform(); !t.isActiveAndEnabled()) {
    if (o.activeInHierarchy_)
      CallHook(t, "OnEnable", [&] { t.OnEnable(); });
    else
      CallHook(t, "OnDisable", [&] { t.OnDisable(); });
  }
  if (o.activeInHierarchy_)
    Activate(o);
  else
    Deactivate(o);
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // On an inactive object the flag alone is stored; Activate reads it when the object turns on.
  if (c.destroying_ || !c.owner_->activeInHierarchy_) return;
  if (enabled) {
    if (!c.created_) {
      c.created_ = true;
      CallHook(c, "OnCreate", [&] { c.OnCreate(); });
    }
    // OnCreate may have removed the component or disabled it again; MakeLive tests for both.
    MakeLive(c);
  } else {
    EndLive(c);
  }
}

void World::AttachedComponent(Component& c) {
  SceneObject& o = *c.owner_;
  // On an inactive object OnCreate is put off until Activate reaches the component.
  if (!o.activeInHierarchy_) return;
  Ref<Component> ref(&c);
  c.created_ = true;
  CallHook(c, "OnCreate", [&] { c.OnCreate(); });
  if (ref && c.enabled_ && o.activeInHierarchy_) MakeLive(c);
}

// ---- objects ----

std::unique_ptr<SceneObject> World::MakeDetached(std::string name, TransformKind kind) {
  return std::make_unique<SceneObject>(SceneObject::Token{}, *this, std::move(name), kind);
}

// The world keeps ownership, in the parent's children or among the roots, and the caller gets a
// handle. Active flags are set without running Activate, so the new object's transform gets no
// OnCreate or OnEnable here.
Ref<SceneObject> World::CreateObject(std::string name, SceneObject* parent, TransformKind kind) {
  auto owned = MakeDetached(std::move(name), kind);
  SceneObject& o = *owned;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(std::move(owned));
    RecomputeActive(o, parent->activeInHierarchy_);
  } else {
    o.inScene_ = true;
    roots_.push_back(std::move(owned));
    RecomputeActive(o, true);
  }
  return Ref<SceneObject>(&o);
}

SceneObject& World::AddToScene(std::unique_ptr<SceneObject> root) {
  SceneObject& o = *root;
  o.inScene_ = true;
  o.inTemplates_ = false;
  o.parent_ = nullptr;
  roots_.push_back(std::move(root));
  RecomputeActive(o, true);
  // Hooks run only after the whole tree is in place and its flags are set, so an OnCreate can
  // already find its parents, children and siblings.
  if (o.activeInHierarchy_) Activate(o);
  return o;
}

SceneObject& World::AdoptTemplate(std::unique_ptr<SceneObject> root) {
  SceneObject& o = *root;
  o.inTemplates_ = true;
  o.inScene_ = false;
  // Makes the whole tree inactive while each activeSelf_ is kept, so the template's own on and off
  // settings survive.
  RecomputeActive(o, false);
  templates_.push_back(std::move(root));
  return o;
}

std::vector<Ref<SceneObject>> World::Roots() const {
  std::vector<Ref<SceneObject>> result;
  result.reserve(roots_.size());
  for (const auto& r : roots_) result.emplace_back(r.get());
  return result;
}

Ref<SceneObject> World::FindWithTag(std::string_view tag) const {
  Ref<SceneObject> found;
  VisitScene(false, [&](const SceneObject& o) {
    if (o.CompareTag(tag)) found = Ref<SceneObject>(const_cast<SceneObject*>(&o));
    // Returning true ends the visit at the first match.
    return static_cast<bool>(found);
  });
  return found;
}

std::vector<Ref<SceneObject>> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<Ref<SceneObject>> found;
  VisitScene(false, [&](const SceneObject& o) {
    if (o.CompareTag(tag)) found.emplace_back(const_cast<SceneObject*>(&o));
    return false;
  });
  return found;
}

Ref<SceneObject> World::FindRoot(std::string_view name) const {
  for (const auto& r : roots_)
    if (r->name() == name && !r->destroying_) return Ref<SceneObject>(r.get());
  return {};
}

void World::DontDestroyOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  // Kept on the root because UnloadScene looks at roots alone, so the object's whole tree survives
  // with it.
  root->survivesSceneLoads_ = true;
}

std::unique_ptr<SceneObject> World::Detach(SceneObject& o) {
  auto take = [&](std::vector<std::unique_ptr<SceneObject>>& list) -> std::unique_ptr<SceneObject> {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() != &o) continue;
      // Ownership moves out before the erase, which would otherwise destroy the object.
      std::unique_ptr<SceneObject> owned = std::move(*it);
      list.erase(it);
      return owned;
    }
    return nullptr;
  };
  std::unique_ptr<SceneObject> owned;
  if (o.parent_)
    owned = take(o.parent_->children_);
  else if (o.inScene_)
    owned = take(roots_);
  else if (o.inTemplates_)
    owned = take(templates_);
  o.parent_ = nullptr;
  o.inScene_ = false;
  o.inTemplates_ = false;
  // Out of its tree, its world placement no longer follows the old parent's.
  o.transform().InvalidateWorld();
  return owned;
}

void World::Reparent(SceneObject& o, SceneObject* newParent, std::size_t index) {
  if (o.destroying_) return;
  // Starts at the new parent itself, so moving an object under itself is refused too. It comes
  // before Detach, so the throw leaves the tree unchanged.
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == &o) throw std::invalid_argument("cannot move \"" + o.name() + "\" under its own descendant");
  bool was = o.activeInHierarchy_;
  std::unique_ptr<SceneObject> owned = Detach(o);
  if (!owned) throw std::logic_error("\"" + o.name() + "\" is not part of the world's tree");
  auto& list = newParent ? newParent->children_ : roots_;
  // The index counts the list without the moved object. Moving A in [A, B, C] to index 1 inserts
  // into [B, C] and gives [B, A, C]; the largest size_t is cut to 2 and gives [B, C, A].
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
  o.parent_ = newParent;
  o.inScene_ = newParent == nullptr;
  RecomputeActive(o, newParent ? newParent->activeInHierarchy_ : true);
  if (was == o.activeInHierarchy_) return;
  if (o.activeInHierarchy_)
    Activate(o);
  else
    Deactivate(o);
}

// ---- destruction ----

void World::Destroy(Object& object) { destroyQueue_.emplace_back(&object); }

void World::DestroyImmediate(Object& object) {
  if (auto* o = dynamic_cast<SceneObject*>(&object)) {
    DestroyTree(*o);
  } else if (auto* t = dynamic_cast<Transform*>(&object)) {
    // Tested ahead of Component, which a transform also is: RemoveComponentNow refuses transforms,
    // so destroying one takes its whole object.
    DestroyTree(t->sceneObject());
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    RemoveComponentNow(*c);
  } else if (auto* a = dynamic_cast<Asset*>(&object)) {
    resources_->Release(*a);
  }
}

void World::RemoveComponentNow(Component& c) {
  if (c.destroying_) return;
  if (dynamic_cast<Transform*>(&c)) throw std::logic_error("a scene object's transform cannot be removed");
  SceneObject& o = *c.owner_;
  // Set before the hooks, so a nested removal returns at once and MakeLive refuses to bring the
  // component back.
  c.destroying_ = true;
  routines_->StopAll(c);
  EndLive(c);
  if (c.created_) CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.ReleaseHandles();
  // Searched for after the hooks, as they may have changed the list and made an earlier iterator
  // invalid.
  for (auto it = o.components_.begin(); it != o.components_.end(); ++it) {
    if (it->get() != &c) continue;
    // Freed at the end of the frame: the component may be running the call that removed it.
    graveyardComponents_.push_back(std::move(*it));
    o.components_.erase(it);
    break;
  }
}

void World::DestroyTree(SceneObject& root) {
  if (root.destroying_) return;
  std::vector<Ref<SceneObject>> tree;
  CollectTree(root, tree);
  bool wasActive = root.activeInHierarchy_;
  // The whole tree is marked before the first hook runs, so a hook that tries to move, switch or
  // destroy a part of it finds the call ignored.
  for (auto& r : tree) r->destroying_ = true;
  // Every live component in the tree gets its OnDisable before the first OnDestroy runs.
  if (wasActive) {
    RecomputeActive(root, false);
    Deactivate(root);
  }
  for (auto& r : tree) {
    SceneObject* o = r.Get();
    if (!o) continue;
    for (auto& componentRef : ComponentsOf(*o)) {
      Component* c = componentRef.Get();
      if (!c || c->destroying_) continue;
      c->destroying_ = true;
      routines_->StopAll(*c);
      // A component whose OnCreate never ran gets no OnDestroy either.
      if (c->created_) CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  // Every handle into the tree dies now; the memory goes at the end of the frame.
  for (auto& r : tree) {
    SceneObject* o = r.Get();
    if (!o) continue;
    for (auto& c : o->components_) c->ReleaseHandles();
    o->ReleaseHandles();
  }
  std::unique_ptr<SceneObject> owned = Detach(root);
  if (owned) graveyard_.push_back(std::move(owned));
}

void World::ProcessDestroys() {
  // OnDestroy hooks may queue more objects, so this repeats until nothing is left. Swapping the
  // queue out keeps those additions off the vector being walked; an object queued twice reads as
  // null the second time.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue_);
    for (auto& ref : queue)
      if (Object* o = ref.Get()) DestroyImmediate(*o);
  }
  graveyard_.clear();
  graveyardComponents_.clear();
}

void World::UnloadScene() {
  // Handles are gathered first because DestroyTree takes entries out of roots_, and a hook may
  // destroy another doomed root before its turn.
  std::vector<Ref<SceneObject>> doomed;
  for (auto& r : roots_)
    if (!r->survivesSceneLoads_) doomed.emplace_back(r.get());
  for (auto& r : doomed)
    if (SceneObject* o = r.Get()) DestroyTree(*o);
}

void World::MarkSceneLoaded() { clocks_.levelLoadTime = clocks_.time; }

}  // namespace engine
