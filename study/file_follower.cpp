#include "study/file_follower.h"

#include <QFileInfo>

namespace nurariko {

FileFollower::FileFollower(const QString& path, QObject* parent) : QObject(parent), path_(path) {
  // The folder tells of a file made or replaced; the file of writes in place.
  watcher_.addPath(QFileInfo(path).absolutePath());
  Rewatch();
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
    Rewatch();
    emit changed();
  });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
    Rewatch();
    emit changed();
  });
}

void FileFollower::Rewatch() {
  if (QFileInfo::exists(path_) && !watcher_.files().contains(path_)) watcher_.addPath(path_);
}

}  // namespace nurariko
