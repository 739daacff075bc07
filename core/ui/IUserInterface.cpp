#include "core/ui/IUserInterface.h"

#include <utility>

namespace Zorvo {
namespace {
std::function<IUserInterface*()>& Provider() {
  // Not reset per world: the UI layer installs it once per process, from code.
  static std::function<IUserInterface*()> provider;
  return provider;
}
}  // namespace

IUserInterface* IUserInterface::Current() { return Provider() ? Provider()() : nullptr; }

void IUserInterface::SetProvider(std::function<IUserInterface*()> provider) { Provider() = std::move(provider); }

}  // namespace Zorvo
