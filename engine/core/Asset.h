#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class DataReader;

/// Base of configuration assets: data objects loaded once from a resource file and
/// shared by reference by every scene object and asset that names them. The world's
/// Resources own them; refer to one with Ref<T>.
class Asset : public Object {
 public:
  /// The resource path it was loaded from ("Assets/ServiceLocator"), empty for one made in code.
  const std::string& resourcePath() const { return resourcePath_; }

  /// Called once after the fields were read from the asset's file, to check what single
  /// fields cannot (names that refer to each other); reject the file with reader.Fail,
  /// which names the file. Empty in the base.
  virtual void OnLoaded(DataReader& reader) { (void)reader; }

 private:
  friend class Resources;
  std::string resourcePath_;
};

}  // namespace engine
