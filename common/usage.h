// The programs' answer to -h and --help: the usage, before anything that
// needs a display or a sound device starts.
#pragma once

namespace nurariko {

// True when any argument is -h or --help.
bool HelpAsked(int argc, char** argv);
// Prints "使い方: <name> <synopsis>" and the lines of `options` to standard
// output, the name as the program was started (Nurariko in a build tree,
// nurariko when installed).
void PrintUsage(const char* argv0, const char* synopsis, const char* options);

}  // namespace nurariko
