#include "core/ui/IUserInterface.h"

#include <utility>

#include "engine/core/Log.h"

namespace Zorvo {
namespace {
std::function<IUserInterface*()>& Provider() {
  // Not reset per world: the UI layer installs it once per process, from code.
  static std::function<IUserInterface*()> provider;
  return provider;
}
using PushPopupQueue = std::function<void(const std::string&, const std::map<std::string, std::string>&)>;
PushPopupQueue& Queue() {
  // Not reset per world: the UI layer installs it once per process, from code.
  static PushPopupQueue queue;
  return queue;
}
}  // namespace

IUserInterface* IUserInterface::Current() { return Provider() ? Provider()() : nullptr; }

void IUserInterface::SetProvider(std::function<IUserInterface*()> provider) { Provider() = std::move(provider); }

}  // namespace Zorvo

namespace Zorvo {

void IUserInterface::EnqueuePushPopup(const std::string& popup, const std::map<std::string, std::string>& parameters) {
  if (!Queue()) {
    engine::Log::Warning("push popup \"" + popup + "\" dropped: no user interface is installed");
    return;
  }
  Queue()(popup, parameters);
}

void IUserInterface::SetPushPopupQueue(PushPopupQueue queue) { Queue() = std::move(queue); }

}  // namespace Zorvo
