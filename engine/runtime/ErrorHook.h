// A process-wide listener for engine errors, whatever runtime logs them. The tests install one so
// that an error no test declared fails the test that is running; the game installs none.
#pragma once

#include <string_view>

namespace engine {

// Called with every engine error line (as the log shows it), after the runtime's observers.
using ErrorHook = void (*)(std::string_view line);

// Installs the hook (null: none) and returns the one it replaces.
ErrorHook set_error_hook(ErrorHook hook);

}  // namespace engine
