// pfximport.h: the prefix import routines that replace an existing packet of the current area
// by a packet of a file, the search of a file's name records, and the last step of an import.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

struct CHARMAP;
struct PFXAREA;
struct PFXIDMAP;
struct WFILE;

inline constexpr BYTE kPfxTypeNameRecord = 63;   // '?': a name record of another packet
inline constexpr WORD kPfxNameRecordOne = 1;     // its kind word: one packet named
inline constexpr DWORD kPfxNameRecordMaxName = 256;   // the longest name, bytes
inline constexpr BYTE kPfxTypeLink = 73;         // 'I'
inline constexpr BYTE kPfxLinkFlags = 9;
inline constexpr BYTE kPfxTypeBoxAttr = 'A';
// Bits of an import's options (a 32-bit word its caller keeps across the import).
inline constexpr DWORD kPfxImportSystem33 = 0x00000002;     // style 33 replaced unasked in an unchanged document
inline constexpr DWORD kPfxImportAsk = 0x00000040;          // ask before replacing a named packet
inline constexpr DWORD kPfxImportNoChecks = 0x00008000;     // a source that needs no acceptance tests
inline constexpr DWORD kPfxImportSaidReplace = 0x00010000;  // the remembered answers of the question
inline constexpr DWORD kPfxImportSaidKeep = 0x00020000;
inline constexpr DWORD kPfxImportMarkA = 0x00040000;        // both: copied named packets are marked
inline constexpr DWORD kPfxImportMarkB = 0x00800000;
inline constexpr DWORD kPfxImportSharedIds = 0x00100000;    // ids are shared with the document
// Copied data stays in the file until first used (byte 2, 0x20).
inline constexpr DWORD kPfxImportOnDemand = 0x00200000;
inline constexpr DWORD kPfxImportCopyNamed = 0x02000000;    // styles and outlines copied without matching
inline constexpr DWORD kPfxImportKeepIds = 0x10000000;      // types 9, 11, 13, 15, 17, 30, 87 keep their ids
inline constexpr DWORD kPfxImportReplacedEntity = 0x40000000;   // set by the import
inline constexpr DWORD kPfxImportReplacedStyle = 0x80000000;    // set by the import
// Answers of DlgAskReplaceNamed.
inline constexpr int kPfxAnswerReplace = 2;
inline constexpr int kPfxAnswerKeep = 3;

// The id of the file's first type-63 packet, from dwFrom onwards and then again from the start,
// that names one packet (kind word 1, after its reference list when flag 0x01 is set) of type
// bType under a 16-bit name equal to pwzName without regard to ASCII case. The record's name
// length is read within the packet and must be even and at most 256 bytes; the stored name
// ends at its length or its first zero. 0 when none matches, the file's prefix cannot be read or
// pwzName is null.
[[nodiscard]] WORD PfxFindFileNamedPacket(WFILE* pFile, BYTE bType, DWORD dwFrom, LPCWSTR16 pwzName);

// Replaces packet wExisting of the current area by packet wFileId of the file. Without an
// existing id the file packet is imported as new (PfxImportFilePacket). Otherwise the existing
// packet's children are released (deleteChildren), the file packet's data is loaded into it (on
// demand with kPfxImportOnDemand) and its flag byte taken, it is hidden when fHide is set, and
// the file id's mapping to it is recorded in *ppMap with its flag byte; when the file id was not
// mapped before and nCountMode is 0, its contents are adopted (EngAdoptPacketText with pFileMap).
// Answers the id that stands for the file packet,
// 0 on failure (no area or packet, a load that fails, a map that cannot grow).
[[nodiscard]] WORD PfxImportReplace(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD dwOptions,
                                    BOOL fHide, WORD wExisting, const CHARMAP* pFileMap = nullptr);
// As PfxImportReplace; the packet then becomes type 73 ('I') with flags 9.
[[nodiscard]] WORD PfxImportReplaceLink(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap,
                                        DWORD dwOptions, BOOL fHide, WORD wExisting);

