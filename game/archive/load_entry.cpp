// The reader over an archive file. The game looks up a picture every Tick,
// so only the header, the table and the one entry are read from the file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/file_error.h"
#include "common/files.h"
#include "game/archive/archive_source.h"

namespace nurariko {
namespace {

[[noreturn]] void FileError(const std::string& path, const char* what, int error) {
  throw std::runtime_error("ファイル '" + path + "' " + what + "。" +
                           FileFailureReason(error, FileAction::Read));
}

class FileSource : public qda::ArchiveSource {
 public:
  explicit FileSource(const std::string& path) : path_(path), fd_(OpenRegularFile(path)) {
    // Only a regular file, opened without waiting: a FIFO or a device in its
    // place fails here rather than hanging start-up.
    if (fd_ < 0) FileError(path_, "を開けません", errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
      const int error = errno;
      ::close(fd_);  // the destructor does not run for a throwing constructor
      FileError(path_, "を開けません", error);
    }
    size_ = info.st_size;
  }
  ~FileSource() override { ::close(fd_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::int64_t Size() const override { return size_; }

  std::vector<std::byte> Read(std::int64_t offset, std::int64_t count) override {
    std::vector<std::byte> bytes(static_cast<std::size_t>(count));
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) FileError(path_, "を読めません", errno);
      // The file shrank after it was opened.
      if (got == 0) throw EQDAError("QDAアーカイブ '" + path_ + "' が読み込み中に短くなりました");
      done += static_cast<std::size_t>(got);
    }
    return bytes;
  }

 private:
  std::string path_;
  int fd_;
  std::int64_t size_ = 0;
};

}  // namespace

std::vector<std::byte> LoadQdaEntry(const std::string& archivePath, std::string_view id) {
  FileSource source(archivePath);
  return qda::ReadEntry(source, id);
}

QdaDirectory LoadQdaDirectory(const std::string& archivePath) {
  FileSource source(archivePath);
  return qda::ReadDirectory(source);
}

}  // namespace nurariko
