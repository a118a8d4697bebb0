#pragma once
// A sound as its values: the "Input" text of each edit-table row that carries one, in row
// order. What the history keeps, a comparison and a morph switch between, a variation draws.

#include <string>
#include <vector>

namespace vexmora {

using SoundValueTexts = std::vector<std::string>;

}  // namespace vexmora
