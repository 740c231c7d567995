// outlinestyles.cpp: the outline style commands: an outline style is created, its definition
// record loaded into the open outline edit, changed field by field and written back.
#include "codes/outlinestyles.h"

#include "codes/outlinerecord.h"
#include "codes/styledefs.h"
#include "codes/stylelib.h"
#include "codes/styletree.h"
#include "commands/docroutines.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/pfxcontext.h"
#include "engine/refreshstyles.h"
#include "engine/systemstyles.h"
#include "format/outlinelevels.h"
#include "format/fmtswitch.h"
#include "engine/notices.h"
#include "engine/tokenparam.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <vector>

// Runs an editing session on one outline definition at a time. OutlineStyleEditBegin loads the
// stored record into the edit held here, the field commands change only that copy in memory, and
// OutlineStyleEditEnd either writes it back or drops it. A field command given while no edit is
// open queues a notice and changes nothing. The commands return 0 on every path, so failures show
// as notices and not as results. Apart from the session, the default builders fill a record from
// nothing, and the information query uses them to describe a system definition the document does
// not hold.
STYOUTLINEEDIT* g_pStyOutlineEdit = nullptr;

namespace {

constexpr BYTE kOsKindOutline = 255;     // the kind PfxFontGetOrAdd answers for an outline style
constexpr UINT kOsLibraryParam = 1;

// A 0 means no error and queues nothing, so callers can pass an engine result straight in.
void OsNotice(int n)
{
    if (n != 0)
        (void)EngQueueNoticeCode(WORD(n));
}

// The pointer belongs to s and holds only while s lives unchanged.
LPCWSTR16 OsW(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}

// Copies at most kStyOutlineTextChars characters of s into a slot of kStyOutlineName, ended.
void OsPutText(WCHAR16* pwzSlot, const std::u16string& s)
{
    size_t i = 0;
    // The second loop continues from the same i and zeroes the rest of the slot, so a shorter text
    // leaves nothing of a longer one behind.
    for (; i < s.size() && i < kStyOutlineTextChars; ++i)
        pwzSlot[i] = WCHAR16(s[i]);
    for (; i < kStyOutlineName; ++i)
        pwzSlot[i] = 0;
}

// A style edit, style editing or an outline edit is open: new outline edits wait.
bool OsEditBusy()
{
    return g_pStyEdit != nullptr || (g_styTree.bStyleEdit & 0x02) != 0 || g_pStyOutlineEdit != nullptr;
}

// The open outline edit, or null after queuing notice 20.
STYOUTLINEEDIT* OsOpenEdit()
{
    if (g_pStyOutlineEdit == nullptr)
        OsNotice(kStyNoticeNotNow);
    return g_pStyOutlineEdit;
}

// Parameter i as a level 1 to 9, or 0 after queuing notice 21.
LONG OsLevelParam(const CQMToken* pToken, UINT i)
{
    // A missing parameter or a string counts as 0 and is refused like any level out of range,
    // which leaves 0 free as the failure answer.
    const LONG l = pToken->HasParam(i) && !pToken->ParamIsString(i) ? pToken->ParamValue(i) : 0;
    if (l < 1 || l > kStyOutlineLevelMax) {
        OsNotice(kStyNoticeNoName);
        return 0;
    }
    return l;
}

}  // namespace

// Levels 1 to 8 lie in the array and the ninth in the companion's field: level 8 gives
// awLevelIds[7], level 9 gives wCompanionWord. Levels out of range give null, so callers that
// write through the pointer check the level first. It points into pRec and lasts no longer than
// the record.
WORD* StyOutlineLevelIdSlot(STYOUTLINEREC* pRec, LONG lLevel)
{
    if (lLevel < 1 || lLevel > kStyOutlineLevelMax)
        return nullptr;
    return lLevel <= kStyOutlineLevels ? &pRec->awLevelIds[lLevel - 1] : &pRec->wCompanionWord;
}

// The slot holds kStyOutlineName characters, terminator included, for the ninth level as for the
// others.
WCHAR16* StyOutlineFormatSlot(STYOUTLINEREC* pRec, LONG lLevel)
{
    if (lLevel < 1 || lLevel > kStyOutlineLevelMax)
        return nullptr;
    return lLevel <= kStyOutlineLevels ? pRec->aszLevelNames[lLevel - 1] : pRec->szName9;
}

