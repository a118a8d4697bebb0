#pragma once
// The program's command-line arguments as file-system text (see PathText). Windows hands a
// program narrow arguments in its ANSI code page, where every other character became '?',
// so there they come from the wide command line instead.

#include <string>
#include <string_view>
#include <vector>

namespace vexmora {

// The arguments after the program's own name: UTF-8 from the wide command line on Windows,
// argv's bytes as they are elsewhere.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The words of a wide command line (the program's name first, as CommandLineToArgvW gives
// them) as UTF-8 arguments after the program's name.
std::vector<std::string> ArgumentsFromWide(const std::vector<std::u16string_view>& words);

}  // namespace vexmora
