// counters.cpp: counter definitions (type-17 packets), their run-time entries, the counter
// commands and queries.
#include "commands/counters.h"

#include "cmdnumbers.h"
#include "commands/numbering.h"
#include "core/token.h"
#include "engine/counters.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/resstring.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/interp/services.h"
#include "engine/notices.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The constants ending in At are byte offsets into the 198-byte definition packet: the counter's
// name fills bytes 0 to 31, the level count is byte 32, the five methods are bytes 33 to 37, and
// five 32-byte level slots follow from 38. Level 2's slot therefore starts at 70 and its name at
// 74, and the last slot ends at 38 + 5 * 32 = 198. EdtCounterDefRead and EdtCounterDefWrite both
// depend on these offsets, so a change here changes the stored form.
constexpr UINT kEcLevelCountAt = 32;
constexpr UINT kEcMethodsAt = 33;
constexpr UINT kEcLevelSlotsAt = 38;
constexpr UINT kEcLevelSlotBytes = 32;
constexpr UINT kEcLevelNameSkip = 4;           // reserved bytes before a level's name
constexpr UINT kEcNameFieldBytes = 32;
constexpr UINT kEcMaxMethod = 4;
constexpr UINT kEcLevelNameText = 3290;        // default name of level 1; level L is 3289 + L
// Both name limits count bytes of 16-bit characters without the terminator, so 31 admits 15
// characters (30 bytes) and 27 admits 13.
constexpr UINT kEcMaxNameBytes = 31;
constexpr UINT kEcMaxLevelNameBytes = 27;
constexpr BYTE kEcModifiedBits = 0x01 | 0x04;
constexpr WORD kEcPrivateIdRequest = 0x00D9;
// The run-time entry is 16 words: word 0 is the level count, 1 to 5 the values, 6 to 10 the
// methods and 11 to 15 the widths. EdtCounterEntryLoad asserts that the record has this size.
constexpr UINT kEcEntryWords = 1 + 3 * kEdtCounterLevels;   // count, values, methods, widths
constexpr UINT kEcListEntryBytes = 2 + kEcNameFieldBytes;

enum : WORD { kEcQryValues = 0x4126, kEcQryDefinition = 0x4127, kEcQryList = 0x4128 };

// A name read from packet bytes: at most cchMax characters, stopping at a terminator.
void EcReadName(const BYTE* p, UINT cchMax, WCHAR16* pwzOut)
{
    UINT n = 0;
    for (; n < cchMax; ++n) {
        // Characters are stored low byte first and put together byte by byte, so the packet data
        // needs no alignment.
        const WCHAR16 ch = WCHAR16(p[2 * n] | (p[2 * n + 1] << 8));
        if (ch == 0)
            break;
        pwzOut[n] = ch;
    }
    // The terminator may land at index cchMax, so the output needs room for cchMax + 1 characters.
    pwzOut[n] = 0;
}

// The inverse of EcReadName, except that it writes no terminator and leaves the rest of the field
// alone. The caller must pass a zeroed field, or old bytes would be read back as part of a shorter
// name.
void EcWriteName(BYTE* p, LPCWSTR16 pwz, UINT cchMax)
{
    for (UINT n = 0; n < cchMax && pwz[n] != 0; ++n) {
        p[2 * n] = BYTE(pwz[n]);
        p[2 * n + 1] = BYTE(pwz[n] >> 8);
    }
}

// Copies at most cchMax characters, cutting a longer name, and zeroes the rest through index
// cchMax, so the output must hold cchMax + 1 characters. A null source gives an empty name, which
// covers a resource text that could not be loaded.
void EcCopyName(WCHAR16* pwzOut, LPCWSTR16 pwz, UINT cchMax)
{
    UINT n = 0;
    for (; pwz != nullptr && n < cchMax && pwz[n] != 0; ++n)
        pwzOut[n] = pwz[n];
    std::fill(pwzOut + n, pwzOut + cchMax + 1, WCHAR16(0));
}

// The length in bytes without the terminator, hence an even number. The pointer must not be null;
// callers test that first.
UINT EcNameBytes(LPCWSTR16 pwz)
{
    UINT n = 0;
    while (pwz[n] != 0)
        ++n;
    return 2 * n;
}

// The counter name a parameter gives: a text of 1 to 31 bytes, or n from 1 to 5 as the one
// character 0x80 + n (*puProgram n). False for anything else.
bool EcNameOfParam(const CQMToken& tok, UINT i, WCHAR16 wzOut[kEdtCounterNameChars + 1], UINT* puProgram)
{
    *puProgram = 0;
    if (!tok.HasParam(i))
        return false;
    if (tok.ParamIsString(i)) {
        const auto* pwz = static_cast<LPCWSTR16>(tok.ParamPointer(i));
        if (pwz == nullptr)
            return false;
        const UINT cb = EcNameBytes(pwz);
        // A text is refused here when too long, not cut: 15 characters make 30 bytes and pass, 16
        // make 32 and fail.
        if (cb == 0 || cb > kEcMaxNameBytes)
            return false;
        EcCopyName(wzOut, pwz, kEdtCounterNameChars);
        return true;
    }
    const LONG n = tok.ParamValue(i);
    if (n < LONG(kEdtCounterProgramFirst) || n > LONG(kEdtCounterProgramLast))
        return false;
    EcCopyName(wzOut, nullptr, kEdtCounterNameChars);
    // Number 3 becomes the one-character name 0x83, so program-defined counters live in the same
    // packets and go through the same name lookup as the user's. EdtCounterNameCell turns the
    // character back into the number.
    wzOut[0] = WCHAR16(kEdtCounterProgramChar + n);
    *puProgram = UINT(n);
    return true;
}

