#include "ListTables.h"

#include <initializer_list>

#include "ParameterTables.h"

namespace vexmora {

namespace {

Table WithHeader(std::initializer_list<const char*> header) {
  Table t(static_cast<int>(header.size()), 2);
  int col = 0;
  for (const char* text : header) t.SetCell(col++, 0, text);
  return t;
}

}  // namespace

Table NewRandomList() { return WithHeader({"Number", "Function", "Values", "High", "Low", "Inp", "Off/F"}); }

Table NewCleanUpList() { return WithHeader({"Number", "Function", "Values", "Inp", "Selected"}); }

Table NewCaptureTable() {
  return WithHeader({"Nr.", "Name", "Type", "High", "Low", "1", "2", "3", "Add1", "Add2", "Add3"});
}

}  // namespace vexmora
