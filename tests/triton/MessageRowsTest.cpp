// A parameter change finds its rows by the address cells, read as the sender reads them.
#include <gtest/gtest.h>

#include "AddressedRows.h"
#include "MessageRows.h"

namespace vexmora {
namespace {

TEST(MessageRows, AParameterChangeFindsEveryRowOfItsAddressOnAnyChannel) {
  const Table Datagrid = test::AddressedRows(
      {{"Cutoff", "014C", "0000"}, {"Hold", "014C", "0007"}, {"Twin", "014C", "0007"}, {"Broken", "zz", "0000"}});
  struct Case {
    std::vector<uint8_t> message;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {test::ChangeAt(0x14C, 0), {2}},
      {test::ChangeAt(0x14C, 7, 1, 16), {3, 4}},
      {test::ChangeAt(0x14D, 0), {}},
      {BuildProgramDumpRequest(1), {}},
      {BuildAnswer(InstrumentAnswer::LoadError, 1), {}},
      {{0xF0}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RowsOfMessage(Datagrid, c.message), c.rows);
}

}  // namespace
}  // namespace vexmora
