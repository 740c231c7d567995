// barsettings.h: the bar table's settings in the registry: each record's 470-byte stored part
// under "Toolbar" (slots 0 to 9, and each named toolbar when it closes) and "Property Bar"
// (slot 10), and the quick characters written first when the whole set is saved.
#pragma once

#include "bars/bartable.h"

#include <array>

inline constexpr char kBarToolbarKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Toolbar";
inline constexpr char kBarPropertyKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Property Bar";
inline constexpr char kBarQuickCharsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\QuickChars";
inline constexpr DWORD kBarStoredType = 0x80000001;   // the registry type of a stored record

// What loading the settings leaves for the rest of the program: whether the bar table was read
// (hide-bars mode reads it first when not), and the program-wide scroll-bar setting, on once a
// stored record or the scroll-bar toggle gives a bar its scroll bar (every bar then shows one).
struct BARSETTINGSSTATE {
    BOOL fLoaded;
    BOOL fAnyScrollBars;
};
extern BARSETTINGSSTATE g_barSettings;

// The stored part, field by field, little-endian.
void BarStoredWrite(const BARINFO& bar, std::array<BYTE, kBarStoredSize>& out);
// Reads a stored part into the record; false (the record unchanged) when the first word is not
// kBarStoredSize.
bool BarStoredRead(const BYTE* p, size_t cb, BARINFO& bar);

// Reads every stored record of slots 0 to 10; 1, or 0 when the Toolbar key cannot be opened.
int BarLoadBarSettings();
// Writes the quick characters and every marked record of slots 0 to 10; false when a key
// cannot be opened.
BOOL BarSaveAllBarSettings();
// Writes a marked record under its bar's name in the Toolbar key.
BOOL BarSaveBarSettings(BARINFO* pBar);
// Reads the record stored under its bar's name; 1 when there was one.
int BarLoadSettingsByName(BARINFO* pBar);
// Makes slot iSlot the default toolbar: bar resource 1 of the program, from the personal template.
void BarSetDefaultToolbar(int iSlot);
// The font size of a record's text size (0 small, 1 normal, 2 large; anything above 2 normal).
[[nodiscard]] int BarTextPointSize(WORD wTextSize);
// The button and image sizes of the large-buttons word (1: 40 x 40 with 32 x 32 images).
struct BARBUTTONSIZE {
    int cxButton, cyButton, cxImage, cyImage;
};
[[nodiscard]] BARBUTTONSIZE BarButtonSize(DWORD fLargeButtons);

// Writes the program's quick characters (g_awAppQuickChars) as "Characters"; FALSE after
// recording fatal error 1 when the key cannot be opened.
BOOL BarSaveQuickChars();
