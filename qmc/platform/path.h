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

// A path cut at its last separator. The folder keeps no trailing separator, except that the
// root stays "/"; it is empty for a bare name. "a/b.txt" gives {"a", "b.txt"}, "/x" gives
// {"/", "x"}, "a/" gives {"a", ""}.
struct PATHPARTS {
    std::string strFolder;
    std::string strName;
};
PATHPARTS PathSplit(std::string_view path);

// The name after the last separator ("" when the path ends with one).
std::string PathFileName(std::string_view path);

// The extension of the name part, without its dot: "a/b.tar.gz" gives "gz". A name whose only
// dot is its first character (".profile") and a name ending in a dot have none.
std::string PathExtension(std::string_view path);

// The path with the extension of its name part replaced by ext (given without a dot), added
// when it has none, removed when ext is empty. A final dot counts as an empty extension:
// "name." with "txt" gives "name.txt".
std::string PathChangeExtension(std::string_view path, std::string_view ext);

// True when the path begins at the root.
bool PathIsAbsolute(std::string_view path);

// The path with repeated separators merged, "." parts dropped and each ".." taking away the
// part before it, written without a trailing separator (the root stays "/"). ".." at the root
// stays at the root; leading ".." of a relative path are kept. An empty path stays empty and a
// relative path that reduces to nothing becomes ".".
std::string PathNormalize(std::string_view path);

// The folder that holds the path, after normalising it: "/a/b" gives "/a", "/a" gives "/",
// "/" gives "/", and a bare relative name gives "".
std::string PathParent(std::string_view path);

// The path made absolute against the process's current folder, then normalised. Empty when
// the current folder cannot be read.
std::string PathAbsolute(std::string_view path);

// True when something exists at the path (a symbolic link counts by what it points at).
bool PathExists(const std::string& path);

// True when the path names a folder.
bool PathIsFolder(const std::string& path);
