#pragma once

#include <optional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/buttons/ButtonWidgets.h"
#include "ui/draw/DrawableBase.h"
#include "ui/draw/IUIScript.h"

namespace Zorvo {

/// One tab of a bar: the button marked while it is open and its content.
template <class Content>
struct TabItemOf {
  engine::Ref<VisualToggle> tabButton;
  engine::Ref<Content> tabToToggle;
  /// Its fields in data.
  void Fields(engine::FieldVisitor& v) {
    v("tabButton", tabButton);
    v("tabToToggle", tabToToggle);
  }
};

namespace detail {
/// The menu parameter "tabIndex" as an integer, or nothing without parameters or the
/// key; engine::DataError naming the bar and the text when it is not an integer.
std::optional<int> TabIndexParameter(const engine::Component& bar, const MenuParametersRef& parameters);
/// The engine button on a tab button's object; logs the layout error of a tab without one.
engine::Ref<engine::Button> TabButton(const engine::Component& bar, const engine::Ref<VisualToggle>& tabButton,
                                      std::size_t tab);
}  // namespace detail

/// What both tab bars share: their tabs, the tab the next draw opens (set by the menu
/// parameter "tabIndex") and the clicks on their tab buttons, which the bar hears for
/// its own life.
template <class Content>
class TabBarBase : public DrawableBase, public IUIScript {
 public:
  using TabItem = TabItemOf<Content>;

  std::vector<TabItem> tabs;

  /// The tab the next draw opens.
  int tabWhenDrawn() const { return toggleWhenDrawn; }

  /// Reads "tabIndex"; engine::DataError, keeping the tab, when it is not an integer.
  void Init(const MenuParametersRef& parameters) override {
    if (std::optional<int> index = detail::TabIndexParameter(*this, parameters)) toggleWhenDrawn = *index;
  }
  /// The drawable's creation step, then each tab button's click opens its tab.
  void OnCreate() override {
    DrawableBase::OnCreate();
    for (std::size_t i = 0; i < tabs.size(); ++i)
      if (engine::Ref<engine::Button> button = detail::TabButton(*this, tabs[i].tabButton, i))
        clickListeners_.push_back(button->onClick.AddListener([this, i] { OnTabClicked(static_cast<int>(i)); }));
  }
  void OnDestroy() override { clickListeners_.clear(); }
  void Fields(engine::FieldVisitor& v) override {
    DrawableBase::Fields(v);
    v("tabs", tabs);
  }

 protected:
  explicit TabBarBase(int firstTab) : toggleWhenDrawn(firstTab) {}
  /// What a click on tab `index` does.
  virtual void OnTabClicked(int index) = 0;

  int toggleWhenDrawn;

 private:
  std::vector<engine::Subscription> clickListeners_;
};

/// A bar of tabs that shows one content object at a time and marks its tab button. A
/// click on a tab's engine button opens that tab, drawing its content through its show
/// conditions; each draw of the bar opens the tab of the menu parameter "tabIndex" (0
/// until one is given), which it keeps, so every redraw of the menu returns to it. An
/// index outside the tabs leaves every tab unmarked and every content hidden.
class TabBar : public TabBarBase<engine::SceneObject> {
 public:
  TabBar() : TabBarBase(0) {}

  /// Marks tab `tabIndex` and shows its content (through the draw pass when `drawUI`,
  /// else by activating it); unmarks and hides every other tab.
  void ToggleTab(int tabIndex, bool drawUI);

  void AfterDrawnChildren() override;

 protected:
  void OnTabClicked(int index) override { ToggleTab(index, true); }
};

/// A bar of tabs whose contents all stay shown and play their transition: a tab's
/// content animator plays its current state on layer 0 forward (its "speed" float
/// parameter 1) when the tab opens and backward (-1) when another opens, each from where
/// it stands. The next draw after a menu parameter "tabIndex" opens that tab; every
/// later draw opens `defaultTab`. The animators' states take their speed from "speed"
/// (AnimatorState::speedParameter) in layout data.
class AnimatedTransitionsTabBar : public TabBarBase<engine::Animator> {
 public:
  static constexpr int32_t animationSpeedHash = engine::Animator::StringToHash("speed");

  int defaultTab = 0;

  AnimatedTransitionsTabBar() : TabBarBase(-1) {}

  /// Marks tab `tabIndex` and plays its content forward, every other one backward.
  void ToggleTab(int tabIndex);

  void AfterDrawnChildren() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void OnTabClicked(int index) override { ToggleTab(index); }
};

}  // namespace Zorvo
