// tblstyles.h: table styles: the style record TBLSTYLE, its packet (type 105) with its reader and
// writer, the style edit and its commands (create, edit, name, replace, end, delete), and the
// resolution of a style reference to its packet.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <array>
#include <string>
#include <vector>

class CQMToken;
struct PFXAREA;
struct TOKENPARAM;

inline constexpr BYTE kTblStylePacketType = 105;
inline constexpr BYTE kTblStylePacketFlags = 9;
// Predefined styles are 0 to 43; a reference of this length means no style.
inline constexpr SHORT kTblStyleNone = -127;
inline constexpr int kTblStylePredefinedLast = 43;
// Notice of a style library that cannot be made current.
inline constexpr WORD kTblStyleNoticeLibrary = 21;
// Kind of the style edits the table-style commands open.
inline constexpr BYTE kTblStyleEditKind = 1;

// A set of lines: the side mask (kTblSide*) and the line style ids of left, right, top, bottom,
// inside; only the sides in the mask count.
inline constexpr WORD kTblSideLeft = 0x01;
inline constexpr WORD kTblSideRight = 0x02;
inline constexpr WORD kTblSideTop = 0x04;
inline constexpr WORD kTblSideBottom = 0x08;
inline constexpr WORD kTblSideInside = 0x10;
struct TBLLINESET {
    WORD mask = 0;
    std::array<WORD, 5> ids{};
    bool operator==(const TBLLINESET&) const = default;
};
// A line colour part (6 bytes stored): mask (15 when set), red, green, blue, shade.
struct TBLLINECOLOR {
    WORD mask = 0;
    std::array<BYTE, 4> rgbs{};
    bool operator==(const TBLLINECOLOR&) const = default;
};
// A fill colour part (10 bytes stored): mask (0x01 foreground, 0x02 background), then both
// colours.
struct TBLFILLCOLORS {
    WORD mask = 0;
    std::array<BYTE, 4> fore{};
    std::array<BYTE, 4> back{};
    bool operator==(const TBLFILLCOLORS&) const = default;
};
// Cell attributes (11 bytes stored): mask (0x01 both attribute words, 0x02 number-type word,
// 0x04 its extra byte, 0x08 justification, 0x10 the cells are joined across the row or column).
inline constexpr WORD kTblAttrsJoined = 0x10;
struct TBLCELLATTRS {
    WORD mask = 0;
    WORD attr = 0;
    WORD attr2 = 0;
    WORD numType = 0;
    BYTE numExtra = 0;
    WORD just = 0;
    bool operator==(const TBLCELLATTRS&) const = default;
};
// A row entry: flags (kTblRow*) and its parts. Entry i describes row firstRow + i.
inline constexpr WORD kTblEntryLines = 0x01;
inline constexpr WORD kTblEntryFill = 0x02;
inline constexpr WORD kTblEntryLineColor = 0x04;
inline constexpr WORD kTblEntryFillColors = 0x08;
inline constexpr WORD kTblEntryAttrs = 0x10;
struct TBLSTYLEROW {
    WORD flags = 0;
    TBLLINESET lines;
    WORD fillId = 0;
    TBLLINECOLOR lineColor;
    TBLFILLCOLORS fillColors;
    TBLCELLATTRS attrs;
    bool operator==(const TBLSTYLEROW&) const = default;
};

// Part flags A and B: which optional parts a style holds.
inline constexpr WORD kTblStyleABorder = 0x0001;
inline constexpr WORD kTblStyleADefaultLine = 0x0002;
inline constexpr WORD kTblStyleAFill = 0x0004;
inline constexpr WORD kTblStyleASecondFill = 0x0008;
inline constexpr WORD kTblStyleABorderSides = 0x0010;
inline constexpr WORD kTblStyleABodyLines = 0x0020;
inline constexpr WORD kTblStyleALastRowLines = 0x0040;
inline constexpr WORD kTblStyleALastRowFill = 0x0080;
inline constexpr WORD kTblStyleAFirstColLines = 0x0100;
inline constexpr WORD kTblStyleAFirstColFill = 0x0200;
inline constexpr WORD kTblStyleALastColLines = 0x0400;
inline constexpr WORD kTblStyleALastColFill = 0x0800;
inline constexpr WORD kTblStyleAShadow = 0x1000;
inline constexpr WORD kTblStyleASkew = 0x2000;
inline constexpr WORD kTblStyleBBorderColor = 0x0001;
inline constexpr WORD kTblStyleBCellLineColor = 0x0002;
inline constexpr WORD kTblStyleBFillColors = 0x0004;
inline constexpr WORD kTblStyleBSecondFillColors = 0x0008;
inline constexpr WORD kTblStyleBLastRowLineColor = 0x0010;
inline constexpr WORD kTblStyleBLastRowFillColors = 0x0020;
inline constexpr WORD kTblStyleBFirstColLineColor = 0x0040;
inline constexpr WORD kTblStyleBFirstColFillColors = 0x0080;
inline constexpr WORD kTblStyleBLastColLineColor = 0x0100;
inline constexpr WORD kTblStyleBLastColFillColors = 0x0200;
inline constexpr WORD kTblStyleBBodyAttrs = 0x0400;
inline constexpr WORD kTblStyleBLastRowAttrs = 0x0800;
inline constexpr WORD kTblStyleBFirstColAttrs = 0x1000;
inline constexpr WORD kTblStyleBLastColAttrs = 0x2000;
inline constexpr WORD kTblStyleBCapturedSkew = 0x4000;

