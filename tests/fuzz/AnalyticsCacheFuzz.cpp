// The analytics cache's text ("event.s"): read as BI reads it, any text is a list of
// records or a JsonError, and a list that reads writes text that reads back to itself.
#include <cstdlib>
#include <string>

#include "base/collections/CollectionsExtensions.h"
#include "engine/json/Json.h"
#include "tests/fuzz/FuzzWorld.h"

using Zorvo::CollectionsExtensions;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzing::World();
  CollectionsExtensions::List list;
  try {
    list = CollectionsExtensions::ReadArrayList(fuzzing::Text(data, size), CollectionsExtensions::READS_OWN_OUTPUT);
  } catch (const engine::JsonError&) {
    return 0;
  }
  if (!list) return 0;
  // The checks BI makes of each record: an object with an integer "curTime".
  for (const engine::Json& record : *list) {
    if (!record.is_object()) continue;
    if (const engine::Json* curTime = record.AsObject().Find("curTime"); curTime && curTime->is_integer())
      (void)curTime->IntegerValue();
  }
  // The text written reads back and writes as the same text. (Not the same values: a
  // whole double such as 1.5E+10 is written without a point and reads back as an integer.)
  const std::string text = CollectionsExtensions::ToJson(*list);
  CollectionsExtensions::List again =
      CollectionsExtensions::ReadArrayList(text, CollectionsExtensions::READS_OWN_OUTPUT);
  if (!again || CollectionsExtensions::ToJson(*again) != text) std::abort();
  return 0;
}
