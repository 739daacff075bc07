/*
 * Turns a text asset's resource path into its id and exposes its one string to the field visitor.
 */
#include "ui/localization/LocalizedTextModel.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

std::string LocalizedTextModel::Id() const {
  const std::string& path = resourcePath();
  const std::size_t slash = path.find_last_of('/');
  // "ui/texts/Play" gives "Play"; a path without a slash is returned whole.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LocalizedTextModel::GetText(int) { return defaultEnglishText; }

void LocalizedTextModel::Fields(engine::FieldVisitor& v) {
  engine::Asset::Fields(v);
  v("defaultEnglishText", defaultEnglishText);
}

ENGINE_REGISTER_TYPE(LocalizedTextModel, "Zorvo.LocalizedTextModel");

}  // namespace Zorvo
