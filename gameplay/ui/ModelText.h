#pragma once

#include <string>

#include "core/lifecycle/ZorvoAsset.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Zorvo::Gameplay::UI {

/// Shows a text of a play model (a stage's number, the best stage, entities handled) in
/// the plain text on its object: `prefix` + the model's text at `index` + `suffix`,
/// written when it changes, checked every frame while active.
class ModelText : public ZorvoBehaviour {
 public:
  /// An asset offering texts (ITextModel); another kind shows nothing.
  engine::Ref<ZorvoAsset> model;
  int index = 0;
  std::string prefix;
  std::string suffix;

  /// The text to show now.
  std::string Compute() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Refresh();
  engine::Ref<engine::Text> text_;
};

/// Shows the coin balance in the plain text on its object: `prefix` + balance, written
/// when it changes, checked every frame while active.
class CoinsText : public ZorvoBehaviour {
 public:
  std::string prefix;

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Refresh();
  engine::Ref<engine::Text> text_;
  long long shown_ = -1;
};

}  // namespace Zorvo::Gameplay::UI
