#include "ListTables.h"

#include <span>

#include "ParameterTables.h"

namespace vexmora {

namespace {

Table WithHeader(std::span<const char* const> header) {
  Table t(static_cast<int>(header.size()), 2);
  int col = 0;
  for (const char* text : header) t.SetCell(col++, 0, text);
  return t;
}

}  // namespace

Table NewRandomList() { return WithHeader(kRandomListHeader); }

Table NewCleanUpList() {
  static constexpr const char* kHeader[] = {"Number", "Function", "Values", "Inp", "Selected"};
  return WithHeader(kHeader);
}

Table NewCaptureTable() { return WithHeader(kDefinitionHeader); }

}  // namespace vexmora
