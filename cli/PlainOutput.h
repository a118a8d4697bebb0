#pragma once
// The command line writes the same bytes on every system: "\n" ends a line, and a file's bytes
// go out as they are. Windows' C runtime would turn each "\n" of stdout and stderr into "\r\n"
// in its text mode, so that tests and scripts read other text there than elsewhere.

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace vexmora::cli {

inline void UsePlainOutput() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace vexmora::cli
