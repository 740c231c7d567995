// libraryseams.h: the style library records as the outline definition dialog and the pickers
// read them (the file names of the personal and the shared style library, the record flags),
// and the style list filler of the style dialogs, until the style library's work builds them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// The flag of a library record that says the library is ready.
inline constexpr BYTE kStyLibraryReady = 0x02;

// One item of a filled style list: its text and its data (a system style number, or 0xFF for
// a named style).
struct STYLISTITEM {
    std::u16string text;
    DWORD dwData;
};
// What the stand-ins answer; tests set it.
struct STYLIBRARYSEAMS {
    std::u16string personalFile;            // the personal library's file name
    std::u16string sharedFile;              // the shared library's file name
    BYTE abFlags[3] = {kStyLibraryReady, kStyLibraryReady, kStyLibraryReady};   // the active frame's, 1, 2
    bool fListSet = false;                  // the list below, instead of the document's outline styles
    std::vector<STYLISTITEM> list;
};
extern STYLIBRARYSEAMS g_styLibrarySeams;

// SEAM: the file name of style library nLibrary (1 personal, 2 shared; empty for any other).
// The style library's records will keep them; the stand-in answers g_styLibrarySeams.
[[nodiscard]] std::u16string StyLibraryFileName(int nLibrary);
// SEAM: the flags word of the library record of nLibrary (1 personal, 2 shared, else the
// active frame's). The stand-in answers g_styLibrarySeams.abFlags.
[[nodiscard]] BYTE StyLibraryRecordFlags(int nLibrary);
// SEAM: fills the list box hList with the styles the selector and library bits choose and
// selects the item whose text is pwzSelect (none for null). The full filler (the style dialog
// routines) reads the style list query of each library; the stand-in adds g_styLibrarySeams.list
// when a test set it, else the document's own outline styles (data 0xFF) and every system outline
// definition by its name (data its number), and records its call.
// The count of items added.
int StyFillStyleList(HWND hList, DWORD dwSelector, DWORD dwLibraryBits, LPCWSTR16 pwzSelect);
