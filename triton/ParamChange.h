#pragma once
// Sending one parameter: the row's address from the definition table, the value code, and
// the 13-byte message handed to the output.

#include <string>

#include "SysExSender.h"
#include "Table.h"

namespace vexmora {

// Converts column "1", column "2" and the value code as hexadecimal, in that order and all
// before anything is built; a ConversionError sends nothing, and neither does a DataByteError
// for a message that would carry a byte of 80h or more.
// The message goes out on the instrument's global `channel`.
void SendParamChange(const Table& Datagrid, int row, const std::string& valueCode, int channel, SysExSender& out);

}  // namespace vexmora
