// The settings file is hand-edited, so its errors say where, and never echo a line or a value:
// a mistyped line may well hold a secret key.
#include "engine/services/settings.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

#include "engine/services/file_io.h"

namespace quarterturn::engine {
namespace {

// Returns a view into the same text, without copying; text made only of spaces and tabs becomes
// empty.
std::string_view trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

bool validKey(std::string_view key) {
  if (key.empty()) return false;
  // The cast matters: isalnum is undefined for a negative char, which a byte above 0x7F can be.
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-')
      return false;
  return true;
}

// "social.fail" becomes QUARTERTURN_SOCIAL_FAIL. Since '.', '-' and '_' all end up as '_', keys
// such as "a.b" and "a-b" share one variable.
std::string environmentName(std::string_view key) {
  std::string name = "QUARTERTURN_";
  for (char c : key)
    name += (c == '.' || c == '-') ? '_'
                                   : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// A tab counts too, so one inside a value is refused, while those around it were already trimmed
// off.
bool holdsControl(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

SettingsText parseSettings(std::string_view text) {
  SettingsText out;
  // The keys are views into the caller's text; remove_prefix below only moves the view, so they
  // stay valid throughout the parse.
  std::map<std::string_view, int, std::less<>> lineOfKey;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // editors on some systems add it
  int lineNo = 0;
  const auto fail = [&](std::string what) {
    out.values.clear();
    out.error = "line " + std::to_string(lineNo) + ": " + std::move(what);
    return out;
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line break takes all the remaining text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNo;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view content = trim(line);
    // '#' starts a comment only at the front of a line: "a = b # c" gives the value "b # c".
    if (content.empty() || content.front() == '#') continue;
    // The first '=' splits the line, so "a = b=c" gives key "a" and value "b=c".
    const std::size_t eq = content.find('=');
    if (eq == std::string_view::npos) return fail("expected 'key = value'");
    const std::string_view key = trim(content.substr(0, eq));
    if (!validKey(key)) return fail("the key must be letters, digits, '_', '.' or '-'");
    const std::string_view value = trim(content.substr(eq + 1));
    // A NUL cuts a path short where the system reads it, so the game would use some other
    // folder than the one written; no setting has a use for the other control bytes either.
    if (holdsControl(value)) return fail("the value holds a control character");
    if (const auto [it, added] = lineOfKey.emplace(key, lineNo); !added)
      return fail("the key of line " + std::to_string(it->second) + " is set again");
    out.values.emplace(key, value);
  }
  return out;
}

EnvironmentLookup processEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // The view need not end in a NUL, which getenv requires, hence the temporary string.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

Settings Settings::load(const std::filesystem::path& path, EnvironmentLookup environment) {
  Settings s;
  // Set before the file is read, so the early returns below still leave environment overrides
  // working.
  s.environment_ = std::move(environment);
  const FileRead file = readFile(path.string(), kSmallTextFileLimit);
  if (file.missing()) return s;
  const std::string where = "SETTINGS: '" + path.string() + "'";
  const std::string consequence = "; the file is ignored and the defaults are used";
  if (file.error) {
    s.problems_.push_back(where + " cannot be read: " + file.error.message() + consequence);
    return s;
  }
  SettingsText parsed = parseSettings(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  if (parsed.error) {
    s.problems_.push_back(where + ", " + *parsed.error + consequence);
    return s;
  }
  s.values_ = std::move(parsed.values);
  return s;
}

// An empty variable counts as unset and cannot blank out the file's value. An empty value in the
// file is returned as an empty string, not nullopt.
std::optional<std::string> Settings::get(std::string_view key) const {
  if (environment_) {
    std::optional<std::string> fromEnvironment = environment_(environmentName(key));
    if (fromEnvironment && !fromEnvironment->empty()) return fromEnvironment;
  }
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// The text is compared whole and untrimmed: "Yes" matches, " yes" does not.
std::optional<bool> flagValue(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* yes : {"1", "true", "yes", "on"})
    if (lower == yes) return true;
  for (const char* no : {"0", "false", "no", "off"})
    if (lower == no) return false;
  return std::nullopt;
}

}  // namespace quarterturn::engine
