// The output forms are read by tests outside this repository: keep them exactly.
#include "app/event_printer.h"

#include <ostream>

#include "assist/score_rules.h"

#include "app/object_path.h"

namespace quarterturn::app {

// The engine pointer is set first because replaying the stored lines already needs its frame
// number. The listener is installed last, after the replay. It captures this printer, so the
// printer must stay in place while the engine can still log.
void EventPrinter::watch(engine::Engine& engine) {
  engine_ = &engine;
  engine.setObserver(this);
  // Lines the services wrote while the engine was being made come first.
  for (const auto& text : engine.logSink().lines()) logLine(text);
  engine.logSink().clear();
  engine.logSink().setKeepLines(false);
  engine.logSink().setListener([this](std::string_view text) { logLine(text); });
}

// The sink holds a reference to the stream, which must therefore outlive the printer.
EventPrinter::EventPrinter(std::ostream& out)
    : out_(&out), sink_([&out](std::string_view text) { out << text; }) {}

// Writes the frame prefix straight to the stream, bypassing the sink; the caller supplies the rest
// and the newline.
std::ostream& EventPrinter::line() {
  return *out_ << (engine_ ? engine_->frame() : 0) << ' ';
}

// Hands the sink one whole line per call: scene 3 named Level3 at frame 12 gives "12 scene 3
// Level3". Before an engine is watched the frame is 0. The text lives in a member that the next
// call overwrites.
void EventPrinter::print(std::string_view what, std::string_view rest, std::string_view end) {
  if (!sink_) return;
  text_ = std::to_string(engine_ ? engine_->frame() : 0);
  text_ += ' ';
  text_ += what;
  text_ += rest;
  text_ += end;
  text_ += '\n';
  sink_(text_);
}

void EventPrinter::sceneActivated(int buildIndex, std::string_view name) {
  print("scene ", std::to_string(buildIndex) + ' ', name);
}

void EventPrinter::triggerSet(const engine::Node& animator, std::string_view trigger) {
  print("trigger ", pathOf(animator) + ' ', trigger);
}

void EventPrinter::effectStarted(const engine::Node& effect) {
  print("effect ", pathOf(effect));
}

void EventPrinter::activeChanged(const engine::Node& node, bool active) {
  print("active ", pathOf(node), active ? " true" : " false");
}

void EventPrinter::prefsWritten(std::string_view key, std::int32_t value) {
  // Keys the assist rules claim as their own leave no line in the output.
  if (assist::isOwnKey(key)) return;
  print("prefs ", std::string(key) + ' ', std::to_string(value));
}

void EventPrinter::analyticsSent(bool complete, std::string_view name) {
  print("analytics ", complete ? "complete " : "start ", name);
}

void EventPrinter::socialInitRequested() {
  print("social init");
}
void EventPrinter::socialActivated() {
  print("social activate");
}
void EventPrinter::textShared(std::string_view text) {
  print("share ", text);
}
// Serves both the replay in watch and the live listener. Text is not split, so an embedded newline
// continues without a frame number.
void EventPrinter::logLine(std::string_view text) {
  print("log ", text);
}

}  // namespace quarterturn::app
