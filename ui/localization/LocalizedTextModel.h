#pragma once

#include <string>

#include "core/models/ITextModel.h"
#include "engine/core/Asset.h"
#include "engine/data/Fields.h"

namespace Zorvo {

/// A text of the game's content as an asset: its id is the asset's name and, as the
/// selected language is always English, every text it gives is `defaultEnglishText`.
class LocalizedTextModel : public engine::Asset, public ITextModel {
 public:
  std::string defaultEnglishText;

  /// The asset's name: the last part of its resource path (empty for one made in code).
  std::string Id() const;
  /// The English text.
  const std::string& DefaultText() const { return defaultEnglishText; }
  /// The text in the selected language, whatever the index: the English text.
  std::string GetText(int index) override;
  /// The text in the selected language: the English text.
  std::string GetTranslatedText() const { return defaultEnglishText; }

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
