#pragma once

#include <string>
#include <utility>

#include "core/messages/IMessageGenerator.h"
#include "engine/core/SceneObject.h"
#include "ui/mvc/UIParameters.h"

namespace Zorvo {

/// Base of the UI messages that name a root UI (a layout of the "Menus" folder).
class UIMessageBase : public Message {
 public:
  /// Names the root UI.
  explicit UIMessageBase(std::string name) : uiName(std::move(name)) {}
  /// Names the root UI by its template's scene-object name.
  explicit UIMessageBase(const engine::SceneObject& templateObject) : uiName(templateObject.name()) {}
  /// The root UI's name.
  const std::string& UIName() const { return uiName; }

 protected:
  std::string uiName;
};

/// Asks the root registry to show a root UI (loading it when needed) with its model filled
/// from `parameters` (which may be null).
class RequestShowUIMessage final : public UIMessageBase {
 public:
  /// A request by name.
  RequestShowUIMessage(std::string name, UIParametersRef parameters)
      : UIMessageBase(std::move(name)), parameters(std::move(parameters)) {}
  /// A request by template.
  RequestShowUIMessage(const engine::SceneObject& templateObject, UIParametersRef parameters)
      : UIMessageBase(templateObject), parameters(std::move(parameters)) {}
  /// The shared parameter map, or null.
  UIParametersRef parameters;
};

/// Queues a root UI with parameters; nothing in this game handles it.
class RequestEnqueueUIMessage final : public UIMessageBase {
 public:
  /// A request by name.
  RequestEnqueueUIMessage(std::string name, UIParametersRef parameters)
      : UIMessageBase(std::move(name)), parameters(std::move(parameters)) {}
  /// A request by template.
  RequestEnqueueUIMessage(const engine::SceneObject& templateObject, UIParametersRef parameters)
      : UIMessageBase(templateObject), parameters(std::move(parameters)) {}
  /// The shared parameter map, or null.
  UIParametersRef parameters;
};

/// Asks the root registry to deactivate a root UI on its next frame.
class RequestHideUIMessage final : public UIMessageBase {
 public:
  using UIMessageBase::UIMessageBase;
};

/// Asks the root registry to load a root UI in the background and leave it inactive.
class RequestLoadUIAsyncMessage final : public UIMessageBase {
 public:
  using UIMessageBase::UIMessageBase;
};

/// A background load of a root UI has finished.
class UILoadedAsyncMessage final : public UIMessageBase {
 public:
  using UIMessageBase::UIMessageBase;
};

/// A root UI has been drawn by a plain refresh; sent on the global hub.
class RootUIShownMessage final : public UIMessageBase {
 public:
  using UIMessageBase::UIMessageBase;
  /// "RootUIShownMessage(<name>)".
  std::string ToString() const { return "RootUIShownMessage(" + uiName + ")"; }
};

/// A root UI or a popup has been hidden; sent on the global hub.
class RootUIHiddenMessage final : public UIMessageBase {
 public:
  using UIMessageBase::UIMessageBase;
  /// "RootUIHiddenMessage(<name>)".
  std::string ToString() const { return "RootUIHiddenMessage(" + uiName + ")"; }
};

/// Asks the controllers that receive it to refresh; one shared instance.
class UIRefreshMessage final : public SharedInstanceMessage<UIRefreshMessage> {};
/// The one-time initialisation of a freshly loaded root UI; one shared instance.
class UIOneTimeInitializationMessage final : public SharedInstanceMessage<UIOneTimeInitializationMessage> {};

/// Generator asset of the refresh message: a fresh one at every New().
class UIRefreshMessageGenerator final : public MessageGeneratorNoParameters<UIRefreshMessage> {};
/// Generator asset of the one-time initialisation message: a fresh one at every New().
class UIOneTimeInitializationMessageGenerator final
    : public MessageGeneratorNoParameters<UIOneTimeInitializationMessage> {};

namespace detail {
/// The name of a generator's root UI template; std::logic_error naming the generator when
/// the template is unset or dead (a layout error).
const engine::SceneObject& UITemplateOf(const engine::Ref<engine::SceneObject>& templateObject,
                                        const engine::Object& generator);
}  // namespace detail

/// Generator asset of a UI message built from a root UI template's name.
template <class M>
class UINameMessageGenerator : public MessageGeneratorBase<M> {
 public:
  /// The root UI template (a "Menus" layout).
  engine::Ref<engine::SceneObject> template_;

  MessagePtr New() override { return std::make_shared<M>(detail::UITemplateOf(template_, *this)); }
  void Fields(engine::FieldVisitor& v) override {
    MessageGeneratorBase<M>::Fields(v);
    v("template", template_);
  }
};

/// Generator asset of a UI message built from a template and its layout parameters; every
/// message it builds shares the one parameter map.
template <class M>
class UIParametersMessageGenerator : public MessageGeneratorBase<M> {
 public:
  /// The root UI template (a "Menus" layout).
  engine::Ref<engine::SceneObject> template_;
  SerializableUIModelParameters parameters;

  MessagePtr New() override {
    return std::make_shared<M>(detail::UITemplateOf(template_, *this), parameters.Parameters());
  }
  void Fields(engine::FieldVisitor& v) override {
    MessageGeneratorBase<M>::Fields(v);
    v("template", template_);
    v("parameters", parameters);
  }
};

class RequestShowUIMessageGenerator final : public UIParametersMessageGenerator<RequestShowUIMessage> {};
class RequestEnqueueUIMessageGenerator final : public UIParametersMessageGenerator<RequestEnqueueUIMessage> {};
class RequestHideUIMessageGenerator final : public UINameMessageGenerator<RequestHideUIMessage> {};
class RequestLoadUIAsyncMessageGenerator final : public UINameMessageGenerator<RequestLoadUIAsyncMessage> {};
class UILoadedAsyncMessageGenerator final : public UINameMessageGenerator<UILoadedAsyncMessage> {};
class RootUIShownMessageGenerator final : public UINameMessageGenerator<RootUIShownMessage> {};
class RootUIHiddenMessageGenerator final : public UINameMessageGenerator<RootUIHiddenMessage> {};

/// Generator component of show requests, placed on a scene object.
class RequestShowUIMessageGeneratorComponent final : public MessageGeneratorComponent<RequestShowUIMessage> {
 public:
  engine::Ref<engine::SceneObject> template_;
  SerializableUIModelParameters parameters;

  MessagePtr New() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
