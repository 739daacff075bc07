/*
 * Fills and checks attributes as they are constructed: enumeration names are copied, subfolder
 * names are read from disk once, and interface lists are checked.
 */
#include "base/values/InspectorAttributes.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Zorvo {
namespace {

void CheckInterfaces(const std::vector<AttributeType>& types) {
  for (const AttributeType& type : types)
    if (!type.isInterface) throw std::invalid_argument(type.name + " is not an interface");
}

}  // namespace

EnumBasedStringAttribute::EnumBasedStringAttribute(const AttributeType& enumType) {
  if (!enumType.isEnum) throw std::invalid_argument("T must be an enumerated type");
  stringValues = enumType.memberNames;
}

FoldersEnumBasedStringAttribute::FoldersEnumBasedStringAttribute(std::string parentFolderPath)
    : path(std::move(parentFolderPath)) {
  std::error_code error;
  // With the error_code overload, a missing or unreadable path returns false instead of throwing,
  // so stringValues just stays empty.
  if (!std::filesystem::is_directory(path, error)) return;
  for (const auto& entry : std::filesystem::directory_iterator(path, error))
    if (entry.is_directory(error)) stringValues.push_back(entry.path().filename().string());
  // Directory iteration order is unspecified, so sorting makes the list repeatable.
  std::sort(stringValues.begin(), stringValues.end());
}

ImplementsInterfaceAttribute::ImplementsInterfaceAttribute(std::vector<AttributeType> types)
    : interfaces(std::move(types)) {
  // Checks the member, because `types` has already been moved from here.
  CheckInterfaces(interfaces);
}

ImplementsAllInterfacesAttribute::ImplementsAllInterfacesAttribute(std::vector<AttributeType> types)
    : interfaces(std::move(types)) {
  CheckInterfaces(interfaces);
}

}  // namespace Zorvo
