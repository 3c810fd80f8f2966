/*
 * Checks the text format of replay scripts. parse_script turns lines into a list of commands, or
 * refuses the whole text with a message that names the first bad line; load_script does the same
 * for a file and puts its path in the message. No Runtime takes part, so targets are only sorted
 * by their form and not looked up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/replay/Script.h"

using namespace engine;

namespace {

// On a failed parse it notes the failure and returns an empty script, so callers check the number
// of commands before they index into it.
Script parse_ok(std::string_view text) {
  std::string error;
  auto script = parse_script(text, "", error);
  EXPECT_TRUE(script) << error;
  return script ? *script : Script{};
}

}  // namespace

TEST(Script, ReadsEveryCommandWithItsLineNumber) {
  const Script s = parse_ok(
      "# a route through two scenes\r\n"
      "\r\n"
      "until-scene \"0.Main Menu\" 12.5   # quoted, with a limit\r\n"
      "until-scene 1.Selection\n"
      "tap \"Panel (1)\"\n"
      "  press 1.5,-2\n"
      "move px:270,480\n"
      "release\n"
      "drag \"Cone\" px:0,0 0.5\n"
      "hold \"Say \\\"hi\\\" # not a comment\" 2\n"
      "wait 1e-1\n"
      "back +0.25\n"
      "shot mixing-done\n");
  // Thirteen lines less one comment and one blank. Fatal, because the checks below index up to 10.
  ASSERT_EQ(s.commands.size(), 11u);
  const auto& c = s.commands;

  EXPECT_EQ(c[0].op, ScriptOp::UntilScene);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].name, "0.Main Menu");
  EXPECT_DOUBLE_EQ(c[0].seconds, 12.5);
  EXPECT_EQ(c[1].name, "1.Selection");
  EXPECT_DOUBLE_EQ(c[1].seconds, kDefaultUntilSceneSeconds);

  ASSERT_EQ(c[2].targets.size(), 1u);
  // The form decides the kind: quoted text is an object, a bare pair of numbers is a world point,
  // and a px: prefix means pixels.
  EXPECT_EQ(c[2].targets[0].kind, ScriptTarget::Kind::Object);
  EXPECT_EQ(c[2].targets[0].object, "Panel (1)");
  EXPECT_EQ(c[3].op, ScriptOp::Press);
  EXPECT_EQ(c[3].targets[0].kind, ScriptTarget::Kind::World);
  EXPECT_EQ(c[3].targets[0].point, (Vec2{1.5f, -2.0f}));
  EXPECT_EQ(c[4].targets[0].kind, ScriptTarget::Kind::Pixels);
  EXPECT_EQ(c[4].targets[0].point, (Vec2{270.0f, 480.0f}));
  EXPECT_EQ(c[5].op, ScriptOp::Release);

  EXPECT_EQ(c[6].op, ScriptOp::Drag);
  ASSERT_EQ(c[6].targets.size(), 2u);
  EXPECT_EQ(c[6].targets[0].object, "Cone");
  EXPECT_EQ(c[6].targets[1].kind, ScriptTarget::Kind::Pixels);
  EXPECT_DOUBLE_EQ(c[6].seconds, 0.5);
  // The escaped quotes lose their backslashes, and a # inside quotes does not start a comment.
  EXPECT_EQ(c[7].targets[0].object, "Say \"hi\" # not a comment");
  EXPECT_DOUBLE_EQ(c[7].seconds, 2.0);
  EXPECT_EQ(c[7].line, 10);

  // Exponents and a leading plus sign are accepted in times.
  EXPECT_DOUBLE_EQ(c[8].seconds, 0.1);
  EXPECT_DOUBLE_EQ(c[9].seconds, 0.25);
  EXPECT_EQ(c[10].op, ScriptOp::Shot);
  EXPECT_EQ(c[10].name, "mixing-done");
}

TEST(Script, AnEmptyScriptHasNoCommands) {
  EXPECT_TRUE(parse_ok("").commands.empty());
  EXPECT_TRUE(parse_ok("\n   \n# only comments\n").commands.empty());
}

TEST(Script, ABadLineIsRefusedNamingItsLineNumber) {
  struct Case {
    std::string_view text;
    // Looked for anywhere in the error, so a row may leave out the end of a long message.
    std::string_view message;
  };
  // Quotes carry meaning: a quoted "wait" is not the command and a quoted "1" is not a number.
  // Numbers outside the limits, such as -1 and 1e9, get a different message from text that is no
  // finite number, such as nan or 1s. Shot names must be plain file names, so path parts and a
  // leading dot are refused. The last row shows that good lines before a bad one do not save the
  // script and that their comments do not upset the line count.
  const std::vector<Case> cases{
      {"wait 1\ntapp \"A\"", "line 2: unknown command \"tapp\""},
      {"\"wait\" 1", "line 1: unknown command \"wait\""},
      {"wait", "line 1: wait takes 1 argument: wait SECONDS"},
      {"wait 1 2", "line 1: wait takes 1 argument"},
      {"wait -1", "line 1: -1 seconds is out of range"},
      {"wait 1e9", "line 1: 1e9 seconds is out of range"},
      {"wait soon", "line 1: \"soon\" is not a number of seconds"},
      {"wait nan", "line 1: \"nan\" is not a number of seconds"},
      {"wait inf", "line 1: \"inf\" is not a number of seconds"},
      {"wait 1s", "line 1: \"1s\" is not a number of seconds"},
      {"wait \"1\"", "line 1: \"1\" is not a number of seconds"},
      {"\n\n  tap Bowl", "line 3: \"Bowl\" is not a target"},
      {"tap 1,2,3", "line 1: \"1,2,3\" is not a target"},
      {"tap px:1", "line 1: \"px:1\" is not a pixel point"},
      {"tap \"\"", "line 1: the object name is empty"},
      {"tap \"Bowl", "line 1: the quote is not closed"},
      {"tap \"Bowl\"x", "line 1: a closing quote must be followed by a space"},
      {"tap Big\"Bowl\"", "line 1: a quote inside the word \"Big\""},
      {"tap \"a\\n\"", "line 1: inside quotes a backslash escapes only"},
      {"tap", "line 1: tap takes 1 argument: tap TARGET"},
      {"press \"A\" \"B\"", "line 1: press takes 1 argument"},
      {"release now", "line 1: release takes no arguments"},
      {"drag \"A\" \"B\"", "line 1: drag takes 3 arguments: drag FROM TO SECONDS"},
      {"drag \"A\" B 1", "line 1: \"B\" is not a target"},
      {"hold \"A\"", "line 1: hold takes 2 arguments: hold TARGET SECONDS"},
      {"back", "line 1: back takes 1 argument"},
      {"until-scene", "line 1: until-scene takes 1 to 2 arguments"},
      {"until-scene Main soon", "line 1: \"soon\" is not a number of seconds"},
      {"until-scene \"\"", "line 1: the name is empty"},
      {"shot", "line 1: shot takes 1 argument"},
      {"shot ../escape", "line 1: \"../escape\" is not a plain file name"},
      {"shot .hidden", "line 1: \".hidden\" is not a plain file name"},
      {"wait 1 # fine\nwait 2 # fine\nhold \"A\" 1 2", "line 3: hold takes 2 arguments"},
  };
  for (const Case& c : cases) {
    // New for each case, so a message left from the row before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(parse_script(c.text, "", error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos)
        << "script \"" << c.text << "\": wanted \"" << c.message << "\", got \"" << error << "\"";
  }
}

TEST(Script, AScriptFilesMessagesNameTheFile) {
  const auto path = std::filesystem::temp_directory_path() / "script-test-route.txt";
  {
    // The block closes the stream, so the text is on disk before load_script opens the file.
    std::ofstream out(path);
    out << "wait 1\nwait 2\njump\n";
  }
  std::string error;
  EXPECT_FALSE(load_script(path, error));
  EXPECT_EQ(error, path.string() + ":3: unknown command \"jump\"");
  // Removing the file also sets up the next check, which loads the same path when nothing is
  // there.
  std::filesystem::remove(path);

  EXPECT_FALSE(load_script(path, error));
  EXPECT_NE(error.find("cannot read the script"), std::string::npos) << error;
}
