// groups.h: the effects of the variable-length codes of groups 0xD1-0xEF while the formatter
// steps forward: the rows by group and subgroup (as data, so that every row can be walked),
// the setting rows' fields, and the handlers the rows share.
#pragma once

#include "platform/win/wintypes.h"

struct FMTCODEVIEW;

// One call of a row: the code after the cursor as the interpreter decoded it, with its saved
// area (the bytes behind the data, sized by the code table before the row runs).
struct GROUPCALL {
    int replay;
    FMTCODEVIEW* pView;
    BYTE* pFlags;
    BYTE* pData;
    UINT cbData;
    BYTE* pSaved;              // null when the code carries no saved area
    UINT cbSaved;
    WORD wCode;
    BYTE bSubgroup;
};
using GROUPFN = int (*)(GROUPCALL& c);

// What a row does.
enum : BYTE {
    kGrNone = 0,               // no effect: move over the code
    kGrSetting,                // the setting-code protocol over the row's fields, then pfn
    kGrHandler,                // pfn answers the action
    kGrIgnored,                // pfn runs, the action stays 0 whatever it answers
};
// Flags of a setting row.
enum : BYTE {
    kGrBreakFirst = 0x01,      // a paragraph-level setting: a break goes in front first
    kGrNotify = 0x02,          // the page settings are told of the change
    kGrNeverDelete = 0x04,     // the action stays 0, also for a value already in force
};

// One value of a setting row: cb bytes at data offset bData, kept at saved offset bSaved,
// current at byte offset wTarget of FMTSETTINGS. A code too short for a field gives 0 bytes.
struct GROUPFIELD {
    BYTE bData;
    BYTE bSaved;
    WORD wTarget;
    BYTE cb;
};
inline constexpr UINT kGroupMaxFields = 4;
struct GROUPROW {
    BYTE bGroup;
    BYTE bSub;                 // kGroupAnySub: every subgroup of the group
    BYTE kind;                 // kGr*
    BYTE flags;                // kGr* flags of a setting row
    GROUPFN pfn;               // the handler; for a setting row the step after a change (or null)
    BYTE nFields;
    GROUPFIELD aFields[kGroupMaxFields];
};
inline constexpr BYTE kGroupAnySub = 0xFF;

// The row of code (group, subgroup); null for a code without effect.
[[nodiscard]] const GROUPROW* FmtGroupRow(BYTE bGroup, BYTE bSubgroup);
// Every row, for walking in tests: *pn receives the count.
[[nodiscard]] const GROUPROW* FmtGroupRows(UINT* pn);

// Runs the row of the variable-length code the interpreter decoded and answers the continuation
// action (FMTACTION). Break codes of group 0xD0 never come here.
int FmtGroupCodeHandler(int replay, FMTCODEVIEW& v);
// A revision mark 0xD4/0x5F (data: kind in the low four bits of byte 0, the mark's bits at byte
// 5) stepped back over: the open bits its kind set (5 and 3) are cleared and those it cleared
// (4 and 2) set again, so a pass that turns round meets the mark as the first pass did.
void FmtRevisionMarkBack(const BYTE* pData, UINT cbData);
// A hidden region's begin (0xD4/0x42) or end (0x43) with flags byte bFlags stepped back over: the
// region is closed (begin) or open again (end), and the block nesting goes back only for the
// paired kind, the one whose forward step changed it.
void FmtRegionBack(BYTE bSubgroup, BYTE bFlags);

// The setting-code protocol over the fields of a row (values from the code's data): break
// first, redundant when every field is unchanged, the values in force into the saved area (not
// in replay), the new values current, then notify.
int FmtGroupApplyFields(GROUPCALL& c, const GROUPROW& r);

// The left and right margin codes 0xD2/0x00 and 0xD2/0x01 on the margin at pwMargin: in a note
// while columns are on ActIgnore; the column break check and the break first may restart (5,
// with bit 0x08 of the second step byte for the break); an unchanged value is redundant. The
// value in force goes into the saved area, the new one becomes current (0 in the web view), the
// text area and line limits are recomputed and a column set starts again. Answers 0.
int FmtApplyMarginCode(int replay, BYTE* pData, UINT cbData, BYTE* pSaved, UINT cbSaved, WORD* pwMargin);
// The break in front of a definition code 0xD3/0x16: FmtBreakBeforeSetting when line-state bit
// 0x01 is set or no break is pending, else 0xB9 goes in front and the answer is 5.
int FmtBreakBeforeDefinition();
// Fills the appearance of a line-numbering code's data (cbData bytes at pData) from the
// document's numbering record in force: the size word (0, the font's own size), the font index
// (none), the attribute words and the four colour bytes. Fields the data is too short for are
// left out.
void FmtFillLineNumbering(BYTE* pData, UINT cbData);
// The font of the numbers that line-numbering block pBlock (the settings' layout) names: its font
// packet, or the document's initial font when it names none, at its size, listed in the
// document's font list. True with the font entry and the actual font's id; false when the
// font cannot be had, and then the font in effect stands in (entry 0xFFFF when there is none).
bool FmtLineNumberFont(const BYTE* pBlock, WORD* piEntry, WORD* pwFont);
// Makes the line-numbering settings in force (FMTSETTINGS::abLineNumbering) the formatter's:
// the document's numbering record (font, attribute word, colour, distance, options), the first
// printed number, the kLn* flags and the interval; the font's attribute variants are realised.
// With bNewSetting the line being formatted closes with a new numbering record (kDlLineNumDef).
void FmtLineNumberingRefresh(bool bNewSetting);
