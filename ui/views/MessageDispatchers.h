#pragma once

#include <vector>

#include "core/messages/IMessageGenerator.h"
#include "ui/mvc/UIView.h"
#include "ui/views/ModelInterfaces.h"

namespace Zorvo {

/// A view that sends new messages from its generators on the global hub.
class MessageDispatcherBase : public UIView {
 public:
  std::vector<engine::Ref<IMessageGenerator>> messagesToDispatch;

  /// Builds one new message per generator, in order, and dispatches each on the global hub.
  void DispatchMessages();
  void Fields(engine::FieldVisitor& v) override;
};

/// Dispatches at the first draw after each enabling, or at each enabling with
/// `dispatchOnEveryEnable` (and then never on a draw).
class MessageDispatcherOnUIEnable : public MessageDispatcherBase {
 public:
  bool dispatchOnEveryEnable = false;

  void OnEnable() override;
  void OnDisable() override { uIenabled = false; }
  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool uIenabled = false;
};

/// Dispatches on a plain refresh (null message), or on every draw with
/// `dispatchOnAnyRefresh` false.
class MessageDispatcherOnUIRefresh : public MessageDispatcherBase {
 public:
  bool dispatchOnAnyRefresh = true;

  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Dispatches once each time the time left, as successive draws see it, falls from above
/// TimeToDispatch to it or below; a first draw already at or below sends nothing.
class MessageDispatcherOnTimeLeftBase : public MessageDispatcherBase {
 public:
  engine::Ref<ITimeInSecondsModel> timeInSecondsModel;

  /// The threshold, in seconds left.
  virtual int TimeToDispatch() const = 0;
  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  bool shouldDispatch = false;
};

/// The threshold is `timeToDispatch` seconds left.
class MessageDispatcherOnTimeLeft : public MessageDispatcherOnTimeLeftBase {
 public:
  int timeToDispatch = 0;

  int TimeToDispatch() const override { return timeToDispatch; }
  void Fields(engine::FieldVisitor& v) override;
};

/// The threshold is the timeout (0 seconds left).
class MessageDispatcherOnTimeout : public MessageDispatcherOnTimeLeftBase {
 public:
  int TimeToDispatch() const override { return 0; }
};

/// Dispatches once when a progress seen below full reaches full (or, with `progreesToFull`
/// false, one seen above zero reaches zero).
class MessageDispatcherOnProgressComplete : public MessageDispatcherBase {
 public:
  engine::Ref<IProgressModel> progressModel;
  int progressIndex = 0;
  bool progreesToFull = true;

  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool shouldDispatch = false;
};

}  // namespace Zorvo
