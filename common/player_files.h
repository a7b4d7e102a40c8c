// The names of the files the programs keep in the player's folder, and which
// of them our writers replace through a temporary file beside them.
#pragma once

#include <string_view>

namespace nurariko {

inline constexpr const char* kRecordFileName = "record1.dat";
inline constexpr const char* kTuikaFileName = "tuika.ini";
inline constexpr const char* kQuestionsFileName = "追加問題.txt";
inline constexpr const char* kNigateFileName = "nigate.tsv";
// The settings file is found in any letter case (a copy from another system).
inline constexpr const char* kSettingsFileName = "settei.ini";

// Every file above but the settings file, whose case varies.
inline constexpr std::string_view kReplacedPlayerFiles[] = {kRecordFileName, kTuikaFileName,
                                                            kQuestionsFileName, kNigateFileName};

}  // namespace nurariko