// Copies file packet wFileId into the current area: under its own id when that is free, else a
// new one, with the file packet's type and flags; its data now or on demand (kPfxImportOnDemand).
// Its one use becomes hidden with fHidden; in counting mode 0 a packet with flag 0x08 (not a
// name record) gets a use of its own. The mapping is recorded in *ppMap: when that fails the
// packet is given back. In counting mode 0 its child list and text are then adopted
// (EngAdoptPacketText with pFileMap). The new id, or 0 (nothing left behind but what an
// adoption that failed half-way merged).
[[nodiscard]] WORD PfxCopyFilePacket(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD* pdwOptions,
                                     BOOL fHidden, const CHARMAP* pFileMap = nullptr);
// The document id that stands for file packet wFileId, chosen by the packet's type between
// keeping the file id, reusing an equal or same-named document packet (asking before a named
// packet is replaced), and copying (PfxCopyFilePacket); after a keep, reuse or replacement the
// answer gets one use (hidden with fHidden) unless nCountMode is 1. Reuses and replacements are
// recorded in *ppMap. 0 when the packet cannot be imported, and at once when *ppMap is gone (a
// table that could not grow). *pdwOptions takes the remembered answers and the replaced bits.
[[nodiscard]] WORD PfxImportFilePacket(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD* pdwOptions,
                                       BOOL fHidden, const CHARMAP* pFileMap = nullptr);
// An id met again: when *ppMap maps it and the map entry lacks flag 0x04, the mapped id with one
// more use (hidden with fHidden); otherwise PfxImportFilePacket in counting mode 0.
[[nodiscard]] WORD PfxImportOrCount(WFILE* pFile, WORD wFileId, PFXIDMAP** ppMap, DWORD* pdwOptions, BOOL fHidden,
                                    const CHARMAP* pFileMap = nullptr);
// The id an inserted code carries for wFileId: 0 for 0; a mapped id with one more use; else,
// with a file, PfxImportOrCount (merge mode 0; other merge modes are the merge import's, which
// answers 0 until it is built); without a file 0.
[[nodiscard]] WORD PfxTranslatePacketId(WFILE* pFile, WORD wFileId, PFXIDMAP** ppMap, DWORD* pdwOptions,
                                        BOOL fHidden, int nMergeMode, const CHARMAP* pFileMap = nullptr);
// Adds a use to every packet that the codes of text packet wId of the bound area refer to (a
// hidden use for a code inside a bracket, whose kind without bit 0x02 opens when even and
// closes when odd). Nothing for a packet without a text or with a damaged header.
void PfxCountTextPacketRefs(WORD wId);
// 0 when file packet wFileId and document packet wId have equal sizes, flag bytes and data, 1
// otherwise (also for any read that fails).
[[nodiscard]] int PfxFilePacketSameText(WFILE* pFile, WORD wFileId, PFXAREA* pArea, WORD wId);

// 0 when file packet wFileId and document packet wId count as the same type-9 sub-file: equal
// sizes, flag bytes and top bit of byte 2, and their bytes from offset 4 equal as files (the box
// engine's BoxFilesDiffer); 1 otherwise (also for a read or an open that fails).
[[nodiscard]] int PfxFilePacketEqualsSubfile(WFILE* pFile, WORD wFileId, PFXAREA* pArea, WORD wId);
// 0 when file packet wFileId and document packet wId (type 11) have equal sizes, flag bytes,
// kind byte (the byte behind the child list) and name (a 16-bit text at the kind's offset from
// the kind byte: 11 for kind 1, 13 for 2, 9 for 3, 3n + 3 for kind 0 with n the byte behind the
// kind); 1 otherwise (an unknown kind or a name outside the packet included).
[[nodiscard]] int PfxFilePacketSameName(WFILE* pFile, WORD wFileId, PFXAREA* pArea, WORD wId);
// The SGML packets found by name (the name as stored: 16-bit characters, low byte first, without
// a terminator; compared exactly). The first "K" packet (whose data is the name) or "I" packet
// (the name's byte length at 10, the name from 16) of that entity name, its type in *pbType;
// the first "P" packet whose entity name (a 16-bit text at the offset held behind the child
// list, or at 4 without one) is the name; the first "Q" packet whose first indexed block
// (PfxReadIndexedBlock) is the element's name. 0 when none.
[[nodiscard]] WORD PfxFindEntityPacket(PFXAREA* pArea, const std::vector<BYTE>& name, BYTE* pbType);
[[nodiscard]] WORD PfxFindNamedPPacket(PFXAREA* pArea, const std::vector<BYTE>& name);
[[nodiscard]] WORD PfxFindElementPacket(PFXAREA* pArea, const std::vector<BYTE>& name);

