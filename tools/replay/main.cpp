// nurariko-replay [--data DIR] [--seed N] [--practice] [SCRIPT]
// Plays a script against the real game without a window or sound device.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "tools/replay/replay_session.h"

// Turns the command line into SessionOptions, builds one Session and feeds it a script from the
// named file or, when none is named, from standard input. State dumps go to standard output and
// error messages to standard error, so the two can be piped apart. Exit status 0 means the script
// ran to its end or help was asked for, 1 that a script command failed or the game halted, and 2
// that an argument or the script file could not be used.
int main(int argc, char** argv) {
  nurariko::replay::SessionOptions options;
  options.dataDir = NURARIKO_DEFAULT_DATA_DIR;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A last --data or --seed with no value after it fails the i + 1 test and ends as an
    // unexpected argument, because the script branch refuses words starting with "--".
    if ((arg == "--data" || arg == "--seed") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--data") {
        options.dataDir = value;
      } else {
        try {
          options.seed = std::uint32_t(std::stoul(value));
        } catch (const std::exception&) {
          std::cerr << "nurariko-replay: --seed takes a number\n";
          return 2;
        }
      }
    } else if (arg == "--practice") {
      options.practice = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << "usage: nurariko-replay [--data DIR] [--seed N] [--practice] [SCRIPT]\n";
      return 0;
    } else if (scriptPath.empty() && arg.rfind("--", 0) != 0) {
      scriptPath = arg;
    } else {
      std::cerr << "nurariko-replay: unexpected argument '" << arg << "'\n";
      return 2;
    }
  }
  // Session builds paths by plain joining, such as dataDir + "../", so the slash must be there. An
  // empty value stays empty instead of turning into "/".
  if (!options.dataDir.empty() && options.dataDir.back() != '/') options.dataDir += '/';

  try {
    nurariko::replay::Session session(options);
    if (scriptPath.empty()) {
      session.Run(std::cin, std::cout);
    } else {
      std::ifstream script(scriptPath);
      if (!script) {
        std::cerr << "nurariko-replay: cannot open script '" << scriptPath << "'\n";
        return 2;
      }
      session.Run(script, std::cout);
    }
  } catch (const nurariko::replay::ScriptError& e) {
    std::cerr << "nurariko-replay: " << e.what() << '\n';
    return 1;
  } catch (const nurariko::HeadlessHalt& e) {
    std::cerr << "nurariko-replay: the game stopped: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
