// Animation controllers as scene files write them: states with clips, triggers, transitions.
#include <algorithm>
#include <cfloat>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene_file/scene_parse.h"

namespace quarterturn::engine {
namespace {

// Turns the JSON of an animation controller into an AnimationController and rejects, at the
// offending entry, what the player could not run. States are read first, each with its clip, and a
// clip's length is read before its tracks and events because it limits their times. Transitions
// come last, since they refer to triggers and states by name. The checks establish what
// TriggerAnimator relies on: at least one state, at least one key in each track, rising key times
// and clip lengths above 0. Clips may last up to 3600 seconds.
constexpr double kLongestClip = 3600;

AnimatedProperty parseProperty(const JsonAt& at) {
  const std::string p = at.text();
  if (p == "position") return AnimatedProperty::Position;
  if (p == "scale") return AnimatedProperty::Scale;
  if (p == "rotation") return AnimatedProperty::Rotation;
  if (p == "opacity") return AnimatedProperty::Opacity;
  // There is no return after this, here or after the other failed checks: the code relies on
  // fail() not coming back.
  at.fail("unknown property '" + p + "'; expected 'position', 'scale', 'rotation' or 'opacity'");
}

AnimationTrack parseTrack(const JsonAt& at, double length) {
  at.expectObject({"property", "keys"});
  AnimationTrack track;
  track.property = parseProperty(at.get("property"));
  const JsonAt keys = at.get("keys");
  for (const JsonAt& item : keys.items()) {
    item.expectObject({"time", "value"});
    AnimationKey key;
    const JsonAt time = item.get("time");
    key.time = time.number(0, length);
    // Equal times are refused as well as falling ones: sampling divides by the difference between
    // neighbouring key times. Times 0, 0.5, 0.5 fail at the third key.
    if (!track.keys.empty() && key.time <= track.keys.back().time)
      time.fail("keys must be in increasing time order");
    const JsonAt value = item.get("value");
    // Opacity is a single number from 0 to 1, kept in x. The other properties take three numbers
    // limited to what a float can hold, because sampling narrows a rotation to floats.
    key.value = track.property == AnimatedProperty::Opacity ? glm::dvec3(value.number(0, 1), 0, 0)
                                                            : value.vec3(-FLT_MAX, FLT_MAX);
    track.keys.push_back(key);
  }
  if (track.keys.empty()) keys.fail("a track needs at least one key");
  return track;
}

AnimationEvent parseEvent(const JsonAt& at, double length, const TypeRegistry& types) {
  at.expectObject({"time", "component", "operation", "argument"});
  AnimationEvent event;
  event.time = at.get("time").number(0, length);
  const host::TypeInfo& type = parseTypeName(at.get("component"), types);
  event.component = type.name;
  const JsonAt op = at.get("operation");
  event.operation = op.name();
  // A missing argument stays empty, which is different from 0: it selects the operation's form
  // without a parameter.
  if (const auto arg = at.find("argument"))
    event.argument = arg->integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  // Checked while loading, so a wrong operation or argument form is reported at its place in the
  // file and not when the clip reaches the event.
  checkOperation(op, type, event.operation, event.argument.has_value());
  return event;
}

AnimationClip parseClip(const JsonAt& at, const TypeRegistry& types) {
  at.expectObject({"length", "loop", "tracks", "events"});
  AnimationClip clip;
  const JsonAt length = at.get("length");
  clip.length = length.number(0, kLongestClip);
  // The range above admits 0, so it is refused separately; a looping clip of length 0 would make
  // the player take a remainder by zero.
  if (clip.length == 0) length.fail("a clip must last longer than 0 seconds");
  if (const auto loop = at.find("loop")) clip.loop = loop->boolean();
  if (const auto tracks = at.find("tracks")) {
    for (const JsonAt& item : tracks->items()) {
      AnimationTrack track = parseTrack(item, clip.length);
      // A linear search is enough: there are four properties and repeats are refused, so at most
      // four tracks are ever compared.
      if (std::any_of(clip.tracks.begin(), clip.tracks.end(),
                      [&](const auto& t) { return t.property == track.property; }))
        item.get("property").fail("the clip already has a track of this property");
      clip.tracks.push_back(std::move(track));
    }
  }
  if (const auto events = at.find("events"))
    for (const JsonAt& item : events->items())
      clip.events.push_back(parseEvent(item, clip.length, types));
  // The file may list events in any order. Stable sorting keeps events with equal times in file
  // order, which is the order the player calls them in.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  return clip;
}

}  // namespace

AnimationController parseAnimationController(const JsonAt& at, const TypeRegistry& types) {
  at.expectObject({"name", "triggers", "states", "transitions"});
  AnimationController c;
  c.name = at.get("name").name();
  // Names are looked up in sets: a file may list ten thousand of them, and comparing each
  // with every other would take seconds.
  std::unordered_set<std::string> triggers;
  // Maps each name to its position in c.states. Positions stay right while the vector grows, where
  // pointers to its elements could dangle.
  std::unordered_map<std::string, std::size_t> stateIndex;

  if (const auto list = at.find("triggers")) {
    for (const JsonAt& item : list->items()) {
      std::string trigger = item.name();
      if (!triggers.insert(trigger).second)
        item.fail("the trigger '" + trigger + "' is listed twice");
      c.triggers.push_back(std::move(trigger));
    }
  }
  const JsonAt states = at.get("states");
  for (const JsonAt& item : states.items()) {
    item.expectObject({"name", "clip"});
    AnimationState state;
    const JsonAt name = item.get("name");
    state.name = name.name();
    // The size before the push is the index this state is about to get: 0 for the first, 1 for the
    // second.
    if (!stateIndex.emplace(state.name, c.states.size()).second)
      name.fail("the state '" + state.name + "' is defined twice");
    if (const auto clip = item.find("clip")) state.clip = parseClip(*clip, types);
    c.states.push_back(std::move(state));
  }
  if (c.states.empty()) states.fail("a controller needs at least one state");

  // Use only once all states are read: the returned reference points into c.states, which must not
  // grow while it is held. Reading states first also lets a transition name any state, whatever
  // their order in the file.
  auto stateAt = [&](const JsonAt& ref) -> const AnimationState& {
    const std::string name = ref.name();
    const auto found = stateIndex.find(name);
    if (found == stateIndex.end()) ref.fail("no state named '" + name + "'");
    return c.states[found->second];
  };
  if (const auto transitions = at.find("transitions")) {
    for (const JsonAt& item : transitions->items()) {
      item.expectObject({"from", "to", "trigger"});
      AnimationTransition t;
      const auto from = item.find("from");
      if (from) t.from = stateAt(*from).name;
      t.to = stateAt(item.get("to")).name;
      if (const auto trigger = item.find("trigger")) {
        t.trigger = trigger->name();
        if (!triggers.contains(*t.trigger))
          trigger->fail("the trigger '" + *t.trigger + "' is not among the controller's triggers");
      } else {
        // The player looks for clip-end transitions only after a clip that does not loop has run
        // out. Without a from state, without a clip or with a looping one, this transition could
        // never be taken.
        const AnimationState* source = from ? &stateAt(*from) : nullptr;
        if (!source || !source->clip || source->clip->loop)
          item.fail("a transition without a trigger needs a 'from' state whose clip ends");
      }
      c.transitions.push_back(std::move(t));
    }
  }
  return c;
}

}  // namespace quarterturn::engine
