# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread), linked
# statically so that the .exe files run without DLLs beside them; ctest runs them under wine
# through scripts/wine-run.sh, which keeps a wine prefix of the build folder's own.
# Only the portable half is built: no Qt, RtMidi or JACK for this target here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh")

set(VEXMORA_PORTABLE_ONLY ON CACHE BOOL "Build only what needs no Qt")
# GoogleTest built with the cross compiler from Debian's sources (package googletest).
set(VEXMORA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built with the program")
