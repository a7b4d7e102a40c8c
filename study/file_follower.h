// Tells when a file on disk may have changed, also when it is replaced by a
// rename (as every atomic write does), which ends a plain watch on the file.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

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

  QString path_;
  QFileSystemWatcher watcher_;
};

}  // namespace nurariko
