#pragma once
// The front panel's "set NAME VALUE": the parameter a name means and the value a text means
// for it. Names repeat between the two oscillators, so a name that fits more than one row is
// refused with the rows it could be.

#include <cstdint>
#include <string>

#include "Errors.h"
#include "Table.h"

namespace vexmora {

struct PanelSetting {
  int row = 0;
  int32_t value = 0;
};

// A front-panel command that cannot be carried out, with the text the panel shows.
class PanelError : public Error {
 public:
  using Error::Error;
};

// `text` is what follows "set": NAME is a value row's name (in any case) or its number "Nr.",
// VALUE a number or, on an "opt" row, an option's name; both may hold spaces. The value must
// lie in the row's Low..High. Throws PanelError.
PanelSetting ResolvePanelSetting(const std::string& text, const Table& Datagrid, const Table& OptGrid);

}  // namespace vexmora
