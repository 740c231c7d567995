// path.h: the one module that knows how paths are spelled. Paths are native POSIX paths with
// '/' as the separator; no other code spells a separator or splits a path by hand.
#pragma once

#include <string>
#include <string_view>

inline constexpr char kPathSep = '/';

// True for the separator character.
inline bool PathIsSep(char ch) { return ch == kPathSep; }

// a + separator + b, with exactly one separator between them; b alone when it is absolute,
// a alone when b is empty.
std::string PathJoin(std::string_view a, std::string_view b);

// Creates a folder and every missing parent, with the given mode. True when the folder
// exists afterwards.
bool PathEnsureDir(const std::string& strDir, unsigned nMode = 0700);
