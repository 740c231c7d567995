// reskeys.h: keyboard resources: the readable source form of res/en/keyboards.txt, the compact
// form the resource file keeps, the checked reading of that form, and the names of keys ("Ctrl+S")
// that both the source and the menus' shortcut texts use. The resource compiler writes them,
// the menu library reads them; both go through this one file.
#pragma once

#include "platform/maker/wres/resformat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Keyboards live in the binary resource module of their type (0x100 plus the keyboard type, 6).
inline constexpr uint16_t kResModuleKeyboards = 0x106;
inline constexpr uint16_t kResKeyboardVersion = 1;

// Shift states of a key.
inline constexpr uint8_t kResKeyShift = 0x01;
inline constexpr uint8_t kResKeyCtrl = 0x02;
inline constexpr uint8_t kResKeyAlt = 0x04;

// One key: a virtual key with the shift keys that must be down (and no others), and the command
// it sends.
struct RESKEY {
    uint8_t bVirtualKey = 0;
    uint8_t bShift = 0;
    uint16_t wCommand = 0;
};

struct RESKEYBOARD {
    uint32_t nNumber;
    std::vector<RESKEY> keys;          // in the source's order: a command's first key comes first
};

// The name of a key as menus show it: the shift keys in the order Ctrl, Shift, Alt, each with a
// "+", then the key ("Ctrl+Shift+Left", "Alt+F4", "Del"). Empty for a virtual key without a name.
std::string ResKeyName(uint8_t bVirtualKey, uint8_t bShift);
// Reads a key name of that form (the shift words in any order, case as written above); false for
// anything else.
bool ResParseKeyName(std::string_view name, uint8_t& bVirtualKey, uint8_t& bShift);

// Reads the keyboard source form:
//   KEYBOARD number
//       "Ctrl+S" command        # a comment may end a line
//   END
// False with "name:line: what" messages in strErrors for a bad line, an unknown key name, a key
// given twice in one keyboard, an unclosed keyboard or a number given twice. Keyboards come back
// sorted by number.
bool ResParseKeyboardSource(std::string_view source, std::string_view name, std::vector<RESKEYBOARD>& keyboards,
                            std::string& strErrors);

// The compact form (little-endian): u16 version, u16 key count, then each key as u8 virtual key,
// u8 shift state, u16 command.
std::vector<uint8_t> ResEncodeKeyboard(const RESKEYBOARD& keyboard);
// Reads a compact keyboard after checking its version, count and shift bits against the bytes
// there are; false with what is wrong in strError for a damaged one.
bool ResDecodeKeyboard(const uint8_t* p, size_t cb, std::vector<RESKEY>& keys, std::string& strError);

// The texts of the keyboard module: each keyboard's compact form as hexadecimal byte pairs under
// its number, as binary resources are kept in the resource file.
std::vector<RESTEXT> ResKeyboardsAsTexts(const std::vector<RESKEYBOARD>& keyboards);
