/*
 * Builds the plain records of a graph list reply from parsed JSON, from the outer reply down to
 * its entries and their nested objects. The helpers ahead of the constructors decide which keys
 * must be there and of what kind. Each mismatch they find leaves as an engine::JsonError, so a
 * caller gets a whole record or none.
 */
#include "social/facebook/FacebookGraphRecords.h"

namespace Zorvo {
namespace {

// Marked noreturn because the helpers below use the looked-up pointer straight after their null
// check; a Fail that came back would let them dereference null.
[[noreturn]] void Fail(const std::string& key, const std::string& what) {
  throw engine::JsonError(engine::JsonError::Kind::Access, "JSON key \"" + key + "\": " + what, std::nullopt, key);
}

std::string RequiredText(const engine::JsonObject& json, const std::string& key) {
  const engine::Json* value = json.Find(key);
  if (!value) Fail(key, "missing");
  if (!value->is_string()) Fail(key, std::string("expected a text, found ") + value->kindName());
  return value->AsString();
}

// An absent key and a JSON null both read as empty; a number or an object under the key still
// throws.
std::string OptionalText(const engine::JsonObject& json, const std::string& key) {
  const engine::Json* value = json.Find(key);
  if (!value || value->is_null()) return {};
  if (!value->is_string()) Fail(key, std::string("expected a text, found ") + value->kindName());
  return value->AsString();
}

/// The object under a present key; throws when it is another kind.
const engine::JsonObject& ObjectAt(const engine::Json& value, const std::string& key) {
  if (!value.is_object()) Fail(key, std::string("expected an object, found ") + value.kindName());
  return value.AsObject();
}

const engine::JsonObject& RequiredObject(const engine::JsonObject& json, const std::string& key) {
  const engine::Json* value = json.Find(key);
  if (!value) Fail(key, "missing");
  return ObjectAt(*value, key);
}

}  // namespace

From::From(const engine::JsonObject& json) : name(RequiredText(json, "name")), id(RequiredText(json, "id")) {}

ObjectFB::ObjectFB(const engine::JsonObject& json)
    : created_time(RequiredText(json, "created_time")),
      title(RequiredText(json, "title")),
      type(RequiredText(json, "type")),
      id(RequiredText(json, "id")) {}

Cursors::Cursors(const engine::JsonObject& json)
    : before(OptionalText(json, "before")), after(OptionalText(json, "after")) {}

Paging::Paging(const engine::JsonObject& json) : cursors(RequiredObject(json, "cursors")) {}

DatumFB::DatumFB(const engine::JsonObject& json)
    : message(OptionalText(json, "message")),
      action_type(OptionalText(json, "action_type")),
      id(OptionalText(json, "id")) {
  // Unlike the texts above, a JSON null here does not count as absent: the key is found, ObjectAt
  // sees no object and throws.
  if (const engine::Json* value = json.Find("from")) from.emplace(ObjectAt(*value, "from"));
  if (const engine::Json* value = json.Find("object")) objectFB.emplace(ObjectAt(*value, "object"));
}

RootFacebookObject::RootFacebookObject(const engine::JsonObject& json) {
  const engine::Json* list = json.Find("data");
  if (!list) Fail("data", "missing");
  if (!list->is_array()) Fail("data", std::string("expected a list, found ") + list->kindName());
  // One bad entry ends the whole constructor: of three entries with a number in second place, not
  // even the first survives. An empty list is accepted and gives no entries.
  for (const engine::Json& entry : list->AsArray()) data.emplace_back(ObjectAt(entry, "data"));
  if (const engine::Json* value = json.Find("paging")) paging.emplace(ObjectAt(*value, "paging"));
}

}  // namespace Zorvo
