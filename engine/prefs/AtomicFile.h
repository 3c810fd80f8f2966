// Replacing a file so that a crash or a kill at any moment leaves either the old file or the new
// one, never a mixture or a truncated file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What write_file_atomically appends to the file's name for its temporary.
inline constexpr const char* kTemporarySuffix = ".tmp";

// The moments of one write, in order. A write killed before Renamed leaves the old file (and
// perhaps the temporary); from Renamed on, the new one.
enum class AtomicWriteEvent {
  TemporaryCreated,
  HalfWritten,
  Written,
  Synced,
  Closed,
  Renamed,
  FolderSynced,
};

// Called at each event of every write, on the writing thread; null (the default) for none. For
// tests that kill the writer at each of its file events.
void set_atomic_write_observer(void (*observer)(AtomicWriteEvent event));

// Writes `bytes` to a temporary file next to `path`, flushes it to the disk, renames it over
// `path` and flushes the folder so that the rename itself survives a power cut. Returns false
// and fills `error` when any step fails; a failure before the rename leaves `path` untouched.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string& error);

}  // namespace engine