// Holds the level's leading zeros option, one byte per level, split between array and ninth field
// like the other slots.
BYTE* StyOutlineZerosSlot(STYOUTLINEREC* pRec, LONG lLevel)
{
    if (lLevel < 1 || lLevel > kStyOutlineLevelMax)
        return nullptr;
    return lLevel <= kStyOutlineLevels ? &pRec->abOptions[lLevel - 1] : &pRec->bOption9;
}

// Ends the edit without writing anything. Nulling the pointer is what lets OsEditBusy admit the
// next edit; with no edit open the call does nothing.
void StyOutlineEditFree()
{
    STYOUTLINEEDIT* p = g_pStyOutlineEdit;
    if (p == nullptr)
        return;
    delete p->pRec;
    delete p;
    g_pStyOutlineEdit = nullptr;
}

// Replaces the whole flags byte, so the single-level and numbers-only settings are overwritten
// too. Without an open edit it does nothing and queues no notice.
void StyOutlineSetFlags(BYTE bFlags)
{
    if (g_pStyOutlineEdit != nullptr)
        g_pStyOutlineEdit->pRec->bFlags = bFlags;
}

void StyOutlineSetFlags28()
{
    StyOutlineSetFlags(0x28);
}

// Differs from StyOutlineSetFlags28 only in the added bit 0x40, which changes the top three bits
// from 0x20 to 0x60.
void StyOutlineSetFlags68()
{
    StyOutlineSetFlags(0x68);
}

// Only checks, and queues no notice itself: 1 means a bad or missing level, 2 an option out of
// range, 0 that both fit. A missing option counts as 0 and passes.
int OutlineStyleLeadingZerosState(CQMToken* pToken)
{
    const LONG lLevel = pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (lLevel < 1 || lLevel > kStyOutlineLevelMax)
        return 1;
    const LONG lZeros = pToken->HasParam(1) ? pToken->ParamValue(1) : 0;
    if (lZeros < 0 || lZeros > kOutlineOptionMax)
        return 2;
    return 0;
}

// ---- Commands ----------------------------------------------------------------------------------

int OutlineStyleCreate(CQMToken* pToken)
{
    // Creating opens no edit but still waits for a running one to end.
    if (OsEditBusy()) {
        OsNotice(kStyNoticeEditOpen);
        return 0;
    }
    // Held to the end of the function, so both the name check and the write happen in the chosen
    // library.
    const StyLibraryScope library(pToken, kOsLibraryParam);
    if (!library.ok())
        return 0;
    // Cut before the check, so the name tested is the very one that gets stored.
    const std::u16string name = StyNameParam(pToken, 0).substr(0, kStyOutlineTextChars);
    if (name.empty())
        return 0;
    // No style is exempt from the check here, hence the id 0; OutlineStyleRename passes the id of
    // its own style.
    if (StyCheckStyleName(OsW(name), 0) != 0) {
        OsNotice(kStyNoticeNameTaken);
        return 0;
    }
    STYOUTLINEREC rec{};
    PfxOutlineDefInit(&rec, kStyOutlineInitCode, kStyOutlineInitHeader);
    OsPutText(rec.szName, name);
    WORD wId = 0;
    OsNotice(PfxOutlineWrite(&rec, &wId));
    return 0;
}

int OutlineStyleEditBegin(CQMToken* pToken)
{
    if (OsEditBusy()) {
        OsNotice(kStyNoticeEditOpen);
        return 0;
    }
    const StyLibraryScope library(pToken, kOsLibraryParam);
    if (!library.ok())
        return 0;
    const std::u16string name = StyNameParam(pToken, 0);
    if (name.empty())
        return 0;
    WORD wId = 0;
    BYTE bKind = 0;
    if (const int n = PfxFontGetOrAdd(OsW(name), &wId, &bKind); n != 0) {
        OsNotice(n);
        return 0;
    }
    // The lookup finds styles of other kinds as well, and only an outline style has a definition
    // this record can take.
    if (bKind != kOsKindOutline) {
        OsNotice(kStyNoticeOutline);
        return 0;
    }
    auto* p = new (std::nothrow) STYOUTLINEEDIT{};
    auto* pRec = new (std::nothrow) STYOUTLINEREC{};
    // Deleting a null pointer does nothing, so this one branch covers the failure of either
    // allocation or of both.
    if (p == nullptr || pRec == nullptr) {
        delete p;
        delete pRec;
        OsNotice(kStyNoticeNoMemory);
        return 0;
    }
    // The edit is published only after the load succeeds, so a failure here leaves no edit open.
    if (const int n = PfxLoadDefinitionPacket(wId, pRec); n != 0) {
        delete p;
        delete pRec;
        OsNotice(n);
        return 0;
    }
    p->pRec = pRec;
    p->wId = wId;
    // Remembered because the library scope ends with this function, while OutlineStyleLevel and
    // OutlineStyleEditEnd must enter the same library again. A missing or string parameter gives
    // 0.
    const bool bInteger = pToken->HasParam(kOsLibraryParam) && !pToken->ParamIsString(kOsLibraryParam);
    p->bLibrary = BYTE(bInteger ? pToken->ParamValue(kOsLibraryParam) : 0);
    g_pStyOutlineEdit = p;
    return 0;
}