// Level L's default name (resource text 3289 + L), or an empty name when the text is missing.
void EcDefaultLevelName(COUNTERDEF& def, UINT iLevel)
{
    // iLevel counts from 0 here, so index 0 loads text 3290. The loaded string is ours to free
    // once it has been copied.
    WCHAR16* pwz = EngLoadStringW(kEcLevelNameText + iLevel);
    EcCopyName(def.awzLevelNames[iLevel], pwz, kEdtCounterLevelNameChars);
    EngFreeStringW(pwz);
}

void EcMarkModified()
{
    g_eng.doc.bModified |= kEcModifiedBits;
}

// Makes a new definition packet for def with its run-time entry: the id, or 0 with the notice
// queued and nothing left behind.
WORD EcCreatePacket(const COUNTERDEF& def)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwId = pArea != nullptr ? newPrefix(pArea, kEdtCounterPacketType, kEdtCounterPacketFlags, kEdtCounterDefBytes) : 0;
    // Packet ids are kept as 16-bit words in the run-time entries and in the codes, so a larger id
    // cannot be used.
    if (dwId == 0 || dwId > 0xFFFF) {
        (void)EngQueueNoticeCode(kEdtNoticeCounterPacket);
        return 0;
    }
    const WORD wId = WORD(dwId);
    // A short write counts as a failure: the packet is deleted again, so that later lookups do not
    // meet a half-written definition.
    if (EdtCounterDefWrite(wId, def) != LONG(kEdtCounterDefBytes)) {
        (void)EngQueueNoticeCode(kEdtNoticeCounterWrite);
        (void)deletePrefix(pArea, wId);
        return 0;
    }
    // The entry comes last because it is keyed by the packet's id. If it cannot be made, the
    // packet goes too, and the document is marked changed only after both exist.
    if (EdtCounterEntryLoad(wId, def) == nullptr) {
        (void)EngQueueNoticeCode(kEdtNoticeCounterMemory);
        if (deletePrefix(pArea, wId) != 0)
            (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
        return 0;
    }
    EcMarkModified();
    return wId;
}

// The default definition of program-defined counter n (EdtCreateCounter's).
WORD EcCreateProgramCounter(UINT uProgram)
{
    // Only the id is answered; the definition made in def is dropped, and a caller that needs it
    // reads it back from the packet.
    const WCHAR16 wzName[2] = {WCHAR16(kEdtCounterProgramChar + uProgram), 0};
    COUNTERDEF def{};
    return EdtCreateCounter(&def, wzName);
}

