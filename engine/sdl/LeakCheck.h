// Help for LeakSanitizer around the system libraries SDL loads. Nothing here does anything in
// builds without AddressSanitizer.
//
// Linking this file also gives LeakSanitizer one suppression: allocations made inside libdbus,
// which SDL uses for the desktop's screensaver and input-method services and which keeps
// per-process state until dbus_shutdown (SDL leaves that call to the application, and another
// user of D-Bus in the process could still need it). No allocation of ours has libdbus on its
// stack.
#pragma once

namespace engine::sdl {

// The leak check runs at exit, after closing the last window has unloaded the GL driver (libEGL,
// the Mesa DRI driver). Whatever the driver still held then looks leaked, from frames that no
// longer name a library, so no suppression can single them out. This holds every library
// loaded now open until the process ends, so that their memory stays in view; anything our own
// code leaks is still reported. Call it once drawing works (the driver loads with the first
// context).
void keep_libraries_loaded_for_leak_check();


}  // namespace engine::sdl