// The named packets of a template file that the document has under the same names: each of the
// template's styles and outline definitions found by name (case ignored, PfxFindFontByName, of
// the same type), each box style ("A" to "D") and table style ("i") by its name field compared
// exactly with the document's of its type. A new map of {document id, template id, template
// flags}; an empty one when nothing matches; null when memory runs out.
[[nodiscard]] PFXIDMAP* PfxBuildTemplateNameMap(WFILE* pFile);

// The use counts of every packet pMap maps to, in the bound area, brought in line with what
// refers to it: the codes of the document text and of every text packet (hidden text giving
// hidden uses), the child lists, and the packet's own use (flag 0x08, not for type '?'). A
// packet with fewer uses than references gets the missing ones (hidden ones first, up to its
// hidden references). A packet nothing refers to is given up with its child list's uses when
// every text can be read (the main text is current, no sub-document is open, no text is
// parked); otherwise, and for uses beyond the references, the counts stay.
void PfxCorrectImportUses(PFXIDMAP* pMap);
// After an import: corrects the uses of every mapped packet (PfxCorrectImportUses), registers
// every mapped box attribute packet (type 'A') of the current area with the box engine, then
// frees the map.
void EngAfterImportFixUses(PFXIDMAP** ppMap);

// ---- Copying a packet with the packets it names (pfximport.cpp) ------------------------------

// Answers of the copier.
inline constexpr int kPfxCopyNoMemory = 1;     // a packet could not be made or written
inline constexpr int kPfxCopyDamaged = 3;      // the source packet or one it names is damaged
// The flag of a map entry whose target packet stood in for the source packet by its name.
inline constexpr WORD kPfxMapMatched = 0x8000;
// A packet of the target that stands for a source packet named by a copy (a style of the same
// name), or 0 when the source packet is to be copied. The source is read through pSource.
using PFXMATCHPROC = WORD (*)(WFILE* pSource, WORD wId, BYTE bType, PFXAREA* pTarget);

// The places in a packet's data where ids of other packets stand: the child list (flag 0x01:
// a u16 count n, then n u16 ids) and, in a style packet (type '0'), the id lists of the
// variable-length codes of its four code areas. False when the data is damaged: a list or an
// area that passes the data's size, or a code that does not parse whole. Offsets of id words,
// ascending; zero ids are listed too.
bool PfxPacketRefOffsets(BYTE bType, BYTE bFlags, const std::vector<BYTE>& data, std::vector<size_t>* pOffsets);

// Copies packet wId of the area attached to pSource (wSetFilePrefixArea) into pTarget with every
// packet it names, and those they name, each once, recording each in the renumbering map
// *ppMap (EngSmallTableAlloc; wFlags goes with each entry) and rewriting the ids inside the
// copies through it. A packet already in the map is not copied again: its copy gains one use
// (one hidden use with fHidden). A named packet that pfnMatch answers for is not copied either:
// it maps to the target's packet (entry flag kPfxMapMatched), which takes the reference's use.
// Each new packet holds one use for its first reference (the copied packet itself counts as
// one) and one more for every further one; a packet with flag 0x08 (one that holds a use of its
// own, as a style does) keeps that use besides. With *pwNew non-zero on entry the packet is written
// over that packet of the target (its uses stay, the uses its old data held go); a matched entry
// for that packet is then replaced. 0 with the new id in *pwNew; kPfxCopyDamaged when a packet
// read from the source is missing or damaged, kPfxCopyNoMemory when the target or the map
// refuses (a map that could not grow is gone, *ppMap null, notice 1 queued); on failure
// everything this call made is removed again and *pwNew is as it was.
int PfxCopyPacketMapped(WFILE* pSource, WORD wId, PFXIDMAP** ppMap, PFXAREA* pTarget, WORD* pwNew, BOOL fHidden,
                        WORD wFlags, PFXMATCHPROC pfnMatch);
