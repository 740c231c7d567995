// bulletpages.h: the page records of the bullets and numbering sheet, set up at load.
#pragma once

#include "platform/win/wintypes.h"

class ArrayCtrlBmp;

// The kinds of the sheet's pages.
inline constexpr DWORD kStyBulletPageBullets = 0;
inline constexpr DWORD kStyBulletPageNumbers = 1;
inline constexpr DWORD kStyBulletPageText = 2;
inline constexpr int kStyBulletPages = 3;
// The controls of every page.
inline constexpr DWORD kStyBulletPickerList = 1005;
inline constexpr DWORD kStyBulletNameList = 1010;

// One page: its kind, its picker list control, its name list control and its picker object
// (null until the page builds it).
struct STYBULLETPAGE {
    DWORD dwKind;
    DWORD dwPickerId;
    DWORD dwNamesId;
    ArrayCtrlBmp* pPicker;
};
// Four words, then the three pages.
struct CODBULLETLIST {
    WORD awHead[4];
    STYBULLETPAGE aPages[kStyBulletPages];
};