// The style record. The last row, first column and last column each have a line set, a fill id,
// a line colour, fill colours and cell attributes (TBLSTYLEPART).
struct TBLSTYLEPART {
    TBLLINESET lines;
    WORD fillId = 0;
    TBLLINECOLOR lineColor;
    TBLFILLCOLORS fillColors;
    TBLCELLATTRS attrs;
    bool operator==(const TBLSTYLEPART&) const = default;
};
struct TBLSTYLE {
    WORD refCount = 0;            // the ids the packet lists (the writer recounts it)
    WORD flagsA = 0;
    WORD flagsB = 0;
    WORD rowCount = 0;            // row entries
    WORD firstRow = 0;            // the row the first entry describes
    std::array<BYTE, 2> kept{};   // carried unchanged
    SHORT nameLength = 0;         // bytes of the name; 0 or below: minus a predefined number
    std::u16string name;
    WORD borderId = 0;            // 'D'
    WORD defaultLineId = 0;       // 'B'
    WORD fillId = 0;              // 'C'
    WORD secondFillId = 0;        // 'C'
    TBLLINESET borderSides;
    TBLLINESET body;
    TBLSTYLEPART lastRow, firstCol, lastCol;
    std::vector<TBLSTYLEROW> rows;   // the row entries in order
    TBLLINECOLOR borderColor, cellLineColor;
    TBLFILLCOLORS fillColors, secondFillColors;
    BYTE altMode = 0;             // 0 none, 1 rows, 2 columns, 3 checkerboard
    WORD altSpan = 0;
    WORD altSpan2 = 0;
    BYTE shadowLocation = 0;
    WORD shadowSize = 0;
    std::array<BYTE, 4> shadowColor{};
    TBLCELLATTRS bodyAttrs;
    SHORT skewRow = 0;
    SHORT skewColumn = 0;
    BYTE skewFlags = 0;
    bool operator==(const TBLSTYLE&) const = default;
};

// The record of the style being edited.
struct TBLSTYLEEDIT {
    WORD wPacket = 0;
    BYTE bLibrary = 0;            // 0 the document, 1 personal, 2 shared library
    std::array<WORD, 2> words{};  // cleared when a style is loaded and after a replace
    TBLSTYLE* pStyle = nullptr;
};
// The engine's style edits: the current one with its kind, and one saved (outer) edit.
struct TBLSTYLEEDITS {
    TBLSTYLEEDIT* pCurrent = nullptr;
    TBLSTYLEEDIT* pSaved = nullptr;
    BYTE bKind = 0;
    BYTE bSavedKind = 0;
};
extern TBLSTYLEEDITS g_tblStyleEdits;

// Opens a style edit of bKind: an open edit of the same kind (both 1, or both not 1) is closed
// first; one of the other kind becomes the saved edit, unless one is saved already (then 0 and
// nothing opened). 1 when a zeroed edit is current.
int TblStyleEditOpen(BYTE bKind);
// Closes the current edit when it has bKind (its record freed; the saved edit is current again):
// 1, else 0.
int TblStyleEditClose(BYTE bKind);

// The defaults of a new record: 2 ids, part flags A exactly 0x0003, the border of predefined
// border style 1, the line of predefined line style 0, the reference as its name.
void TblStyleInitDefaults(TBLSTYLE* pStyle, SHORT nLength, LPCWSTR16 pwzName);

