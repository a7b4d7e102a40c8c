// A private copy of the built data folder per scenario, and a session on it.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/common/temp_folder.h"
#include "tools/replay/replay_session.h"
#include "tools/replay/state_json.h"

namespace nurariko::scenario {

namespace fs = std::filesystem;

inline fs::path FreshDataCopy() {
  const fs::path dir = testing::MakeUniqueTempDir("scenario") / "data";
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(NURARIKO_DATA_DIR))
    if (e.is_regular_file() && e.path().filename() != "record1.dat" && e.path().filename() != "tuika.ini" &&
        e.path().filename() != "settei.ini" && e.path().filename() != "nigate.tsv")
      fs::copy_file(e.path(), dir / e.path().filename());
  // The idiom packs the settings may choose.
  const fs::path packs = fs::path(NURARIKO_DATA_DIR) / "packs";
  if (fs::is_directory(packs)) fs::copy(packs, dir / "packs");
  return dir;
}

class Scenario {
 public:
  explicit Scenario(std::uint32_t seed = 7, fs::path data = FreshDataCopy(), bool practice = false)
      : data_(std::move(data)) {
    Start(seed, practice);
  }
  ~Scenario() {
    session_.reset();
    fs::remove_all(data_.parent_path());
  }
  // A new run of the program on the same data folder (the record stays).
  void Start(std::uint32_t seed, bool practice = false) {
    session_.reset();
    session_ =
        std::make_unique<replay::Session>(replay::SessionOptions{data_.string() + "/", seed, practice});
  }
  // Runs script lines; returns what they printed.
  std::string Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    session_->Run(in, out);
    return out.str();
  }
  nlohmann::json State() { return replay::StateJson(session_->game(), session_->platform()); }
  Game& game() { return session_->game(); }
  HeadlessPlatform& platform() { return session_->platform(); }
  const fs::path& data() const { return data_; }

 private:
  fs::path data_;
  std::unique_ptr<replay::Session> session_;
};

}  // namespace nurariko::scenario
