// Tells when a file on disk changed, also when it is replaced by a rename (as
// every atomic write does), which ends a plain watch on the file. The folder's
// watch also fires for every other file in it (the game writes its record
// there): only a change of this file's own identity, size or times is told,
// so that nothing is read again for nothing.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <cstdint>

namespace nurariko {

class FileFollower : public QObject {
  Q_OBJECT

 public:
  FileFollower(const QString& path, QObject* parent = nullptr);
  const QFileSystemWatcher& watcher() const { return watcher_; }

 signals:
  void changed();

 private:
  void Rewatch();
  // Tells `changed` when the file's stamp differs from the one last seen.
  void Compare();

  struct Stamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const QString& path);

  QString path_;
  Stamp seen_;
  QFileSystemWatcher watcher_;
};

}  // namespace nurariko
