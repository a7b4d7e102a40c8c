/*
 * Puts together the Japanese texts shown when a file or link fails. Failures that come as
 * exceptions go through Titled, which sets out title, place and path and takes the last line from
 * Reason. The two not-opened messages fill in just a path or an address, and ReadFailedReason
 * returns a bare reason for an errno.
 */
#include "desktop/file_messages.h"

#include <system_error>

#include "common/file_error.h"

namespace nurariko {
namespace {

QString Reason(const std::exception& error) {
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  // Not the system's refusal: the cause as the code that refused gives it.
  if (!system) return QString::fromUtf8(error.what());
  // A FileError tells which action failed; a plain system_error is worded as a failed write.
  const auto* file = dynamic_cast<const FileError*>(&error);
  return QString::fromStdString(FileFailureReason(system->code(), file ? file->Action() : FileAction::Write));
}

// The path's bytes are read as UTF-8; invalid ones show as replacement characters.
QString Native(const std::string& path) { return QString::fromStdString(path); }

QString Titled(const QString& title, const QString& place, const std::string& path,
               const std::exception& error) {
  // All four values go in with one arg() call, so a path that contains %1 is not filled in again,
  // as it would be with chained calls.
  return QStringLiteral("%1\n%2: %3\n%4").arg(title, place, Native(path), Reason(error));
}

}  // namespace

QString SaveFailedMessage(const std::string& path, const std::exception& error) {
  return Titled(QStringLiteral("設定を保存できませんでした。"), QStringLiteral("保存先"), path, error);
}

QString QuestionsFileNotMadeMessage(const std::string& path, const std::exception& error) {
  return Titled(QStringLiteral("追加問題のファイルを作れませんでした。"), QStringLiteral("作成先"), path,
                error);
}

QString QuestionsFileNotSavedMessage(const std::string& path, const std::exception& error) {
  return Titled(QStringLiteral("追加問題を保存できませんでした。"), QStringLiteral("保存先"), path, error);
}

QString ReadFailedReason(int error) {
  return QString::fromStdString(FileFailureReason(error, FileAction::Read));
}

QString ListNotChangedMessage(const std::string& path, const std::exception& error) {
  return Titled(QStringLiteral("苦手な四字熟語の一覧を書き換えられませんでした。"),
                QStringLiteral("ファイル"), path, error);
}

QString ExportFailedMessage(const std::string& path, const std::exception& error) {
  return Titled(QStringLiteral("書き出せませんでした。"), QStringLiteral("書き出し先"), path, error);
}

QString QuestionsFileNotOpenedMessage(const std::string& path) {
  return QStringLiteral(
             "追加問題のファイルを開くプログラムが見つかりませんでした。\n"
             "テキストエディタで次のファイルを開いてください。\n%1")
      .arg(Native(path));
}

QString LinkNotOpenedMessage(const QString& address) {
  return QStringLiteral(
             "リンク先を開くブラウザが見つかりませんでした。\n"
             "ブラウザで次のアドレスを開いてください。\n%1")
      .arg(address);
}

}  // namespace nurariko
