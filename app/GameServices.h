// The game's platform services, set up once at start-up for every kind of run: the settings the
// game reads while it plays, the ad-mediation layer and the crash reporter's folder.
#pragma once

#include <filesystem>
#include <string>

#include "engine/runtime/GameConfig.h"
#include "engine/services/ads/AdMediation.h"

// False, with one message (file:line:col), when the advert settings lack what the game needs.
bool set_up_game_services(const engine::GameConfig& config, engine::ads::ScriptedMode ads_mode,
                          const std::filesystem::path& data_folder, std::string& error);
