// Replay scripts: timed input, one command a line. Times are game seconds.
//
//   # a comment, to the end of the line (outside quotes); blank lines are fine
//   until-scene "0.Main" 10      run until that scene is the active one (default: at most 30 s)
//   tap "Start Button"           press, release in the next frame
//   press 1.5,-2                 put the finger down (world units)
//   move px:270,480              move it (screen pixels, origin top left)
//   release                      lift it
//   drag "Cone" "Bowl" 0.5       press on the first, move steadily to the second, release there
//   hold "Lever" 2               press, keep still, release
//   wait 1.5
//   back 0.2                     hold the back key
//   shot mixing-done             in a rendering run, save the frame as mixing-done.png
//
// A TARGET is "Exact Object Name" (quoted; \" and \\ escape inside quotes), X,Y in world units or
// px:X,Y in screen pixels. How many frames each command takes is written in ScriptRunner.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

// Where a pointer command puts the finger. Object targets are looked up when the command runs.
struct ScriptTarget {
  enum class Kind { Object, World, Pixels };
  Kind kind = Kind::Pixels;
  // Kind::Object: the exact name of an active object.
  std::string object;
  // Kind::World: world units; Kind::Pixels: screen pixels.
  Vec2 point;
};

enum class ScriptOp { Wait, UntilScene, Tap, Press, Move, Release, Drag, Hold, Back, Shot };

struct ScriptCommand {
  ScriptOp op = ScriptOp::Wait;
  // The command's line in the script, from 1, for messages.
  int line = 0;
  // tap, press, move, hold: one; drag: from and to.
  std::vector<ScriptTarget> targets;
  // wait, drag, hold, back: the duration; until-scene: the most to wait. Seconds of game time.
  double seconds = 0.0;
  // until-scene: the scene; shot: the picture's name (no folder, no extension).
  std::string name;
};

struct Script {
  std::vector<ScriptCommand> commands;
};

// The longest duration a command may ask for (one day, in seconds): longer is a mistake.
inline constexpr double kMaxScriptSeconds = 86400.0;
// How long until-scene waits when the script does not say (seconds).
inline constexpr double kDefaultUntilSceneSeconds = 30.0;

// Parses a whole script. Null on the first bad line, with "SOURCE:LINE: what is wrong" in
// `error` ("line LINE: ..." when `source` is empty).
std::optional<Script> parse_script(std::string_view text, std::string_view source,
                                   std::string& error);
// Reads and parses a script file; messages name the file.
std::optional<Script> load_script(const std::filesystem::path& path, std::string& error);

// The command's word in a script ("until-scene").
std::string_view script_op_name(ScriptOp op);

}  // namespace engine
