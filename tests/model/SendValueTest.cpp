/*
 * Checks that SendValue picks the encoding from the type cell of the row, and that an unknown type
 * sends nothing and keeps the last code.
 */
#include <gtest/gtest.h>

#include "OneRowTable.h"
#include "ParameterTables.h"
#include "ProgramModel.h"
#include "RecordingSender.h"

namespace vexmora {
namespace {

using test::OneRow;

TEST(SendValue, TheRowTypeChoosesTheEncoder) {
  test::RecordingSender out;
  ProgramModel model(out);
  model.LastValueCode = "keep";
  model.Datagrid = OneRow("0", "0", "scl");
  EXPECT_TRUE(SendValue(model, 1, -1));
  EXPECT_EQ(model.LastValueCode, "7F7F");
  model.Datagrid = OneRow("0", "0", "opt");
  // 200 is 1 * 128 + 72, and 72 is 48 in hex, hence 0148.
  EXPECT_TRUE(SendValue(model, 1, 200));
  EXPECT_EQ(model.LastValueCode, "0148");
  model.LastValueCode = "keep";
  model.Datagrid = OneRow("0", "0", "xyz");
  EXPECT_FALSE(SendValue(model, 1, 5));
  EXPECT_EQ(model.LastValueCode, "keep");
  ASSERT_EQ(out.messages.size(), 2u);
  EXPECT_EQ(out.messages[1][10], 0x01);
  EXPECT_EQ(out.messages[1][11], 0x48);
}

}  // namespace
}  // namespace vexmora
