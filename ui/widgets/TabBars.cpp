/*
 * Opens one tab of a bar and closes the others, on a click or on a draw. Init stores the index
 * parsed here, and AfterDrawnChildren applies it. TabBar keeps that index for later draws, while
 * the animated bar uses it once and then returns to defaultTab. A click acts at once without
 * changing the stored index, so a later draw can move away from the clicked tab.
 */
#include "ui/widgets/TabBars.h"

#include <algorithm>
#include <string>

#include "base/text/InvariantNumbers.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {

namespace detail {

std::optional<int> TabIndexParameter(const engine::Component& bar, const MenuParametersRef& parameters) {
  if (!parameters) return std::nullopt;
  auto it = parameters->find("tabIndex");
  if (it == parameters->end()) return std::nullopt;
  std::optional<int32_t> index = InvariantNumbers::ParseInt32(it->second, NumberStyles::Integer);
  if (!index)
    throw engine::DataError("\"" + bar.sceneObject().Path() + "\": " + engine::TypeRegistry::NameOf(bar) +
                            ": the menu parameter \"tabIndex\" must be an integer; got \"" + it->second + "\"");
  return *index;
}

engine::Ref<engine::Button> TabButton(const engine::Component& bar, const engine::Ref<VisualToggle>& tabButton,
                                      std::size_t tab) {
  engine::Ref<engine::Button> button =
      tabButton ? tabButton->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  // Logged rather than thrown, so OnCreate skips this tab and still connects the remaining ones.
  if (!button)
    engine::Log::Error("\"" + bar.sceneObject().Path() + "\": " + engine::TypeRegistry::NameOf(bar) + ": tabs[" +
                       std::to_string(tab) + "] needs a tab button with an Engine.Button on its object");
  return button;
}

}  // namespace detail

void TabBar::AfterDrawnChildren() {
  DrawableBase::AfterDrawnChildren();
  // Passing false only activates the content, so a draw of the bar does not start another draw
  // pass on it.
  ToggleTab(toggleWhenDrawn, false);
}

void TabBar::ToggleTab(int tabIndex, bool drawUI) {
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const bool chosen = static_cast<int>(i) == tabIndex;
    if (tabs[i].tabButton) tabs[i].tabButton->Toggle(chosen);
    engine::Ref<engine::SceneObject> content = tabs[i].tabToToggle;
    if (!content) continue;
    if (!chosen)
      content->SetActive(false);
    else if (drawUI)
      ZorvoMenu::DrawUI(*content, false, false);
    else
      content->SetActive(true);
  }
}

void AnimatedTransitionsTabBar::AfterDrawnChildren() {
  ToggleTab(toggleWhenDrawn < 0 ? defaultTab : toggleWhenDrawn);
  // -1 means no tab was requested, which limits a menu parameter to one draw.
  toggleWhenDrawn = -1;
}

void AnimatedTransitionsTabBar::ToggleTab(int tabIndex) {
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const bool chosen = static_cast<int>(i) == tabIndex;
    if (tabs[i].tabButton) tabs[i].tabButton->Toggle(chosen);
    engine::Ref<engine::Animator> animator = tabs[i].tabToToggle;
    if (!animator) continue;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    animator->SetFloat(animationSpeedHash, chosen ? 1.0f : -1.0f);
    // Restarting from the current position lets a half-played transition turn round where it is.
    // The clamp brings 3.2 back to 1, so reversing starts at the end of the state.
    animator->Play(state.fullPathHash, 0, std::clamp(state.normalizedTime, 0.0f, 1.0f));
  }
}

void AnimatedTransitionsTabBar::Fields(engine::FieldVisitor& v) {
  TabBarBase::Fields(v);
  v("defaultTab", defaultTab);
}

ENGINE_REGISTER_TYPE(TabBar, "Zorvo.TabBar");
ENGINE_REGISTER_TYPE(AnimatedTransitionsTabBar, "Zorvo.AnimatedTransitionsTabBar");

}  // namespace Zorvo
