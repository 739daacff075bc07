#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/PerWorld.h"

namespace platform::detail {

/// The one installed implementation of an SDK's or a device's interface, a fresh
/// simulation unless another was installed; every new engine world brings a fresh
/// simulation back. Each access point instantiates it in its own source file,
/// the only place that needs the simulation's full type. Main thread only.
template <class Interface, class Simulation>
class SdkSlot {
 public:
  /// The implementation in use.
  static Interface& Current() { return *Held(); }
  /// Replaces the implementation; `what` names the SDK in the error for a null one.
  static void Install(std::unique_ptr<Interface> implementation, const char* what) {
    if (!implementation) throw std::invalid_argument(std::string("cannot install null ") + what);
    Held() = std::move(implementation);
  }
  /// The implementation in use as the simulation; std::logic_error when it is another kind.
  static Simulation& Simulated(const char* what) {
    auto* simulated = dynamic_cast<Simulation*>(Held().get());
    if (!simulated) throw std::logic_error(std::string("the ") + what + " in use is not the simulation");
    return *simulated;
  }

 private:
  static std::unique_ptr<Interface>& Held() {
    static engine::PerWorld<std::unique_ptr<Interface>> held(
        [] { return std::unique_ptr<Interface>(std::make_unique<Simulation>()); });
    return *held;
  }
};

}  // namespace platform::detail