int OutlineStyleRename(CQMToken* pToken)
{
    STYOUTLINEEDIT* p = OsOpenEdit();
    if (p == nullptr)
        return 0;
    const std::u16string name = StyNameParam(pToken, 0).substr(0, kStyOutlineTextChars);
    // The name must be free apart from this style and not reserved; an empty one is refused.
    if (name.empty() || StyCheckStyleName(OsW(name), p->wId) != 0) {
        OsNotice(kStyNoticeNameTaken);
        return 0;
    }
    // Only the record in memory changes; the stored style is written when the edit ends with
    // saving.
    OsPutText(p->pRec->szName, name);
    return 0;
}

int OutlineStyleDescription(CQMToken* pToken)
{
    STYOUTLINEEDIT* p = OsOpenEdit();
    if (p == nullptr)
        return 0;
    // A text that is too long is cut by OsPutText, not refused, and an empty one clears the field.
    OsPutText(p->pRec->szSecond, StyNameParam(pToken, 0));
    return 0;
}

int OutlineStyleNumbersOnly(CQMToken* pToken)
{
    STYOUTLINEEDIT* p = OsOpenEdit();
    if (p == nullptr)
        return 0;
    // Cleared first, so a missing parameter or a value other than 1 turns the option off.
    p->pRec->bFlags &= BYTE(~kStyOutlineFlagNumbersOnly);
    if (pToken->HasParam(0) && pToken->ParamValue(0) == 1)
        p->pRec->bFlags |= kStyOutlineFlagNumbersOnly;
    return 0;
}

int OutlineStyleNumberFormat(CQMToken* pToken)
{
    STYOUTLINEEDIT* p = OsOpenEdit();
    if (p == nullptr)
        return 0;
    const LONG lLevel = OsLevelParam(pToken, 0);
    if (lLevel == 0)
        return 0;
    // Stays empty when the second parameter is missing or not a string, which clears the level's
    // format.
    std::u16string format;
    if (pToken->HasParam(1) && pToken->ParamIsString(1))
        format = StyNameParam(pToken, 1);
    OsPutText(StyOutlineFormatSlot(p->pRec, lLevel), format);
    // Each place in these commands and default builders that changes level formats runs this
    // afterwards.
    PfxOutlineDefRecompute(p->pRec);
    return 0;
}

int OutlineStyleLevel(CQMToken* pToken)
{
    STYOUTLINEEDIT* p = OsOpenEdit();
    if (p == nullptr)
        return 0;
    const LONG lLevel = OsLevelParam(pToken, 0);
    if (lLevel == 0)
        return 0;
    // The level's style is looked up in the outline style's own library.
    if (EngPushDocumentContext(p->bLibrary) != 0)
        return 0;
    const std::u16string name = StyNameParam(pToken, 1);
    WORD wId = 0;
    BYTE bKind = 0;
    // An empty name is refused without a lookup.
    const int n = name.empty() ? kStyNoticeNoName : PfxFontGetOrAdd(OsW(name), &wId, &bKind);
    // Popped before the result is looked at, so the context is restored on failure as well as on
    // success.
    EngPopDocumentContext();
    if (n != 0) {
        OsNotice(n);
        return 0;
    }
    *StyOutlineLevelIdSlot(p->pRec, lLevel) = wId;
    return 0;
}

