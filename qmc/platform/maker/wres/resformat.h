// resformat.h: the resource file of the program's texts: reading its text sources, writing the
// file, and checking a file before anything reads it. Used by the build's resource compiler
// (tools/rescomp) and by the loader (wres.cpp); the layout is in README.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kResMagic[4] = {'Q', 'M', 'R', 'S'};
inline constexpr uint16_t kResVersion = 1;
inline constexpr size_t kResHeaderSize = 16;
inline constexpr size_t kResModuleEntrySize = 12;
inline constexpr size_t kResIndexEntrySize = 12;
inline constexpr uint32_t kResMaxNumber = 0xFFFF;

// One text of a source: its number and its UTF-8 text, escapes already resolved.
struct RESTEXT {
    uint32_t nNumber;
    std::string strText;
};

// The texts of one module (the language module 0, the shared module 0xFFFB).
struct RESMODULE {
    uint16_t nModule;
    std::vector<RESTEXT> texts;
};

// Reads a text source: one text a line, "number text"; blank lines and lines whose first
// non-blank is '#' are comments. The number is decimal or 0x hexadecimal, at most 0xFFFF; the
// text starts after the blanks that follow it, loses trailing blanks, and may hold the escapes
// \n (line break), \t (tab), \s (a space, to keep one at either end), \\ and \uXXXX. Texts come
// back sorted by number. False with "name:line: what" messages in strErrors for a bad line, a
// number given twice or text that is not UTF-8.
bool ResParseSource(std::string_view source, std::string_view name, std::vector<RESTEXT>& texts,
                    std::string& strErrors);

// The bytes of a resource file holding these modules (each one's texts sorted by number).
std::vector<uint8_t> ResWriteImage(const std::vector<RESMODULE>& modules);

// Where one module's index lies in a checked image.
struct RESMODULEVIEW {
    uint16_t nModule;
    uint32_t cTexts;
    uint32_t offIndex;
};

// Checks every size and offset of an image: header, module table, each index entry and each
// text with its terminator inside the image, numbers ascending. Fills the module views and
// answers true, or answers false with what is wrong in strError.
bool ResCheckImage(const uint8_t* p, size_t cb, std::vector<RESMODULEVIEW>& modules,
                   std::string& strError);

// The text of a number in a checked image's module, or nullptr when it holds none. The text is
// zero-terminated inside the image.
const char* ResFindText(const uint8_t* p, const RESMODULEVIEW& module, uint32_t nNumber);
