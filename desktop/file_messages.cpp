#include "desktop/file_messages.h"

#include <cerrno>
#include <system_error>

namespace nurariko {
namespace {

QString Reason(const std::exception& error) {
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  // Not the system's refusal: the cause as the code that refused gives it.
  if (!system) return QString::fromUtf8(error.what());
  switch (system->code().value()) {
    case ENOENT:
      return QStringLiteral("保存先のフォルダがありません。");
    case ENOTDIR:
      return QStringLiteral("保存先のフォルダの途中にフォルダではないファイルがあります。");
    case EACCES:
    case EPERM:
      return QStringLiteral("この場所に書き込む権限がありません。");
    case EROFS:
      return QStringLiteral("読み取り専用の場所です。");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("ディスクの空きが足りません。");
    case EISDIR:
      return QStringLiteral("同じ名前のフォルダがあります。");
    case EFBIG:
      return QStringLiteral("ファイルが大きすぎます（16 MiB まで）。");
    case EINVAL:
      return QStringLiteral("普通のファイルではありません。");
    case EWOULDBLOCK:
      return QStringLiteral(
          "ほかのプログラムがこのファイルを使っています。しばらくしてから、もう一度お試しください。");
    case ELOOP:
      return QStringLiteral("ほかのユーザーのフォルダにあるリンクなので、リンク先には書き込みません。");
    default:
      return QStringLiteral("書き込み中にエラーが起きました（エラー番号 %1）。").arg(system->code().value());
  }
}

QString Native(const std::string& path) { return QString::fromStdString(path); }

QString Titled(const QString& title, const QString& place, const std::string& path,
               const std::exception& error) {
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
  switch (error) {
    case EFBIG:
      return QStringLiteral("ファイルが大きすぎます（16 MiB まで）。");
    case EACCES:
    case EPERM:
      return QStringLiteral("読み取りが許可されていません。");
    case EINVAL:
    case EISDIR:
      return QStringLiteral("普通のファイルではありません。");
    case ENOENT:
      return QStringLiteral("リンク先のファイルがありません。");
    default:
      return QStringLiteral("読み込み中にエラーが起きました（エラー番号 %1）。").arg(error);
  }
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
             "テキストエディターで次のファイルを開いてください。\n%1")
      .arg(Native(path));
}

QString LinkNotOpenedMessage(const QString& address) {
  return QStringLiteral(
             "リンク先を開くブラウザーが見つかりませんでした。\n"
             "ブラウザーで次のアドレスを開いてください。\n%1")
      .arg(address);
}

}  // namespace nurariko
