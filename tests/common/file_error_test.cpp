// What a player reads when a file cannot be written or read: Japanese
// sentences from one table, whatever program shows them.
#include "common/file_error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <stdexcept>

#include "common/files.h"
#include "common/profile_file.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using testing::TempFolder;

// Japanese throughout: no Latin letter outside the small print of an
// unusual error number.
bool ReadsAsJapanese(const std::string& text) {
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return text.find("MiB") != std::string::npos;
  return !text.empty();
}

TEST(FileError, EveryCommonReasonAndRefusalIsAJapaneseSentence) {
  for (const FileAction action : {FileAction::Read, FileAction::Write}) {
    for (const int error : {ENOENT, ENOTDIR, EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EISDIR, EFBIG, EINVAL,
                            ELOOP, ENAMETOOLONG, EMFILE, EIO, EBUSY}) {
      const std::string reason = FileFailureReason(error, action);
      EXPECT_TRUE(ReadsAsJapanese(reason)) << error << ": " << reason;
      EXPECT_TRUE(reason.ends_with("。")) << reason;
    }
    for (const FileRefusal refusal : {FileRefusal::ExistingUnreadable, FileRefusal::NotRegularFile,
                                      FileRefusal::Protected, FileRefusal::LineBreakInText}) {
      const std::string reason = FileFailureReason(make_error_code(refusal), action);
      EXPECT_TRUE(ReadsAsJapanese(reason)) << int(refusal) << ": " << reason;
    }
  }
  // Anything else keeps its number and the system's words, after a Japanese start.
  const std::string rare = FileFailureReason(EXDEV, FileAction::Write);
  EXPECT_EQ(rare.rfind("書き込み中にエラーが起きました（エラー番号 ", 0), 0u) << rare;
}

// The writers' refusals, as the game's error box and the settings window show them.
TEST(FileError, PlayerMessageNamesTheFileAndSaysWhyInJapanese) {
  TempFolder dir;
  const std::string record = dir.Write("record1.dat", "x");
  ::chmod(record.c_str(), 0444);
  const std::string settei = dir.Write("settei.ini", "");
  ::chmod(settei.c_str(), 0);  // unreadable to the user; root still honours the mode when writing
  const struct {
    std::function<void()> write;
    std::string expected;
  } cases[] = {
      {[&] { WriteFileAtomically(record, "y"); },
       "ファイル「record1.dat」を保存できませんでした。\nファイルが書き換えられないよう保護されています。\n" +
           record},
      {[&] { WriteFileAtomically(dir / "gone/record1.dat", "y"); },
       "ファイル「record1.dat」を保存できませんでした。\n保存先のフォルダがありません。\n" +
           dir / "gone/record1.dat"},
      {[&] { ProfileFile(dir / "tuika.ini").WriteString("0", "Imi", "two\nlines"); },
       "ファイル「tuika.ini」を保存できませんでした。\n書き込む文字に改行が含まれています。\n" +
           dir / "tuika.ini"},
  };
  for (const auto& c : cases) {
    try {
      c.write();
      ADD_FAILURE() << "no error for " << c.expected;
    } catch (const std::exception& e) {
      EXPECT_EQ(PlayerMessage(e), c.expected);
    }
  }
  // Messages of the programs' own are already Japanese and pass unchanged.
  EXPECT_EQ(PlayerMessage(std::runtime_error("練習ではゲームを保存しません。")),
            "練習ではゲームを保存しません。");
}

}  // namespace
}  // namespace nurariko
