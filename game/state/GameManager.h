// The player's choices, carried from scene to scene for the whole run: which theme was picked,
// the chosen colour, cone and mould, the scoop counter and the topping scene's two modes.
//
// A plain record, not a component: there is exactly one per run, made on first use of Instance()
// and kept by the runtime (Runtime::run_state) across every scene load, so a new runtime starts
// a new run from the values below. Nothing of it is stored on the device. Main thread only, not
// locked.
#pragma once

#include <optional>

#include "engine/runtime/Runtime.h"

#include "game/state/Theme.h"

namespace game {

class GameManager {
 public:
  // The current runtime's record; the first call makes it.
  static GameManager& Instance();

  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // The theme being played, read from the flags below; nothing before a theme is picked (and in
  // a scene opened on its own). The one way the game asks which theme this is.
  std::optional<Theme> theme() const;
  // Sets exactly the flag of `theme`, or clears all four. The theme selection is the only caller,
  // so two flags are never set at once.
  void set_theme(std::optional<Theme> theme);

  // Tap-to-place topping mode: a press on the eating area places a topping piece.
  bool check = false;
  // Index of the chosen colour (the position of the colour button tapped).
  int ColorVal = 0;
  // Index of the chosen cone.
  int ConeVal = 0;
  // Scoops placed since the last theme selection.
  int Value = 0;
  // Which egg set-up the egg-crack handler serves: true in the mermaid batter scene.
  bool EggMermaid = false;
  // Index of the chosen mould (mermaid route).
  int Mermaidval = 0;
  // The theme flags, the stored truth behind theme(): at most one is true. Read them through
  // theme() and write them only through set_theme().
  bool Unicornbool = false;
  bool mermaidbool = false;
  bool NormalIcebool = false;
  bool Scopebool = false;
  // Eating mode: a press on the eating area takes a bite.
  bool EatCheck = false;

 private:
  friend class engine::Runtime;
  GameManager() = default;
};

}  // namespace game
