// settingcodes.h: the setting codes that open a paragraph. A paragraph's page, margin, line and
// paragraph settings stand first at its start; a code that takes effect at the paragraph's start
// (a justification, a margin, a paragraph style's or an outline level's codes) goes in after
// them, so the settings stay together before the paragraph's text: a setting met on a line after
// other content takes a break in front of it.
#pragma once

#include "platform/win/wintypes.h"

// The formatting groups of the settings that open a paragraph: line settings (0xD1), margins and
// columns (0xD2), paragraph settings (0xD3).
inline constexpr BYTE kEngSettingGroupFirst = 0xD1;
inline constexpr BYTE kEngSettingGroupLast = 0xD3;

// The offset just after the run of setting codes (variable-length codes of the groups bFirst to
// bLast) that follows the cursor, with the skip codes between them: the marks each edit leaves
// around what it typed (brackets of kinds 2 and 3) and the brackets of deleted codes (kinds 0 and
// 1) with what they keep. The run ends after its last setting code, and after the closing marks
// straight behind it, so that what goes in there stands outside that edit's marks; a setting code
// kept deleted does not count; the cursor's own offset when no setting code follows. Never past
// dwLimit. Read raw: the cursor stays.
[[nodiscard]] DWORD EngSettingCodesEnd(BYTE bFirst, BYTE bLast, DWORD dwLimit);
// EngSettingCodesEnd for the settings that open a paragraph (kEngSettingGroupFirst to Last).
[[nodiscard]] DWORD EngParagraphSettingsEnd(DWORD dwLimit);

// Filled by the formatter: the value in force at the cursor of the setting wCode, as the data
// bytes of a code of that word that would set it (at most cbOut into pOut); the count written, 0
// for a setting whose value the formatter does not keep (FmtValueInForce). An empty slot answers
// 0.
struct ENGSETTINGHOOKS {
    UINT (*pfnValueInForce)(WORD wCode, BYTE* pOut, UINT cbOut);
};
inline ENGSETTINGHOOKS g_engSettingHooks{};

// The restore copy of a setting given over a selection: at the start of the paragraph after the
// selection's end (at its end for a code that acts where it stands), the same code carrying the
// value that was in force there, of kind 6, so that the paragraphs after the selection keep what
// they had. Nothing when the text or a table cell ends first (the empty paragraph at the text's
// end counts as the selection's own), when that paragraph's settings give the word a
// value of their own or hold its restore copy already, when the value in force is the one the
// code gives or the formatter keeps no value for it. bCodeFlags is the given code's flags byte:
// a code that lists packets (a font code) gets its restore copy with the list the value begins
// with. The cursor comes back with formatting. 1
// when a restore copy stands there (written now or before), else 0.
int EngWriteSettingRestore(WORD wCode, BYTE bLevel, BYTE bCodeFlags, const BYTE* pNew, UINT cbNew, BYTE hRangeEnd);
