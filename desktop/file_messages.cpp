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
    default:
      return QStringLiteral("書き込み中にエラーが起きました（エラー番号 %1）。").arg(system->code().value());
  }
}

QString Native(const std::string& path) { return QString::fromStdString(path); }

}  // namespace

QString SaveFailedMessage(const std::string& path, const std::exception& error) {
  return QStringLiteral("設定を保存できませんでした。\n保存先: %1\n%2").arg(Native(path), Reason(error));
}

QString QuestionsFileNotMadeMessage(const std::string& path, const std::exception& error) {
  return QStringLiteral("追加問題のファイルを作れませんでした。\n作成先: %1\n%2").arg(Native(path), Reason(error));
}

QString QuestionsFileNotOpenedMessage(const std::string& path) {
  return QStringLiteral("追加問題のファイルを開くプログラムが見つかりませんでした。\n"
                        "テキストエディターで次のファイルを開いてください。\n%1")
      .arg(Native(path));
}

QString LinkNotOpenedMessage(const QString& address) {
  return QStringLiteral("リンク先を開くブラウザーが見つかりませんでした。\n"
                        "ブラウザーで次のアドレスを開いてください。\n%1")
      .arg(address);
}

}  // namespace nurariko
