/*
 * Checks that settings are validated in the same way whether they come from the data folder's
 * file, the environment or a command-line override. Tables of bad and good values are run through
 * each source, and a rejected value must give an error that names the setting, its source and the
 * rule but does not repeat the value. Each pass uses a new data folder and loads a baseline first,
 * because the settings are shared by the whole process. Further tests cover the hiding of keys,
 * unreadable files and the URL check itself.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/settings/ServiceSettings.h"
#include "engine/io/AppSettings.h"
#include "engine/json/Json.h"
#include "tests/support/TestWorld.h"

using engine::AppSettings;
using testing_support::SourceResourcesFolder;
using testing_support::TempFolder;
using testing_support::TestWorld;
using Zorvo::ServiceSettings;

namespace {

// One table row: a setting, the text to give it and the rule expected at the end of the error.
// Good values leave the rule empty because no error is compared for them.
struct Value {
  const char* name;
  const char* value;
  const char* rule;
};

// Values not of their settings' documented forms.
const Value kBadValues[] = {
    {"remote_config.base_url", "notaurl", "must be an http or https URL with a host"},
    {"remote_config.base_url", "https://", "must be an http or https URL with a host"},
    {"analytics.url", "ftp://x", "must be an http or https URL with a host"},
    {"analytics.url", "http://events.example:99999/in", "must be an http or https URL with a host"},
    {"connectivity.probe_url", "example.com", "must be an http or https URL with a host"},
    {"more_games.url", "https://store .example/brimlow", "must be an http or https URL with a host"},
    {"rate_us.url", "market://details?id=com.zorvo.brimlow", "must be an http or https URL with a host"},
    {"cross_promo.base_url", "https://user:pw@promo.example", "must be an http or https URL with a host"},
    {"social.facebook_page", "www.facebook.com/zorvogames", "must be an http or https URL with a host"},
    {"privacy_policy.url", "javascript:alert(1)", "must be an http or https URL with a host"},
    {"support.mail_address", "support.zorvogames.com", "must be a mail address (name@host)"},
    {"support.mail_address", "support@zorvogames.com?cc=else@where.example", "must be a mail address (name@host)"},
    {"support.mail_address", "a b@zorvogames.com", "must be a mail address (name@host)"},
    {"support.mail_address", "support@", "must be a mail address (name@host)"},
    {"analytics.key", "short-Secret-key", "must be 30 printable ASCII characters"},
    {"analytics.key", "0123456789abcdefghij\tBCDEFGHIJ", "must be 30 printable ASCII characters"},
    {"ads.application_key", "XYZ", "must be 8 lower-case hexadecimal characters"},
    {"ads.application_key", "0A1B2C3D", "must be 8 lower-case hexadecimal characters"},
    {"attribution.developer_key", "abcdefghij0123456789ab", "must be 22 letters"},
    {"analytics_c.api_key", "abcdefghij0123456789", "must be 20 upper-case letters and digits"},
};

// Values of the same forms; the empty value (offline, off) is always good.
const Value kGoodValues[] = {
    {"remote_config.base_url", "https://config.example.com", ""},
    {"remote_config.base_url", "http://127.0.0.1:8080", ""},
    {"analytics.url", "HTTPS://events.example/in?v=2#top", ""},
    {"analytics.url", "http://[::1]:9000/events", ""},
    {"connectivity.probe_url", "", ""},
    {"social.facebook_page", "https://www.facebook.com/zorvogames", ""},
    {"privacy_policy.url", "https://www.zorvogames.com/privacy", ""},
    {"rate_us.url", "https://play.google.com/store/apps/details?id=com.zorvo.brimlow", ""},
    {"support.mail_address", "brimlow.support+desk@mail.zorvogames.com", ""},
    {"analytics.key", "0123456789abcdefghij!@#$%^&*()", ""},
    {"ads.application_key", "0a1b2c3d", ""},
    {"attribution.developer_key", "AbCdEfGhIjKlMnOpQrStUv", ""},
    {"analytics_c.api_key", "ABCDEFGHIJ0123456789", ""},
    {"analytics_c.api_key", "", ""},
};

// Builds the variable name for a setting: "analytics.url" becomes BRIMLOW_ANALYTICS_URL. An
// underscore already in the name is kept, so both "." and "_" end up as "_".
std::string EnvironmentName(const std::string& name) {
  std::string env = "BRIMLOW_";
  // The cast to unsigned char is needed because std::toupper is undefined for negative values
  // other than EOF.
  for (char c : name) env += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return env;
}

/// Reads `value` for `name` from one source: "file" (the data folder's settings.json),
/// "environment" or "--set". Returns the SettingsError's text, or nothing when accepted.
std::optional<std::string> ReadFrom(const std::string& source, const TempFolder& data, const Value& v) {
  // Only a SettingsError counts as a rejection; another exception passes through and fails the
  // test.
  try {
    if (source == "file") {
      engine::Json file = engine::Json::Object();
      file.AsObject().Set(v.name, v.value);
      // Writing through the JSON library escapes characters such as the tab in one of the bad
      // keys, so the file stays valid and the value itself is what gets judged.
      data.Write("settings.json", file.Dump());
      AppSettings::Load(SourceResourcesFolder(), data.path());
    } else if (source == "environment") {
      setenv(EnvironmentName(v.name).c_str(), v.value, 1);
      // Removes the variable even when Load throws. Otherwise it would stay in the process and be
      // read by the loads of later cases.
      struct Unset {
        std::string name;
        ~Unset() { unsetenv(name.c_str()); }
      } unset{EnvironmentName(v.name)};
      AppSettings::Load(SourceResourcesFolder(), data.path());
    } else {
      // An override goes straight into the settings already loaded, so this source needs no second
      // Load.
      AppSettings::Override(v.name, v.value, "--set");
    }
  } catch (const engine::SettingsError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// Gives the wording by which an error names its source: the file's full path, the variable in
// brackets or the bare option. It has to match the error text exactly, as the caller compares the
// whole message.
std::string SourceText(const std::string& source, const TempFolder& data, const Value& v) {
  if (source == "file") return (data.path() / "settings.json").string();
  if (source == "environment") return "the environment (" + EnvironmentName(v.name) + ")";
  return "--set";
}

}  // namespace

TEST(ServiceSettings, AValueNotOfItsFormIsAnErrorNamingTheSettingAndItsSourceNeverTheValue) {
  for (const std::string source : {"file", "environment", "--set"}) {
    // Several bad values have the right length and fail on their characters alone: the
    // 30-character key contains a tab, and the 22-character one contains digits. A check of length
    // only would let them through.
    for (const Value& v : kBadValues) {
      SCOPED_TRACE(source + " " + v.name);
      // A new folder for each case keeps a settings.json written by the case before from being
      // loaded here.
      TempFolder data;
      TestWorld t(60, {}, data.path());
      AppSettings::Load(SourceResourcesFolder(), data.path());
      // Taken after the baseline load, so the comparison at the end shows that a rejected value
      // replaced nothing.
      const std::string before = AppSettings::Get(v.name);
      std::optional<std::string> error = ReadFrom(source, data, v);
      ASSERT_TRUE(error) << "accepted";
      // For the override source this gives, for example: setting "analytics.url" from --set: must
      // be an http or https URL with a host.
      const std::string expected =
          std::string("setting \"") + v.name + "\" from " + SourceText(source, data, v) + ": " + v.rule;
      EXPECT_EQ(*error, expected);
      // The value may be a key, and error texts tend to end up in logs, so it must not appear in
      // the message.
      EXPECT_EQ(error->find(v.value), std::string::npos) << *error;
      // What was stored before stays.
      EXPECT_EQ(AppSettings::Get(v.name), before);
    }
  }
  // The settings outlive the test's world, so they are reset here for the tests that follow.
  AppSettings::Reset();
}

TEST(ServiceSettings, ValuesOfTheirFormsAndEmptyValuesAreAcceptedFromEverySource) {
  for (const std::string source : {"file", "environment", "--set"}) {
    for (const Value& v : kGoodValues) {
      SCOPED_TRACE(source + " " + v.name + "=" + v.value);
      TempFolder data;
      TestWorld t(60, {}, data.path());
      AppSettings::Load(SourceResourcesFolder(), data.path());
      std::optional<std::string> error = ReadFrom(source, data, v);
      // The streamed text is evaluated only when the check fails, which is exactly when the
      // optional holds a value to dereference.
      EXPECT_FALSE(error) << *error;
      if (source != "environment") {
        // Compares the text exactly: an accepted value is stored as given, without trimming or a
        // change of case.
        EXPECT_EQ(AppSettings::Get(v.name), v.value);
      }
    }
  }
  AppSettings::Reset();
}

TEST(ServiceSettings, EveryKeyIsASecretAndIsNeverShown) {
  TestWorld t;
  for (const char* name : {"analytics.key", "store.receipt_key", "ads.application_key", "attribution.developer_key",
                           "analytics_c.api_key"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(AppSettings::IsSecret(name));
    // Printable gives a fixed placeholder, so neither the key nor its length can be read from the
    // output.
    EXPECT_EQ(AppSettings::Printable(name), "(secret)");
  }
  // Ordinary settings must not be marked secret, or their values would be hidden as well.
  for (const char* name : {"analytics.url", "app.id", "game_services.leaderboard"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(AppSettings::IsSecret(name));
  }
}

TEST(ServiceSettings, AnUnreadableDataFileNeverShowsTheTextItLastRead) {
  TempFolder data;
  TestWorld t(60, {}, data.path());
  // A control character inside the value: the JSON reader stops in the middle of it.
  data.Write("settings.json", std::string("{\"store.receipt_key\": \"hunter2") + '\x01' + "xyz\"}");
  // JSON does not allow a raw control character in a string, so the reader fails after it has
  // already taken in the start of the key.
  try {
    AppSettings::Load(SourceResourcesFolder(), data.path());
    ADD_FAILURE() << "accepted";
  } catch (const engine::SettingsError& e) {
    const std::string what = e.what();
    // The error still has to say which file is broken, so that it can be found without its
    // contents being quoted.
    EXPECT_NE(what.find("settings.json: invalid JSON"), std::string::npos) << what;
    EXPECT_EQ(what.find("hunter2"), std::string::npos) << what;
  }
  AppSettings::Reset();
}

TEST(ServiceSettings, TellsHttpUrls) {
  struct Case {
    const char* text;
    bool url;
  };
  // The rejected cases differ from good URLs in one detail each, such as port 0, trailing text
  // after the port, an empty host label, a label starting with a hyphen, an unclosed bracket, a
  // user name or a newline in the path. Path, query, fragment, port and a bracketed IPv6 host are
  // allowed, and a host without a dot such as localhost is enough.
  const Case cases[] = {
      {"https://a.example", true},
      {"http://a.example:1/", true},
      {"http://localhost", true},
      {"https://a.example/p?q#f", true},
      {"http://[::1]", true},
      {"", false},
      {"a.example", false},
      {"file:///etc/passwd", false},
      {"http://", false},
      {"http://:80", false},
      {"http://a.example:0", false},
      {"http://a..example", false},
      {"http://-a.example", false},
      {"http://a.example:80x", false},
      {"http://a.example/\n", false},
      {"http://[::1", false},
      {"https://u@a.example", false},
      {"ws://a.example", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ServiceSettings::IsHttpUrl(c.text), c.url) << c.text;
}
