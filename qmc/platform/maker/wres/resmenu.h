// resmenu.h: menu resources: the readable source form of res/en/menus.txt, the compact form
// the resource file keeps, and the checked reading of that form. The build's resource
// compiler writes them, LoadMenuA reads them; both go through this one file.
#pragma once

#include "platform/maker/wres/resformat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Menus live in the binary resource module of their type (0x100 plus the menu type, 4).
inline constexpr uint16_t kResModuleMenus = 0x104;
inline constexpr uint16_t kResMenuVersion = 1;
// Pop-ups nest at most this deep; a deeper resource is refused.
inline constexpr int kResMenuMaxDepth = 16;

// The item flags a menu resource keeps (the values of the menu calls' MF_ flags).
inline constexpr uint16_t kResMenuGrayed = 0x0001;
inline constexpr uint16_t kResMenuChecked = 0x0008;
inline constexpr uint16_t kResMenuPopup = 0x0010;
inline constexpr uint16_t kResMenuSeparator = 0x0800;

// One item of a menu: a command with its text, a separator, or a pop-up with its items.
struct RESMENUITEM {
    uint16_t fFlags = 0;
    uint16_t wId = 0;                  // a command; a pop-up's identifier (0 for none); 0 for separators
    std::string strText;               // UTF-8
    std::vector<RESMENUITEM> items;    // a pop-up's items
};

struct RESMENU {
    uint32_t nNumber;
    std::vector<RESMENUITEM> items;    // the menu bar (or the menu whose sub-menus are shown)
};

// Reads the menu source form (res/en/README.md describes it):
//   MENU number
//       POPUP "text" [identifier] [GRAYED]
//           MENUITEM "text" id [GRAYED] [CHECKED]
//           MENUITEM SEPARATOR
//       END
//   END
// False with "name:line: what" messages in strErrors for a bad line, an unclosed or extra END,
// nesting deeper than kResMenuMaxDepth or a menu number given twice. Menus come back sorted
// by number.
bool ResParseMenuSource(std::string_view source, std::string_view name, std::vector<RESMENU>& menus,
                        std::string& strErrors);

// The compact form of a menu (all numbers little-endian): u16 version, u16 item count, then
// each item as u16 flags, u16 id, u16 text byte count, the UTF-8 text, and for a pop-up its own
// u16 item count and items.
std::vector<uint8_t> ResEncodeMenu(const RESMENU& menu);

// Reads a compact menu after checking every count and length against the bytes there are;
// false with what is wrong in strError for a damaged one.
bool ResDecodeMenu(const uint8_t* p, size_t cb, std::vector<RESMENUITEM>& items, std::string& strError);

// The texts of the menu module: each menu's compact form written as hexadecimal byte pairs
// under its number, as binary resources are kept in the resource file.
std::vector<RESTEXT> ResMenusAsTexts(const std::vector<RESMENU>& menus);
