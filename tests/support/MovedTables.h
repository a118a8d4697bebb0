#pragma once
// A small definition table whose row 2 "Send" moved to row 6 and whose row 5 "Bus" is new:
// the previous shape's value rows were 1, 2 and 3, today's are 1, 3, 5 and 6. `moreRows` and
// `moreMoved` add lines to the definition and moved-rows tables.

#include <string>

#include "ParameterTables.h"
#include "TableFile.h"

namespace vexmora::test {

struct MovedTables {
  Table Datagrid = NewDefinitionTable(), InputGrid = NewEditTable(), MovedGrid;
  explicit MovedTables(const std::string& moreRows = "", const std::string& moreMoved = "") {
    ReadTableFileText(Datagrid,
                      "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n"
                      "1\tLevel\tscl\t127\t0\t0001\t0000\t\t\t\t\t\r\n"
                      "2\t\t\t\t\t\t\t\tc\t\t\t\r\n"
                      "3\tPan\tscl\t127\t0\t0003\t0000\t\t\t\t\t\r\n"
                      "4\tRouting\t\t\t\t\t\t\tc\t\t\t\r\n"
                      "5\tBus\tscl\t12\t0\t0005\t0000\t\t\t\t\t\r\n"
                      "6\tSend\tscl\t127\t0\t0002\t0000\t\t\t\t\t\r\n" +
                          moreRows);
    BuildEditRows(Datagrid, InputGrid);
    WriteRangeTextsAndColours(Datagrid, InputGrid);
    ReadTableFileText(MovedGrid, "Nr.\tName\tFormer\t\r\n5\tBus\t\t\r\n6\tSend\t2\t\r\n" + moreMoved);
  }
};

}  // namespace vexmora::test
