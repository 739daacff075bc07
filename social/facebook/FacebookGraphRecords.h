#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace Zorvo {

/// The plain records into which the graph's list replies are read, each built from a
/// JSON object by its constructor. A required key that is missing, or a value of the
/// wrong kind where a text or an object is required, throws engine::JsonError (Access)
/// naming the key; the readers of these records catch it.

/// The sender of an app request.
struct From {
  std::string name;
  std::string id;

  /// "name" and "id" are required texts.
  explicit From(const engine::JsonObject& json);
};

/// The object an app request sends or asks for.
struct ObjectFB {
  std::string created_time;
  std::string title;
  std::string type;
  std::string id;

  /// Every key is a required text.
  explicit ObjectFB(const engine::JsonObject& json);
};

/// The two ends of a page of a list reply.
struct Cursors {
  std::string before;
  std::string after;

  /// "before" and "after", empty when absent.
  explicit Cursors(const engine::JsonObject& json);
};

/// Where a list reply's page sits.
struct Paging {
  Cursors cursors;

  /// "cursors" is a required object.
  explicit Paging(const engine::JsonObject& json);
};

/// One entry of a list reply (an app request).
struct DatumFB {
  std::optional<From> from;
  std::string message;
  std::string action_type;
  std::optional<ObjectFB> objectFB;
  std::string id;

  /// "from" and "object" are read only when present (then they must be objects); the
  /// texts are empty when absent.
  explicit DatumFB(const engine::JsonObject& json);
};

/// A list reply of the graph: its entries and, when given, its paging.
struct RootFacebookObject {
  std::vector<DatumFB> data;
  std::optional<Paging> paging;

  /// "data" is a required list of objects, read in order; "paging" is read only when present.
  explicit RootFacebookObject(const engine::JsonObject& json);
};

}  // namespace Zorvo
