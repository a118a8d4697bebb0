#include <gtest/gtest.h>

#include "ParameterTables.h"
#include "ProgramModel.h"
#include "RecordingSender.h"

namespace vexmora {
namespace {

Table OneRow(const char* a, const char* b, const char* type) {
  Table Datagrid = NewDefinitionTable();
  Datagrid.SetRowCount(2);
  Datagrid.SetCell(DefCol::Type, 1, type);
  Datagrid.SetCell(DefCol::Address1, 1, a);
  Datagrid.SetCell(DefCol::Address2, 1, b);
  return Datagrid;
}

TEST(SendValue, TheRowTypeChoosesTheEncoder) {
  test::RecordingSender out;
  ProgramModel model(out);
  model.LastValueCode = "keep";
  model.Datagrid = OneRow("0", "0", "scl");
  EXPECT_TRUE(SendValue(model, 1, -1));
  EXPECT_EQ(model.LastValueCode, "7F7F");
  model.Datagrid = OneRow("0", "0", "opt");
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
