#pragma once
// A folder of the fuzzer process's own under the system's temporary folder, for the readers
// that take a file: each input is written there and read back as the program reads it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace vexmora::fuzz {

// Removed when the fuzzer ends by itself (a crash leaves it, beside the input that crashed).
struct Scratch {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vexmora-fuzz-" + std::to_string(getpid()));
  Scratch() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

inline const std::filesystem::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.folder;
}

// Writes `bytes` to `name` in the scratch folder and returns its path.
inline std::filesystem::path ScratchFile(const std::string& name, std::string_view bytes) {
  const std::filesystem::path path = ScratchFolder() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vexmora::fuzz
