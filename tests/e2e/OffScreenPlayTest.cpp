// Play that reaches objects where no finger could: the runner presses a named object wherever it
// is, so a script (or a monkey) can hold the batter scene's mixer while it still waits off screen.
// The game must stay sound all the same: no engine error, the scene still ends well.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::GameRun;

TEST(OffScreenPlay, TheMixerHeldBeforeAnyIngredientFinishesTheBatterWithoutAnError) {
  GameRun game(e2e::card_closed_before());
  game.enter_theme_selection();
  game.pick_theme(0);
  game.run("until-scene 0.Mixing 5\nwait 1.1\n");
  ASSERT_GT(game.object("Mixer").position().x, 3.0f);  // still waiting off to the right

  // Held far longer than the batter takes: the mixing ends while the finger is still down, the
  // mixer goes from under it, and the rest of the hold and the release find nothing to tell.
  game.run("hold \"Mixer\" 9\nwait 1.2\n");
  EXPECT_EQ(game.rt().find("Mixer"), nullptr);
  EXPECT_EQ(game.rt().find("LoadingBar"), nullptr);
  EXPECT_FALSE(game.object("Mix").require<engine::Animator>().enabled());
  EXPECT_NEAR(game.object("Next").position().x, 1.8f, 1e-4f);
  // The mixer's splash and hum have stopped with it.
  EXPECT_FALSE(game.object("Splash").require<engine::AudioSource>().is_playing());
  game.run("tap \"Next\"\nuntil-scene 1.ColorMixing 1\n");
  // GameRun fails the test on any engine error caught on the way.
}

}  // namespace
