#include "game/shell/CrashReportInit.h"

#include "engine/core/Log.h"
#include "engine/services/CrashReporter.h"

namespace game {

void CrashReportInit::on_create() {
  // The answer comes back on the main thread, between frames; it touches nothing of the game.
  engine::CrashReporter::instance().check_and_fix_dependencies_async().continue_with(
      [](engine::DependencyStatus status) {
        if (status != engine::DependencyStatus::Available) {
          engine::log_error("Could not resolve all crash reporting dependencies: {}",
                            engine::dependency_status_name(status));
          return;
        }
        (void)engine::CrashReporter::default_instance();
      });
}

void CrashReportInit::describe(engine::TypeBuilder<CrashReportInit>& /*t*/) {}

}  // namespace game