int OutlineStyleLeadingZeros(CQMToken* pToken)
{
    STYOUTLINEEDIT* p = OsOpenEdit();
    if (p == nullptr)
        return 0;
    // Both refusals give the same notice. Once the check passes, the level is 1 to 9 and the slot
    // lookup below cannot answer null.
    const int nState = OutlineStyleLeadingZerosState(pToken);
    if (nState != 0) {
        OsNotice(kStyNoticeNoName);
        return 0;
    }
    *StyOutlineZerosSlot(p->pRec, pToken->ParamValue(0)) = BYTE(pToken->ParamValue(1));
    return 0;
}

int OutlineStyleType(CQMToken* pToken)
{
    STYOUTLINEEDIT* p = OsOpenEdit();
    if (p == nullptr)
        return 0;
    BYTE& bFlags = p->pRec->bFlags;
    if (pToken->HasParam(0)) {
        // A 1 sets the bullet bits. Other values act only on a definition that has all of them and
        // none of kStyOutlineFlagKindHigh, and turn it into the kStyOutlineFlagBulletLow kind;
        // definitions of other kinds are left alone.
        if (pToken->ParamValue(0) == 1)
            bFlags |= kStyOutlineFlagBullets;
        else if ((bFlags & kStyOutlineFlagBullets) == kStyOutlineFlagBullets && (bFlags & kStyOutlineFlagKindHigh) == 0)
            bFlags = BYTE((bFlags & ~kStyOutlineFlagBullets) | kStyOutlineFlagBulletLow);
    }
    // Independent of the first parameter. When it is missing the single-level setting stays as it
    // was.
    if (pToken->HasParam(1)) {
        if (pToken->ParamValue(1) == 1)
            bFlags |= kStyOutlineFlagSingleLevel;
        else
            bFlags &= BYTE(~kStyOutlineFlagSingleLevel);
    }
    return 0;
}

