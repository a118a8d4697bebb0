/*
 * Asks only when a regular file is found; a failed lookup counts as none and gives true.
 */
#include "ConfirmOverwrite.h"

#include "TextCodec.h"

namespace vexmora {

bool ConfirmOverwrite(Dialogs& dialogs, const std::filesystem::path& path) {
  std::error_code ec;
  return !std::filesystem::is_regular_file(path, ec) ||
         dialogs.Confirm("Do you really want to overwrite " + PathText(path) + "?");
}

}  // namespace vexmora
