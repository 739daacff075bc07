/*
 * Supplies sample data for tests of the state record: a helper that builds byte strings, and a
 * function that fills a record with values that are easy to lose or distort on the way through a
 * codec. The functions are inline, so several test sources can include them in one program. The
 * filled record is deterministic, so two calls give equal values and their bytes can be compared.
 */
#pragma once

#include <memory>
#include <string>

#include "core/state/GameState.h"

namespace testing_support {

/// Bytes from a list of byte values.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  // The parameter takes ints, so byte values from 128 to 255 can be listed without a narrowing
  // error; the cast then keeps the same eight bits.
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

/// Gives every persisted field of the state a value other than its default: texts (one
/// empty, some not ASCII), lists with duplicates, the largest unsigned values, a negative
/// enum value and fractional times.
inline void FillEveryField(Zorvo::GameState& s) {
  using S = Zorvo::GameState;
  // A persisted field added to GameState needs a line here and one in ExpectSame, or the
  // comparison with libprotobuf will not notice that its value is lost.
  s.StateVersion = 41;
  s.Version = "1.2.10";
  s.NewVersion = true;
  s.OldVersion = "1.2.9";
  s._ZorvoGamesOwned = {S::OwnedGame{"Blobby", "3.1"}, S::OwnedGame{"Zap", ""}};
  s.TestId = "test-b";
  s.UserId = "0f8fad5b-d9cb-469f-a165-70867728950e";
  s.Udid = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
  // Empty rather than null: null texts are left out of the bytes, while this one must arrive as
  // present.
  s.Adid = "";
  s.UserGender = S::Gender::Female;
  s.MinAge = 18;
  // The largest uint32_t; a signed 32-bit step on the way would turn it into -1.
  s.MaxAge = 4294967295u;
  s.CountryCode = "DE";
  s._IapIds = {"no_ads", "coins_1", "no_ads"};
  s.Visits = 300;
  s.IsSoundEnabled = true;
  s.IsMusicEnabled = false;
  s.SelectedLanguage = "Français";
  s.FtueIndex = 7;
  s.IsNotificationsDisabled = true;
  s.IsVibrationDisabled = true;
  s.InstallTime = 1700000000;
  s.RatedGame = true;
  s.SentFeedback = true;
  s.OpenedFacebook = true;
  s.LoggedInToFacebook = true;
  s.LoggedInToGameCenter = true;
  s.LoggedInToGooglePlay = true;
  s.ShouldLoginToGooglePlay = S::LoginStatus::DontLogin;
  // The braces turn a plain number into the enum, which lets a negative value through the codec.
  s.ShopEngagement = S::ShopEngagementType{-1};
  s.GiveRewardToFacebookLogin = true;
  s.SyncToCloud = true;
  // The repeated value surrounds a different one, so a list that is sorted or stripped of
  // duplicates would not compare equal.
  s.NotificationsPermissionRequests = {S::NotificationsRequestPlacement::TimedGift, S::NotificationsRequestPlacement{7},
                                       S::NotificationsRequestPlacement::TimedGift};
  s.LastShareGameTime = 1700000100.5;
  s.LastShareScoreTime = -2.25;
  s.Coins = 123456;
  s.Xp = 99;
  s.XpLevel = 3;
  // 0.375 is exact in binary, so tests may compare it with plain equality.
  s.XpProgress = 0.375f;
  s.TotalCoinsEarned = 200000;
  s.TotalCoinsSpent = 76544;
  // The escapes are the UTF-8 bytes of one character outside the basic plane. A hex escape
  // swallows all hex digits after it; the backslash that follows ends the last one here.
  s.SavedJsonConfig = "{\"ads\":{\"on\":true},\"emoji\":\"\xF0\x9F\x98\x80\"}";
  s.MessageId = 8;
  s.ShownTutorials = {"intro", "shop"};
  s.ShownComics = {"c1"};
  s.LastVisitDate = 1700006400;
  s.FirstVisitToday = true;
  s.ConsecutiveDailyVisits = 4;
  // The second timeout in this list has time 0, which must survive as a timeout and not be taken
  // for an absent one.
  s._Timeouts = {std::make_shared<S::Timeout>(S::Timeout{"coins_gift", 1700028800}),
                 std::make_shared<S::Timeout>(S::Timeout{"popup", 0})};
  s.BoughtPacks = {"pack"};
  s.DailyVisitsNumber = 12;
  s.RemoteGiftId = 5;
  s.GotUtcTime = true;
  s.LastUtcTime = 1700000500;
  s.MatchingDeviceTime = 1700000490;
  s.StateSaveTime = 1700000600;
  s.GamePauseTime = 1699999999;
  s.TotalTaps = 1000;
  s.TotalMonstersKilled = 900;
  s.TotalCoinsCollected = 800;
  s.MaxStage = 27;
  s._Games = 64;
  s.EquippedGun = "laser";
  s.UnlockedItems = {"laser", "pistol"};
  s._RvsWatchedPerItem = {S::RVItem{"laser", 2}, S::RVItem{"cannon", 4294967295u}};
  s.IsFreeContinueOwned = true;
  s.IsNoAdsOwned = true;
  s.MaxEntitiesHandled = 150;
  s.LastGameHavingFunShown = 60;
}

}  // namespace testing_support
