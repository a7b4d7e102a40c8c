#include "study/file_follower.h"

#include <sys/stat.h>

#include <QFileInfo>

namespace nurariko {

FileFollower::FileFollower(const QString& path, QObject* parent)
    : QObject(parent), path_(path), seen_(StampOf(path)) {
  // The folder tells of a file made or replaced; the file of writes in place.
  watcher_.addPath(QFileInfo(path).absolutePath());
  Rewatch();
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Compare(); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Compare(); });
}

void FileFollower::Rewatch() {
  if (QFileInfo::exists(path_) && !watcher_.files().contains(path_)) watcher_.addPath(path_);
}

void FileFollower::Compare() {
  Rewatch();
  const Stamp now = StampOf(path_);
  if (now == seen_) return;
  seen_ = now;
  emit changed();
}

// One stat, never a read: cheap enough for every event of a busy folder.
FileFollower::Stamp FileFollower::StampOf(const QString& path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return Stamp{true,
               std::uint64_t(st.st_dev),
               std::uint64_t(st.st_ino),
               std::uint64_t(st.st_size),
               std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
               std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

}  // namespace nurariko
