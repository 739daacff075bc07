#include <gtest/gtest.h>

#include "app/CommandLine.h"

using brimlow::CommandLine;
using brimlow::UsageError;

TEST(CommandLine, ParsesEveryOption) {
  auto line = CommandLine::Parse({"--headless", "--fixed-fps", "30", "--frames", "300", "--seconds", "2.5",
                                  "--data-dir", "/tmp/x", "--seed", "-7", "--set", "analytics.host=127.0.0.1:8080",
                                  "--set", "empty=", "--log"});
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.fixedFps, 30);
  EXPECT_EQ(line.frames, 300);
  EXPECT_DOUBLE_EQ(*line.seconds, 2.5);
  EXPECT_EQ(line.dataDir, "/tmp/x");
  EXPECT_EQ(line.seed, -7);
  ASSERT_EQ(line.settings.size(), 2u);
  EXPECT_EQ(line.settings[0], (std::pair<std::string, std::string>{"analytics.host", "127.0.0.1:8080"}));
  EXPECT_EQ(line.settings[1].second, "");
  EXPECT_TRUE(line.log);
}

TEST(CommandLine, ParsesTheWindowOptions) {
  auto line =
      CommandLine::Parse({"--window", "360x640", "--software-renderer", "--screenshot", "30:/tmp/a b.png",
                          "--screenshot", "90:menu.png", "--click", "40:180,600", "--drag", "50:500,900,20,880,12"});
  ASSERT_TRUE(line.window);
  EXPECT_EQ(*line.window, (std::pair<int, int>{360, 640}));
  EXPECT_TRUE(line.softwareRenderer);
  ASSERT_EQ(line.screenshots.size(), 2u);
  EXPECT_EQ(line.screenshots[0].frame, 30);
  EXPECT_EQ(line.screenshots[0].path, "/tmp/a b.png");
  EXPECT_EQ(line.screenshots[1].path, "menu.png");
  ASSERT_EQ(line.clicks.size(), 1u);
  EXPECT_EQ(line.clicks[0].frame, 40);
  EXPECT_EQ(line.clicks[0].x, 180);
  EXPECT_EQ(line.clicks[0].y, 600);
  ASSERT_EQ(line.drags.size(), 1u);
  const brimlow::DragAction& drag = line.drags[0];
  EXPECT_EQ((std::vector<int64_t>{drag.frame, drag.x1, drag.y1, drag.x2, drag.y2, drag.frames}),
            (std::vector<int64_t>{50, 500, 900, 20, 880, 12}));
  EXPECT_FALSE(CommandLine::Parse({}).window);
}

TEST(CommandLine, RejectsUnknownFlagsAndBadValuesNamingThem) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--fast"}, "unknown option \"--fast\""},
      {{"--frames"}, "--frames needs a value: --frames N"},
      {{"--frames", "0"}, "--frames: \"0\" is not a whole number of frames of 1 or more"},
      {{"--fixed-fps", "60x"}, "--fixed-fps: \"60x\" is not"},
      {{"--seconds", "-1"}, "--seconds: \"-1\" is not a positive number of seconds"},
      {{"--seed", "99999999999"}, "--seed: \"99999999999\" is not a 32-bit integer"},
      {{"--set", "=1"}, "--set: an argument has no name before its '=': it must be of the form name=value"},
      {{"--set", "novalue"}, "--set: an argument has no '=': it must be of the form name=value"},
      {{"--window", "360"}, "--window: \"360\" is not of the form WxH"},
      {{"--window", "0x640"}, "--window: \"0\" is not WxH"},
      {{"--screenshot", "shot.png"}, "--screenshot: \"shot.png\" is not of the form N:PATH"},
      {{"--screenshot", "0:shot.png"}, "--screenshot: \"0\" is not a whole number of frames of 1 or more"},
      {{"--click", "5:10"}, "--click: \"10\" is not of the form N:X,Y"},
      {{"--click", "5:-1,3"}, "--click: \"-1\" is not N:X,Y"},
      {{"--drag", "5:1,2,3,4"}, "--drag: \"1,2,3,4\" is not of the form N:X1,Y1,X2,Y2,FRAMES"},
      {{"--drag", "5:1,2,3,4,5,6"}, "--drag: \"1,2,3,4,5,6\" is not of the form N:X1,Y1,X2,Y2,FRAMES"},
      {{"--drag", "5:1,2,x,4,5"}, "--drag: \"x\" is not N:X1,Y1,X2,Y2,FRAMES, the positions whole numbers"},
      {{"--drag", "5:1,2,3,4,0"}, "--drag: \"0\" is not N:X1,Y1,X2,Y2,FRAMES, FRAMES a whole number of 1 or more"},
      {{"--drag", "0:1,2,3,4,5"}, "--drag: \"0\" is not a whole number of frames of 1 or more"},
  };
  for (const Case& c : cases) {
    try {
      CommandLine::Parse(c.args);
      ADD_FAILURE() << "accepted " << c.args[0];
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(CommandLine, AMistypedSetNeverShowsTheArgumentWhichMayHoldASecret) {
  const char* const secret = "s3cr3t-V4lue-0123456789abcdefgh";
  const std::string cases[] = {
      std::string("analytics.key:") + secret,  // a colon instead of '='
      std::string("analytics.key ") + secret,  // a space
      std::string("=") + secret,               // no name
      secret,                                  // the value alone
  };
  for (const std::string& argument : cases) {
    SCOPED_TRACE(argument.substr(0, 14));
    try {
      CommandLine::Parse({"--headless", "--set", argument});
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("--set"), std::string::npos) << what;
      EXPECT_NE(what.find("name=value"), std::string::npos) << what;
      EXPECT_EQ(what.find("s3cr3t"), std::string::npos) << what;
      EXPECT_EQ(what.find("V4lue"), std::string::npos) << what;
    }
  }
}

TEST(CommandLine, ParsesTheScriptedPlayersOptions) {
  auto line = CommandLine::Parse({"--autoplay", "--runs", "3", "--player", "careless"});
  EXPECT_TRUE(line.autoplay);
  EXPECT_EQ(line.runs, 3);
  EXPECT_TRUE(line.carelessPlayer);
  EXPECT_FALSE(CommandLine::Parse({"--player", "careful"}).carelessPlayer);
  EXPECT_FALSE(CommandLine::Parse({}).runs);
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--runs", "0"}, {"--runs", "many"}, {"--runs"}, {"--player", "reckless"}}) {
    try {
      CommandLine::Parse(bad);
      ADD_FAILURE() << "accepted " << bad[0];
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(bad[0]), std::string::npos) << e.what();
    }
  }
}
