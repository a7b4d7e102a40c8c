// What the window says when a file or address cannot be written or opened:
// in Japanese, what failed, where, and why when the system says why.
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace nurariko {

QString SaveFailedMessage(const std::string& path, const std::exception& error);
QString QuestionsFileNotMadeMessage(const std::string& path, const std::exception& error);
QString QuestionsFileNotSavedMessage(const std::string& path, const std::exception& error);
QString QuestionsFileNotOpenedMessage(const std::string& path);
// Why a file that is there could not be read, from the reader's errno.
QString ReadFailedReason(int error);
QString ListNotChangedMessage(const std::string& path, const std::exception& error);
QString ExportFailedMessage(const std::string& path, const std::exception& error);
QString LinkNotOpenedMessage(const QString& address);

}  // namespace nurariko