// The counter that parameter 0 names, its definition read; creating a program-defined
// counter's default when fCreate. 0 with the notice queued when there is none.
WORD EcFindParam(const CQMToken& tok, COUNTERDEF* pDef, bool fCreate, UINT* puProgram = nullptr)
{
    WCHAR16 wzName[kEdtCounterNameChars + 1] = {};
    UINT uProgram = 0;
    if (!EcNameOfParam(tok, 0, wzName, &uProgram)) {
        (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
        return 0;
    }
    if (puProgram != nullptr)
        *puProgram = uProgram;
    WORD wId = EdtFindCounterByName(pDef, wzName);
    // Creation happens only for a program-defined counter and only with fCreate. Without fCreate,
    // one not yet made answers 0 with no notice, whereas a missing user counter queues one.
    if (wId != 0 || uProgram == 0 || !fCreate) {
        if (wId == 0 && uProgram == 0)
            (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
        return wId;
    }
    wId = EcCreateProgramCounter(uProgram);
    // EcCreateProgramCounter does not hand back the definition, and the failed lookup left *pDef
    // empty, so it is read from the new packet before a caller edits it and writes it back.
    if (wId != 0 && !EdtCounterDefRead(wId, pDef))
        return 0;
    return wId;
}

// Stores an edited definition whole. The document is marked changed only when all the bytes were
// written; on false the notice is already queued, so callers need not add one.
bool EcWriteBack(WORD wId, const COUNTERDEF& def)
{
    if (EdtCounterDefWrite(wId, def) != LONG(kEdtCounterDefBytes)) {
        (void)EngQueueNoticeCode(kEdtNoticeCounterWrite);
        return false;
    }
    EcMarkModified();
    return true;
}

// Every run-time entry reloaded from its definition (entries whose definition is gone stay),
// from the top of the document; the insertion point comes back.
void EcReloadEntries()
{
    // The mark has to be taken before the move to the top, and freed only after the return to it.
    const BYTE hMark = EngMarkSave();
    (void)EngGotoTop();
    CTRVALUES& t = g_eng.counters;
    for (WORD i = 0; i < t.cRecords; ++i) {
        // Reloading sets an entry's values back to 1 and its widths to 0 as well as refreshing its
        // methods, so this touches the running values of every counter whose definition can be
        // read, not just of the one edited.
        COUNTERDEF def{};
        if (EdtCounterDefRead(t.pRecords[i].wPacket, &def))
            (void)EdtCounterEntryLoad(t.pRecords[i].wPacket, def);
    }
    EngMarkGoto(hMark);
    EngMarkFree(hMark);
}

// A missing parameter reads as 0, which the level checks refuse because levels count from 1, but
// which is a valid method.
LONG EcParam(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) ? tok.ParamValue(i) : 0;
}

// Parameter 0 is the name and each further parameter the method of one level. A name already in
// use, compared without regard to case, is refused with a notice, since lookups stop at the first
// match.
int EcCreate(const CQMToken& tok)
{
    WCHAR16 wzName[kEdtCounterNameChars + 1] = {};
    UINT uProgram = 0;
    if (!EcNameOfParam(tok, 0, wzName, &uProgram))
        return 0;
    COUNTERDEF def{};
    if (EdtFindCounterByName(&def, wzName) != 0) {
        (void)EngQueueNoticeCode(kEdtNoticeCounterExists);
        return 0;
    }
    def = COUNTERDEF{};
    EcCopyName(def.wzName, wzName, kEdtCounterNameChars);
    // The number of methods given sets the number of levels: a name and three methods make 4
    // parameters and so 3 levels, while a name alone still makes 1 level.
    def.cLevels = BYTE(std::clamp<UINT>(tok.m_cParams > 1 ? tok.m_cParams - 1 : 1, 1, kEdtCounterLevels));
    // All five levels are filled, not just the cLevels in use. With methods 2 and 0 given, cLevels
    // is 2 and the methods become 2, 0, 0, 0, 0. Methods outside 0 to 4 are pulled to the nearer
    // end.
    for (UINT i = 0; i < kEdtCounterLevels; ++i) {
        // A level beyond the methods given takes the method of the level before it.
        if (tok.HasParam(i + 1))
            def.abMethods[i] = BYTE(std::min<LONG>(std::max<LONG>(EcParam(tok, i + 1), 0), kEcMaxMethod));
        else if (i > 0)
            def.abMethods[i] = def.abMethods[i - 1];
        EcDefaultLevelName(def, i);
    }
    (void)EcCreatePacket(def);
    return 0;
}

// Renames the counter in place. The packet id stays, so codes and the run-time entry, which refer
// to the id, need no update. A program-defined counter that was never made is not created just to
// be renamed.
int EcEditName(const CQMToken& tok)
{
    COUNTERDEF def{};
    const WORD wId = EcFindParam(tok, &def, false);
    if (wId == 0)
        return 0;
    WCHAR16 wzNew[kEdtCounterNameChars + 1] = {};
    UINT uProgram = 0;
    if (!EcNameOfParam(tok, 1, wzNew, &uProgram))
        return 0;
    // Two counters of one name would leave the second unreachable by every lookup.
    COUNTERDEF other{};
    const WORD wOther = EdtFindCounterByName(&other, wzNew);
    // Finding the counter itself is allowed: the lookup ignores case, so changing "total" to
    // "Total" finds the same packet and must go through.
    if (wOther != 0 && wOther != wId) {
        (void)EngQueueNoticeCode(kEdtNoticeCounterExists);
        return 0;
    }
    EcCopyName(def.wzName, wzNew, kEdtCounterNameChars);
    (void)EcWriteBack(wId, def);
    return 0;
}

// Renames the level whose present name equals parameter 1 without regard to case. All five levels
// are searched, including those above cLevels, and only the first match is changed.
int EcEditLevelName(const CQMToken& tok)
{
    COUNTERDEF def{};
    const WORD wId = EcFindParam(tok, &def, true);
    if (wId == 0)
        return 0;
    const auto* pwzOld = tok.ParamIsString(1) ? static_cast<LPCWSTR16>(tok.ParamPointer(1)) : nullptr;
    const auto* pwzNew = tok.ParamIsString(2) ? static_cast<LPCWSTR16>(tok.ParamPointer(2)) : nullptr;
    if (pwzOld == nullptr || pwzNew == nullptr) {
        (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
        return 0;
    }
    for (UINT i = 0; i < kEdtCounterLevels; ++i) {
        if (wwstricmp(def.awzLevelNames[i], pwzOld) == 0) {
            EcCopyName(def.awzLevelNames[i], pwzNew, kEdtCounterLevelNameChars);
            (void)EcWriteBack(wId, def);
            return 0;
        }
    }
    (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
    return 0;
}

// Changes how many levels the definition has, from 1 to 5; a count outside that leaves the
// definition as it was.
int EcEditLevel(const CQMToken& tok)
{
    COUNTERDEF def{};
    const WORD wId = EcFindParam(tok, &def, true);
    const LONG lNew = EcParam(tok, 1);
    if (wId == 0 || lNew < 1 || lNew > LONG(kEdtCounterLevels))
        return 0;
    // Raising the count gives the new levels level 1's method and their default names; lowering
    // it keeps the higher levels' methods and names in the record.
    for (UINT i = def.cLevels; i < UINT(lNew); ++i) {
        def.abMethods[i] = def.abMethods[0];
        EcDefaultLevelName(def, i);
    }
    def.cLevels = BYTE(lNew);
    (void)EcWriteBack(wId, def);
    return 0;
}

// With fOneLevel, parameter 1 is the level and parameter 2 its method; otherwise parameter 1 is
// the method for all five levels. The method is stored without a range test here;
// EdtCounterStateCheck is what holds it to 0 to 4.
int EcEditMethod(const CQMToken& tok, bool fOneLevel)
{
    COUNTERDEF def{};
    const WORD wId = EcFindParam(tok, &def, true);
    if (wId == 0)
        return 0;
    if (fOneLevel) {
        const LONG lLevel = EcParam(tok, 1);
        if (lLevel < 1 || lLevel > LONG(kEdtCounterLevels))
            return 0;
        def.abMethods[lLevel - 1] = BYTE(EcParam(tok, 2));
    } else {
        std::fill(def.abMethods, def.abMethods + kEdtCounterLevels, BYTE(EcParam(tok, 1)));
    }
    // The run-time entries hold their own copies of the methods, so they are reloaded once the new
    // definition is stored, and left alone when the write failed.
    if (EcWriteBack(wId, def))
        EcReloadEntries();
    return 0;
}

// Deletes the definition and then its run-time entry. A packet that survives deletePrefix because
// codes still use it gets another type, which hides it from the type-17 walks of the lookup and
// the list, so its name becomes free again.
int EcDelete(const CQMToken& tok)
{
    WCHAR16 wzName[kEdtCounterNameChars + 1] = {};
    UINT uProgram = 0;
    if (!EcNameOfParam(tok, 0, wzName, &uProgram)) {
        (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
        return 0;
    }
    COUNTERDEF def{};
    const WORD wId = EdtFindCounterByName(&def, wzName);
    if (wId == 0) {
        if (uProgram == 0)
            (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
        return 0;   // a program-defined counter never made: nothing to delete
    }
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (deletePrefix(pArea, wId) != 0) {
        (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
        return 0;
    }
    // Codes still using the packet keep it: it is retired so that it is no definition any more.
    if (getPrefixType(pArea, wId) == kEdtCounterPacketType) {
        (void)setPrefixType(pArea, wId, 46);
        (void)setPrefixFlags(pArea, wId, getPrefixFlags(pArea, wId) & ~kEdtCounterPacketFlags);
    }
    // A missing entry queues a notice, but the deletion stands and the document is still marked
    // changed.
    if (!EdtCounterEntryRemove(wId))
        (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
    EcMarkModified();
    return 0;
}

// The counter codes: group, flags and data after the packet id.
int EcInsertCode(const CQMToken& tok)
{
    COUNTERDEF def{};
    const WORD wId = EcFindParam(tok, &def, true);
    if (wId == 0)
        return 0;
    std::vector<BYTE> data;
    BYTE bGroup = kEdtGroupNumSet;
    BYTE bFlags = 0;
    // The user counts levels from 1, the codes from 0. The set-value command has a value in
    // parameter 1 instead and does not use bLevel.
    const BYTE bLevel = BYTE(EcParam(tok, 1) - 1);
    switch (tok.m_wNumber) {
    case kCmdCounterSetValue:
        // The data is a count byte, a zero byte, then each value as 16 bits, low byte first. A
        // name followed by 3 and 258 gives 2, 0, 3, 0, 2, 1.
        data = {BYTE(tok.m_cParams > 0 ? tok.m_cParams - 1 : 0), 0};
        for (UINT i = 1; i < tok.m_cParams; ++i) {
            const LONG l = EcParam(tok, i);
            data.push_back(BYTE(l));
            data.push_back(BYTE(l >> 8));
        }
        break;
    case kCmdCounterSetMethod: bGroup = kEdtGroupNumMethod; data = {bLevel, BYTE(EcParam(tok, 2))}; break;
    case kCmdCounterDisplay: bGroup = kEdtGroupNumDisplay; bFlags = kEdtCodeFlagDisplay; data = {bLevel}; break;
    case kCmdCounterIncrement: bGroup = kEdtGroupNumIncrement; data = {bLevel}; break;
    // Decrement is the only other command that EdtCounterCommand sends here, so it takes the
    // default case.
    default: bGroup = kEdtGroupNumDecrement; data = {bLevel}; break;
    }
    return EdtInsertNumberCode(bGroup, kEdtNumKindCounter, bFlags, true, wId, data.data(), UINT(data.size()));
}

// The private request of the style code: the counter's packet id into parameter 2.
int EcPrivateIdRequest(CQMToken& tok)
{
    // The id may be 0, for a bad name or a missing user counter; it is stored as it is, so the
    // requester must test for 0.
    const WORD wId = EdtFindOrCreateCounter(&tok);
    // Parameter 2 exists only when the count is at least 3, so a shorter token is extended before
    // the id is stored.
    if (tok.m_cParams < 3 && tok.SetParamCount(3) == 0)
        return 0;
    (void)tok.SetParamU16(2, wId);
    return 0;
}

// True for a parameter of integer type from 0 to 4. A missing parameter fails, although EcParam
// would read it as method 0.
bool EcIsMethod(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) && tok.IsParamIntType(i) && tok.ParamValue(i) >= 0 && tok.ParamValue(i) <= LONG(kEcMaxMethod);
}

bool EcIsLevel(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) && tok.ParamValue(i) >= 1 && tok.ParamValue(i) <= LONG(kEdtCounterLevels);
}

// True for a text of 1 to 13 characters. The null test has to precede the length count, which
// reads through the pointer.
bool EcIsLevelNameParam(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i) || !tok.ParamIsString(i) || tok.ParamPointer(i) == nullptr)
        return false;
    const UINT cb = EcNameBytes(static_cast<LPCWSTR16>(tok.ParamPointer(i)));
    return cb >= 1 && cb <= kEcMaxLevelNameBytes;
}

// Answers 11 cells: the level count, the five current values and the five methods. The widths,
// which end the entry, are left out.
TOKENPARAM* EcValuesQuery(const WCHAR16* pwzName, int* pnCount)
{
    COUNTERDEF def{};
    const WORD wId = EdtFindCounterByName(&def, pwzName);
    if (wId == 0) {
        (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
        return nullptr;
    }
    const CTRRECORD* pRec = EngFindCounterValues(&g_eng.counters, wId);
    // The entry is loaded only when there is none, because loading an existing one would set its
    // values back to 1 and the query would lose what it was asked for.
    if (pRec == nullptr)
        pRec = EdtCounterEntryLoad(wId, def);
    if (pRec == nullptr) {
        (void)EngQueueNoticeCode(kEdtNoticeCounterMemory);
        return nullptr;
    }
    TOKENPARAM* p = EngParamArrayAlloc(1 + 2 * kEdtCounterLevels);
    if (p == nullptr) {
        (void)EngQueueNoticeCode(1);
        return nullptr;
    }
    for (UINT i = 0; i <= 2 * kEdtCounterLevels; ++i)
        (void)p[i].SetInteger(pRec->awLevels[i], 0);
    *pnCount = int(1 + 2 * kEdtCounterLevels);
    return p;
}

// Answers 11 cells from the stored definition: the level count, five methods, then five level
// names. All five levels are given whatever the count, so the reader uses cell 0 to tell which are
// in use.
TOKENPARAM* EcDefinitionQuery(const WCHAR16* pwzName, int* pnCount)
{
    COUNTERDEF def{};
    if (EdtFindCounterByName(&def, pwzName) == 0) {
        (void)EngQueueNoticeCode(kEdtNoticeNoCounter);
        return nullptr;
    }
    TOKENPARAM* p = EngParamArrayAlloc(1 + 2 * kEdtCounterLevels);
    if (p == nullptr) {
        (void)EngQueueNoticeCode(1);
        return nullptr;
    }
    (void)p[0].SetEnum(def.cLevels, 0);
    for (UINT i = 0; i < kEdtCounterLevels; ++i) {
        (void)p[1 + i].SetInteger(def.abMethods[i], 0);
        // Names start at cell 6, after the count and the five methods. A name that cannot be
        // copied fails the whole query, and the array is freed because the caller gets null.
        if (p[1 + kEdtCounterLevels + i].SetString(def.awzLevelNames[i], 0) == 0) {
            EngParamArrayFree(p);
            (void)EngQueueNoticeCode(1);
            return nullptr;
        }
    }
    *pnCount = int(1 + 2 * kEdtCounterLevels);
    return p;
}

// Every counter with a name: a count and one block the cell owns, holding the pointer array
// and, after it, the entries it points at (a 16-bit zero, then the 32-byte name field).
TOKENPARAM* EcListQuery(int* pnCount)
{
    std::vector<std::vector<BYTE>> names;
    PFXAREA* pArea = g_eng.pfx.pArea;
    // getPrefix is asked for the next type-17 packet from the given id on, so each round starts
    // one past the last one found. Names are gathered first because the block's size depends on
    // how many there are.
    for (DWORD dwId = pArea != nullptr ? getPrefix(pArea, kEdtCounterPacketType, 1) : 0; dwId != 0;
         dwId = getPrefix(pArea, kEdtCounterPacketType, dwId + 1)) {
        COUNTERDEF def{};
        if (!EdtCounterDefRead(WORD(dwId), &def) || def.wzName[0] == 0)
            continue;
        std::vector<BYTE> entry(kEcListEntryBytes, 0);
        EcWriteName(entry.data() + 2, def.wzName, kEdtCounterNameChars);
        names.push_back(std::move(entry));
    }
    TOKENPARAM* p = EngParamArrayAlloc(2);
    if (p == nullptr)
        return nullptr;
    const size_t cbPointers = names.size() * sizeof(BYTE*);
    // The size is kept at 1 or more so that a document without counters still gets a real block.
    // With three counters and 8-byte pointers, it is 24 + 3 * 34 = 126 bytes, and the entries
    // start at 24, 58 and 92.
    const size_t cb = std::max<size_t>(1, cbPointers + names.size() * kEcListEntryBytes);
    auto* pBlock = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cb));
    if (pBlock == nullptr) {
        EngParamArrayFree(p);
        (void)EngQueueNoticeCode(1);
        return nullptr;
    }
    auto** ppEntries = reinterpret_cast<BYTE**>(pBlock);
    for (size_t i = 0; i < names.size(); ++i) {
        BYTE* pEntry = pBlock + cbPointers + i * kEcListEntryBytes;
        std::memcpy(pEntry, names[i].data(), kEcListEntryBytes);
        // The pointers lead into the same block, so freeing the block releases the entries with
        // them, and a plain byte copy of it would still point into the old one.
        ppEntries[i] = pEntry;
    }
    (void)p[0].SetTypeU(WORD(names.size()), 0);
    (void)p[1].SetPointer(pBlock, kTpfOwnBlock);
    *pnCount = 2;
    return p;
}

}  // namespace

// *pDef is emptied before any test, so a false answer leaves no earlier definition in it. The type
// test keeps other packets, and deleted counters that were given another type, from being read as
// definitions.
bool EdtCounterDefRead(WORD wId, COUNTERDEF* pDef)
{
    *pDef = COUNTERDEF{};
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (wId == 0 || pArea == nullptr || getPrefixType(pArea, wId) != kEdtCounterPacketType)
        return false;
    BYTE ab[kEdtCounterDefBytes];
    if (readPrefixData(pArea, wId, 0, ab, kEdtCounterDefBytes) != LONG(kEdtCounterDefBytes))
        return false;
    EcReadName(ab, kEdtCounterNameChars, pDef->wzName);
    const BYTE cLevels = ab[kEcLevelCountAt];
    // Code that indexes by cLevels relies on it being 1 to 5, so a stored count such as 0 or 9 is
    // read as 1.
    pDef->cLevels = cLevels >= 1 && cLevels <= kEdtCounterLevels ? cLevels : 1;
    std::copy(ab + kEcMethodsAt, ab + kEcMethodsAt + kEdtCounterLevels, pDef->abMethods);
    for (UINT i = 0; i < kEdtCounterLevels; ++i)
        EcReadName(ab + kEcLevelSlotsAt + i * kEcLevelSlotBytes + kEcLevelNameSkip, kEdtCounterLevelNameChars,
                   pDef->awzLevelNames[i]);
    return true;
}

// Builds the packet bytes from zero, so unused name bytes and the four reserved bytes of each
// level slot are written as 0. Callers compare the answer with the full size to notice a short
// write. The packet's type is not tested here, so wId must be a definition just found or made.
LONG EdtCounterDefWrite(WORD wId, const COUNTERDEF& def)
{
    BYTE ab[kEdtCounterDefBytes] = {};
    EcWriteName(ab, def.wzName, kEdtCounterNameChars);
    ab[kEcLevelCountAt] = def.cLevels;
    std::copy(def.abMethods, def.abMethods + kEdtCounterLevels, ab + kEcMethodsAt);
    for (UINT i = 0; i < kEdtCounterLevels; ++i)
        EcWriteName(ab + kEcLevelSlotsAt + i * kEcLevelSlotBytes + kEcLevelNameSkip, def.awzLevelNames[i],
                    kEdtCounterLevelNameChars);
    return writePrefixData(g_eng.pfx.pArea, wId, 0, ab, kEdtCounterDefBytes);
}

// Reads each definition into *pDef while it walks, so *pDef serves as work space even when nothing
// matches. It is emptied after a failed walk, so the last packet read is not taken for the answer.
WORD EdtFindCounterByName(COUNTERDEF* pDef, LPCWSTR16 pwzName)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || pwzName == nullptr)
        return 0;
    for (DWORD dwId = getPrefix(pArea, kEdtCounterPacketType, 1); dwId != 0 && dwId <= 0xFFFF;
         dwId = getPrefix(pArea, kEdtCounterPacketType, dwId + 1)) {
        // A packet too short to be a definition is skipped.
        if (EdtCounterDefRead(WORD(dwId), pDef) && wwstricmp(pDef->wzName, pwzName) == 0)
            return WORD(dwId);
    }
    *pDef = COUNTERDEF{};
    return 0;
}

