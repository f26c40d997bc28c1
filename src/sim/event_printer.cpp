// The output forms are read by tests outside this repository: keep them exactly.
#include "sim/event_printer.h"

#include "assist/score_rules.h"

#include "sim/object_path.h"

namespace quarterturn::sim {

// Turns engine callbacks and log lines into text on one stream, each written through line() so
// that it starts with the frame number. watch first prints the log lines already kept, then clears
// them and listens for new ones, so none appears twice. The engine keeps a pointer to this printer
// as observer and listener, so the printer must outlive its use there.
void EventPrinter::watch(engine::Engine& engine) {
  engine_ = &engine;
  engine.setObserver(this);
  // Lines the services wrote while the engine was being made come first.
  for (const auto& text : engine.logSink().lines()) logLine(text);
  engine.logSink().clear();
  engine.logSink().setKeepLines(false);
  engine.logSink().setListener([this](std::string_view text) { logLine(text); });
}

std::ostream& EventPrinter::line() {
  // Before watch there is no engine and the number is 0. The caller adds the rest of the line and
  // its newline.
  return out_ << (engine_ ? engine_->frame() : 0) << ' ';
}

void EventPrinter::sceneActivated(int buildIndex, std::string_view name) {
  line() << "scene " << buildIndex << ' ' << name << '\n';
}

void EventPrinter::triggerSet(const engine::Node& animator, std::string_view trigger) {
  line() << "trigger " << pathOf(animator) << ' ' << trigger << '\n';
}

void EventPrinter::effectStarted(const engine::Node& effect) {
  line() << "effect " << pathOf(effect) << '\n';
}

void EventPrinter::activeChanged(const engine::Node& node, bool active) {
  line() << "active " << pathOf(node) << (active ? " true" : " false") << '\n';
}

void EventPrinter::prefsWritten(std::string_view key, std::int32_t value) {
  // Keys that belong to the assist code are left out, so its writes do not change the printed
  // output.
  if (assist::isOwnKey(key)) return;
  line() << "prefs " << key << ' ' << value << '\n';
}

void EventPrinter::analyticsSent(bool complete, std::string_view name) {
  line() << "analytics " << (complete ? "complete " : "start ") << name << '\n';
}

void EventPrinter::socialInitRequested() {
  line() << "social init\n";
}
void EventPrinter::socialActivated() {
  line() << "social activate\n";
}
void EventPrinter::logLine(std::string_view text) {
  line() << "log " << text << '\n';
}

}  // namespace quarterturn::sim