int OutlineStyleEditEnd(CQMToken* pToken)
{
    STYOUTLINEEDIT* p = g_pStyOutlineEdit;
    if (p == nullptr) {
        OsNotice(kStyNoticeNotNow);
        return 0;
    }
    // Only a first parameter of 1 saves; a missing one or another value throws the changes away.
    if (!pToken->HasParam(0) || pToken->ParamValue(0) != 1) {
        StyOutlineEditFree();
        return 0;
    }
    const LONG lMode = pToken->HasParam(1) ? pToken->ParamValue(1) : kStyOutlineRedrawDefault;
    int nError = 0;
    // When the push fails nothing is written and nError stays 0, because the push queues its own
    // notice.
    if (EngPushDocumentContext(p->bLibrary) == 0) {
        // Needed here as well, since the commands that change the flags during the edit run no
        // recompute of their own.
        PfxOutlineDefRecompute(p->pRec);
        p->pRec->bFlags &= BYTE(~kStyOutlineFlagWritten);
        // Starts from the id of the edited style, where OutlineStyleCreate starts from 0 for a new
        // one. The write gets a copy, so the id in the edit is not touched.
        WORD wId = p->wId;
        nError = PfxOutlineWrite(p->pRec, &wId);
        // Comes before the refresh, which therefore runs in the context that was in force before
        // the command.
        EngPopDocumentContext();
        // The document's texts are brought up to date with the changed levels, unless mode 0
        // asks for the redraw alone.
        if (nError == 0 && lMode != 0)
            EngRefreshStyles();
    }
    OsNotice(nError);
    // Of the earlier redraw requests only the reposition bit survives; a whole redraw is then
    // asked for, even if the write failed.
    g_eng.redraw.flags = DSPREDRAWFLAGS((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
    // The edit closes after a failed write too, so its changes are gone and a new edit must be
    // begun.
    StyOutlineEditFree();
    return 0;
}

int StyFormatterSwitch(CQMToken* pToken)
{
    // Without a parameter the switch keeps its value. Only the low byte is stored, so 256 would
    // give 0.
    if (pToken->HasParam(0))
        g_bFmtSwitch = BYTE(pToken->ParamValue(0));
    return 0;
}

// Whatever the record held is lost. The first level gets the format "1." before the recompute.
void StyOutlineDefaults(STYOUTLINEREC* pRec)
{
    *pRec = STYOUTLINEREC{};
    PfxOutlineDefInit(pRec, kStyOutlineInitCode, kStyOutlineInitHeader);
    pRec->aszLevelNames[0][0] = '1';
    pRec->aszLevelNames[0][1] = '.';
    PfxOutlineDefRecompute(pRec);
}

namespace {

// The bullets of the system bullet definitions, as the program's characters (set << 8 | index):
// 48 gives each level its own, one after the other; the single-level ones from 98 take one each,
// in this order, on all their levels.
constexpr WCHAR16 OsChar(BYTE bSet, BYTE bIndex)
{
    // OsChar(4, 33) is 0x0400 + 0x21 = 0x0421.
    return WCHAR16((bSet << 8) | bIndex);
}
constexpr WCHAR16 kOsLevelBullets[] = {OsChar(4, 3), OsChar(4, 4), OsChar(4, 2), OsChar(4, 33)};
constexpr WCHAR16 kOsSingleBullets[] = {OsChar(4, 3), OsChar(4, 1), OsChar(6, 0),  OsChar(6, 1),  OsChar(4, 2),
                                        OsChar(4, 4), OsChar(6, 27), OsChar(6, 41), OsChar(4, 33), OsChar(3, 2)};
constexpr UINT kOsFirstSingleBullets = 98;

// Level iLevel (0 to 8, the ninth in the companion's slot) numbers with the one character ch.
void OsSetLevelFormat(STYOUTLINEREC* pRec, size_t iLevel, WCHAR16 ch)
{
    WCHAR16* pwz = iLevel < size_t(kStyOutlineLevels) ? pRec->aszLevelNames[iLevel] : pRec->szName9;
    pwz[0] = ch;
    pwz[1] = 0;
}

}  // namespace

// Starts from the general defaults, takes the flags from the descriptor, and then fills the nine
// formats in one of two ways: bullets when the kind bits say so, otherwise number formats. Both
// ways end with a recompute.
void StySystemOutlineDefaults(UINT uNumber, BYTE bDescriptorFlags, STYOUTLINEREC* pRec)
{
    StyOutlineDefaults(pRec);
    // Only the bits in kStySystemOutlineFlags are taken over, and they replace the whole flags
    // byte the defaults had set.
    pRec->bFlags = BYTE(bDescriptorFlags & kStySystemOutlineFlags);
    if ((pRec->bFlags & 0xE0) == kStyOutlineFlagBullets) {
        const bool fSingle = (pRec->bFlags & kStyOutlineFlagSingleLevel) != 0;
        const size_t cSingle = std::size(kOsSingleBullets);
        const size_t cLevel = std::size(kOsLevelBullets);
        // Number 98 takes the first bullet and 100 the third; 108 wraps round to the first again.
        // Numbers below 98 use the first, which also keeps the unsigned subtraction from wrapping.
        const size_t iSingle = uNumber >= kOsFirstSingleBullets ? (uNumber - kOsFirstSingleBullets) % cSingle : 0;
        // With four level bullets for nine levels, levels 5 and 9 use the first one again.
        for (size_t i = 0; i < size_t(kStyOutlineLevelMax); ++i)
            OsSetLevelFormat(pRec, i, fSingle ? kOsSingleBullets[iSingle] : kOsLevelBullets[i % cLevel]);
        PfxOutlineDefRecompute(pRec);
        return;
    }
    // The first level's format of the definitions that typed list markers start.
    const char* pszFormat = uNumber == kStySystemOutlineRoman     ? "i."
                            : uNumber == kStySystemOutlineBare    ? "1"
                            : uNumber == kStySystemOutlineLetters ? "a."
                                                                  : "1.";
    // Zeroed over the full slot length, so the copy into a level brings its terminator and clears
    // old text.
    WCHAR16 wzFirst[kStyOutlineName] = {};
    for (size_t i = 0; pszFormat[i] != 0; ++i)
        wzFirst[i] = WCHAR16(pszFormat[i]);
    // The deeper levels number as the numbering style of that number does on its levels; a
    // style that numbers every level alike numbers them all as the first level does here.
    std::vector<WCHAR16> strings;
    EdtGetLevelStrings(int(uNumber), &strings);
    std::vector<std::u16string> levels;
    // Splits one flat array of ended texts: '1', 0, 'a', 0 gives "1" and "a". The inner loop stops
    // on a terminator and the outer step passes over it. An empty text still takes up a level, and
    // at most nine are kept.
    for (size_t i = 0; i < strings.size() && levels.size() < size_t(kStyOutlineLevelMax); ++i) {
        std::u16string s;
        for (; i < strings.size() && strings[i] != 0; ++i)
            s.push_back(char16_t(strings[i]));
        levels.push_back(s);
    }
    // The test for an empty list is needed because all_of answers true when there is nothing to
    // compare.
    const bool fAlike = !levels.empty() && std::all_of(levels.begin(), levels.end(), [&](const std::u16string& s) { return s == levels[0]; });
    for (size_t iLevel = 0; iLevel < size_t(kStyOutlineLevelMax); ++iLevel) {
        WCHAR16* pwz = iLevel < size_t(kStyOutlineLevels) ? pRec->aszLevelNames[iLevel] : pRec->szName9;
        // The first level takes wzFirst in each case; the style's own first text serves only for
        // the comparison above.
        if (iLevel == 0 || fAlike) {
            std::memcpy(pwz, wzFirst, sizeof wzFirst);
            continue;
        }
        // Levels the numbering style does not supply get an empty format.
        const std::u16string s = iLevel < levels.size() ? levels[iLevel] : std::u16string();
        // At most 20 characters, so the terminator falls inside the 21-character slot.
        const size_t cch = std::min(s.size(), kStyOutlineName - 1);
        for (size_t i = 0; i < cch; ++i)
            pwz[i] = WCHAR16(s[i]);
        pwz[cch] = 0;
    }
    PfxOutlineDefRecompute(pRec);
}

// ---- The outline style information query ----------------------------------------------------

namespace {

// A private-heap copy of cb bytes, which a cell then owns; null when the heap refuses it.
void* OsHeapCopy(const void* p, size_t cb)
{
    void* pCopy = HeapAlloc(EngHeap(), 0, cb);
    if (pCopy != nullptr)
        std::memcpy(pCopy, p, cb);
    return pCopy;
}

// Nine texts one after the other, each ended, as one private-heap block the cell owns.
bool OsNineTexts(TOKENPARAM* pCell, const std::u16string (&texts)[kStyOutlineLevelMax])
{
    std::u16string joined;
    // An empty text still adds its terminator, so a reader can find each level by counting. The
    // format "1." followed by eight empty ones makes 2 + 9 = 11 characters.
    for (const std::u16string& s : texts) {
        joined += s;
        joined += u'\0';
    }
    const size_t cb = joined.size() * sizeof(WCHAR16);
    void* pBlock = OsHeapCopy(joined.data(), cb);
    if (pBlock == nullptr)
        return false;
    (void)pCell->SetString(static_cast<LPCWSTR16>(pBlock), kTpfBorrowed);
    // Set after SetString, which was told the text is only borrowed; this flag is what hands the
    // block over to the cell.
    pCell->wFlags = kTpfOwnBlock;
    return true;
}

std::u16string OsSlotText(const WCHAR16* pwz)
{
    std::u16string s;
    // Stops at the slot's length as well as at a terminator, so a completely filled slot is not
    // read past its end.
    for (size_t i = 0; i < kStyOutlineName && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}

}  // namespace

TOKENPARAM* StyOutlineStyleInfoQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (pArgs == nullptr || nArgs < 1)
        return nullptr;
    std::u16string name;
    // The style can be given as a string or as a number; a number becomes the one-character name
    // that packs it.
    if (pArgs[0].IsString()) {
        LPWSTR16 pwz = nullptr;
        pArgs[0].StringOrChar(&pwz);
        for (; pwz != nullptr && *pwz != 0; ++pwz)
            name.push_back(char16_t(*pwz));
    } else if (pArgs[0].IsSet()) {
        WCHAR16 wz[2] = {};
        PfxPackedName(UINT(pArgs[0].GetValue()), wz);
        name.push_back(char16_t(wz[0]));
    }
    if (name.empty())
        return nullptr;
    // A missing library, or one outside 0 to 2, leaves the current context in force and nothing to
    // pop later.
    const LONG lLibrary = nArgs > 1 && pArgs[1].IsSet() ? pArgs[1].GetValue() : -1;
    const bool bPushed = lLibrary >= 0 && lLibrary <= 2 && EngPushDocumentContext(BYTE(lLibrary)) == 0;
    if (lLibrary >= 0 && lLibrary <= 2 && !bPushed)
        return nullptr;                                   // the push queued its notice
    WORD wId = 0;
    BYTE bKind = 0;
    STYOUTLINEREC rec{};
    int nError = 0;
    // A system definition the document does not hold answers its defaults; it is not added.
    UINT uSystem = 0;
    const PFXSYSSTYLE* pSystem = PfxPackedSystemNumber(OsW(name), &uSystem) != 0 && PfxFindFontByName(OsW(name)) == 0
                                     ? PfxSystemStyleDescriptor(uSystem)
                                     : nullptr;
    std::u16string systemStyles[kStyOutlineLevelMax];
    if (pSystem != nullptr && pSystem->bKind == kOsKindOutline) {
        StySystemOutlineDefaults(uSystem, pSystem->bFlags, &rec);
        // Level 3 gets the style number bBase + 2; the ninth level does not follow in sequence and
        // has its own lookup.
        const BYTE bBase = FmtOutlineLevelBase(rec.bFlags);
        for (LONG l = 1; l <= kStyOutlineLevelMax; ++l) {
            WCHAR16 wz[2] = {};
            PfxPackedName(l < kStyOutlineLevelMax ? UINT(bBase + l - 1) : FntNinthLevelNumber(bBase), wz);
            systemStyles[l - 1].assign(1, char16_t(wz[0]));
        }
    } else {
        // Further down a null pSystem means that the level styles come from the loaded record. A
        // system descriptor of another kind also ends up here.
        pSystem = nullptr;
        nError = PfxFontGetOrAdd(OsW(name), &wId, &bKind);
        if (nError == 0 && bKind != kOsKindOutline)
            nError = kStyNoticeOutline;
        if (nError == 0 && PfxLoadDefinitionPacket(wId, &rec) != 0)
            nError = kStyNoticeNoMemory;
    }
    TOKENPARAM* pCells = nullptr;
    if (nError == 0) {
        std::u16string desc = OsSlotText(rec.szSecond);
        // A description that merely repeats the name is answered as empty.
        if (desc == name)
            desc.clear();
        std::u16string formats[kStyOutlineLevelMax];
        std::u16string styles[kStyOutlineLevelMax];
        BYTE abZeros[kStyOutlineLevelMax + 1] = {};
        for (LONG l = 1; l <= kStyOutlineLevelMax; ++l) {
            formats[l - 1] = OsSlotText(StyOutlineFormatSlot(&rec, l));
            // A level without a style, or with one whose record is not found, keeps an empty style
            // text.
            WCHAR16 wzStyle[kPfxNameBuffer] = {};
            if (pSystem != nullptr)
                styles[l - 1] = systemStyles[l - 1];
            else if (const WORD wStyle = *StyOutlineLevelIdSlot(&rec, l); wStyle != 0 && PfxFontRecordGet(wStyle, wzStyle) != 0)
                styles[l - 1] = OsSlotText(wzStyle);
            abZeros[l - 1] = *StyOutlineZerosSlot(&rec, l);
        }
        pCells = EngParamArrayAlloc(kStyOutlineInfoCells);
        void* pZeros = pCells != nullptr ? OsHeapCopy(abZeros, kStyOutlineLevelMax) : nullptr;
        // The chain stops at the first failure, so some cells may already be filled when the
        // clean-up below runs.
        const bool bFilled = pZeros != nullptr &&
                             pCells[kStyOutlineInfoZeros].SetAnsiString(static_cast<LPCSTR>(pZeros), kTpfHandedOver) != 0 &&
                             pCells[kStyOutlineInfoDescription].SetString(OsW(desc), 0) != 0 &&
                             pCells[kStyOutlineInfoFlags].SetInteger(rec.bFlags, 0) != 0 &&
                             OsNineTexts(&pCells[kStyOutlineInfoFormats], formats) &&
                             OsNineTexts(&pCells[kStyOutlineInfoStyles], styles);
        if (!bFilled) {
            // Frees the block here only if the cell did not take it; once the cell holds it,
            // freeing the array releases it, and a second free would hit the same block. A block
            // exists only when pCells does, so the access is valid.
            if (pZeros != nullptr && pCells[kStyOutlineInfoZeros].GetPointer() != pZeros)
                HeapFree(EngHeap(), 0, pZeros);
            (void)EngParamArrayFree(pCells);
            pCells = nullptr;
            nError = kStyNoticeNoMemory;
        }
    }
    // Errors are collected in nError instead of returning early, so that each path after a
    // successful push passes this pop.
    if (bPushed)
        EngPopDocumentContext();
    if (nError != 0) {
        OsNotice(nError);
        return nullptr;
    }
    *pnCount = kStyOutlineInfoCells;
    return pCells;
}
