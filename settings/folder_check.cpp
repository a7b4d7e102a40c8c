#include "settings/folder_check.h"

#include <QEventLoop>
#include <QMetaObject>
#include <thread>

#include "common/music_scan.h"

namespace nurariko {

bool FolderHasMusicWithoutFreezing(const std::string& folder) {
  QEventLoop loop;
  bool found = false;
  std::thread worker([&] {
    found = FolderHasMusic(folder);
    // Queued, so a search that ends before exec() starts still ends the loop.
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  });
  loop.exec();
  // The loop can also end early when the application quits; the worker is
  // still waited for, since it writes `found` and touches `loop`.
  worker.join();
  return found;
}

}  // namespace nurariko
