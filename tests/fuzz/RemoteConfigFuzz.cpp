// The remote configuration document: the reader, the merge of overrides, the country,
// test and message steps and the JSON access under them. The input is two documents
// separated by a NUL byte: the downloaded one and the overrides merged into it.
#include <cstdlib>
#include <optional>
#include <string>

#include "core/config/RemoteConfigManager.h"
#include "core/state/GameState.h"
#include "engine/json/Json.h"
#include "tests/fuzz/FuzzWorld.h"

using Zorvo::RemoteConfigManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzing::World();
  if (!Zorvo::GameState::IsInitialized()) Zorvo::GameState::SetInstance(std::make_unique<Zorvo::GameState>());
  const std::string_view input = fuzzing::Text(data, size);
  const std::size_t split = input.find('\0');
  const std::string first(input.substr(0, split));
  const std::optional<std::string> second =
      split == std::string_view::npos ? std::nullopt : std::optional<std::string>(input.substr(split + 1));

  RemoteConfigManager::Config document = RemoteConfigManager::ParseJson(first);
  RemoteConfigManager::Config overrides = RemoteConfigManager::ParseJson(second);
  if (!document) return 0;
  // What the reader gave writes as text that reads back and writes as the same text.
  const std::string text = engine::Json(document).Dump();
  if (engine::Json::Parse(text, {.exponentWithoutPointIsDouble = true}).Dump() != text) std::abort();

  RemoteConfigManager::OverwriteConfig(document, overrides);
  RemoteConfigManager::OverwriteConfig(document, document);
  for (const std::string& id : RemoteConfigManager::GetAvailableTestIDs(document))
    if (id.empty()) std::abort();
  Zorvo::GameState::Instance().TestId = RemoteConfigManager::SelectTestID(document);
  RemoteConfigManager::ApplyCountryParameters(document);
  RemoteConfigManager::ApplyTestParameters(document);
  RemoteConfigManager::ReadMessageConfig(document);
  return 0;
}
