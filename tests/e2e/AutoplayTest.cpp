// The program's scripted player: --autoplay plays runs of the real game and prints one
// line of JSON per run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "tests/support/TestWorld.h"

namespace {

// Starts the built executable as a separate process and checks it from outside, by exit status and
// printed lines alone. Autoplay() gives each launch a new temporary data folder, collects what it
// prints and returns it as a Played, whose status stays -1 if the command could not be started.
// The test parses each line as JSON and compares three launches: two alike and one with the
// careless player.
struct Played {
  int status = -1;
  std::vector<std::string> lines;
};

Played Autoplay(const std::string& arguments) {
  testing_support::TempFolder data;
  const std::string command = std::string("\"") + BRIMLOW_EXECUTABLE + "\" --headless --autoplay " + arguments +
                              " --data-dir \"" + data.path().string() + "\" 2>/dev/null";
  Played played;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return played;
  char buffer[4096];
  std::string text;
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  const int status = pclose(out);
  played.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::size_t start = 0;
  while (start < text.size()) {
    // A final newline adds no empty entry: "a\nb\n" gives "a" and "b", because start then equals
    // the size and the loop ends. Text after the last newline is still kept.
    const std::size_t end = text.find('\n', start);
    played.lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return played;
}

int64_t Number(const engine::Json& run, const char* key) { return run.AsObject().At(key).IntegerValue(); }

TEST(Autoplay, ThreeRunsPrintThreeLinesTheSameForTheSameSeedAndCarefulPlayBeatsCareless) {
  const Played careful = Autoplay("--runs 3 --seed 1");
  ASSERT_EQ(careful.status, 0);
  ASSERT_EQ(careful.lines.size(), 3u);
  int64_t best = 0;
  for (const std::string& line : careful.lines) {
    SCOPED_TRACE(line);
    const engine::Json run = engine::Json::Parse(line);
    for (const char* key : {"stage", "best", "entitiesHandled", "coins"})
      EXPECT_TRUE(run.AsObject().At(key).is_integer());
    EXPECT_TRUE(run.AsObject().At("continueUsed").is_bool());
    best = std::max(best, Number(run, "stage"));
    // Stages of 4, 7 and 5 would have to report a best of 4, 7 and 7.
    EXPECT_EQ(Number(run, "best"), best);  // the best stage so far, across the runs
  }
  EXPECT_GE(best, 6);  // the first group's boss at least

  const Played again = Autoplay("--runs 3 --seed 1");
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.lines, careful.lines);

  const Played careless = Autoplay("--runs 3 --seed 1 --player careless");
  ASSERT_EQ(careless.status, 0);
  ASSERT_EQ(careless.lines.size(), 3u);
  // Each careless run must stay strictly below the best careful stage; a tie fails.
  for (const std::string& line : careless.lines) EXPECT_LT(Number(engine::Json::Parse(line), "stage"), best) << line;
}

}  // namespace
