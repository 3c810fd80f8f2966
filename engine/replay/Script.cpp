/*
 * Turns script text into a list of commands, or into one message about the first bad line. Each
 * line is split into tokens that remember whether they were quoted; the first token picks an
 * operation from a table and the rest are checked against what that operation takes. A failed
 * check comes back as false with a message that knows no position, and parse_script puts the
 * source and line number in front. Object targets stay as names here, since finding them needs a
 * running game.
 */
#include "engine/replay/Script.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {
namespace {

// Read in both directions: parse_script goes from word to op, script_op_name from op to word. A
// new operation needs a row here, a larger array size and a case in parse_arguments; without the
// row its name comes out as "?".
constexpr std::array<std::pair<ScriptOp, std::string_view>, 10> kOps{{
    {ScriptOp::Wait, "wait"},
    {ScriptOp::UntilScene, "until-scene"},
    {ScriptOp::Tap, "tap"},
    {ScriptOp::Press, "press"},
    {ScriptOp::Move, "move"},
    {ScriptOp::Release, "release"},
    {ScriptOp::Drag, "drag"},
    {ScriptOp::Hold, "hold"},
    {ScriptOp::Back, "back"},
    {ScriptOp::Shot, "shot"},
}};

struct Token {
  std::string text;
  // Kept because the text alone is ambiguous: "1,2" in quotes is an object's name, while a bare
  // 1,2 is a point in the world.
  bool quoted = false;
};

// Counting '\r' as space lets files with CRLF line ends parse like the others. '\n' is absent
// because parse_script has already cut the text there.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Splits a line into words and "quoted strings", dropping a trailing comment. False with a
// message for an unclosed quote or a stray one.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (is_space(c)) {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token token;
    if (c == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        // The escaped character is consumed here, so it never reaches the test for the closing
        // quote: "a\"b" gives the five-character source a\"b without its backslash, that is a"b.
        if (q == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            error = "inside quotes a backslash escapes only \\\" or \\\\";
            return false;
          }
          token.text += line[i++];
          continue;
        }
        token.text += q;
      }
      if (!closed) {
        error = "the quote is not closed";
        return false;
      }
      // Refuses "Cone""Bowl" and "Cone"x, which would otherwise become two tokens with no space
      // between them. A comment may follow the quote directly.
      if (i < line.size() && !is_space(line[i]) && line[i] != '#') {
        error = "a closing quote must be followed by a space";
        return false;
      }
    } else {
      // A '#' ends a word even without a space before it: wait 2#note gives the tokens wait and 2,
      // and the outer loop then drops the rest.
      while (i < line.size() && !is_space(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          error = fmt::format("a quote inside the word \"{}\": put the whole name in quotes",
                              token.text);
          return false;
        }
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

// The whole text must be one finite number. 1.5s fails because from_chars stops before the s, and
// inf and nan, which from_chars does read, fail the isfinite test. A lone '+' leaves nothing to
// read and fails too.
bool parse_number(std::string_view text, double& out) {
  if (text.empty()) return false;
  // from_chars takes no leading '+'; accept it, people write it.
  if (text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool parse_seconds(const Token& token, double& out, std::string& error) {
  // A quoted number is refused, so wait "2" is an error although its text would parse.
  if (token.quoted || !parse_number(token.text, out)) {
    error = fmt::format("\"{}\" is not a number of seconds", token.text);
    return false;
  }
  // Both ends are allowed; 0 is a valid duration, and the runner decides what it means for each
  // command.
  if (out < 0.0 || out > kMaxScriptSeconds) {
    error = fmt::format("{} seconds is out of range (0 to {})", token.text, kMaxScriptSeconds);
    return false;
  }
  return true;
}

// Splits at the first comma, so 1,2,3 fails: the second half, 2,3, is not a number. A space after
// the comma fails as well, because the token then ends at the comma and the second half is empty.
bool parse_point(std::string_view text, Vec2& out) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  double x = 0.0;
  double y = 0.0;
  if (!parse_number(text.substr(0, comma), x) || !parse_number(text.substr(comma + 1), y)) {
    return false;
  }
  out = {static_cast<float>(x), static_cast<float>(y)};
  // Checked again after narrowing: 1e300 is a finite double but does not fit in a float.
  return std::isfinite(out.x) && std::isfinite(out.y);
}

// The quotes decide first, so "px:1,2" in quotes means an object with that name, not a pixel.
bool parse_target(const Token& token, ScriptTarget& out, std::string& error) {
  if (token.quoted) {
    if (token.text.empty()) {
      error = "the object name is empty";
      return false;
    }
    out.kind = ScriptTarget::Kind::Object;
    out.object = token.text;
    return true;
  }
  std::string_view text = token.text;
  if (text.starts_with("px:")) {
    out.kind = ScriptTarget::Kind::Pixels;
    if (parse_point(text.substr(3), out.point)) return true;
    error = fmt::format("\"{}\" is not a pixel point: write px:X,Y", token.text);
    return false;
  }
  // Everything bare without the px: prefix is tried as a world point. An unquoted object name
  // therefore ends up in the message below, which lists all three forms.
  out.kind = ScriptTarget::Kind::World;
  if (parse_point(text, out.point)) return true;
  error = fmt::format(
      "\"{}\" is not a target: write \"Object Name\" (in quotes), X,Y in world units or "
      "px:X,Y in pixels",
      token.text);
  return false;
}

bool parse_name(const Token& token, std::string& out, std::string& error) {
  if (token.text.empty()) {
    error = "the name is empty";
    return false;
  }
  out = token.text;
  return true;
}

// Fills `cmd` from the words after the command word.
bool parse_arguments(ScriptCommand& cmd, const std::vector<Token>& args, std::string& error) {
  const std::string_view word = script_op_name(cmd.op);
  // Checks the argument count and builds the message from the same limits: tap without a target
  // gives "tap takes 1 argument: tap TARGET", and release with one gives "release takes no
  // arguments". The cases below call it before they index args, and && or || stops them when it
  // fails.
  const auto expect = [&](std::size_t min, std::size_t max, std::string_view usage) {
    if (args.size() >= min && args.size() <= max) return true;
    const std::string count = max == 0     ? std::string("no arguments")
                              : min == max ? fmt::format("{} argument{}", min, min == 1 ? "" : "s")
                                           : fmt::format("{} to {} arguments", min, max);
    error = usage.empty() ? fmt::format("{} takes {}", word, count)
                          : fmt::format("{} takes {}: {} {}", word, count, word, usage);
    return false;
  };

  switch (cmd.op) {
    case ScriptOp::Wait:
    case ScriptOp::Back:
      return expect(1, 1, "SECONDS") && parse_seconds(args[0], cmd.seconds, error);
    case ScriptOp::UntilScene:
      if (!expect(1, 2, "NAME [MAX_SECONDS]") || !parse_name(args[0], cmd.name, error)) {
        return false;
      }
      // The default goes in first and stays unless a second argument overwrites it.
      cmd.seconds = kDefaultUntilSceneSeconds;
      return args.size() < 2 || parse_seconds(args[1], cmd.seconds, error);
    case ScriptOp::Tap:
    case ScriptOp::Press:
    case ScriptOp::Move:
      // The element must exist before parse_target writes into it. The runner also goes by the
      // size of this list when it resolves targets.
      cmd.targets.resize(1);
      return expect(1, 1, "TARGET") && parse_target(args[0], cmd.targets[0], error);
    case ScriptOp::Release:
      return expect(0, 0, "");
    case ScriptOp::Drag:
      cmd.targets.resize(2);
      return expect(3, 3, "FROM TO SECONDS") && parse_target(args[0], cmd.targets[0], error) &&
             parse_target(args[1], cmd.targets[1], error) &&
             parse_seconds(args[2], cmd.seconds, error);
    case ScriptOp::Hold:
      cmd.targets.resize(1);
      return expect(2, 2, "TARGET SECONDS") && parse_target(args[0], cmd.targets[0], error) &&
             parse_seconds(args[1], cmd.seconds, error);
    case ScriptOp::Shot:
      if (!expect(1, 1, "NAME") || !parse_name(args[0], cmd.name, error)) return false;
      // The name becomes a file in the shots folder and must stay there.
      if (cmd.name.find_first_of("/\\") != std::string::npos || cmd.name.starts_with(".")) {
        error = fmt::format("\"{}\" is not a plain file name", cmd.name);
        return false;
      }
      return true;
  }
  // Each case above returns, so only a value outside the enum gets here.
  return false;
}

}  // namespace

// The view points at a string literal in the table, so callers may keep it.
std::string_view script_op_name(ScriptOp op) {
  for (const auto& [value, name] : kOps) {
    if (value == op) return name;
  }
  return "?";
}

std::optional<Script> parse_script(std::string_view text, std::string_view source,
                                   std::string& error) {
  Script script;
  int line_number = 0;
  while (!text.empty() || line_number == 0) {
    ++line_number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

    std::string problem;
    std::vector<Token> tokens;
    // A blank or comment line yields no tokens and leaves problem empty, so it is skipped. A
    // tokenizer failure sets problem and falls through to the report below.
    if (tokenize(line, tokens, problem) && !tokens.empty()) {
      ScriptCommand cmd;
      cmd.line = line_number;
      bool known = false;
      for (const auto& [op, name] : kOps) {
        // The command word must be bare: "wait" in quotes is reported as unknown.
        if (!tokens[0].quoted && tokens[0].text == name) {
          cmd.op = op;
          known = true;
        }
      }
      if (!known) {
        problem = fmt::format("unknown command \"{}\"", tokens[0].text);
      } else if (parse_arguments(cmd, {tokens.begin() + 1, tokens.end()}, problem)) {
        script.commands.push_back(std::move(cmd));
      }
    }
    if (!problem.empty()) {
      error = source.empty() ? fmt::format("line {}: {}", line_number, problem)
                             : fmt::format("{}:{}: {}", source, line_number, problem);
      return std::nullopt;
    }
  }
  return script;
}

std::optional<Script> load_script(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("cannot read the script \"{}\"", path.string());
    return std::nullopt;
  }
  std::ostringstream buffer;
  // An empty file inserts nothing and sets the buffer's fail bit, but str() still returns the
  // empty text, which parses as an empty script.
  buffer << in.rdbuf();
  // The parser gets a view of a temporary string. That holds because tokens and commands copy
  // their text before the call returns.
  return parse_script(buffer.str(), path.string(), error);
}

}  // namespace engine
