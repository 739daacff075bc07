/*
 * Pairs the currency enum with a name table that EnumMembers exposes; a new currency needs a row
 * there too.
 */
#pragma once

#include <span>

#include "engine/core/Enum.h"

namespace Zorvo {

/// The game's currencies.
enum class Currency { Coins = 0 };

inline constexpr engine::EnumMember<Currency> kCurrencyMembers[] = {{"Coins", Currency::Coins}};
constexpr std::span<const engine::EnumMember<Currency>> EnumMembers(Currency) { return kCurrencyMembers; }

}  // namespace Zorvo
