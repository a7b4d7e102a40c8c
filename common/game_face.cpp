/*
 * Compares the stored name exactly with the installed families; an empty list gives the form's
 * face.
 */
#include "common/game_face.h"

#include <algorithm>

namespace nurariko {

std::string FaceTheGameApplies(const std::string& stored, const std::vector<std::string>& installedFamilies) {
  const bool installed =
      std::find(installedFamilies.begin(), installedFamilies.end(), stored) != installedFamilies.end();
  return installed ? stored : kFormFace;
}

}  // namespace nurariko
