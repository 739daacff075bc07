#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"

namespace Zorvo {

/// Asks the comics registry for a comics when it starts (creating the registry when
/// missing); with `loadIfDidntShow`, only for a comics not shown yet.
class ComicsLoaderOnStart : public ZorvoBehaviour {
 public:
  std::string comicsId;
  bool loadIfDidntShow = false;

  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