// Does not look for an existing counter of the same name; callers search first. *pDef is set only
// on success, and a name that is too long is cut to the field.
WORD EdtCreateCounter(COUNTERDEF* pDef, LPCWSTR16 pwzName)
{
    if (pwzName == nullptr || pwzName[0] == 0)
        return 0;
    COUNTERDEF def{};
    EcCopyName(def.wzName, pwzName, kEdtCounterNameChars);
    def.cLevels = 1;
    for (UINT i = 0; i < kEdtCounterLevels; ++i)
        EcDefaultLevelName(def, i);
    const WORD wId = EcCreatePacket(def);
    if (wId != 0)
        *pDef = def;
    return wId;
}

// Unlike EcFindParam, this queues no notice for a bad name or a missing user counter; the caller
// sees only 0. Creating a program-defined counter can still queue the notices of EcCreatePacket.
WORD EdtFindOrCreateCounter(const CQMToken* pToken)
{
    WCHAR16 wzName[kEdtCounterNameChars + 1] = {};
    UINT uProgram = 0;
    if (!EcNameOfParam(*pToken, 0, wzName, &uProgram))
        return 0;
    COUNTERDEF def{};
    const WORD wId = EdtFindCounterByName(&def, wzName);
    if (wId != 0 || uProgram == 0)
        return wId;
    return EcCreateProgramCounter(uProgram);
}

