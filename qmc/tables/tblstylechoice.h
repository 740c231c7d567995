// tblstylechoice.h: the table style chosen for new tables, shared for the run by the create-table
// dialog, the table styles dialog and the table engine.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

inline constexpr int kTblStyleNameChars = 81;      // with the terminator
inline constexpr BYTE kTblStyleChoiceNone = 127;         // no style; the name is string 4550
inline constexpr BYTE kTblStyleUser = 45;          // a user style known by its name
inline constexpr UINT kIdsTblStyleNone = 4550;     // the name shown for no style
inline constexpr UINT kIdsTblStyleFirst = 4551;    // built-in style n is named by string 4551 + n

struct TBLSTYLECHOICE {
    WCHAR16 awName[kTblStyleNameChars];
    BYTE bNumber = kTblStyleChoiceNone;   // 0..43 built-in, 45 user, 127 none
    BOOL fApplyToNextNewTable;      // consumed by the table made at the end of a drag-to-create
    BOOL fResetAttributes;          // TableApplyStyle's second parameter
    BOOL fShowIn;                   // its third
};
extern TBLSTYLECHOICE g_tblStyleChoice;

// The chosen style's name, and its replacement (cut to kTblStyleNameChars - 1 characters).
[[nodiscard]] std::u16string TblStyleChoiceName();
void TblStyleChoiceSetName(const std::u16string& strName);
