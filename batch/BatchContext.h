#pragma once
// What the batch commands read, write and send through; the main window owns all of it.

#include <functional>
#include <string>

#include "SysExSender.h"
#include "Table.h"

namespace vexmora {

struct BatchContext {
  const Table& defs;
  const Table& options;
  Table& edit;
  SysExSender& out;
  std::string& lastValueCode;
  std::function<void(const std::string&)> setCaption;
};

// After "Input" of parameter row p got its new value v: "Selected" becomes the option name
// ("opt") or `scalarText` ("scl"), and the value is sent. Rows of another type send nothing.
void SelectAndSend(BatchContext& c, int p, int32_t v, const std::string& scalarText);

}  // namespace vexmora
