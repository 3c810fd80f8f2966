/*
 * Hands one configuration to the settings, the crash reporter and the adverts; only the advert
 * step can fail, with the other two already set by then.
 */
#include "app/GameServices.h"

#include "engine/services/CrashReporter.h"
#include "game/shell/Settings.h"

bool set_up_game_services(const engine::GameConfig& config, engine::ads::ScriptedMode ads_mode,
                          const std::filesystem::path& data_folder, std::string& error) {
  game::Settings::set(config);
  engine::CrashReporter::instance().set_data_folder(data_folder);
  if (!engine::ads::configure(config.ads, ads_mode)) {
    error = "game.yaml: settings.ads is malformed (see the log)";
    return false;
  }
  return true;
}
