// The executable's answer to a bad setting: exit status 2 and one line naming the setting
// and where it came from, never its value.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "tests/support/TestWorld.h"

namespace {

struct Ran {
  int status = -1;
  std::string errors;
};

/// Runs the game headless for one frame with `prefix` before it (environment variables)
/// and `arguments` after it; collects what it writes to stderr.
Ran RunGame(const std::string& prefix, const std::string& arguments, const testing_support::TempFolder& data) {
  const std::string command = prefix + " \"" + BRIMLOW_EXECUTABLE + "\" --headless --fixed-fps 60 --frames 1" +
                              " --data-dir \"" + data.path().string() + "\" " + arguments + " 2>&1 >/dev/null";
  Ran ran;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return ran;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) ran.errors += buffer;
  const int status = pclose(out);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

std::string EnvironmentName(const std::string& name) {
  std::string env = "BRIMLOW_";
  for (char c : name) env += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return env;
}

}  // namespace

TEST(BadSettings, ExitWithStatus2NamingTheSettingAndItsSourceNeverTheValue) {
  struct Case {
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"remote_config.base_url", "notaurl"},
      {"analytics.url", "ftp://x"},
      {"ads.application_key", "XYZ"},
      {"analytics.key", "Secret-but-29-characters-long"},
  };
  for (const std::string source : {"--set", "environment", "file"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(source + " " + c.name);
      testing_support::TempFolder data;
      std::string prefix = "env";
      std::string arguments;
      std::string from;
      if (source == "--set") {
        arguments = std::string("--set '") + c.name + "=" + c.value + "'";
        from = "--set";
      } else if (source == "environment") {
        prefix += " '" + EnvironmentName(c.name) + "=" + c.value + "'";
        from = "the environment (" + EnvironmentName(c.name) + ")";
      } else {
        data.Write("settings.json", std::string("{\"") + c.name + "\": \"" + c.value + "\"}");
        from = (data.path() / "settings.json").string();
      }
      const Ran ran = RunGame(prefix, arguments, data);
      EXPECT_EQ(ran.status, 2) << ran.errors;
      EXPECT_NE(ran.errors.find(std::string("brimlow: setting \"") + c.name + "\" from " + from + ": must be "),
                std::string::npos)
          << ran.errors;
      EXPECT_EQ(ran.errors.find(c.value), std::string::npos) << ran.errors;
    }
  }
}

TEST(BadSettings, AMistypedSetExitsWith2WithoutShowingTheArgument) {
  testing_support::TempFolder data;
  const Ran ran = RunGame("env", "--set 'analytics.key:Secret-Value-0123456789abcdefgh'", data);
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.errors.find("--set: an argument has no '='"), std::string::npos) << ran.errors;
  EXPECT_EQ(ran.errors.find("Secret-Value"), std::string::npos) << ran.errors;
}

TEST(BadSettings, GoodValuesFromEverySourceStart) {
  testing_support::TempFolder data;
  data.Write("settings.json", R"({"ads.application_key": "0a1b2c3d", "remote_config.base_url": ""})");
  const Ran ran = RunGame("env BRIMLOW_ANALYTICS_C_API_KEY=ABCDEFGHIJ0123456789",
                          "--set attribution.developer_key=AbCdEfGhIjKlMnOpQrStUv --set analytics.url=", data);
  EXPECT_EQ(ran.status, 0) << ran.errors;
}
