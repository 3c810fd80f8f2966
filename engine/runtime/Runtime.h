// The runtime: the frame loop, the loaded scenes, game time and the subsystems. Exactly one is
// current at a time (Runtime::current()), which is how static game helpers reach the scene.
//
// One frame, in this order (step_frame):
//   1. input: UI pointer-down, then press / move / release on colliders
//   2. physics: rigid bodies, then trigger-enter for overlaps that began this frame
//   3. on_step of live components, in scene order
//   4. sequences whose waits are over resume, in the order they were started
//   5. tweens advance in the order they were started; then animators and particles (on_animate)
//   6. end of frame: destroyed objects and removed components go; a requested scene load happens
// Rendering (7) is the host's business, after step_frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Observer;
class Photos;
class Services;
class Preferences;
class TweenSystem;
class Physics;
class Input;
class AudioDevice;
class Assets;
class SequenceScheduler;
struct GameConfig;

// Names the call into game code that an engine error interrupted.
struct CallSite {
  const Object* object = nullptr;
  const Component* component = nullptr;
  std::string_view operation;
};

// Builds a scene by name; the scene loader is the usual one. Returns null and fills `error`
// when the scene cannot be built (nothing of it is kept then).
using SceneBuilder = std::function<std::unique_ptr<Scene>(Runtime&, const std::string& name,
                                                          int build_index, std::string& error)>;

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime that game code talks to. An engine error when there is none.
  static Runtime& current();
  static Runtime* current_or_null();
  // Makes this runtime the current one (the newest one is current by default).
  void make_current();

  // --- time -----------------------------------------------------------------------------------
  // Runs one frame of dt seconds (capped at max_frame_sec()).
  void step_frame(float dt_sec);
  double time_sec() const { return time_sec_; }
  // Holds the game, as a phone does while something covers it (a full-screen advert): game time
  // stands still, so no wait ends, no tween or animation moves and no scene load happens; every
  // sound that is playing pauses and plays on when the hold ends. Input is still read and the
  // components that run while held (runs_while_game_held) still step, with the frame's time.
  void hold_game(bool held);
  bool game_held() const { return game_held_; }
  float delta_time_sec() const { return dt_sec_; }
  std::int64_t frame() const { return frame_; }
  float max_frame_sec() const { return max_frame_sec_; }
  void set_max_frame_sec(float sec) { max_frame_sec_ = sec; }

  // --- scenes ---------------------------------------------------------------------------------
  void set_build_order(std::vector<std::string> scene_names);
  const std::vector<std::string>& build_order() const { return build_order_; }
  void set_scene_builder(SceneBuilder builder) { scene_builder_ = std::move(builder); }
  // Loads a scene now (start-up, tests). False when it cannot be built; the current scene stays.
  bool load_scene_now(std::string_view name);
  // Requests a load at the end of this frame, replacing every loaded scene but the objects kept
  // across loads. An unknown name or index logs an error and the current scene stays.
  void load_scene(std::string_view name);
  void load_scene(int build_index);
  // The scene whose objects the player sees; null before the first load.
  Scene* active_scene() const { return active_.get(); }
  // Scenes installed so far: changes whenever a scene loads (the same one again included).
  std::int64_t scene_loads() const { return scene_loads_; }
  const std::string& active_scene_name() const;
  int active_scene_index() const;
  // The objects kept across scene loads live here.
  Scene& persistent_scene() { return *persistent_; }
  // A scene to build objects in before anything is loaded (tests); it becomes the active scene.
  Scene& create_empty_scene(std::string name, int build_index = -1);

  // --- lookups --------------------------------------------------------------------------------
  // The first active object with this exact name, in load order (kept objects first); or null.
  Object* find(std::string_view name) const;
  // Like find, but an engine error naming the object when there is none.
  Object& require(std::string_view name) const;
  // The single component of a kind in the loaded scenes (the first in scene order), or null.
  template <typename T>
  T* find_component() const;
  // Every object of the loaded scenes, depth first in load order.
  std::vector<Object*> all_objects() const;
  // Moves whenever the tree's shape changes: an object made, moved, destroyed or adopted, a
  // component attached or flushed, a scene installed. Systems that keep lists of objects or
  // components (physics) rebuild them only when it moved, instead of scanning every frame.
  std::uint64_t layout_count() const { return layout_count_; }
  void note_layout_change() { ++layout_count_; }

  // --- the error boundary ---------------------------------------------------------------------
  // Runs fn; an engine error (or any exception) is logged as one line naming the scene, object,
  // component, operation and cause, and the call simply ends. Returns false when it failed.
  template <typename F>
  bool guard(const CallSite& site, F&& fn);
  void report_error(const CallSite& site, std::string_view cause);
  int error_count() const { return error_count_; }

  // --- components -----------------------------------------------------------------------------
  // Runs the creation step of every component of the object (and its active children) that has
  // not had it, if the object is active in the hierarchy.
  void create_components(Object& object);
  void create_component(Component& component);
  // Calls a bindable operation by name (buttons, press buttons, animation events).
  bool invoke(Component& component, std::string_view op_name, int arg, std::string_view via);
  // Starts a sequence owned by an object (and optionally a component).
  void start_sequence(Object& owner, Component* component, Sequence sequence,
                      std::string_view name);

  // --- state of the run -----------------------------------------------------------------------
  // The one T of this runtime: made (value-initialised) on first use, kept across every scene
  // load, freed after the scenes when the runtime goes. A game keeps what lasts a whole run here
  // rather than in process globals, so a new runtime is a new run. T may keep its constructor
  // private if it befriends engine::Runtime.
  template <typename T>
  T& run_state();

  // --- subsystems -----------------------------------------------------------------------------
  SequenceScheduler& sequences() { return *sequences_; }
  TweenSystem& tweens() { return *tweens_; }
  Physics& physics() { return *physics_; }
  Input& input() { return *input_; }
  AudioDevice& audio();
  void set_audio(std::unique_ptr<AudioDevice> device);
  Preferences& prefs();
  void set_prefs(std::unique_ptr<Preferences> prefs);
  Services& services();
  void set_services(std::unique_ptr<Services> services);
  Assets& assets();
  void set_assets(std::unique_ptr<Assets> assets);
  // Photos of the world and pictures from files, for whoever draws (engine/render/Photos.h).
  Photos& photos() { return *photos_; }

  // --- audio switches ------------------------------------------------------------------------
  // The player's two switches over every audio source of the run. Sound off: no source but the
  // music (AudioSource::music) starts or resumes, so nothing is heard or reported; the ones
  // playing stop at once. Music off: no music source starts or resumes; the playing ones pause.
  // Switching back on starts nothing by itself: the next play() is heard again.
  void set_sound_on(bool on);
  void set_music_on(bool on);
  bool sound_on() const { return sound_on_; }
  bool music_on() const { return music_on_; }

  // Screen size in pixels (the game area), for the camera and the UI.
  Vec2 screen_size_px() const { return screen_size_px_; }
  void set_screen_size_px(Vec2 size) { screen_size_px_ = size; }

  // Observers see scene loads, sounds, adverts, preferences, addresses, quitting, logs, errors.
  void add_observer(Observer* observer);
  void remove_observer(Observer* observer);
  template <typename F>
  void notify(F&& fn) const {
    for (Observer* o : observers_) fn(*o);
  }

  // Opens an https address through the services (refused and logged otherwise).
  void open_url(std::string_view url);
  // Asks the host to end the run after this frame.
  void quit();
  bool quit_requested() const { return quit_requested_; }

 private:
  friend class Object;
  friend class Scene;

  void queue_destroy(Object& object);
  void queue_remove(Component& component);
  void end_of_frame();
  void step_held_frame();
  void install_scene(std::unique_ptr<Scene> scene);
  // Drops the roots marked KeepOnce whose first copy is already kept across loads.
  void drop_second_copies(Scene& scene);
  void run_creation_pass(Scene& scene);
  void step_components(const std::vector<Object*>& snapshot, float dt_sec, bool animate);

  // First, so that it is freed last: scenes may read the run's state while they are torn down.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> run_state_;

  double time_sec_ = 0.0;
  float dt_sec_ = 0.0f;
  std::int64_t frame_ = 0;
  std::int64_t scene_loads_ = 0;
  std::uint64_t layout_count_ = 0;
  float max_frame_sec_ = 0.1f;
  Vec2 screen_size_px_{540.0f, 960.0f};
  int error_count_ = 0;
  bool quit_requested_ = false;
  bool game_held_ = false;
  // The sounds the hold paused, to play on when it ends.
  std::vector<Ref<Component>> held_sounds_;
  bool sound_on_ = true;
  bool music_on_ = true;

  std::vector<std::string> build_order_;
  SceneBuilder scene_builder_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::optional<std::string> pending_load_;

  std::vector<Ref<Object>> destroy_queue_;
  std::vector<Ref<Component>> remove_queue_;
  std::vector<Observer*> observers_;
  int log_sink_id_ = 0;

  std::unique_ptr<SequenceScheduler> sequences_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<Photos> photos_;
};

template <typename T>
T* Runtime::find_component() const {
  for (Object* o : all_objects()) {
    if (T* c = o->get<T>()) return c;
  }
  return nullptr;
}

template <typename T>
T& Runtime::run_state() {
  for (auto& [type, state] : run_state_) {
    if (type == std::type_index(typeid(T))) return *static_cast<T*>(state.get());
  }
  std::shared_ptr<T> made(new T());
  T& state = *made;
  run_state_.emplace_back(std::type_index(typeid(T)), std::move(made));
  return state;
}

template <typename F>
bool Runtime::guard(const CallSite& site, F&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    report_error(site, e.what());
  } catch (...) {
    report_error(site, "unknown exception");
  }
  return false;
}

}  // namespace engine
