#pragma once

#include <string>
#include <vector>

#include "core/config/ConfigurableParam.h"
#include "core/lifecycle/ZorvoAsset.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/models/ITextModel.h"

namespace Zorvo {

/// A configured whole number as text, whatever the index.
class ConfigurableIntTextModel : public ZorvoBehaviour, public ITextModel {
 public:
  ConfigurableInt configurableInt;

  std::string GetText(int index) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// One part of a concatenated text: a model's text at `index`, else the fixed `text`.
struct ConcatenatedItem {
  engine::Ref<ITextModel> textModel;
  int index = 0;
  std::string text;
  /// Its fields in data.
  void Fields(engine::FieldVisitor& v);
};

/// Joins the texts of its parts, with one blank between neighbours when asked.
std::string ConcatenateTexts(const std::vector<ConcatenatedItem>& textParts, bool separateWithSpaces, int index);

/// A text model made of parts (a scene component).
class ConcatenatorTextModelComponent : public ZorvoBehaviour, public ITextModel {
 public:
  std::vector<ConcatenatedItem> textParts;
  bool separateWithSpaces = false;

  std::string GetText(int index) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A text model made of parts (a configuration asset).
class ConcatenatorTextModelAsset : public ZorvoAsset, public ITextModel {
 public:
  std::vector<ConcatenatedItem> textParts;
  bool separateWithSpaces = false;

  std::string GetText(int index) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