// The reverse of EcNameOfParam, so that the cell can be given back as a counter parameter.
TOKENPARAM* EdtCounterNameCell(WORD wId)
{
    COUNTERDEF def{};
    if (!EdtCounterDefRead(wId, &def))
        return nullptr;
    TOKENPARAM* p = EngParamArrayAlloc(1);
    if (p == nullptr)
        return nullptr;
    const WCHAR16 ch = def.wzName[0];
    // Only a one-character name from 0x81 to 0x85 is a program-defined counter: 0x83 gives the
    // integer 3. A longer name that starts with such a character is answered as text.
    if (def.wzName[1] == 0 && ch > kEdtCounterProgramChar && ch <= kEdtCounterProgramChar + kEdtCounterProgramLast) {
        (void)p[0].SetInteger(ch & 0x7F, 0);
        return p;
    }
    if (p[0].SetString(def.wzName, 0) == 0) {
        EngParamArrayFree(p);
        return nullptr;
    }
    return p;
}

CTRRECORD* EdtCounterEntryLoad(WORD wId, const COUNTERDEF& def)
{
    CTRRECORD* pRec = EngCounterValuesGet(&g_eng.counters, wId);
    if (pRec == nullptr)
        return nullptr;
    static_assert(kEcEntryWords == sizeof(pRec->awLevels) / sizeof(WORD), "count, values, methods, widths");
    // The entry is always set up for five levels, whatever def.cLevels says, so a later change of
    // the level count needs no room in it.
    pRec->awLevels[0] = kEdtCounterLevels;
    for (UINT i = 0; i < kEdtCounterLevels; ++i) {
        pRec->awLevels[1 + i] = 1;
        pRec->awLevels[1 + kEdtCounterLevels + i] = def.abMethods[i];
        pRec->awLevels[1 + 2 * kEdtCounterLevels + i] = 0;
    }
    return pRec;
}

