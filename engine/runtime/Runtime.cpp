/*
 * Drives a run frame by frame: step_frame takes one time step through input, physics, component
 * steps, sequences, tweens and animation, and end_of_frame then frees what was queued and opens a
 * requested scene. Objects live in two scenes, the active one, replaced at a load, and the
 * persistent one, kept for the runtime's life. Component code runs inside guard with a CallSite
 * that says where an error came from, and observers are told of events through notify. Raw Object
 * pointers held during a frame rely on deletions waiting for its end.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Services.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Photos.h"
#include "engine/runtime/Observer.h"
#include "engine/scene/KeepOnce.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {
// The runtime that current() returns: the one built last, unless another has since called
// make_current, which step_frame and load_scene_now do on entry. With several runtimes alive it
// follows whichever is being stepped.
Runtime* g_current = nullptr;
}

// The replaceable subsystems start with null, in-memory or default implementations, so the
// accessors can return a reference before the host has set anything. The persistent scene has
// build index -1, which no entry of the build order can have.
Runtime::Runtime()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      sequences_(std::make_unique<SequenceScheduler>(*this)),
      tweens_(std::make_unique<TweenSystem>(*this)),
      physics_(std::make_unique<Physics>(*this)),
      input_(std::make_unique<Input>(*this)),
      audio_(std::make_unique<NullAudioDevice>()),
      prefs_(std::make_unique<MemoryPreferences>()),
      services_(std::make_unique<NullServices>()),
      assets_(std::make_unique<Assets>()),
      photos_(std::make_unique<Photos>()) {
  persistent_->runtime_ = this;
  g_current = this;
  log_sink_id_ = add_log_sink([this](LogLevel level, std::string_view text) {
    notify([&](Observer& o) { o.on_log(level, text); });
  });
}

Runtime::~Runtime() {
  // The sink captures this, so it goes first: a line logged while the components die must not
  // reach the observers through a runtime being torn down.
  remove_log_sink(log_sink_id_);
  // Scenes go first: their components may still talk to the subsystems while they die.
  active_.reset();
  // Only the roots are cleared; the scene object stays, because find and all_objects use
  // persistent_ without a null check and a dying component may still call them.
  persistent_->roots_.clear();
  sequences_->drop_orphans();
  if (g_current == this) g_current = nullptr;
}

Runtime& Runtime::current() {
  if (!g_current) fail("no runtime is running: create an engine::Runtime first");
  return *g_current;
}

Runtime* Runtime::current_or_null() {
  return g_current;
}

void Runtime::make_current() {
  g_current = this;
}

// --- frame -----------------------------------------------------------------------------------

void Runtime::step_frame(float dt_sec) {
  make_current();
  // A long stall is cut to max_frame_sec_ and a negative step becomes 0. With a limit of 0.1, a 2
  // second stall moves the game on by 0.1 seconds.
  dt_sec_ = std::clamp(dt_sec, 0.0f, max_frame_sec_);
  ++frame_;
  // A photo asked for last frame that no drawing took: this run draws nothing.
  photos_->frame_begins();
  if (game_held_) {
    step_held_frame();
    return;
  }
  time_sec_ += static_cast<double>(dt_sec_);

  // 1. Input.
  input_->process();
  // 2. Physics and triggers.
  physics_->step(dt_sec_);
  // 3. Per-frame steps. Objects created during the frame get their first step next frame.
  const std::vector<Object*> snapshot = all_objects();
  step_components(snapshot, dt_sec_, false);
  // 4. Sequences.
  sequences_->resume_due();
  // 5. Tweens, then animators and particles.
  tweens_->advance(dt_sec_);
  step_components(snapshot, dt_sec_, true);
  // 6. End of frame.
  end_of_frame();
}

void Runtime::step_held_frame() {
  // Only input and what covers the game; game time stands still.
  input_->process();
  const std::vector<Object*> snapshot = all_objects();
  for (Object* o : snapshot) {
    if (o->destroy_requested() || !o->active()) continue;
    const std::size_t n = o->components().size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = o->components()[i].get();
      // The components that run here still get the frame's real step, so they keep moving while
      // time_sec_ does not. Nothing calls on_animate, and tweens and sequences do not advance
      // during a hold.
      if (!c->is_live() || !c->created_ || !c->runs_while_game_held()) continue;
      guard({o, c, "step"}, [&] { c->on_step(dt_sec_); });
    }
  }
  end_of_frame();
}

void Runtime::hold_game(bool held) {
  if (held == game_held_) return;
  game_held_ = held;
  if (held) {
    // Only sources playing at this moment are noted, so a sound the game had paused itself stays
    // paused after the hold.
    for (Object* o : all_objects()) {
      for (const auto& c : o->components()) {
        auto* sound = dynamic_cast<AudioSource*>(c.get());
        if (sound && sound->is_playing()) {
          sound->pause();
          held_sounds_.emplace_back(sound);
        }
      }
    }
    return;
  }
  auto sounds = std::move(held_sounds_);
  held_sounds_.clear();
  for (Ref<Component>& ref : sounds) {
    // The Ref is null when the source was freed during the hold, and dynamic_cast passes null
    // through. A source that is no longer paused is left alone.
    auto* sound = dynamic_cast<AudioSource*>(ref.get());
    if (sound && sound->is_paused() && sound->is_live()) sound->play();
  }
}

void Runtime::step_components(const std::vector<Object*>& snapshot, float dt_sec, bool animate) {
  // The snapshot stays valid for the whole frame: nothing is freed before end_of_frame.
  for (Object* o : snapshot) {
    if (o->destroy_requested() || !o->active()) continue;
    // Components added during the loop are appended; they join from the next frame.
    const std::size_t n = o->components().size();
    for (std::size_t i = 0; i < n; ++i) {
      // Looked up by index each time, because on_step may append components and so move the
      // vector's storage.
      Component* c = o->components()[i].get();
      if (!c->is_live() || !c->created_) continue;
      if (animate) {
        guard({o, c, "animate"}, [&] { c->on_animate(dt_sec); });
      } else {
        guard({o, c, "step"}, [&] { c->on_step(dt_sec); });
      }
    }
  }
}

void Runtime::end_of_frame() {
  // Deletion is queued through the frame and flushed here, so that every system saw the same
  // objects during the frame and no handle went stale halfway through it.
  if (!remove_queue_.empty() || !destroy_queue_.empty()) note_layout_change();
  // Destructors may queue more work while a batch is freed, so this repeats until both queues are
  // empty. Each batch is moved out first, so that additions do not disturb the loop over it. An
  // object or component queued twice is freed once: its second Ref reads as null.
  while (!remove_queue_.empty() || !destroy_queue_.empty()) {
    auto removals = std::move(remove_queue_);
    remove_queue_.clear();
    for (Ref<Component>& ref : removals) {
      Component* c = ref.get();
      if (!c) continue;
      auto& list = c->object_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    auto doomed = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (Ref<Object>& ref : doomed) {
      Object* o = ref.get();
      if (!o) continue;  // already gone with a destroyed parent
      auto& list = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
      std::erase_if(list, [o](const std::unique_ptr<Object>& p) { return p.get() == o; });
    }
  }
  sequences_->drop_orphans();
  tweens_->drop_dead();

  // A scene asked for while the game is held opens once the hold ends.
  if (pending_load_ && !game_held_) {
    // The request is cleared before the load, so that a load asked for by a creation step of the
    // new scene stays pending until the next end of frame.
    const std::string name = std::move(*pending_load_);
    pending_load_.reset();
    load_scene_now(name);
  }
}

// --- scenes ----------------------------------------------------------------------------------

void Runtime::set_build_order(std::vector<std::string> scene_names) {
  build_order_ = std::move(scene_names);
}

static int index_of(const std::vector<std::string>& order, std::string_view name) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Loads at once and frees the old scene, so a call from inside a step would leave step_frame's
// snapshot pointing at dead objects; load_scene is the way to ask from there. The checks and the
// building itself come before install_scene, so a failure leaves the active scene in place.
bool Runtime::load_scene_now(std::string_view name) {
  make_current();
  const int index = index_of(build_order_, name);
  if (index < 0) {
    log_error("SCENE: scene \"{}\" is not in the build order; staying in \"{}\"", name,
              active_scene_name());
    return false;
  }
  if (!scene_builder_) {
    log_error("SCENE: no scene builder is set; cannot load \"{}\"", name);
    return false;
  }
  std::string error;
  std::unique_ptr<Scene> scene;
  try {
    scene = scene_builder_(*this, std::string(name), index, error);
  } catch (const std::exception& e) {
    error = e.what();
    scene.reset();
  }
  if (!scene) {
    log_error("SCENE: cannot load \"{}\": {}", name, error);
    return false;
  }
  install_scene(std::move(scene));
  return true;
}

void Runtime::install_scene(std::unique_ptr<Scene> scene) {
  // The old scene's objects die here; their sequences and tweens end with them.
  active_.reset();
  sequences_->drop_orphans();
  tweens_->drop_dead();
  destroy_queue_.clear();
  remove_queue_.clear();

  drop_second_copies(*scene);
  scene->runtime_ = this;
  active_ = std::move(scene);
  note_layout_change();
  ++scene_loads_;
  // A back press made for the old scene does not act in the new one.
  input_->forget_back_press();
  const std::string name = active_->name();
  const int index = active_->build_index();
  notify([&](Observer& o) { o.on_scene_loaded(name, index); });
  run_creation_pass(*active_);
}

// Compares roots by name, and both must have KeepOnce. If a kept "Music" already sits in the
// persistent scene, loading a scene with its own KeepOnce root "Music" discards the new one and
// keeps the old with its state.
void Runtime::drop_second_copies(Scene& scene) {
  std::erase_if(scene.roots_, [this](const std::unique_ptr<Object>& root) {
    if (!root->get<KeepOnce>()) return false;
    for (const auto& kept : persistent_->roots_) {
      if (kept->name() == root->name() && kept->get<KeepOnce>()) return true;
    }
    return false;
  });
}

void Runtime::run_creation_pass(Scene& scene) {
  std::vector<Object*> objects;
  scene.collect(objects);
  Scene* const installed = &scene;
  for (Object* o : objects) {
    // A creation step may load another scene only at the end of the frame, so `scene` lives on.
    if (active_.get() != installed && installed != persistent_.get()) return;
    if (!o->active() || o->destroy_requested()) continue;
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (!c->created_ && !c->removed_) create_component(*c);
    }
  }
}

void Runtime::load_scene(std::string_view name) {
  if (index_of(build_order_, name) < 0) {
    log_error("SCENE: scene \"{}\" is not in the build order; staying in \"{}\"", name,
              active_scene_name());
    return;
  }
  // The last request of a frame wins. Asking for the active scene again reloads it, as nothing
  // compares the two names.
  pending_load_ = std::string(name);
}

void Runtime::load_scene(int build_index) {
  if (build_index < 0 || build_index >= static_cast<int>(build_order_.size())) {
    log_error("SCENE: no scene has build index {}; staying in \"{}\"", build_index,
              active_scene_name());
    return;
  }
  pending_load_ = build_order_[static_cast<std::size_t>(build_index)];
}

const std::string& Runtime::active_scene_name() const {
  static const std::string none;
  return active_ ? active_->name() : none;
}

int Runtime::active_scene_index() const {
  return active_ ? active_->build_index() : -1;
}

Scene& Runtime::create_empty_scene(std::string name, int build_index) {
  auto scene = std::make_unique<Scene>(std::move(name), build_index);
  scene->runtime_ = this;
  active_ = std::move(scene);
  note_layout_change();
  return *active_;
}

// --- lookups ---------------------------------------------------------------------------------

Object* Runtime::find(std::string_view name) const {
  if (Object* o = persistent_->find(name)) return o;
  return active_ ? active_->find(name) : nullptr;
}

Object& Runtime::require(std::string_view name) const {
  Object* o = find(name);
  if (!o) fail("no active object named \"{}\"", name);
  return *o;
}

std::vector<Object*> Runtime::all_objects() const {
  std::vector<Object*> out;
  persistent_->collect(out);
  if (active_) active_->collect(out);
  return out;
}

// --- errors ----------------------------------------------------------------------------------

void Runtime::report_error(const CallSite& site, std::string_view cause) {
  ++error_count_;
  const Object* o = site.object;
  const std::string scene = (o && o->scene_) ? o->scene_->name() : active_scene_name();
  // With an empty site, active scene Demo and cause "boom", the line reads: ERROR: scene "Demo",
  // object "-", component -, call: boom
  const std::string line = fmt::format(
      "ERROR: scene \"{}\", object \"{}\", component {}, {}: {}", scene, o ? o->path() : "-",
      site.component ? site.component->type().name() : std::string("-"),
      site.operation.empty() ? std::string_view("call") : site.operation, cause);
  notify([&](Observer& ob) { ob.on_error(line); });
  log_line(LogLevel::Error, line);
}

// --- components ------------------------------------------------------------------------------

void Runtime::create_component(Component& c) {
  if (c.created_ || c.removed_) return;
  // Set before the call, so that on_create cannot run twice, neither when it reaches this method
  // again nor after it has failed.
  c.created_ = true;
  guard({c.object_, &c, "create"}, [&] { c.on_create(); });
}

void Runtime::create_components(Object& object) {
  if (!object.active() || object.destroy_requested()) return;
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    create_component(*object.components()[i]);
  }
  for (std::size_t i = 0; i < object.children().size(); ++i) {
    Object& child = *object.children()[i];
    if (child.active_self()) create_components(child);
  }
}

bool Runtime::invoke(Component& component, std::string_view op_name, int arg,
                     std::string_view via) {
  // With via "button" and operation "Play" the site is named "button Play". An unknown operation
  // fails inside the guard, so it is handled like an error of the operation itself.
  const std::string site_name = fmt::format("{} {}", via, op_name);
  return guard({component.object_, &component, site_name}, [&] {
    const OpInfo* op = component.type().op(op_name);
    if (!op) fail("{} has no operation \"{}\"", component.type().name(), op_name);
    op->invoke(component, arg);
  });
}

void Runtime::start_sequence(Object& owner, Component* component, Sequence sequence,
                             std::string_view name) {
  sequences_->start(owner, component, std::move(sequence), std::string(name));
}

void Runtime::queue_destroy(Object& object) {
  destroy_queue_.emplace_back(object);
}

void Runtime::queue_remove(Component& component) {
  remove_queue_.emplace_back(component);
}

// --- subsystems ------------------------------------------------------------------------------

AudioDevice& Runtime::audio() {
  return *audio_;
}
// The old device is destroyed here, so a reference taken from audio() earlier must not be used
// afterwards. The other setters below work the same way.
void Runtime::set_audio(std::unique_ptr<AudioDevice> device) {
  audio_ = std::move(device);
}
Preferences& Runtime::prefs() {
  return *prefs_;
}
void Runtime::set_prefs(std::unique_ptr<Preferences> prefs) {
  prefs_ = std::move(prefs);
}
Services& Runtime::services() {
  return *services_;
}
void Runtime::set_services(std::unique_ptr<Services> s) {
  services_ = std::move(s);
}
Assets& Runtime::assets() {
  return *assets_;
}
void Runtime::set_assets(std::unique_ptr<Assets> a) {
  assets_ = std::move(a);
}

// Observers are not owned: each must be removed before it dies. One added twice is told twice, and
// a single removal takes out both.
void Runtime::add_observer(Observer* observer) {
  observers_.push_back(observer);
}
void Runtime::remove_observer(Observer* observer) {
  std::erase(observers_, observer);
}

void Runtime::open_url(std::string_view url) {
  if (!is_safe_https_url(url)) {
    log_warning("SERVICES: refused to open \"{}\": only https addresses are opened", url);
    return;
  }
  // Observers hear of the address before the service tries it, so a trace has the event even when
  // opening fails; a refused address leaves only the warning.
  notify([&](Observer& o) { o.on_url(url); });
  if (!services_->open_url(url)) log_warning("SERVICES: could not open \"{}\"", url);
}

void Runtime::quit() {
  if (quit_requested_) return;
  quit_requested_ = true;
  notify([](Observer& o) { o.on_quit(); });
}

namespace {

template <typename F>
void for_each_audio_source(const Runtime& runtime, F&& fn) {
  for (Object* o : runtime.all_objects()) {
    for (const auto& component : o->components()) {
      if (auto* source = dynamic_cast<AudioSource*>(component.get())) fn(*source);
    }
  }
}

}  // namespace

void Runtime::set_sound_on(bool on) {
  sound_on_ = on;
  // Switching on only sets the flag; no stopped source is started again here. Music is left to
  // set_music_on, which pauses its sources instead of stopping them.
  if (on) return;
  for_each_audio_source(*this, [](AudioSource& source) {
    if (!source.music) source.stop();
  });
}

void Runtime::set_music_on(bool on) {
  music_on_ = on;
  if (on) return;
  for_each_audio_source(*this, [](AudioSource& source) {
    if (source.music) source.pause();
  });
}

}  // namespace engine
