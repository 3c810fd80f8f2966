// Starts crash reporting when its object is created: asks the crash-reporting service to check
// (and repair) its dependencies on a worker thread, and when the answer comes either logs an
// error with the status or starts the service. No per-frame work, no other effect on the game.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class CrashReportInit : public engine::Component {
 public:
  ENGINE_COMPONENT(CrashReportInit)

  void on_create() override;

  static void describe(engine::TypeBuilder<CrashReportInit>& t);
};

}  // namespace game
