/*
 * Connects entries to their list: the first successful draw subscribes to each set entry, and a
 * later selection clears the other markers before the list's own event goes out.
 */
#include "ui/lists/ItemsList.h"

#include "core/analytics/BI.h"

namespace Zorvo {

bool ItemsList::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  if (!initialized) Initialize();
  return true;
}

// Clearing first keeps a repeated call from subscribing twice. An override must call this version,
// or `initialized` stays false and OnDraw initialises again at every draw.
void ItemsList::Initialize() {
  itemSubscriptions_.clear();
  for (const engine::Ref<ListItem>& item : Items()) {
    if (!item) {
      BI::Error("ItemsList", "no ListItem at " + sceneObject().name());
      continue;
    }
    itemSubscriptions_.push_back(item->OnSelectedEvent.Subscribe([this](ListItem& selected) { OnSelected(selected); }));
  }
  initialized = true;
}

void ItemsList::SelectIfPossible(int index) {
  std::span<const engine::Ref<ListItem>> items = Items();
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  if (const engine::Ref<ListItem>& item = items[static_cast<std::size_t>(index)]) item->SelectIfPossible();
}

// Relies on IsSelected already reflecting the new choice, which holds because
// ListItem::ItemSelected runs the entry's OnSelected before raising its event.
void ItemsList::OnSelected(ListItem& item) {
  for (const engine::Ref<ListItem>& other : Items())
    if (other && !other->IsSelected()) other->Deselect();
  OnSelectedEvent.Invoke(item);
}

engine::Ref<ListItem> ItemsList::GetSelectedItem() {
  std::span<const engine::Ref<ListItem>> items = Items();
  const int index = GetCurrentSelectedIndex();
  if (index < 0 || index >= static_cast<int>(items.size())) return {};
  return items[static_cast<std::size_t>(index)];
}

}  // namespace Zorvo
