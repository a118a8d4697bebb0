/*
 * Collects the command-line arguments without the program's name. On Windows the wide command line
 * is split and converted by ArgumentsFromWide; elsewhere, or when the split fails, argv is copied.
 */
#include "ProgramArguments.h"

#include "TextCodec.h"

#include "WindowsApi.h"
#ifdef _WIN32
// after windows.h, which it stands on
#include <shellapi.h>
#endif

namespace vexmora {

std::vector<std::string> ArgumentsFromWide(const std::vector<std::u16string_view>& words) {
  std::vector<std::string> arguments;
  for (size_t i = 1; i < words.size(); ++i) arguments.push_back(Utf16ToUtf8(words[i]));
  return arguments;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
    std::vector<std::u16string_view> words;
    // wchar_t holds UTF-16 on Windows.
    for (int i = 0; i < count; ++i) words.emplace_back(reinterpret_cast<const char16_t*>(wide[i]));
    // The views point into the memory behind `wide`, so the conversion to owned strings must come
    // before LocalFree.
    std::vector<std::string> arguments = ArgumentsFromWide(words);
    ::LocalFree(wide);
    return arguments;
  }
#endif
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

}  // namespace vexmora
