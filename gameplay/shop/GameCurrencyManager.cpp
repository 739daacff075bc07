/*
 * Implements the currency manager's per-currency hooks on top of the coin fields of the game
 * state, and credits coins earned by watching a video. The hooks clamp their input, so a negative
 * amount changes nothing, and sums are made in 64 bits before being capped. Balance and lifetime
 * totals are separate fields with different caps. Currencies other than coins never touch the
 * state; each hook answers them with a fixed result.
 */
#include "gameplay/shop/GameCurrencyManager.h"

#include <algorithm>

#include "core/messages/GlobalMessagesHub.h"
#include "core/state/GameState.h"
#include "core/state/GameStateManager.h"
#include "engine/data/TypeRegistry.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/currency/CurrencyMessages.h"
#include "social/remote/RemoteCommunicationManager.h"

namespace Zorvo {
namespace {

constexpr uint32_t kMaxTotal = 2147483647u;

// Adding 1000 to 2147483000 gives 2147484000, which is held at 2147483647. The 64-bit sum keeps
// the addition from wrapping before the cap is applied.
uint32_t AddHeld(uint32_t total, int amount) {
  const uint64_t sum = static_cast<uint64_t>(total) + static_cast<uint64_t>(std::max(0, amount));
  return static_cast<uint32_t>(std::min<uint64_t>(sum, kMaxTotal));
}

/// A stored total as an int: a total past the int range (a save written elsewhere) reads
/// as the largest int, never as a negative number that would look like a new player.
int AsInt(uint32_t total) { return static_cast<int>(std::min<uint32_t>(total, kMaxTotal)); }

}  // namespace

// Unset when the current currency manager is of another type, so callers have to test the result.
engine::Ref<GameCurrencyManager> GameCurrencyManager::Instance() {
  return CurrencyManager::Instance().As<GameCurrencyManager>();
}

void GameCurrencyManager::OnGameAwake() {
  CurrencyManager::OnGameAwake();
  GlobalMessagesHub::Instance().Subscribe<CoinsRewardedVideoSuccessMessage>(this);
}

void GameCurrencyManager::OnMessage(const Message& message) {
  if (const auto* reward = message.As<CoinsRewardedVideoSuccessMessage>()) OnAfterRvForCoins(reward->coinsAmount);
}

void GameCurrencyManager::OnAfterRvForCoins(int coinsAmount) {
  // Goes through the public EarnAmount rather than the _EarnAmount hook, because the multiplier is
  // asked for there. The effect message below carries the plain amount from the reward.
  EarnAmount(Currency::Coins, coinsAmount, true);
  GameStateManager::Save();
  GlobalMessagesHub::Instance().Dispatch(RequestPlayRVCoinsEffectMessage(coinsAmount));
  GlobalMessagesHub::Instance().Dispatch(GotCoinsFromRVMessage::instance);
}

int GameCurrencyManager::_GetBalance(Currency currency) {
  // Here -1 means that the currency is not kept, which sets it apart from an empty wallet at 0.
  if (currency != Currency::Coins) return -1;
  return AsInt(GameState::Instance().Coins);
}

// The coins field is unsigned, so taking 50 from 30 would wrap to a huge balance; the smaller of
// the two is taken instead, which leaves 0.
bool GameCurrencyManager::_SpendAmount(Currency currency, int amount) {
  if (currency != Currency::Coins) return true;
  GameState& state = GameState::Instance();
  // Never below 0, whatever the caller checked.
  state.Coins -= std::min<uint32_t>(state.Coins, static_cast<uint32_t>(std::max(0, amount)));
  RemoteCommunicationManager::TrackCurrencyBalance(Currency::Coins);
  return true;
}

bool GameCurrencyManager::_SetBalance(Currency currency, int balance) {
  if (currency != Currency::Coins) return true;
  // A negative balance is stored as 0, since the cast to unsigned would otherwise make it a very
  // large one.
  GameState::Instance().Coins = static_cast<uint32_t>(std::max(0, balance));
  return true;
}

bool GameCurrencyManager::_EarnAmount(Currency currency, int amount) {
  if (currency != Currency::Coins) return false;
  GameState& state = GameState::Instance();
  const uint64_t sum = static_cast<uint64_t>(state.Coins) + static_cast<uint64_t>(std::max(0, amount));
  // With 999850 coins, earning 100 gives 999950, which is held at 999900; the 50 above the cap are
  // not kept.
  state.Coins = static_cast<uint32_t>(std::min<uint64_t>(sum, MAX_COINS));
  // This only asks for a save to the server; the video path calls Save itself afterwards.
  GameStateManager::RequestSaveToServer();
  return true;
}

int GameCurrencyManager::_GetTotalSpent(Currency currency) {
  return currency == Currency::Coins ? AsInt(GameState::Instance().TotalCoinsSpent) : -1;
}

void GameCurrencyManager::_AddTotalSpent(Currency currency, int amount) {
  if (currency != Currency::Coins) return;
  GameState& state = GameState::Instance();
  state.TotalCoinsSpent = AddHeld(state.TotalCoinsSpent, amount);
}

int GameCurrencyManager::_GetTotalEarned(Currency currency) {
  return currency == Currency::Coins ? AsInt(GameState::Instance().TotalCoinsEarned) : -1;
}

void GameCurrencyManager::_AddTotalEarned(Currency currency, int amount) {
  if (currency != Currency::Coins) return;
  GameState& state = GameState::Instance();
  // Held at the int range and not at MAX_COINS, so the lifetime total can grow past the largest
  // balance.
  state.TotalCoinsEarned = AddHeld(state.TotalCoinsEarned, amount);
}

ENGINE_REGISTER_TYPE(GameCurrencyManager, "Zorvo.GameCurrencyManager");

}  // namespace Zorvo
