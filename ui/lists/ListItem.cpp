/*
 * Guards selection by activity and ownership, and keeps the marker in step with it.
 */
#include "ui/lists/ListItem.h"

namespace Zorvo {

void ListItem::Configure(int newIndex) {
  index = newIndex;
  if (selected) selected->SetActive(IsSelected());
}

bool ListItem::SelectIfPossible() {
  if (!sceneObject().activeInHierarchy() || !IsOwned()) return false;
  ItemSelected();
  return true;
}

void ListItem::Deselect() {
  if (selected) selected->SetActive(false);
}

// The order matters: OnSelected updates the model before the event, whose list handler asks every
// entry for IsSelected.
void ListItem::ItemSelected() {
  if (selected) selected->SetActive(true);
  OnSelected();
  OnSelectedEvent.Invoke(*this);
}

void ListItem::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("index", index);
  v("selected", selected);
}

}  // namespace Zorvo
