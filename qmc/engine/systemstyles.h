// systemstyles.h: the built-in tables of system styles: for each system number its kind, its
// flags and where the styles subsystem keeps its built-in codes.
#pragma once

#include "platform/win/wintypes.h"

// One descriptor. Kind 255 is an outline definition, 1 to 3 a style.
struct PFXSYSSTYLE {
    BYTE bNumber;
    BYTE bKind;
    BYTE bFlags;               // 0x20: the style's codes name further system styles
    DWORD dwCodes;             // the built-in codes: kPfxNoCodes, else the number, with
                               // kPfxAltCodes for the alternative definition
};
inline constexpr DWORD kPfxNoCodes = 0x0000FFFF;
inline constexpr DWORD kPfxAltCodes = 0x00010000;
inline constexpr BYTE kPfxSysFlagRefers = 0x20;
inline constexpr BYTE kPfxSysTableEnd = 0xFF;

// The first descriptor of a number: from the alternative table while g_eng.fAltDefaults is set
// (its own records of 17, 23, 51 to 59, 68 to 73 and 111 ahead of the main table's), else from
// the main table (16 to 126, 236 and 237). Null for any other number.
[[nodiscard]] const PFXSYSSTYLE* PfxSystemStyleDescriptor(UINT uNumber);
