#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "ui/menus/MenuParameters.h"

namespace Zorvo {

/// Adds or replaces menu parameters: when the draw pass initialises a script on this
/// object it first writes these pairs into the map it walks with, so they also reach every
/// script initialised after it.
class UIParamsOverride : public ZorvoBehaviour {
 public:
  /// The pairs to write (transient reference).
  virtual const MenuParameters& NewParameters() = 0;
};

/// Parameter overrides set in the layout; the map is built at the first read (a later
/// duplicate key wins) and kept.
class ManualUIParamsOverride : public UIParamsOverride {
 public:
  struct KeyValuePair {
    std::string key;
    std::string value;
    /// Its fields in data.
    void Fields(engine::FieldVisitor& v);
  };

  std::vector<KeyValuePair> manualParameters;

  const MenuParameters& NewParameters() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::optional<MenuParameters> newParameters;
};

}  // namespace Zorvo
