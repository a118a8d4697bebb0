#pragma once
// The fixed outline of the two group trees: five pages, their parameter categories and the
// groups inside them. The trees differ in one node: "Filter1EG" in the edit page's tree,
// "Filter1 EG" in the random page's tree; both reach the heading "Filter1 EG".

#include <string>
#include <vector>

namespace vexmora {

struct OutlineNode {
  int level;  // 0 for the five pages, 1 for categories and separators, 2 for groups
  std::string text;
};

// A separator node: a run of 47 hyphens.
const std::string& OutlineSeparator();
bool IsOutlineSeparator(const std::string& text);

// The outline of the tree on the "Edit Sound" page, in order.
const std::vector<OutlineNode>& EditTreeOutline();
// The outline of the tree on the "Random" page, in order.
const std::vector<OutlineNode>& RandomTreeOutline();

}  // namespace vexmora
