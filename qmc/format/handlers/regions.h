// regions.h: region links: the region table (a prefix packet in a little-endian file format,
// docs/formats/region-table.md), the command that links the selected text, the begin and end
// codes that keep a region's place and font current while formatting, and the lookups the
// embedded-object layer makes.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;

inline constexpr BYTE kFmtRegionTableType = 30;      // the packet type of region tables
inline constexpr BYTE kFmtRegionTableOwn = 0x08;     // packet flag: the table of this document
inline constexpr UINT kFmtRegionHeaderFixed = 10;    // offset, count and next id before the name
inline constexpr UINT kFmtRegionHeaderMin = 12;      // with an empty name's terminator
inline constexpr UINT kFmtRegionEntrySize = 31;
inline constexpr WORD kFmtCodeRegionBegin = 0x50D4;
inline constexpr WORD kFmtCodeRegionEnd = 0x51D4;
inline constexpr BYTE kFmtRegionUpdateAll = 63;      // the update mask a new link carries
inline constexpr BYTE kFmtRegionLinked = 1;          // entry kind: linked and in use
enum : BYTE {
    kFmtRegionLinkOle = 1,
    kFmtRegionLinkPubnet = 2,                         // passed over by the formatter
};
// Notices of the region links.
enum : WORD {
    kFmtNoticeNoMemory = 1,
    kFmtNoticePacketWrite = 26,
    kFmtNoticeNoRegionTable = 27,
    kFmtNoticeNoSelection = 20548,
};

// A region table's header as read and checked.
struct FMTREGIONTABLE {
    WORD wPacket;
    WORD wEntryOffset;         // the header's size with the name: where the entries begin
    DWORD cEntries;
    DWORD dwNextId;
    LONG cbPacket;
    std::vector<WCHAR16> name; // the full name of the document it belongs to, without terminator
};
// One region entry, its fields in the order they are stored.
struct FMTREGIONENTRY {
    DWORD dwId;
    DWORD dwBegin;             // text offset of the begin code; negative (as LONG) not yet known
    DWORD dwEnd;               // text offset of the end code
    WORD wBeginLine;           // line index at the begin code
    WORD wBeginV;              // vPos at the begin code
    WORD wEndLine;
    WORD wEndBottom;           // the end line's bottom below the page top
    WORD wFont;                // font entry at the begin
    WORD wFontSize;
    WORD wAttr;                // attribute word at the begin
    BYTE abFontAttr[3];
    BYTE bKind;                // kFmtRegionLinked
    BYTE bLinkType;
};

// Reads the header of the region table in packet wPacket. False, with nothing read past the
// packet, for a packet that is missing or no table: an entry offset below 12 or beyond the
// packet, a name not terminated before the entry offset, or entries past the packet's end.
[[nodiscard]] bool FmtRegionTableRead(WORD wPacket, FMTREGIONTABLE* pTable);
// The packet id of this document's region table (the first packet of type 30 with flag 8); 0
// when there is none.
[[nodiscard]] WORD FmtRegionOwnTable();
// Entry i of a checked table; false when it cannot be read.
[[nodiscard]] bool FmtRegionEntryRead(const FMTREGIONTABLE& t, DWORD i, FMTREGIONENTRY* pEntry);
[[nodiscard]] bool FmtRegionEntryWrite(const FMTREGIONTABLE& t, DWORD i, const FMTREGIONENTRY& e);
// The index of the entry of region dwId, or -1.
[[nodiscard]] LONG FmtRegionFind(const FMTREGIONTABLE& t, DWORD dwId, FMTREGIONENTRY* pEntry);
// A new, empty table for this document: its packet id, or 0 (notice 1 when memory runs out,
// 27 when the packet cannot be written).
WORD FmtRegionTableCreate();
// Handler of CreateRegionLink: links the selected text (parameter 1: the link type).
int CreateRegionLink(CQMToken* pToken);
// Forward and backward handlers of the begin and end codes.
int FmtRegionBegin(int replay, BYTE* pFlags, BYTE* pData);
int FmtRegionEnd(int replay, BYTE* pFlags, BYTE* pData);
void FmtRegionBeginBack();
void FmtRegionEndBack();
// The lines and vertical positions of region dwId, formatting up to it when its begin is not
// known yet; its entry becomes kind 1. 0 when found, 1 when there is no table or no such region.
int FmtRegionLocate(DWORD dwId, WORD* pwFirstLine, WORD* pwLastLine, WORD* pwTop, WORD* pwBottom,
                    LONG* plPageBottom);
// Removes the entry of region dwId (the last entry takes its place). 0, or 26 when the packet
// cannot be resized; 1 when there is no such entry.
int FmtRegionRemove(DWORD dwId);
// Puts a new document name into this document's table after a save under another name. 0, or
// 1 (memory) or 26 (the packet) with the table as it was.
int FmtRegionTableRename(const WCHAR16* pwzName);
