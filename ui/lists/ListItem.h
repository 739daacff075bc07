#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// One entry of an item list: shows the list index `index` and may be selected. Its
/// begin-drag, drag and end-drag notifications are raised as events, so a list can pass
/// a drag that starts on an entry to its drag capture. Handlers end with their
/// subscription; the entry's events die with it.
class ListItem : public ZorvoUIBehaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  /// The list index the entry shows now.
  int index = 0;
  /// The selection marker, active while the entry is selected (optional).
  engine::Ref<engine::SceneObject> selected;

  /// Raised with the entry after it was selected.
  engine::Event<ListItem&> OnSelectedEvent;
  /// Raised with the pointer's data of each begin-drag, drag and end-drag on the entry.
  engine::Event<engine::PointerEventData&> OnBeginDragEvent;
  engine::Event<engine::PointerEventData&> OnDragEvent;
  engine::Event<engine::PointerEventData&> OnEndDragEvent;

  void OnBeginDrag(engine::PointerEventData& eventData) override { OnBeginDragEvent.Invoke(eventData); }
  void OnDrag(engine::PointerEventData& eventData) override { OnDragEvent.Invoke(eventData); }
  void OnEndDrag(engine::PointerEventData& eventData) override { OnEndDragEvent.Invoke(eventData); }

  /// Whether the entry is the selected one of its model.
  virtual bool IsSelected() = 0;
  /// Whether the player may select the entry.
  virtual bool IsOwned() = 0;
  /// Shows list index `newIndex`; the marker follows IsSelected.
  virtual void Configure(int newIndex);
  /// What selecting the entry does to its model.
  virtual void OnSelected() = 0;

  /// Selects the entry when its object is active in the hierarchy and it is owned.
  bool SelectIfPossible();
  /// Hides the selection marker.
  void Deselect();
  /// Shows the marker, runs OnSelected and raises OnSelectedEvent.
  void ItemSelected();

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
