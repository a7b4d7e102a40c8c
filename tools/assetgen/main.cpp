// assetgen DATA_FOLDER             writes every picture, sound and piece of music
// assetgen --contact-sheet OUT.png every picture of the archive on one sheet
// assetgen --shark-ring OUT.png    the shark's frames at their orbit positions
#include <cstdio>
#include <exception>
#include <string>

#include "data_folder.h"
#include "pictures.h"
#include "sheets.h"

int main(int argc, char** argv) {
  try {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 3 && first == "--contact-sheet") {
      auto pictures = assetgen::GamePictures();
      pictures.push_back({"credit.bmp", assetgen::MakeCredit(), assetgen::KeyColour::Black});
      assetgen::WriteContactSheet(pictures, argv[2]);
    } else if (argc == 3 && first == "--shark-ring") {
      assetgen::WriteSharkRing(argv[2]);
    } else if (argc == 2 && !first.starts_with("--")) {
      assetgen::WriteDataFolder(first);
    } else {
      std::fprintf(stderr,
                   "usage: assetgen DATA_FOLDER\n"
                   "       assetgen --contact-sheet OUT.png\n"
                   "       assetgen --shark-ring OUT.png\n");
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
