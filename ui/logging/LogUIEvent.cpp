/*
 * Sends click and shown events for a UI element, tagged with its id and the current menu. Report
 * refreshes the cached record's menu, then copies id and menu into a new BI record and sends that.
 * Clicks arrive through the ordered click registration, shows through the draw callback, which
 * also filters repeats. The two FTUE types stand apart from this path and carry a step field.
 */
#include "ui/logging/LogUIEvent.h"

#include "base/text/TextEncoding.h"
#include "base/text/ZorvoExtensions.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "services/scene/Utilities.h"
#include "ui/menus/UIManager.h"

namespace Zorvo {

namespace {

engine::Json MenuJson(const std::optional<std::string>& menu) { return menu ? engine::Json(*menu) : engine::Json(); }

}  // namespace

std::string LogUIEvent::ElementId(const engine::SceneObject& element) {
  const std::string& name = element.name();
  const std::size_t length = TextEncoding::Utf16Length(name);
  if (length > MAX_ID_LENGTH) return ZorvoExtensions::Clamp(name, static_cast<int>(MAX_ID_LENGTH));
  if (auto parent = element.parent()) {
    // The 1 is the dot: "Shop" and "Buy" need 4 + 1 + 3 = 8 units and give "Shop.Buy", while a
    // 30-unit parent with a 20-unit name needs 51 and gives the name alone.
    if (TextEncoding::Utf16Length(parent->name()) + 1 + length <= MAX_ID_LENGTH) return parent->name() + "." + name;
  }
  return name;
}

std::optional<std::string> LogUIEvent::CurrentMenuName() {
  engine::Ref<UIManager> manager = UIManager::instance;
  if (!manager) return std::nullopt;
  std::optional<std::string> top = manager->GetTopPopup();
  return UIManager::IsNoneMenu(top) ? std::optional<std::string>(manager->currentMenu) : top;
}

const BI::Record& LogUIEvent::Data() {
  // The id is computed once, so renaming the object later does not change what is reported.
  if (!_data) {
    _data = std::make_shared<engine::JsonObject>();
    _data->Set("id", engine::Json(ElementId(sceneObject())));
    engine::Ref<UIManager> manager = UIManager::instance;
    _data->Set("menu", manager ? engine::Json(manager->currentMenu) : engine::Json());
  }
  return _data;
}

const BI::Record& LogUIEvent::GetData() {
  const BI::Record& data = Data();
  // Without a manager the cached menu stays as it was.
  if (UIManager::instance) data->Set("menu", MenuJson(CurrentMenuName()));
  return data;
}

void LogUIEvent::Report(const std::string& eventName) {
  const BI::Record& data = GetData();
  BI::Record record = BI::GetDataObject();
  record->Set("id", data->At("id").Clone());
  record->Set("menu", data->At("menu").Clone());
  BI::Event(eventName, record);
}

void LogClicks::OnCreate() {
  detail::RegisterOrderedClick(
      *this, "ReportClick", [this] { ReportClick(); }, clickExecutionOrder);
}

void LogClicks::ReportClick() { Report("click"); }

void LogClicks::Fields(engine::FieldVisitor& v) {
  LogUIEvent::Fields(v);
  v("clickExecutionOrder", clickExecutionOrder);
}

bool LogShown::OnDraw() {
  engine::Ref<engine::SceneObject> parent = sceneObject().parent();
  // Leaves before the time is stored, so a refused draw does not count as a recent one.
  if (Utilities::IsSceneObjectAlive(parent) && !parent->activeInHierarchy()) return false;
  const double now = engine::Time::realtimeSinceStartup();
  // Unreported draws move the time forward too: after a pause, draws at 5.00, 5.08 and 5.16 s
  // report once, because the later gaps are 0.08 s.
  if (std::abs(now - _lastDrawnTime) > 0.1) Report("shown");
  _lastDrawnTime = now;
  return true;
}

void LogShown::Hide() {
  if (Utilities::IsAlive(*this)) sceneObject().SetActive(false);
}

void FTUEClickedEvent::Fields(engine::FieldVisitor& v) {
  SimpleButton::Fields(v);
  v("step", step);
}

void FTUEShownEvent::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("step", step);
}

ENGINE_REGISTER_TYPE(LogUIEvent, "Zorvo.LogUIEvent");
ENGINE_REGISTER_TYPE(LogClicks, "Zorvo.LogClicks");
ENGINE_REGISTER_TYPE(LogShown, "Zorvo.LogShown");
ENGINE_REGISTER_TYPE(FTUEClickedEvent, "Zorvo.FTUEClickedEvent");
ENGINE_REGISTER_TYPE(FTUEShownEvent, "Zorvo.FTUEShownEvent");

}  // namespace Zorvo
