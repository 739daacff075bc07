/*
 * Turns layout data into the parameters and messages that name a root UI. The typed lists of a
 * generator are merged into one ordered map at first use, and the messages built from it share
 * that map. A template has to be set before a message can be made from it, since the message takes
 * its name from there.
 */
#include "ui/mvc/UIMessages.h"

#include <stdexcept>

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

void UIParameters::Set(const std::string& key, UIValue value) {
  // A linear scan keeps first-set order: setting "a", "b" and then "a" again leaves "a" first,
  // with the new value.
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(key, std::move(value));
}

const UIValue* UIParameters::Find(const std::string& key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

const UIParametersRef& SerializableUIModelParameters::Parameters() {
  // Once built, the map is returned as it is, so later edits to the lists have no effect. A change
  // made through the shared pointer is seen by every holder.
  if (_parameters) return _parameters;
  _parameters = std::make_shared<UIParameters>();
  // The order of the lists settles clashes between types: with "count" as int 3 and as float 1.5,
  // the float wins but keeps the position the int took.
  for (const auto& pair : parameters) _parameters->Set(pair.key, engine::Ref<engine::Object>(pair.model));
  for (const auto& pair : stringValues) _parameters->Set(pair.key, pair.value);
  for (const auto& pair : intValues) _parameters->Set(pair.key, pair.value);
  for (const auto& pair : floatValues) _parameters->Set(pair.key, pair.value);
  for (const auto& pair : boolValues) _parameters->Set(pair.key, pair.value);
  return _parameters;
}

void SerializableUIModelParameters::Fields(engine::FieldVisitor& v) {
  // The built map is not listed, as it is derived from these five lists.
  v("parameters", parameters);
  v("stringValues", stringValues);
  v("intValues", intValues);
  v("floatValues", floatValues);
  v("boolValues", boolValues);
}

const engine::SceneObject& detail::UITemplateOf(const engine::Ref<engine::SceneObject>& templateObject,
                                                const engine::Object& generator) {
  // Checked before the dereference, so a generator without a template throws and builds no
  // message.
  if (!templateObject)
    throw std::logic_error(engine::TypeRegistry::NameOf(generator) + " \"" + generator.name() +
                           "\": its root UI template is not set");
  return *templateObject;
}

MessagePtr RequestShowUIMessageGeneratorComponent::New() {
  return std::make_shared<RequestShowUIMessage>(detail::UITemplateOf(template_, *this), parameters.Parameters());
}

void RequestShowUIMessageGeneratorComponent::Fields(engine::FieldVisitor& v) {
  MessageGeneratorComponent<RequestShowUIMessage>::Fields(v);
  // The data key is plain "template"; the member needs its underscore because the word is reserved
  // in C++.
  v("template", template_);
  v("parameters", parameters);
}

ENGINE_REGISTER_TYPE(UIRefreshMessageGenerator, "Zorvo.UIRefreshMessageGenerator");
ENGINE_REGISTER_TYPE(UIOneTimeInitializationMessageGenerator, "Zorvo.UIOneTimeInitializationMessageGenerator");
ENGINE_REGISTER_TYPE(RequestShowUIMessageGenerator, "Zorvo.RequestShowUIMessageGenerator");
ENGINE_REGISTER_TYPE(RequestShowUIMessageGeneratorComponent, "Zorvo.RequestShowUIMessageGeneratorComponent");
ENGINE_REGISTER_TYPE(RequestEnqueueUIMessageGenerator, "Zorvo.RequestEnqueueUIMessageGenerator");
ENGINE_REGISTER_TYPE(RequestHideUIMessageGenerator, "Zorvo.RequestHideUIMessageGenerator");
ENGINE_REGISTER_TYPE(RequestLoadUIAsyncMessageGenerator, "Zorvo.RequestLoadUIAsyncMessageGenerator");
ENGINE_REGISTER_TYPE(UILoadedAsyncMessageGenerator, "Zorvo.UILoadedAsyncMessageGenerator");
ENGINE_REGISTER_TYPE(RootUIShownMessageGenerator, "Zorvo.RootUIShownMessageGenerator");
ENGINE_REGISTER_TYPE(RootUIHiddenMessageGenerator, "Zorvo.RootUIHiddenMessageGenerator");

}  // namespace Zorvo
