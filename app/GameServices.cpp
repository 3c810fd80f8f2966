/*
 * Hands the configuration to the settings and the data folder to the crash reporter, then lets the
 * advert layer's check alone decide the result and the message.
 */
#include "app/GameServices.h"

#include "engine/services/CrashReporter.h"
#include "game/ads/TezloAds.h"
#include "game/shell/Settings.h"

bool set_up_game_services(const engine::GameConfig& config, engine::ads::ScriptedMode ads_mode,
                          const std::filesystem::path& data_folder, std::string& error) {
  game::Settings::set(config);
  engine::CrashReporter::instance().set_data_folder(data_folder);
  return engine::ads::configure(config.ads, ads_mode, config.source, game::kAdvertiserPositions,
                                error);
}
