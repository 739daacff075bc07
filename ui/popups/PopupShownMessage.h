#pragma once

#include <string>
#include <utility>

#include "core/messages/IMessageGenerator.h"

namespace Zorvo {

/// A popup has been listed and starts moving in; sent on the global hub.
class PopupShownMessage final : public Message {
 public:
  /// Names the popup.
  explicit PopupShownMessage(std::string popupName) : popup(std::move(popupName)) {}
  /// The popup's name.
  const std::string& Popup() const { return popup; }

 private:
  std::string popup;
};

/// Generator of PopupShownMessage with a name set in data.
class PopupShownMessageGenerator final : public MessageGeneratorBase<PopupShownMessage> {
 public:
  std::string popup;
  /// A new message naming `popup`.
  MessagePtr New() override { return std::make_shared<PopupShownMessage>(popup); }
  void Fields(engine::FieldVisitor& v) override {
    MessageGeneratorBase<PopupShownMessage>::Fields(v);
    v("popup", popup);
  }
};

}  // namespace Zorvo
