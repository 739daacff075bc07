/*
 * Keeps one text object per world and hides it against a real-time deadline. SetText activates the
 * object and moves the deadline, and OnUpdate deactivates it once that time is reached. Instance
 * may run OnCreate ahead of the engine, so the creation step takes effect only once.
 */
#include "core/connectivity/InGameDebugText.h"

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Zorvo {
namespace {

engine::Ref<InGameDebugText>& StoredInstance() {
  static engine::PerWorld<engine::Ref<InGameDebugText>> instance;
  return *instance;
}

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

engine::Ref<InGameDebugText> InGameDebugText::Instance() {
  engine::Ref<InGameDebugText>& stored = StoredInstance();
  if (!stored) {
    if (auto found = engine::World::Current().FindObjectOfType<InGameDebugText>(true)) {
      stored = found;
      found->OnCreate();
    }
  }
  return stored;
}

void InGameDebugText::OnCreate() {
  // Run once: the engine calls it again when an object found inactive is first shown.
  if (created_) return;
  // SetText's SetActive(true) can bring the engine's own call; without this flag that call would
  // hide the text just shown.
  created_ = true;
  StoredInstance() = engine::Ref<InGameDebugText>(this);
  sceneObject().SetActive(false);
}

void InGameDebugText::SetText(const std::string& text) {
  sceneObject().SetActive(true);
  if (textMesh) textMesh->text = allCaps ? UpperAscii(text) : text;
  // With the default 30, a text set at second 100 hides at 130; another set at 120 moves that to
  // 150.
  timeToHide = static_cast<float>(engine::Time::realtimeSinceStartup()) + showForInSeconds;
}

void InGameDebugText::OnUpdate() {
  if (engine::Time::realtimeSinceStartup() >= timeToHide) sceneObject().SetActive(false);
}

void InGameDebugText::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("allCaps", allCaps);
  v("showForInSeconds", showForInSeconds);
  v("textMesh", textMesh);
}

ENGINE_REGISTER_TYPE(InGameDebugText, "Zorvo.InGameDebugText");

}  // namespace Zorvo
