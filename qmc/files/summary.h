// summary.h: the document summary kept in the current document's prefix: one packet of type 18
// holding the summary's records, and the operations that read, add, replace and delete fields.
// The record layout is written out in docs/formats/summary.md.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <string>
#include <vector>

class CQMToken;
struct TOKENPARAM;
struct PFXAREA;

// The packet and its records.
inline constexpr BYTE kFilSumPacketType = 18;
inline constexpr BYTE kFilSumPacketFlags = 8;
inline constexpr size_t kFilSumHeaderBytes = 6;     // length, identifier, type (u16 each)
inline constexpr size_t kFilSumDateBytes = 10;      // the stored date record (QMDATE)
inline constexpr size_t kFilSumNameValueBytes = 512;   // field 17's value space, always
inline constexpr size_t kFilSumDescReadBytes = 42;  // a description is read from at most this
inline constexpr WORD kFilSumLastStandard = 51;     // identifiers above it carry a description
inline constexpr WORD kFilSumLastField = 99;

// Field identifiers the program names itself.
inline constexpr WORD kFilSumAbstract = 1;
inline constexpr WORD kFilSumAuthor = 5;
inline constexpr WORD kFilSumCreationDate = 14;
inline constexpr WORD kFilSumDescriptiveName = 17;
inline constexpr WORD kFilSumKeywords = 26;
inline constexpr WORD kFilSumRevisionDate = 39;
inline constexpr WORD kFilSumSubject = 46;

// Field types. Text is 0; a date is 4; bit 0x08 on a date says it is the file's own date.
inline constexpr WORD kFilSumTypeText = 0;
inline constexpr WORD kFilSumTypeDate = 4;
inline constexpr WORD kFilSumTypeFileDate = 0x08;
inline constexpr LONG kFilSumTypeAbsent = 255;      // read of a field the summary lacks
inline constexpr LONG kFilSumTypeUnreadable = -1;   // read of a value that could not be held

// Notices queued for the engine's message.
inline constexpr WORD kFilSumNoticeNoMemory = 2;
inline constexpr WORD kFilSumNoticeNoSummary = 20;

// One record as the walk finds it.
struct FILSUMRECORD {
    size_t offset;             // where it starts in the packet
    WORD wLength;              // its length, header included
    WORD wField;
    WORD wType;
};

// ---- The packet ----------------------------------------------------------------------------

// The summary packet of the current document's prefix area; with fCreate a new empty one
// (type 18, flags 8) when it has none. 0 without an area or when none could be made.
[[nodiscard]] DWORD FilSumOpenPacket(BOOL fCreate);
// The packet's bytes into *pData; FALSE (the vector emptied) when the packet cannot be read.
BOOL FilSumReadPacket(DWORD dwPacket, std::vector<BYTE>* pData);
// Writes cb bytes at offset; FALSE on a short write.
BOOL FilSumWritePacket(DWORD dwPacket, size_t offset, const BYTE* pb, size_t cb);
// Removes the summary packet of the current document; FALSE when it had none.
BOOL FilSumDeletePacket();
// The records of a packet's bytes, in order. The walk ends at a record whose length is below
// the header or passes the end of the data: the rest counts as damaged, and *pcbGood (when
// given) is where the last whole record ends.
[[nodiscard]] std::vector<FILSUMRECORD> FilSumWalk(const std::vector<BYTE>& data, size_t* pcbGood = nullptr);

// ---- Reading (counted cell arrays from EngParamArrayAlloc, freed by the caller) ---------------

// One integer cell: the number of records, 0 without a packet.
[[nodiscard]] TOKENPARAM* FilSumFieldCount();
// Three cells: value (16-bit text, empty when none), type (255 absent, -1 unreadable),
// description (16-bit text). Without a packet notice 20 is queued. Null when the cells cannot
// be allocated.
[[nodiscard]] TOKENPARAM* FilSumGetField(WORD wField);
// Four cells for the record at a position from 1: identifier, value, type, description; null
// past the last record or out of memory (notice 2).
[[nodiscard]] TOKENPARAM* FilSumGetFieldAt(int iPosition);
// Four cells per record in packet order, the cell count in *pcCells; null without records or
// out of memory (notice 2).
[[nodiscard]] TOKENPARAM* FilSumGetAll(int* pcCells);
// The value of a field as text (a date as its comma text, field 39 with the file-date bit as
// the file's date and time); empty when the summary lacks it. The job title and the save
// commands read the descriptive name through it.
[[nodiscard]] std::u16string FilSumFieldText(WORD wField);

// ---- Writing -------------------------------------------------------------------------------

// The token's command number is the identifier; parameter 0 the value (16-bit text), parameter
// 1 the type (16-bit or integer; without it the field's standard type), parameter 2 the
// description. Replaces the field's record or appends one. 0; -95 for a value that is no text;
// -96 when the packet cannot be made or written, or the record would pass 16 bits of length.
int FilSumSetField(CQMToken* pToken);
// Command 33100: deletes the summary (-96 when there is none) and sets the summary-changed bit.
int DocSummaryDelete(CQMToken* pToken);

// ---- Dates ---------------------------------------------------------------------------------

// The 10-byte stored date as "%d,%d,%d,%d,%d,%d" (year, month, day, hour, minute, second).
[[nodiscard]] std::u16string FilSumDateToText(const BYTE* pDate);
// Fills the 10-byte stored date from its comma text: 0; a text without a comma gives an
// all-zero date and 1.
int FilSumTextToDate(const char16_t* pwzText, BYTE* pDate);
