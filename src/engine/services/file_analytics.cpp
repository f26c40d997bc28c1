// The events file holds only what the game reported; the keys stay in the settings, since
// the file may be attached to bug reports.
#include "engine/services/file_analytics.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/services/file_io.h"

namespace quarterturn::engine {
namespace {

bool configured(const Settings& settings, std::string_view key) {
  const std::optional<std::string> value = settings.get(key);
  return value && !value->empty();
}

// Level names are the game's own ASCII, but a name is text and must not break its line nor
// the file's JSON: bytes that are not UTF-8 become U+FFFD, one for each longest run that
// starts a character and cannot go on (the Unicode Standard's recommended practice), rather
// than an unreadable line. Written by hand: a JSON library's writer would cost the web page
// several times this function's code for this one string.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      switch (b) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (b < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[b >> 4];
            out += kHex[b & 0xf];
          } else {
            out += static_cast<char>(b);
          }
      }
      ++i;
      continue;
    }
    // How many continuation bytes this lead byte needs, and the range the first may take.
    int need = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      if (b == 0xE0) low = 0xA0;   // no overlong forms
      if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    }
    std::size_t end = i + 1;
    int got = 0;
    for (; got < need && end < text.size(); ++got, ++end) {
      const auto c = static_cast<unsigned char>(text[end]);
      if (c < low || c > high) break;
      low = 0x80;
      high = 0xBF;
    }
    if (need > 0 && got == need) {
      out.append(text.substr(i, end - i));
    } else {
      out += "\xEF\xBF\xBD";
    }
    i = end;  // a byte that broke a character starts the next one
  }
  out += '"';
  return out;
}

}  // namespace

std::optional<EventLine> decodeEventLine(std::string_view line) {
  const nlohmann::json json = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object() || json.size() != 3) return std::nullopt;
  const auto status = json.find("status");
  const auto name = json.find("name");
  const auto seq = json.find("seq");
  if (status == json.end() || name == json.end() || seq == json.end() || !status->is_string() ||
      !name->is_string() || !seq->is_number_integer())
    return std::nullopt;
  const std::string& statusText = status->get_ref<const std::string&>();
  if (statusText != "start" && statusText != "complete") return std::nullopt;
  const long number = seq->get<long>();
  if (number < 1) return std::nullopt;
  return EventLine{
      statusText == "complete" ? host::ProgressionStatus::Complete : host::ProgressionStatus::Start,
      name->get<std::string>(), number};
}

FileAnalytics::FileAnalytics(Settings settings, const std::string& dataDirectory,
                             std::size_t limitBytes)
    : settings_(std::move(settings)),
      path_((std::filesystem::path(dataDirectory) / "analytics-events.jsonl").string()),
      limitBytes_(limitBytes) {
  removeStaleTemporaries(std::filesystem::path(path_).parent_path(), "analytics-events.jsonl");
}

void FileAnalytics::initialize() {
  if (initialized_) return;
  initialized_ = true;
  if (!configured(settings_, "analytics.game_key")) {
    log_.write("ANALYTICS: no game key configured");
  } else if (!configured(settings_, "analytics.secret_key")) {
    log_.write("ANALYTICS: no secret key configured");
  }
  for (const auto& [status, name] : std::exchange(held_, {})) send(status, name);
}

void FileAnalytics::progression(host::ProgressionStatus status, std::string_view name) {
  if (initialized_) {
    send(status, name);
  } else {
    held_.emplace_back(status, name);
  }
}

void FileAnalytics::send(host::ProgressionStatus status, std::string_view name) {
  const bool complete = status == host::ProgressionStatus::Complete;
  std::string line = complete ? R"({"status":"complete","name":)" : R"({"status":"start","name":)";
  line += jsonString(name);
  // Numbered per launch, failures included, so a gap shows an event was lost.
  line += ",\"seq\":" + std::to_string(++sequence_) + "}\n";
  try {
    if (appendLineWithin(path_, line, limitBytes_))
      log_.write("ANALYTICS: '" + printablePath(path_) +
                 "' ended in a line cut short; it is closed before event " +
                 std::to_string(sequence_) + ", and readers skip it");
  } catch (const std::exception& e) {
    log_.write(std::string("ANALYTICS: ") + e.what() + "; event " + std::to_string(sequence_) +
               " is dropped");
    return;
  }
  if (engine_) engine_->observer().analyticsSent(complete, name);
}

void FileAnalytics::attach(Engine& engine) {
  engine_ = &engine;
  log_.attach(engine.log());
}

}  // namespace quarterturn::engine
