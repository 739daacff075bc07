#pragma once

#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/draw/DrawableBase.h"
#include "ui/lists/ListItem.h"

namespace Zorvo {

/// A list of entries of which the player selects one. It initialises at its first draw:
/// it then listens to every entry's selection (once each), deselects the others when one
/// is selected and raises OnSelectedEvent. Its subscriptions to the entries end with the
/// list; handlers of its own event end with their subscription.
class ItemsList : public DrawableBase {
 public:
  /// Raised with the entry after an entry was selected.
  engine::Event<ListItem&> OnSelectedEvent;

  /// The draw-pass check, then Initialize at the first draw.
  bool OnDraw() override;

  /// The entries; a slot may be unset.
  virtual std::span<const engine::Ref<ListItem>> Items() = 0;
  /// Listens to every entry's selection exactly once; an unset entry is reported.
  virtual void Initialize();
  /// The number of entries.
  virtual int GetItemsCount() { return static_cast<int>(Items().size()); }
  /// The index in Items of the selected entry.
  virtual int GetCurrentSelectedIndex() = 0;
  /// Selects Items[index] when it exists and may be selected.
  virtual void SelectIfPossible(int index);
  /// Deselects every entry that is not selected, then raises OnSelectedEvent.
  virtual void OnSelected(ListItem& item);

  /// Items[GetCurrentSelectedIndex()] when that index lies inside Items; else unset.
  engine::Ref<ListItem> GetSelectedItem();

 protected:
  bool initialized = false;

 private:
  std::vector<engine::Subscription> itemSubscriptions_;
};

}  // namespace Zorvo
