/*
 * Feeds argument lists to parse_command_line and checks the options it returns or the message it
 * leaves. Accepted lines are compared field by field, including the values that hold when an
 * option is left out. Refused lines sit in one table, where each row pairs the arguments with text
 * the error must contain. Nothing carries over between tests, as each passes its own error string.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/replay/CommandLine.h"

using namespace engine;

TEST(CommandLine, ReadsEveryReplayOption) {
  std::string error;
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so a parser going through a signed or
  // floating type would lose it.
  const auto line = parse_command_line(
      {"--headless", "--play", "route.txt", "--trace", "out.jsonl", "--fps", "30", "--prefs",
       "p.yaml", "--ads", "none", "--seed", "18446744073709551615", "--shots", "shots", "--content",
       "content", "--window", "720x1560", "--onscreen-targets"},
      error);
  ASSERT_TRUE(line) << error;
  EXPECT_TRUE(line->headless);
  EXPECT_EQ(line->play, "route.txt");
  EXPECT_EQ(line->trace, "out.jsonl");
  EXPECT_EQ(line->fps, 30);
  EXPECT_EQ(line->prefs, "p.yaml");
  EXPECT_EQ(line->ads, AdsMode::None);
  EXPECT_EQ(line->seed, 18446744073709551615u);
  EXPECT_EQ(line->shots, "shots");
  EXPECT_EQ(line->content, "content");
  EXPECT_EQ(line->window, (WindowSize{720, 1560}));
  EXPECT_TRUE(line->onscreen_targets);
}

TEST(CommandLine, DefaultsAndTheEqualsFormWithoutHeadless) {
  std::string error;
  const auto line = parse_command_line({"--play=a b.txt", "--fps=120"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_FALSE(line->headless);
  EXPECT_EQ(line->play, "a b.txt");
  EXPECT_EQ(line->fps, 120);
  EXPECT_EQ(line->ads, AdsMode::None);
  // The chain is false only when every one of these options is unset, so a default slipping into
  // one of them fails here.
  EXPECT_FALSE(line->trace || line->prefs || line->seed || line->shots || line->content ||
               line->window);
  EXPECT_FALSE(line->onscreen_targets);

  // An empty command line is accepted: there is no script to play and the rate is 60.
  const auto none = parse_command_line(std::vector<std::string_view>{}, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->play);
  EXPECT_EQ(none->fps, 60);
}

// Pictures of the game's own adverts are taken in a replay against them.
TEST(CommandLine, PlaysAgainstTheHouseAdvertsWhenAskedTo) {
  std::string error;
  const auto line = parse_command_line({"--play", "a.txt", "--ads=house"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->ads, AdsMode::House);
}

TEST(CommandLine, ReadsMainsArgumentsAfterTheProgramName) {
  // The count of 4 includes the program name. Were it parsed too, it would be refused as an
  // unexpected argument, like "stray.txt" below.
  const char* argv[] = {"icecream", "--headless", "--play", "s.txt"};
  std::string error;
  const auto line = parse_command_line(4, argv, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->play, "s.txt");
}

TEST(CommandLine, BadCommandLinesAreRefusedWithAMessage) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view message;
  };
  // Some rows mark exact edges. The word after --play is not taken as its value when it is another
  // option, yet "-5" does reach the number check of --fps. The refused seed 18446744073709551616
  // is one past the largest accepted. "8x1560" and "720x9000" are well formed, so they are refused
  // for their size.
  const std::vector<Case> cases{
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"stray.txt"}, "unexpected argument \"stray.txt\""},
      {{"--play"}, "--play needs a value"},
      {{"--play", "--trace", "t.jsonl"}, "--play needs a value"},
      {{"--trace="}, "--trace needs a value"},
      {{"--fps", "0"}, "--fps needs a positive whole number"},
      {{"--fps", "-5"}, "--fps needs a positive whole number"},
      {{"--fps", "60.5"}, "--fps needs a positive whole number"},
      {{"--fps", "sixty"}, "--fps needs a positive whole number"},
      {{"--fps", "99999999999"}, "--fps needs a positive whole number"},
      {{"--fps", " 60"}, "--fps needs a positive whole number"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
      {{"--ads", "maybe"}, "--ads is \"ready\" or \"none\""},
      {{"--ads", "READY"}, "--ads is \"ready\" or \"none\""},
      {{"--window", "720"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "720x"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "720x-1560"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "720.5x1560"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "8x1560"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "720x9000"}, "--window needs WIDTHxHEIGHT"},
      {{"--headless"}, "--headless needs a script to play"},
      {{"--headless=yes", "--play", "s"}, "--headless takes no value"},
      {{"--onscreen-targets=1"}, "--onscreen-targets takes no value"},
      {{"--play", "a", "--play", "b"}, "--play is given twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto line = parse_command_line(c.args, error);
    EXPECT_FALSE(line) << c.message;
    // The message need only be contained in the error, so wording around it may change freely.
    EXPECT_NE(error.find(c.message), std::string::npos)
        << "wanted \"" << c.message << "\", got \"" << error << "\"";
  }
}