// The packet's bytes for a record, its id list in packet order (ids only, zeros included where
// a present part names none), and the count of ids. The record's counts are brought up to date
// first (TblStyleRecount).
void TblStyleRecount(TBLSTYLE* pStyle);
[[nodiscard]] std::vector<BYTE> TblStyleBytes(const TBLSTYLE& style);
// The record a packet's bytes give; false when a size, count or name runs past the data or the
// id count disagrees with the parts present (a damaged packet gives no record).
[[nodiscard]] bool TblStyleParse(const BYTE* p, size_t cb, TBLSTYLE* pStyle);
// The ids a style packet lists (empty for a packet of size 0 or one whose list runs past it).
[[nodiscard]] std::vector<WORD> TblStylePacketIds(PFXAREA* pArea, WORD wPacket);

// Writes the edit's record into its packet in the bound area: every new id takes one use first,
// then every id the packet listed before gives one up, so a style held only by this packet
// never passes through no uses. Nothing without an edit, a record or a packet.
void TblStyleWritePacket(TBLSTYLEEDIT* pEdit);
// Reads packet wPacket into a new record attached to the edit (with the id; its words cleared).
// Id 0, or a packet that cannot be read, attaches no record.
void TblStyleLoad(TBLSTYLEEDIT* pEdit, WORD wPacket);
// The packet of a style reference: 0 for -127; a name looked up in the document (with
// fTemplates through the templates too); a predefined number the document lacks is made first.
[[nodiscard]] WORD TblStyleResolve(SHORT nLength, LPCWSTR16 pwzName, BOOL fTemplates);
// Rebuilds predefined style nNumber (as a reference length, 0 to -43) into packet wPacket;
// -127 does nothing.
void TblStyleMaterialise(WORD wPacket, SHORT nNumber);
// Finds the style of the reference in the bound area, or creates its packet (defaults, then the
// predefined content or the capture of the current table), and leaves an edit of kind 1 open on
// it. nLibrary 0 works in the document; another library is made current for the work.
void TblStyleCreateWorker(SHORT nLength, LPCWSTR16 pwzName, int nLibrary);

// Makes style library nLibrary current (nothing for 0): false, with notice 21 queued, when it
// cannot be. TblStyleLibraryLeave makes the document current again when the enter pushed one.
struct TBLSTYLELIB {
    BYTE cStackBefore = 0;
    bool fPushed = false;
};
[[nodiscard]] bool TblStyleLibraryEnter(int nLibrary, TBLSTYLELIB* pLib);
void TblStyleLibraryLeave(const TBLSTYLELIB& lib);
// The document's area under a library the enter made current; null when none was pushed (the
// library is the document itself).
[[nodiscard]] PFXAREA* TblStyleLibraryDocument(const TBLSTYLELIB& lib);

// A style captured from a table of the document pDocument for the library bound now: every id
// its present parts name (border 'D', default and line-set lines 'B', fills 'C', the row
// entries' lines and fills) becomes the library's packet of the same name and type, copied from
// the document with the packets it names when the library has none. An id whose packet has no
// readable name or cannot be copied becomes 0 (no line, no fill): a document's id never stands
// in a library's style. Nothing when pDocument is the bound area.
void TblStyleCopyRefsToLibrary(TBLSTYLE* pStyle, PFXAREA* pDocument);

// The state function of the six style commands (their validator in the command table; it changes
// and reports nothing): 1 when the command's parameters or the edit's state refuse it (an edit
// open for Create and Edit, none for Name, Replace and End, Edit's number outside 0 to 43 and 127,
// End's state not 0 or 1), 2 for a Library that is no integer, 1 when the style it names is not
// where it must be in the document (Edit with a Library: a name it lacks; Delete: absent, or named
// and still used by a table; Name: the name is taken; Replace: absent); else 0. Lookups in a
// library or the templates are left to the command.
int TblStyleCommandState(CQMToken* pToken);

// The commands (dispatch type 5): refused with kTokBadParam as their state rules say; else 0.
int TableStyleCreate(CQMToken* pToken);
int TableStyleEdit(CQMToken* pToken);
int TableStyleName(CQMToken* pToken);
int TableStyleReplace(CQMToken* pToken);
int TableStyleEnd(CQMToken* pToken);
int TableStyleDelete(CQMToken* pToken);

// The query 0x41F1: one string cell per named table style of the library its optional argument
// names (0 or none the document); predefined styles without a name and styles only deleted text
// still uses are left out. Null (no cells) when there is none.
TOKENPARAM* TblQueryTableStyleNames(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The style of packet wPacket as one parameter cell for the table dialogs and queries: its name,
// or the predefined number of a style without one; the integer 0 when the packet cannot be read.
// Null for packet 0 (or no memory). Freed with EngParamArrayFree.
TOKENPARAM* TblStyleNameParam(WORD wPacket);
