/*
 * Turns the key and value pairs set in data into a menu parameter map at the first read and hands
 * out that same map afterwards.
 */
#include "ui/placeholders/UIParamsOverride.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void ManualUIParamsOverride::KeyValuePair::Fields(engine::FieldVisitor& v) {
  v("key", key);
  v("value", value);
}

const MenuParameters& ManualUIParamsOverride::NewParameters() {
  // An empty list also leaves a map in place, so this runs once; pairs changed afterwards are not
  // picked up.
  if (!newParameters) {
    newParameters.emplace();
    for (const KeyValuePair& pair : manualParameters) (*newParameters)[pair.key] = pair.value;
  }
  return *newParameters;
}

void ManualUIParamsOverride::Fields(engine::FieldVisitor& v) {
  UIParamsOverride::Fields(v);
  v("manualParameters", manualParameters);
}

ENGINE_REGISTER_TYPE(UIParamsOverride, "Zorvo.UIParamsOverride");
ENGINE_REGISTER_TYPE(ManualUIParamsOverride, "Zorvo.ManualUIParamsOverride");

}  // namespace Zorvo
