#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

void (*g_observer)(AtomicWriteEvent) = nullptr;

void tell(AtomicWriteEvent event) {
  if (g_observer) g_observer(event);
}

std::string describe_errno(std::string_view step, const std::filesystem::path& file) {
  return std::string(step) + " \"" + file.string() + "\": " + std::strerror(errno);
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool sync_folder(const std::filesystem::path& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = describe_errno("cannot open folder", folder);
    return false;
  }
  // Some file systems cannot sync a folder (EINVAL); the rename is as durable as they allow.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) error = describe_errno("cannot sync folder", folder);
  ::close(fd);
  return ok;
}

}  // namespace

void set_atomic_write_observer(void (*observer)(AtomicWriteEvent event)) {
  g_observer = observer;
}

bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string& error) {
  std::filesystem::path temp = path;
  temp += kTemporarySuffix;
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";

  // A temporary left by a killed write is simply overwritten: there is only one writer.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = describe_errno("cannot create", temp);
    return false;
  }
  tell(AtomicWriteEvent::TemporaryCreated);
  // In two halves, so that a kill can land between them.
  const std::size_t half = bytes.size() / 2;
  bool ok = write_all(fd, bytes.substr(0, half));
  if (ok) tell(AtomicWriteEvent::HalfWritten);
  ok = ok && write_all(fd, bytes.substr(half));
  if (!ok) error = describe_errno("cannot write", temp);
  if (ok) tell(AtomicWriteEvent::Written);
  // The data must be on the disk before the rename makes it the file, or a power cut could
  // leave a renamed but empty file.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = describe_errno("cannot sync", temp);
  }
  if (ok) tell(AtomicWriteEvent::Synced);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = describe_errno("cannot close", temp);
  }
  if (ok) tell(AtomicWriteEvent::Closed);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = describe_errno("cannot rename over", path);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  tell(AtomicWriteEvent::Renamed);
  const bool synced = sync_folder(folder, error);
  if (synced) tell(AtomicWriteEvent::FolderSynced);
  return synced;
}

}  // namespace engine
