#pragma once
// What the batch commands read, write and send through; the main window owns all of it.

#include <functional>
#include <string>

#include "ProgramModel.h"
#include "Table.h"

namespace vexmora {

// The model, and the status line on which the commands say how far they are.
struct BatchContext {
  ProgramModel& model;
  std::function<void(const std::string&)> setStatus;
};

// After "Input" of parameter row p got its new value v: "Selected" becomes the option name
// ("opt") or `scalarText` ("scl"), and the value is sent. Rows of another type send nothing.
void SelectAndSend(BatchContext& c, int p, int32_t v, const std::string& scalarText);

}  // namespace vexmora
