// Late lookup of bound operations, inside the engine's failure boundary.
#include "engine/binding.h"

#include "engine/engine.h"

namespace quarterturn::engine {
namespace {

// bindOperation() stores the target and the names in a listener, and nothing is looked up until
// the event fires. Then callOperation() runs invoke() inside guarded(), which searches the
// target's components by type name, so a wrong name shows at the call and not at binding.
void invoke(const host::Object& target, const std::string& type, const std::string& operation,
            std::optional<int> argument) {
  for (const auto& c : target->components()) {
    // The first component of the type settles the matter: if it lacks the operation, a second one
    // isn't tried.
    if (c->type().name != type) continue;
    const host::Operation* op = c->type().find(operation);
    // The argument must match the operation's form; neither form falls back to the other.
    if (op && argument && op->callWithInt) return op->callWithInt(*c, *argument);
    if (op && !argument && op->call) return op->call(*c);
    throw std::runtime_error("no operation " + type + "." + operation +
                             (argument ? "(int)" : "()"));
  }
  throw host::MissingObject("no " + type + " on '" + target->name() + "'");
}

}  // namespace

bool callOperation(Engine& engine, const host::Object& target, const std::string& componentType,
                   const std::string& operation, std::optional<int> argument) {
  return guarded(
      engine.log(), [&] { return "event " + componentType + "." + operation; },
      [&] { invoke(target, componentType, operation, argument); });
}

void bindOperation(Engine& engine, host::Event& event, host::Object target,
                   std::string componentType, std::string operation, std::optional<int> argument) {
  // Both copies are made before the listener's captures move the names away. The listener keeps a
  // reference to the engine, which must outlive it.
  std::string description = componentType + "." + operation;
  host::Event::Calls calls{componentType, operation};
  event.addListener(
      [&engine, target = std::move(target), type = std::move(componentType),
       op = std::move(operation), argument] { callOperation(engine, target, type, op, argument); },
      std::move(description), std::move(calls));
}

}  // namespace quarterturn::engine
