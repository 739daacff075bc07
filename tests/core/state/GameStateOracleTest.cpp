// Our save-file codec against libprotobuf's code for the same message: libprotobuf must
// read our bytes to the same values, and we must read its bytes.
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStateOracle.pb.h"
#include "core/state/GameState.h"
#include "tests/core/state/StateSamples.h"

using testing_support::FillEveryField;
using Zorvo::GameState;
namespace oracle = brimlow::oracle;

namespace {

// Copies a repeated text field into a plain vector, so that it compares with our list by ==. Order
// and duplicates count in that comparison: {"a", "b"} and {"b", "a"} differ.
template <class Repeated>
std::vector<std::string> Texts(const Repeated& repeated) {
  return std::vector<std::string>(repeated.begin(), repeated.end());
}

// A text field: null on our side is absent on libprotobuf's.
#define EXPECT_TEXT(ours, theirs, has)    \
  do {                                    \
    EXPECT_EQ((ours).has_value(), (has)); \
    if ((ours).has_value()) {             \
      EXPECT_EQ(*(ours), (theirs));       \
    }                                     \
  } while (0)

// Every persisted field of `s` equals the one libprotobuf read or holds.
void ExpectSame(const GameState& s, const oracle::GameState& o) {
  // Plain values are compared through libprotobuf's getter, which gives the field's default when
  // the field is absent. A record of ours read from bytes without the field therefore has to hold
  // that same default.
  EXPECT_EQ(s.StateVersion, o.state_version());
  EXPECT_TEXT(s.Version, o.version(), o.has_version());
  EXPECT_EQ(s.NewVersion, o.new_version());
  EXPECT_TEXT(s.OldVersion, o.old_version(), o.has_old_version());
  // An ASSERT, because the loop below indexes our vector by libprotobuf's count. On a mismatch it
  // returns from ExpectSame, not from the calling test, and the fields further down stay
  // uncompared.
  ASSERT_EQ(s._ZorvoGamesOwned.size(), static_cast<std::size_t>(o.zorvo_games_owned_size()));
  for (int i = 0; i < o.zorvo_games_owned_size(); ++i) {
    EXPECT_TEXT(s._ZorvoGamesOwned[i].Game, o.zorvo_games_owned(i).game(), o.zorvo_games_owned(i).has_game());
    EXPECT_TEXT(s._ZorvoGamesOwned[i].Version, o.zorvo_games_owned(i).version(), o.zorvo_games_owned(i).has_version());
  }
  EXPECT_TEXT(s.TestId, o.test_id(), o.has_test_id());
  EXPECT_TEXT(s.UserId, o.user_id(), o.has_user_id());
  EXPECT_TEXT(s.Udid, o.udid(), o.has_udid());
  EXPECT_TEXT(s.Adid, o.adid(), o.has_adid());
  // The message holds enums as plain numbers, so ours are cast. That way values with no enumerator
  // of their own are compared too.
  EXPECT_EQ(static_cast<int32_t>(s.UserGender), o.user_gender());
  EXPECT_EQ(s.MinAge, o.min_age());
  EXPECT_EQ(s.MaxAge, o.max_age());
  EXPECT_TEXT(s.CountryCode, o.country_code(), o.has_country_code());
  // Compared as a whole list: the duplicate that FillEveryField puts in, {"no_ads", "coins_1",
  // "no_ads"}, has to arrive as three entries in that order.
  EXPECT_EQ(s._IapIds, Texts(o.iap_ids()));
  EXPECT_EQ(s.Visits, o.visits());
  EXPECT_EQ(s.IsSoundEnabled, o.is_sound_enabled());
  EXPECT_EQ(s.IsMusicEnabled, o.is_music_enabled());
  EXPECT_TEXT(s.SelectedLanguage, o.selected_language(), o.has_selected_language());
  EXPECT_EQ(s.FtueIndex, o.ftue_index());
  EXPECT_EQ(s.IsNotificationsDisabled, o.is_notifications_disabled());
  EXPECT_EQ(s.IsVibrationDisabled, o.is_vibration_disabled());
  EXPECT_EQ(s.InstallTime, o.install_time());
  EXPECT_EQ(s.RatedGame, o.rated_game());
  EXPECT_EQ(s.SentFeedback, o.sent_feedback());
  EXPECT_EQ(s.OpenedFacebook, o.opened_facebook());
  EXPECT_EQ(s.LoggedInToFacebook, o.logged_in_to_facebook());
  EXPECT_EQ(s.LoggedInToGameCenter, o.logged_in_to_game_center());
  EXPECT_EQ(s.LoggedInToGooglePlay, o.logged_in_to_google_play());
  EXPECT_EQ(static_cast<int32_t>(s.ShouldLoginToGooglePlay), o.should_login_to_google_play());
  EXPECT_EQ(static_cast<int32_t>(s.ShopEngagement), o.shop_engagement());
  EXPECT_EQ(s.GiveRewardToFacebookLogin, o.give_reward_to_facebook_login());
  EXPECT_EQ(s.SyncToCloud, o.sync_to_cloud());
  ASSERT_EQ(s.NotificationsPermissionRequests.size(),
            static_cast<std::size_t>(o.notifications_permission_requests_size()));
  // Compared one by one since the element types differ: scoped enums here, integers there.
  for (int i = 0; i < o.notifications_permission_requests_size(); ++i)
    EXPECT_EQ(static_cast<int32_t>(s.NotificationsPermissionRequests[i]), o.notifications_permission_requests(i));
  EXPECT_EQ(s.LastShareGameTime, o.last_share_game_time());
  EXPECT_EQ(s.LastShareScoreTime, o.last_share_score_time());
  EXPECT_EQ(s.Coins, o.coins());
  EXPECT_EQ(s.Xp, o.xp());
  EXPECT_EQ(s.XpLevel, o.xp_level());
  EXPECT_EQ(s.XpProgress, o.xp_progress());
  EXPECT_EQ(s.TotalCoinsEarned, o.total_coins_earned());
  EXPECT_EQ(s.TotalCoinsSpent, o.total_coins_spent());
  EXPECT_TEXT(s.SavedJsonConfig, o.saved_json_config(), o.has_saved_json_config());
  EXPECT_EQ(s.MessageId, o.message_id());
  EXPECT_EQ(s.ShownTutorials, Texts(o.shown_tutorials()));
  EXPECT_EQ(s.ShownComics, Texts(o.shown_comics()));
  EXPECT_EQ(s.LastVisitDate, o.last_visit_date());
  EXPECT_EQ(s.FirstVisitToday, o.first_visit_today());
  EXPECT_EQ(s.ConsecutiveDailyVisits, o.consecutive_daily_visits());
  ASSERT_EQ(s._Timeouts.size(), static_cast<std::size_t>(o.timeouts_size()));
  for (int i = 0; i < o.timeouts_size(); ++i) {
    // The elements are shared pointers, so the comparison goes through them to the values;
    // comparing the pointers would say nothing about what was read.
    EXPECT_TEXT(s._Timeouts[i]->Id, o.timeouts(i).id(), o.timeouts(i).has_id());
    EXPECT_EQ(s._Timeouts[i]->Time, o.timeouts(i).time());
  }
  EXPECT_EQ(s.BoughtPacks, Texts(o.bought_packs()));
  EXPECT_EQ(s.DailyVisitsNumber, o.daily_visits_number());
  EXPECT_EQ(s.RemoteGiftId, o.remote_gift_id());
  EXPECT_EQ(s.GotUtcTime, o.got_utc_time());
  EXPECT_EQ(s.LastUtcTime, o.last_utc_time());
  EXPECT_EQ(s.MatchingDeviceTime, o.matching_device_time());
  EXPECT_EQ(s.StateSaveTime, o.state_save_time());
  EXPECT_EQ(s.GamePauseTime, o.game_pause_time());
  EXPECT_EQ(s.TotalTaps, o.total_taps());
  EXPECT_EQ(s.TotalMonstersKilled, o.total_monsters_killed());
  EXPECT_EQ(s.TotalCoinsCollected, o.total_coins_collected());
  EXPECT_EQ(s.MaxStage, o.max_stage());
  EXPECT_EQ(s._Games, o.games());
  EXPECT_TEXT(s.EquippedGun, o.equipped_gun(), o.has_equipped_gun());
  EXPECT_EQ(s.UnlockedItems, Texts(o.unlocked_items()));
  ASSERT_EQ(s._RvsWatchedPerItem.size(), static_cast<std::size_t>(o.rvs_watched_per_item_size()));
  for (int i = 0; i < o.rvs_watched_per_item_size(); ++i) {
    EXPECT_TEXT(s._RvsWatchedPerItem[i].Id, o.rvs_watched_per_item(i).id(), o.rvs_watched_per_item(i).has_id());
    EXPECT_EQ(s._RvsWatchedPerItem[i].RvsWatched, o.rvs_watched_per_item(i).rvs_watched());
  }
  EXPECT_EQ(s.IsFreeContinueOwned, o.is_free_continue_owned());
  EXPECT_EQ(s.IsNoAdsOwned, o.is_no_ads_owned());
  EXPECT_EQ(s.MaxEntitiesHandled, o.max_entities_handled());
  EXPECT_EQ(s.LastGameHavingFunShown, o.last_game_having_fun_shown());
}

// A message libprotobuf fills on its own, with values of its choosing.
oracle::GameState OracleSample() {
  // Several fields are left unset on purpose of the check in ExpectSame, min_age among them: after
  // reading, our record must agree with the default that libprotobuf's getter returns for an
  // absent field.
  oracle::GameState o;
  o.set_state_version(7);
  o.set_version("2.0.35");
  o.set_new_version(true);
  o.set_old_version("2.0.4");
  auto* game = o.add_zorvo_games_owned();
  game->set_game("Other");
  game->set_version("9");
  o.set_udid("device");
  // Present but empty. has_user_id() is true, so our side must hold an empty text and not null.
  o.set_user_id("");
  o.set_user_gender(2);
  o.set_max_age(30);
  o.add_iap_ids("x");
  o.add_iap_ids("y");
  o.set_visits(12);
  o.set_is_music_enabled(true);
  o.set_install_time(1.5e9);
  // A negative enum number; reading it as unsigned, or keeping too few of its bytes, would not
  // give -5 back.
  o.set_should_login_to_google_play(-5);
  o.set_shop_engagement(10);
  o.add_notifications_permission_requests(1);
  o.add_notifications_permission_requests(-1);
  o.set_last_game_having_fun_shown(3);
  // Above 2147483647, the largest signed 32-bit value: read as signed it would become -294967296.
  o.set_coins(4000000000u);
  o.set_xp_progress(-0.5f);
  // The explicit length keeps the zero byte in the text. Built from the literal alone, the string
  // would end at that byte and hold just "a".
  o.set_saved_json_config(std::string("a\0b", 3));
  o.add_shown_comics("comic");
  auto* timeout = o.add_timeouts();
  timeout->set_id("coins_gift");
  // The quarter second is exact in a double. A float steps by 128 at this size, so passing through
  // one would show as a difference.
  timeout->set_time(1700000000.25);
  o.add_timeouts()->set_time(3);  // no id: reading does not check required texts
  o.set_state_save_time(1700000001);
  // Absent, these would keep the moment the record was made.
  o.set_last_utc_time(1700000002);
  o.set_matching_device_time(1700000003);
  o.set_max_stage(99);
  o.set_games(5);
  o.set_max_entities_handled(71);
  o.add_unlocked_items("gun");
  auto* item = o.add_rvs_watched_per_item();
  item->set_id("gun");
  item->set_rvs_watched(2);
  o.set_is_no_ads_owned(true);
  return o;
}

}  // namespace

