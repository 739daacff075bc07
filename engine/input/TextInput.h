#pragma once

#include <string>
#include <vector>

namespace engine {

/// Text typed on a keyboard (or a phone's on-screen keyboard) and the submit key, as the
/// UI receives them. A backend or a test injects them between frames; at the start of
/// the next frame, after the pointer events, the EventSystem hands them to its selected
/// object's ITextInputHandler (an input field that has focus). Input with nothing
/// selected is dropped.
class TextInput {
 public:
  struct Entry {
    bool submit = false;
    /// UTF-8 text; empty for a submit.
    std::string text;
  };

  /// Types UTF-8 text into the focused field.
  static void Type(std::string utf8);
  /// Presses the submit key (Enter) in the focused field.
  static void Submit();

  /// True when text or a submit waits for the next frame.
  static bool HasPending();
  /// Takes the entries injected since the last frame (the EventSystem).
  static void TakePending(std::vector<Entry>& out);
  static void Reset();
};

}  // namespace engine
