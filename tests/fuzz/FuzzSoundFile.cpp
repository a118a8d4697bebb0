// Loading and applying a sound file of any bytes against the shipped tables: it loads or ends
// in the documented error, never writes outside the tables, and a sound that does not fit its
// rows changes and sends nothing.
#include <cstdint>
#include <cstdlib>

#include "Errors.h"
#include "ShippedTables.h"
#include "SoundFile.h"
#include "SysExSender.h"
#include "TableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vexmora::fuzz::ShippedTables shipped;
  vexmora::fuzz::CheckingSender out;
  vexmora::fuzz::InputModel t(shipped, out);
  std::vector<std::string> lines;
  for (std::string_view line : vexmora::SplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size)))
    lines.emplace_back(line);
  std::string category, description;
  const std::string& code = t.model.LastValueCode;
  vexmora::SoundTarget target{t.model, [](const std::string&) {}, [&](const std::string& s) { category = s; },
                              [&](const std::string& s) { description = s; }};
  bool refused = false;
  try {
    vexmora::ApplySoundLines(lines, target);
  } catch (const vexmora::SoundLineError&) {
    refused = true;
  } catch (const vexmora::Error&) {
  }
  if (refused && (out.count != 0 || !category.empty() || !description.empty() || !code.empty() ||
                  vexmora::TableFileBytes(t.InputGrid) != vexmora::TableFileBytes(shipped.InputGrid) ||
                  vexmora::TableFileBytes(t.RndGrid) != vexmora::TableFileBytes(shipped.RndGrid)))
    std::abort();
  if (t.InputGrid.RowCount() != shipped.InputGrid.RowCount() || t.RndGrid.RowCount() != shipped.RndGrid.RowCount())
    std::abort();
  return 0;
}