// Our writer against libprotobuf's reader, with a record in which FillEveryField has set the
// persisted fields, so a value lost or put under another number shows up in ExpectSame.
TEST(GameStateOracle, LibprotobufReadsOurBytesToTheSameValues) {
  GameState s;
  FillEveryField(s);
  oracle::GameState o;
  ASSERT_TRUE(o.ParseFromString(GameState::SerializeToBytes(s)));
  // Parsing does not fail on a field number the message lacks or on one with an unexpected wire
  // type; such fields end up here. Without this check they would pass unnoticed.
  EXPECT_TRUE(o.unknown_fields().empty());
  ExpectSame(s, o);
}

// The opposite direction: libprotobuf writes and our reader takes the bytes. The sample does not
// come from our writer, so an error shared by our writer and reader cannot cancel itself out.
TEST(GameStateOracle, WeReadLibprotobufsBytesToTheSameValues) {
  const oracle::GameState o = OracleSample();
  auto s = GameState::Deserialize(o.SerializeAsString());
  ExpectSame(*s, o);
}

// Compares whole byte strings, which also covers how values are encoded and not just what they
// decode to.
TEST(GameStateOracle, BothWritersAgreeOnEveryFieldButTheOrder) {
  GameState s;
  FillEveryField(s);
  const std::string ours = GameState::SerializeToBytes(s);
  oracle::GameState o;
  ASSERT_TRUE(o.ParseFromString(ours));
  // libprotobuf writes by field number; we write 72 after 37 and 71 after 65, and read
  // its order back into the same record.
  const std::string theirs = o.SerializeAsString();
  EXPECT_NE(theirs, ours);
  // Equal length with different bytes fits a mere change of order: the same fields, each encoded
  // in as many bytes on both sides.
  EXPECT_EQ(theirs.size(), ours.size());
  // Reads fields in number order and writes them in ours again. Equality with the first bytes
  // shows that our reader does not depend on the order in which fields arrive.
  EXPECT_EQ(GameState::SerializeToBytes(*GameState::Deserialize(theirs)), ours);
}

