// The data loader: any text read as a scene, a layout or an asset builds its objects or
// fails with a DataError (or JsonError for a value of the wrong kind), nothing else.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/DataChecks.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Resources.h"
#include "engine/json/Json.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  engine::World& world = fuzzing::World();
  const std::string file = "Fuzz/Input";
  try {
    engine::Json document = engine::DataLoader::ParseDocument(fuzzing::Text(data, size), file);
    if (document.is_object() && document.AsObject().Contains("type")) {
      std::unique_ptr<engine::Asset> asset = engine::DataLoader::CreateAsset(document, file);
      engine::DataLoader::FillAsset(*asset, document, file);
    } else {
      auto objects = engine::DataLoader::BuildObjects(world, document, file);
      (void)objects;
    }
  } catch (const engine::DataError&) {
  } catch (const engine::JsonError&) {
  }
  return 0;
}