// Closes the gap by moving the later records down one place, so record pointers and indexes taken
// before this call must not be used after it.
bool EdtCounterEntryRemove(WORD wId)
{
    CTRVALUES& t = g_eng.counters;
    CTRRECORD* pRec = EngFindCounterValues(&t, wId);
    if (pRec == nullptr)
        return false;
    // The copy needs the old count for its end, so the count is lowered only afterwards. Removing
    // the last record frees the table.
    std::copy(pRec + 1, t.pRecords + t.cRecords, pRec);
    if (--t.cRecords == 0)
        EngCounterValuesFree(&t);
    return true;
}

// Unlike EdtCounterEntryLoad, takes values, methods and widths from the formatter's entry and does
// not read the definition.
int FmtAddCounterEntry(const FMTCOUNTERENTRY& entry)
{
    CTRRECORD* pRec = EngCounterValuesGet(&g_eng.counters, entry.wPacket);
    if (pRec == nullptr)
        return 1;
    pRec->awLevels[0] = WORD(std::min<UINT>(entry.cLevels, kFmtCounterLevels));
    // The words are placed by kFmtCounterLevels, while the rest of the file uses
    // kEdtCounterLevels. Both must stay equal, or the values query would read methods and widths
    // from the wrong words.
    for (UINT i = 0; i < kFmtCounterLevels; ++i) {
        pRec->awLevels[1 + i] = entry.aLevels[i].wOne;
        pRec->awLevels[1 + kFmtCounterLevels + i] = entry.aLevels[i].wMethod;
        pRec->awLevels[1 + 2 * kFmtCounterLevels + i] = entry.aLevels[i].wZero;
    }
    return 0;
}

