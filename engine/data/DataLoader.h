#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

class Asset;
class Resources;
class SceneObject;
class World;

/// Builds engine objects from the data files under resources/:
///   scene or layout: { "format": 1, "objects": [ object... ] }
///   object: { "name", "active", "survivesSceneLoads", "transform" or "rectTransform": {fields},
///             "components": [ { "type": "Zorvo.X", "enabled", ...fields } ], "children": [...] }
///   asset:  { "format": 1, "type": "Zorvo.X", ...fields }
/// A reference is null or { "object": "Root/Child", "component": "Type", "index": n },
/// { "asset": "Assets/X" } or { "layout": "Menus/X" }. References are bound after the
/// whole tree is built. Unknown types and fields, wrong kinds and dangling references are
/// DataErrors naming the file and the field path.
class DataLoader {
 public:
  static constexpr int64_t kFormat = 1;

  /// Parses a data file's text; DataError naming the file and byte offset on bad JSON.
  static Json ParseDocument(std::string_view text, const std::string& file);
  /// Builds the objects of a scene or layout into detached trees; no hook runs.
  static std::vector<std::unique_ptr<SceneObject>> BuildObjects(World& world, const Json& document,
                                                                const std::string& file);
  /// Makes the asset an asset file describes, fields not yet read.
  static std::unique_ptr<Asset> CreateAsset(const Json& document, const std::string& file);
  /// Reads an asset's fields (its references to other assets load them), then runs its
  /// OnLoaded check.
  static void FillAsset(Asset& asset, const Json& document, const std::string& file);
};

}  // namespace engine
