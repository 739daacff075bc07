#pragma once

#include <string>

#include "core/analytics/BI.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IDrawable.h"

namespace Zorvo {

/// Base of the UI loggers: the element's record {"id", "menu"} is built at its first read
/// and kept; every report is sent in a record of its own, so reports queued one after
/// another never share one.
class LogUIEvent : public ZorvoBehaviour {
 public:
  /// Characters an element id keeps.
  static constexpr std::size_t MAX_ID_LENGTH = 50;

  /// The element's id: its name, or "<parent>.<name>" when that fits in 50 characters; a
  /// name longer than 50 characters cut to 50.
  static std::string ElementId(const engine::SceneObject& element);
  /// The name of the top popup, else the current menu; nothing without a menu manager.
  static std::optional<std::string> CurrentMenuName();

  /// The cached record (transient: do not queue it; see Report).
  const BI::Record& Data();
  /// Refreshes "menu" from the menu manager and returns the cached record.
  const BI::Record& GetData();

 protected:
  /// Sends the event with a new record holding the element's "id" and "menu".
  void Report(const std::string& eventName);

 private:
  BI::Record _data;
};

/// Reports "click" for each click of its button, before the button's own actions (it
/// registers with the object's ButtonClickOrderHandler at `clickExecutionOrder`, -1).
class LogClicks : public LogUIEvent {
 public:
  int clickExecutionOrder = -1;

  /// Reports the click.
  void ReportClick();

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Reports "shown" when its element is drawn, at most once in 0.1 real seconds.
class LogShown : public LogUIEvent, public IDrawable {
 public:
  /// Always true.
  bool ShouldDraw() override { return true; }
  /// Reports unless drawn within 0.1 s; false (and no report) under an inactive parent.
  bool OnDraw() override;
  void AfterDrawnChildren() override {}
  /// Deactivates the object when it is alive.
  void Hide();

 private:
  double _lastDrawnTime = 0;
};

/// A first-time-experience step marker on a button; its click does nothing.
class FTUEClickedEvent : public SimpleButton {
 public:
  std::string step;
  void OnClick() override {}
  void Fields(engine::FieldVisitor& v) override;
};

/// A first-time-experience step marker drawn like a plain drawable.
class FTUEShownEvent : public DrawableBase {
 public:
  std::string step;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