// Sends the token to its handler by command number; a number that is not a counter command answers
// -93. The handlers rely on EdtCounterStateCheck for some parameter ranges, such as the methods of
// the edit and set-method commands.
int EdtCounterCommand(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    switch (tok.m_wNumber) {
    case kEcPrivateIdRequest: return EcPrivateIdRequest(tok);
    case kCmdCounterCreate: return EcCreate(tok);
    case kCmdCounterEditName: return EcEditName(tok);
    case kCmdCounterEditLevelName: return EcEditLevelName(tok);
    case kCmdCounterEditLevel: return EcEditLevel(tok);
    case kCmdCounterEditMethod: return EcEditMethod(tok, false);
    case kCmdCounterEditLevelMethod: return EcEditMethod(tok, true);
    case kCmdCounterDelete: return EcDelete(tok);
    case kCmdCounterSetValue:
    case kCmdCounterSetMethod:
    case kCmdCounterDisplay:
    case kCmdCounterIncrement:
    case kCmdCounterDecrement: return EcInsertCode(tok);
    default: return -93;
    }
}

// Answers 0 to allow the command, else the number, counted from 1, of the first parameter found
// wrong: a bad name gives 1, and a bad method in parameter index 2 gives 3. It changes nothing and
// does not test whether the counter exists.
int EdtCounterStateCheck(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    WCHAR16 wz[kEdtCounterNameChars + 1] = {};
    UINT uProgram = 0;
    if (!EcNameOfParam(tok, 0, wz, &uProgram))
        return 1;
    switch (tok.m_wNumber) {
    case kCmdCounterCreate:
        // The name must be followed by one to five methods, so 2 to 6 parameters; a wrong count is
        // reported as parameter 2.
        if (tok.m_cParams < 2 || tok.m_cParams > 1 + kEdtCounterLevels)
            return 2;
        for (UINT i = 1; i < tok.m_cParams; ++i)
            if (!EcIsMethod(tok, i))
                return int(i) + 1;
        return 0;
    case kCmdCounterEditName:
        if (!tok.HasParam(1))
            return 2;
        if (tok.ParamIsString(1))
            return EcNameOfParam(tok, 1, wz, &uProgram) ? 0 : 2;
        return tok.ParamValue(1) != 0 ? 0 : 2;
    case kCmdCounterEditLevelName:
        if (!EcIsLevelNameParam(tok, 1))
            return 2;
        return EcIsLevelNameParam(tok, 2) ? 0 : 3;
    case kCmdCounterEditLevel:
    case kCmdCounterDisplay:
    case kCmdCounterIncrement:
    case kCmdCounterDecrement: return EcIsLevel(tok, 1) ? 0 : 2;
    case kCmdCounterEditMethod: return EcIsMethod(tok, 1) ? 0 : 2;
    case kCmdCounterEditLevelMethod:
    case kCmdCounterSetMethod:
        if (!EcIsLevel(tok, 1))
            return 2;
        return EcIsMethod(tok, 2) ? 0 : 3;
    case kCmdCounterSetValue:
        if (tok.m_cParams < 2 || tok.m_cParams > 1 + kEdtCounterLevels)
            return 2;
        for (UINT i = 1; i < tok.m_cParams; ++i)
            if (!tok.HasParam(i) || !(tok.IsParamTypeU(i) || tok.Param(i).dwType == kTpTypeX))
                return int(i) + 1;
        return 0;
    // Commands with no case of their own, such as the delete command, need only the valid name
    // tested above.
    default: return 0;
    }
}

