#include "game/shell/CrashReportInit.h"

#include "engine/core/Log.h"
#include "engine/services/CrashReporter.h"

namespace game {

void CrashReportInit::on_create() {
  // The answer comes back on the main thread, between frames; it touches nothing of the game.
  engine::CrashReporter::instance().check_and_fix_dependencies_async().continue_with(
      [](engine::DependencyStatus status) {
        // Switched off (no data folder: headless runs, tests) is an ordinary start, said once;
        // a folder that cannot be used is worth a warning. Neither is an error of the game.
        if (status == engine::DependencyStatus::UnavailableDisabled) {
          engine::log_info("CRASH: crash reporting is off in this run ({})",
                           engine::dependency_status_name(status));
          return;
        }
        if (status != engine::DependencyStatus::Available) {
          engine::log_warning("CRASH: could not resolve all crash reporting dependencies: {}",
                              engine::dependency_status_name(status));
          return;
        }
        (void)engine::CrashReporter::default_instance();
      });
}

void CrashReportInit::describe(engine::TypeBuilder<CrashReportInit>& /*t*/) {}

}  // namespace game
