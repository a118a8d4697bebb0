#pragma once
// windows.h as the program includes it: without the min and max macros (MinGW's C++ headers
// define NOMINMAX already), without the parts it seldom needs, and without the old pointer
// words it defines away that the program uses as names. Empty elsewhere.

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#undef far
#undef near
#endif