// Pins down which fields a nearly untouched record writes and in what order. A new persisted
// scalar, or a moved one, changes the list below.
TEST(GameStateOracle, FieldsComeInTheWritersOrderAndScalarsAreAlwaysThere) {
  GameState s;
  s.Version = "1";
  // A single element, so that this list adds its number to the result once; a repeated field
  // appears once per element.
  s._IapIds = {"a"};
  // An UnknownFieldSet parses a message without its schema and keeps the fields in the order of
  // the bytes. The generated class would hide that order.
  google::protobuf::UnknownFieldSet fields;
  ASSERT_TRUE(fields.ParseFromString(GameState::SerializeToBytes(s)));
  std::vector<int> numbers;
  for (int i = 0; i < fields.field_count(); ++i) numbers.push_back(fields.field(i).number());
  // Null texts and empty lists are absent; every other field is written, zero or not.
  const std::vector<int> expected = {1,  2,  3,  10, 11, 12, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28,
                                     29, 30, 31, 32, 33, 34, 36, 37, 72, 38, 39, 40, 41, 42, 43, 46, 49, 50,
                                     51, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 71, 69, 70};
  // The order leaves ascending numbers in two places: 72 stands between 37 and 38, and 71 stands
  // between 65 and 69.
  EXPECT_EQ(numbers, expected);
  oracle::GameState o;
  ASSERT_TRUE(o.ParseFromString(GameState::SerializeToBytes(s)));
  // Coins was not touched, yet it is present on the wire: the has_ getters tell a written zero
  // from a missing field, which the value alone cannot.
  EXPECT_TRUE(o.has_coins());
  EXPECT_TRUE(o.has_new_version());
  EXPECT_FALSE(o.has_test_id());
}

// In packed form the two values would share one length-delimited field; unpacked, each has its own
// tag. The reader has to meet the form the writer uses, so the form is fixed here.
TEST(GameStateOracle, RepeatedEnumsAreNotPacked) {
  GameState s;
  s.Version = "1";
  // The same value twice, so the count at the end also shows that duplicates are not merged.
  s.NotificationsPermissionRequests = {GameState::NotificationsRequestPlacement::TimedGift,
                                       GameState::NotificationsRequestPlacement::TimedGift};
  google::protobuf::UnknownFieldSet fields;
  ASSERT_TRUE(fields.ParseFromString(GameState::SerializeToBytes(s)));
  int occurrences = 0;
  for (int i = 0; i < fields.field_count(); ++i) {
    // 35 is the number under which the placements are written; the scalars around them are
    // skipped.
    if (fields.field(i).number() != 35) continue;
    ++occurrences;
    // A packed list would show up as TYPE_LENGTH_DELIMITED here.
    EXPECT_EQ(fields.field(i).type(), google::protobuf::UnknownField::TYPE_VARINT);
  }
  EXPECT_EQ(occurrences, 2);
}
