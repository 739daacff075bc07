#pragma once

#include <string_view>

namespace engine {

struct PointerEventData;

// The pointer handler interfaces a component implements to receive UI events from the
// EventSystem. A component gets an event only while it is enabled on an active object.
// Down, click, begin-drag, drag, end-drag, select and deselect go to the topmost object
// under the pointer or to its nearest ancestor with a handler of that kind (bubbling);
// every handler component of that object is called, in component order. Enter and exit
// go to each object in the hovered chain that has a handler.

/// A pointer went down on the element.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// The pointer that went down on the element went up (anywhere).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// A pointer went down and up on the element without dragging.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// A pointer entered the element's rectangle (or a child's).
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

/// A pointer left the element's rectangle, or went up (touch semantics).
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

/// A pressed pointer moved past the drag threshold; the element drags it.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// The dragged pointer moved. An element receives drags only if it implements this.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// The dragged pointer went up or was cancelled.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// The element became the EventSystem's selected object (an input field taking focus).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};

/// The element stopped being the selected object.
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

/// The selected element receives typed text and the submit key (TextInput).
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  /// Text typed, UTF-8.
  virtual void OnTextInput(std::string_view utf8) = 0;
  /// The submit key (Enter) was pressed.
  virtual void OnSubmit() = 0;
};

}  // namespace engine