// The count is set to 0 first, so a null answer comes with a count of 0. The list query takes no
// name and is handled before the name is read.
TOKENPARAM* EdtCounterQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (wNumber == kEcQryList)
        return EcListQuery(pnCount);
    // The name: a text of 1 to 31 bytes, or program-defined counter 1 to 5.
    CQMToken tok(wNumber);
    // The argument is put into a token of its own so that EcNameOfParam applies the same name
    // rules to queries as to commands.
    if (pArgs != nullptr && nArgs > 0 && tok.SetParamCount(1) != 0)
        (void)tok.SetParamFromCell(0, pArgs[0]);
    WCHAR16 wzName[kEdtCounterNameChars + 1] = {};
    UINT uProgram = 0;
    if (!EcNameOfParam(tok, 0, wzName, &uProgram)) {
        (void)EngQueueNoticeCode(kEdtNoticeBadCounterName);
        return nullptr;
    }
    if (wNumber == kEcQryValues)
        return EcValuesQuery(wzName, pnCount);
    if (wNumber == kEcQryDefinition)
        return EcDefinitionQuery(wzName, pnCount);
    // Any other query number with a valid name gets a single cell that is left as allocated.
    TOKENPARAM* p = EngParamArrayAlloc(1);
    *pnCount = p != nullptr ? 1 : 0;
    return p;
}
