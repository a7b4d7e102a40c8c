/*
 * Fills the data folder by making each picture, sound and piece of music in memory, encoding it
 * and writing it under its file name. WriteDataFolder creates the folder and settles the trailing
 * slash first, because the helpers build paths by plain joining. The helpers share no state beyond
 * that folder string.
 */
#include "data_folder.h"

#include <filesystem>
#include <string_view>
#include <utility>

#include "bmp_writer.h"
#include "common/files.h"
#include "common/player_files.h"
#include "common/questions_template.h"
#include "game/archive/qda.h"
#include "mp3_encoder.h"
#include "pictures.h"
#include "songs.h"
#include "sound_effects.h"
#include "wav_writer.h"

namespace assetgen {
namespace {

// A view of the same bytes without a copy, so the vector must outlive it. A temporary vector
// passed within a call lasts until that whole call has ended.
std::string_view AsText(const std::vector<std::byte>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Entries keep the order in which GamePictures returns them, and each picture is encoded with its
// own key colour.
void WriteArchive(const std::string& folder) {
  std::vector<nurariko::QdaInput> entries;
  for (const Picture& p : GamePictures()) entries.push_back({p.name, EncodeBmp(p.canvas, p.key)});
  nurariko::WriteFileAtomically(folder + "data.qda", AsText(nurariko::WriteQdaArchive(entries, true)));
}

void WriteSounds(const std::string& folder) {
  for (const SoundEffect& effect : MakeSoundEffects())
    nurariko::WriteFileAtomically(folder + effect.fileName, AsText(EncodeWav(effect.samples, kEffectRate)));
}

void WriteMusic(const std::string& folder) {
  Stereo background = RenderSong(BackgroundTune(), PopBand());
  // The cut has to come before encoding, since it works on samples and reckons with the frames the
  // encoder will make. Only the background tune is fitted; the fanfare is encoded at its full
  // rendered length.
  FitLoopToWholeSeconds(background);
  nurariko::WriteFileAtomically(folder + "tamsu01.mp3", AsText(EncodeMp3(background)));
  nurariko::WriteFileAtomically(folder + "parade.mp3", AsText(EncodeMp3(RenderSong(Fanfare(), BrassBand()))));
}

// Each program's icon, named by its command: the scalable one and the sizes
// of the icon theme.
void WriteIcons(const std::string& folder) {
  std::filesystem::create_directories(folder + "icons");
  const std::pair<IconOf, const char*> programs[] = {
      {IconOf::Game, "nurariko"}, {IconOf::Settings, "nurariko-settei"}, {IconOf::Study, "nurariko-study"}};
  for (const auto& [program, command] : programs) {
    const std::string named = folder + "icons/" + command;
    nurariko::WriteFileAtomically(named + ".svg", MakeScalableIcon(program));
    // Each size is requested from MakeIcon separately, not scaled here from a larger one. The PNG
    // is collected in memory first, then written in one call, giving names such as
    // nurariko-48.png.
    for (int size : {48, 64, 128, 256}) {
      const Canvas icon = MakeIcon(size, program);
      std::string png;
      cairo_surface_write_to_png_stream(icon.Surface(), AppendToString, &png);
      nurariko::WriteFileAtomically(named + "-" + std::to_string(size) + ".png", png);
    }
  }
}

}  // namespace

void WriteQuestionsFileIfMissing(const std::string& folder) {
  const std::string path = folder + nurariko::kQuestionsFileName;
  if (!nurariko::SomethingExistsAt(path))
    nurariko::WriteFileAtomically(path, nurariko::kQuestionsFileTemplate);
}

void WriteDataFolder(const std::string& folderPath) {
  std::filesystem::create_directories(folderPath);
  // A folder given as "out" becomes "out/", so that joining gives "out/data.qda" and not
  // "outdata.qda".
  const std::string folder = folderPath.ends_with('/') ? folderPath : folderPath + "/";
  WriteArchive(folder);
  WriteSounds(folder);
  WriteMusic(folder);
  nurariko::WriteFileAtomically(folder + "credit.bmp", AsText(EncodeOpaqueBmp(MakeCredit())));
  WriteQuestionsFileIfMissing(folder);
  WriteIcons(folder);
}

}  // namespace assetgen
