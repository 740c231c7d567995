// outlib.h: the outside libraries the program opens when it first calls them (libcurl, SDL2,
// CUPS) instead of at start-up. Each of their calls is defined here under its own name and goes
// on to the library's routine, which it looks up once. A process that never sends a file, shows
// a window on the desktop, plays a sound or asks the print system (every test process but a few)
// never loads them or the several dozen libraries they bring along.
#pragma once

// The routine NAME of the library with file name SONAME ("libcurl.so.4"), opening the library at
// the first call for it. When the library or the routine cannot be found the process stops with a
// message that names both, as the loader would have stopped it at start-up.
void* OutLibSymbol(const char* pszSoname, const char* pszName);

// Defines the C routine NAME, with the return type RET and the parameter list PARAMS, as a call
// through the library's own routine with the arguments ARGS. The header that declares NAME comes
// first, so that the definition must match its declaration.
#define QM_OUTLIB_FORWARD(SONAME, RET, NAME, PARAMS, ARGS)                                      \
    extern "C" RET NAME PARAMS                                                                  \
    {                                                                                           \
        static const auto pfn = reinterpret_cast<decltype(&NAME)>(OutLibSymbol(SONAME, #NAME)); \
        return pfn ARGS;                                                                        \
    }
