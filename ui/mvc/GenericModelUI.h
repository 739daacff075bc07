#pragma once

#include "ui/draw/DrawableBase.h"

namespace Zorvo {

/// A drawable bound to a model component of type T: `model` as laid out, or else the first
/// T on its own object or its nearest parent (taken at creation).
template <class T>
class GenericModelUI : public DrawableBase {
 public:
  engine::Ref<T> model;

  void OnCreate() override {
    DrawableBase::OnCreate();
    if (!model) model = GetComponentInParent<T>(true);
  }
  void Fields(engine::FieldVisitor& v) override {
    DrawableBase::Fields(v);
    v("model", model);
  }
};

}  // namespace Zorvo
