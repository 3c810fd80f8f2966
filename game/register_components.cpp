/*
 * Fills the engine's global component registry, which is what lets scene files name these classes.
 * Most classes are added directly, by type; the mixing tools come in through free functions, so
 * their class names do not appear here. A new component needs its header above and its own add
 * below.
 */
#include "game/register_components.h"

#include "engine/reflect/Type.h"
#include "game/ads/TezloAds.h"
#include "game/ads/Tezlo_Rewarded_Canvas.h"
#include "game/colour/BlenderTool.h"
#include "game/colour/UnicornColourMixerTool.h"
#include "game/colour/ColorCol.h"
#include "game/colour/ColorMixing.h"
#include "game/colour/UnicornColor.h"
#include "game/colour/UnicornColorStop.h"
#include "game/common/ColourSprite.h"
#include "game/common/HintHand.h"
#include "game/common/ShownWhileRunning.h"
#include "game/cone/ConeFill.h"
#include "game/cone/ConeSelection.h"
#include "game/demo/DemoShow.h"
#include "game/drag/Drag.h"
#include "game/effects/ChangeSpriter.h"
#include "game/effects/Rotstion.h"
#include "game/effects/SpriteChange.h"
#include "game/effects/SpriteChange1.h"
#include "game/grownups/AlbumPanel.h"
#include "game/grownups/AudioSwitches.h"
#include "game/grownups/ParentalGate.h"
#include "game/grownups/PhotoCamera.h"
#include "game/grownups/SettingsPanel.h"
#include "game/machine/HandleDown.h"
#include "game/machine/HandleMachine.h"
#include "game/mermaid/ConeMaking.h"
#include "game/mermaid/MermaidFill.h"
#include "game/mixing/BowlCol.h"
#include "game/mixing/MermaidBlenderTool.h"
#include "game/mixing/MixerTool.h"
#include "game/mixing/BowlCol1.h"
#include "game/mixing/Mixing1.h"
#include "game/mixing/Mixing2.h"
#include "game/mixing/PourStream.h"
#include "game/mixing/RecipeBtn.h"
#include "game/mixing/StopAni.h"
#include "game/mixing/UnicornCol.h"
#include "game/mixing/UnicornMixerTool.h"
#include "game/mixing/UnicornMixing.h"
#include "game/mould/UnicornMoldFill.h"
#include "game/rate/RatePopup.h"
#include "game/scoop/SCopFill.h"
#include "game/scoop/ScopeScenefill.h"
#include "game/shell/Back.h"
#include "game/topping/AllGone.h"
#include "game/shell/TapAnswer.h"
#include "game/shell/ConsentScript.h"
#include "game/shell/CrashReportInit.h"
#include "game/shell/Dont.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainMenu.h"
#include "game/shell/MainSelection.h"
#include "game/swipe/Drag_Item.h"
#include "game/swipe/Drag_Item1.h"
#include "game/topping/EatScript.h"
#include "game/topping/ToppingAll.h"

namespace game {

void register_components() {
  // The reference matters: the adds have to land in the shared registry, not in a local copy of
  // it.
  auto& registry = engine::ComponentRegistry::global();
  // One line per component, in the order of the subsystems.
  registry.add<DemoShow>();
  // DemoCatcher has no include under its own name; its declaration comes in through one of the
  // headers above.
  registry.add<DemoCatcher>();
  registry.add<LoadingScene>();
  registry.add<MainMenu>();
  registry.add<ConsentScript>();
  registry.add<MainSelection>();
  // Back's object outlives the scene that created it, so its key handling runs in later scenes
  // too.
  registry.add<Back>();
  registry.add<AllGone>();
  registry.add<TapAnswer>();
  registry.add<Dont>();
  registry.add<CrashReportInit>();
  registry.add<ChangeSpriter>();
  registry.add<SpriteChange>();
  // A trailing 1 marks a separate class, not a variant of the one before, so SpriteChange and
  // SpriteChange1 each need a line. The same goes for BowlCol1 and Drag_Item1.
  registry.add<SpriteChange1>();
  registry.add<Rotstion>();
  registry.add<Mixing1>();
  registry.add<Mixing2>();
  registry.add<RecipeBtn>();
  registry.add<BowlCol>();
  registry.add<BowlCol1>();
  registry.add<StopAni>();
  registry.add<UnicornMixing>();
  registry.add<UnicornCol>();
  registry.add<PourStream>();
  registry.add<ShownWhileRunning>();
  registry.add<ColourSprite>();
  registry.add<HintHand>();
  registry.add<Drag>();
  registry.add<ColorMixing>();
  registry.add<ColorCol>();
  registry.add<UnicornColor>();
  registry.add<UnicornColorStop>();
  registry.add<UnicornMoldFill>();
  registry.add<HandleDown>();
  registry.add<HandleMachine>();
  registry.add<ConeSelection>();
  registry.add<ConeFill>();
  registry.add<ConeMaking>();
  registry.add<MermaidFill>();
  // Easily confused with SCopFill below: this one runs the bowl and freezer scene, SCopFill the
  // cup scene that takes the scoops.
  registry.add<ScopeScenefill>();
  registry.add<Drag_Item>();
  registry.add<Drag_Item1>();
  registry.add<SCopFill>();
  registry.add<TezloAds>();
  registry.add<Tezlo_Rewarded_Canvas>();
  registry.add<ToppingAll>();
  registry.add<EatScript>();
  // RatePopup::Request looks the popup up in the scene by this type, and its buttons are bound by
  // the operation names given in RatePopup::describe.
  registry.add<RatePopup>();
  registry.add<ParentalGate>();
  registry.add<AudioSwitches>();
  registry.add<SettingsPanel>();

  // The mixing tools Drag serves, each added by the stage that owns it (game/drag/MixingTools.h).
  add_mixer_tool();
  // These functions take no registry argument, unlike the adds above, which go through the local
  // reference.
  add_blender_tool();
  add_unicorn_mixer_tool();
  add_unicorn_colour_mixer_tool();
  add_mermaid_blender_tool();
  // Ordinary components again, added by type like those before the tools.
  registry.add<PhotoCamera>();
  registry.add<AlbumPanel>();
}

}  // namespace game
