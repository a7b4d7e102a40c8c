// The temporary files of atomic writes: names that never collide with a
// leftover, and the removal of leftovers a killed writer left behind.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nurariko {

// Six letters or digits, different at every call.
std::string RandomTemporarySuffix();

// Creates and opens (write-only) a new file named `path` + ".tmp-" + a suffix,
// drawing fresh suffixes while a name is taken. The descriptor, or -1 with
// errno set; `name` receives the file's name.
int CreateTemporaryFile(const std::string& path, std::string& name,
                        const std::function<std::string()>& nextSuffix = RandomTemporarySuffix);

// A name our writers give the temporary files of the player's files:
// "<name>.tmp-" and six letters or digits, where <name> is one of record1.dat,
// tuika.ini, settei.ini (in any letter case), 追加問題.txt and nigate.tsv.
// Nothing else is ours: "memo.tmp-backup" or "追加問題.txt.tmp-2024-12" is the player's.
bool IsTemporaryName(std::string_view fileName);

// Removes the regular files in the folder whose names are ours and that are
// older than a day: a write still running elsewhere is never younger than that.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace nurariko
