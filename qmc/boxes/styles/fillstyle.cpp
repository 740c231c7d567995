// fillstyle.cpp: fill records and fill style packets, the predefined fills, the engine's fill
// edits, the fill override form, and the fill commands and queries on a fill edit.
#include "boxes/styles/fillstyle.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/attrs/colorparams.h"
#include "cmdnumbers.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "files/namedstyles.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "reference/namedsearch.h"

#include <cstring>

namespace {

// Query numbers without a published name.
constexpr WORD kFsQueryForeRed = 0x406F;
constexpr WORD kFsQueryBackRed = 0x4073;
// Each colour has four consecutive query numbers, and the distance from its first is the index
// into the colour bytes: 0x4075 - 0x4073 = 2 reads abBack[2].
constexpr WORD kFsQueryBackShading = 0x4076;
constexpr WORD kFsQueryAngle = 0x4079;
constexpr WORD kFsQueryX = 0x407A;
constexpr WORD kFsQueryY = 0x407B;
// 360 degrees and 1.0 in 16.16.
constexpr LONGLONG kFsFullTurn = 360LL << 16;
constexpr LONG kFsOne = 0x10000;
// The largest fraction that fits the 16 bits a packet has for it.
constexpr LONG kFsFractionMax = 0xFFFF;
// Shadings of the predefined fills 0 to -8, then -11.
constexpr BYTE kFsShadings[] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
constexpr BYTE kFsShadingLightest = 5;
constexpr BYTE kFsGrey = 192;

LONG FsNameBytes(const ENGCOUNTEDTEXT& n)
{
    return n.nLength > 0 && n.pwzText != nullptr ? n.nLength : 0;
}

// Limits a centre position to 0 to 0xFFFF. Without the upper limit 1.0, which is 0x10000, would be
// cut to 0 when written as 16 bits; 0x8000 passes unchanged.
LONG FsFraction(LONG l)
{
    if (l <= 0)
        return 0;
    return l >= kFsOne ? kFsFractionMax : l;
}

// Answers one integer cell, or null when no cell could be had.
TOKENPARAM* FsCell(LONG lValue, int* pnCount)
{
    TOKENPARAM* p = EngParamCells(1, pnCount);
    if (p != nullptr)
        (void)p[0].SetInteger(lValue, 0);
    return p;
}

// A parameter left out passes; only one that is present with the wrong type fails.
bool FsOptionalInt(const CQMToken& tok, UINT i)
{
    return !tok.HasParam(i) || tok.IsParamIntType(i);
}

bool FsOptionalNumber(const CQMToken& tok, UINT i)
{
    return !tok.HasParam(i) || tok.IsParamIntType(i) || tok.IsParamNumeric(i) || tok.Param(i).dwType == kTpReal;
}

// Brings both ways of giving a number to 16.16: the integer 45 becomes 45 * 65536 = 2949120, and
// other numbers are converted by the token.
LONG FsFixedParam(const CQMToken& tok, UINT i)
{
    return tok.IsParamIntType(i) ? LONG(tok.ParamValue(i) * kFsOne) : tok.GetParamFixed(i);
}

// Kind and both recorded lengths change together here, so that the record never describes one kind
// with the sizes of the other.
void FsSetKind(FILLSTYLE* p, BYTE bKind)
{
    p->bKind = bKind;
    p->wFillDataLength = bKind == kFillKindGradient ? kFillDataGradient : kFillDataPattern;
    p->wKindDataLength = bKind == kFillKindGradient ? kFillKindDataGradient : kFillKindDataPattern;
}

// The 8 colour bytes, then the kind with its data, as the packet and the override form lay them.
BYTE* FsPutColours(BYTE* p, const FILLSTYLE& f)
{
    std::memcpy(p, f.abFore, 4);
    std::memcpy(p + 4, f.abBack, 4);
    return p + 8;
}

// Writes 11 bytes for a gradient (1 + 2 + 4 + 2 + 2) or 2 for a pattern and answers the position
// after them. A pattern keeps only the low byte of wIndexOrSteps.
BYTE* FsPutKindData(BYTE* p, const FILLSTYLE& f)
{
    if (f.bKind == kFillKindGradient) {
        p[0] = f.bSetOrType;
        WdsPutU16(p + 1, f.wIndexOrSteps);
        WdsPutU32(p + 3, DWORD(f.lAngle));
        WdsPutU16(p + 7, WORD(f.lX));
        WdsPutU16(p + 9, WORD(f.lY));
        return p + kFillKindDataGradient;
    }
    p[0] = f.bSetOrType;
    p[1] = BYTE(f.wIndexOrSteps);
    return p + kFillKindDataPattern;
}

// Reads the layout FsPutKindData writes. The record's bKind must be set before the call, since it
// decides how many bytes are read.
void FsGetKindData(const BYTE* p, FILLSTYLE* f)
{
    f->bSetOrType = p[0];
    if (f->bKind == kFillKindGradient) {
        f->wIndexOrSteps = WdsGetU16(p + 1);
        f->lAngle = LONG(WdsGetU32(p + 3));
        f->lX = WdsGetU16(p + 7);
        f->lY = WdsGetU16(p + 9);
        return;
    }
    f->wIndexOrSteps = p[1];
}

}  // namespace

// The zeroed memory matters: a record dropped half filled must have a null name pointer, not a
// stray one.
FILLSTYLE* BoxNewFillStyle()
{
    return static_cast<FILLSTYLE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(FILLSTYLE)));
}

void BoxFreeFillStyle(FILLSTYLE* p)
{
    if (p == nullptr)
        return;
    EngHeapFree(p->name.pwzText);
    EngHeapFree(p);
}

FILLSTYLE* BoxCopyFillStyle(const FILLSTYLE& src)
{
    FILLSTYLE* p = BoxNewFillStyle();
    if (p == nullptr)
        return nullptr;
    *p = src;
    // The structure copy also copied the source's name pointer. It is cleared before anything can
    // fail, or freeing the copy would release the source's text.
    p->name.pwzText = nullptr;
    if (src.name.nLength <= 0 || src.name.pwzText == nullptr)
        return p;
    const SIZE_T cb = SIZE_T(src.name.nLength) + 2;
    p->name.pwzText = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cb));
    if (p->name.pwzText == nullptr) {
        BoxFreeFillStyle(p);
        return nullptr;
    }
    std::memcpy(p->name.pwzText, src.name.pwzText, size_t(src.name.nLength));
    return p;
}

// Resets the record and takes over the given text pointer without copying it. The text must come
// from the engine heap, because BoxFreeFillStyle releases it there.
void BoxFillStyleDefaults(FILLSTYLE* p, const ENGCOUNTEDTEXT& name)
{
    // The old name has to go first, as the assignment below overwrites the only pointer to it.
    EngHeapFree(p->name.pwzText);
    *p = FILLSTYLE{};
    p->name = name;
    FsSetKind(p, kFillKindPattern);
    // The first three bytes are the colour and the fourth its shading in percent: full black in
    // front, full white behind.
    p->abFore[3] = 100;
    p->abBack[0] = p->abBack[1] = p->abBack[2] = 255;
    p->abBack[3] = 100;
}

// Expects a record with the defaults and changes only the foreground. Number -9 matches no case
// and so stays full black, -10 becomes grey and -11 gets a shading of 5.
void BoxApplyPredefinedFill(FILLSTYLE* p, SHORT n)
{
    if (n <= 0 && n >= -8) {
        // The negated number is the index: -3 takes entry 3, a shading of 40.
        p->abFore[3] = kFsShadings[-n];
        return;
    }
    if (n == -10) {
        p->abFore[0] = p->abFore[1] = p->abFore[2] = kFsGrey;
        return;
    }
    if (n == kFillStylePredefinedLast)
        p->abFore[3] = kFsShadingLightest;
}

std::vector<BYTE> BoxBuildFillStylePacket(const FILLSTYLE& f)
{
    const LONG cbName = FsNameBytes(f.name);
    const LONG n = 2 + cbName;
    const WORD wFillData = f.bKind == kFillKindGradient ? kFillDataGradient : kFillDataPattern;
    // The 10 bytes besides name block and fill data are the id count, three size words and the two
    // flag bytes.
    std::vector<BYTE> out(size_t(n + wFillData + 10));
    BYTE* p = out.data();
    WdsPutU16(p, 0);
    WdsPutU16(p + 2, WORD(n + 2 + wFillData + 4));
    WdsPutU16(p + 4, WORD(n + 2));
    p[6] = f.bFlags1;
    p[7] = f.bFlags2;
    // For a predefined fill this field is the whole name: its zero or negative number is kept and
    // no characters follow.
    WdsPutU16(p + 8, WORD(cbName > 0 ? f.name.nLength : (f.name.nLength > 0 ? 0 : f.name.nLength)));
    for (LONG i = 0; 2 * i < cbName; ++i)
        WdsPutU16(p + 10 + 2 * i, f.name.pwzText[i]);
    // The fill data starts right after the name, at byte 10 plus the name's length.
    BYTE* d = p + 8 + n;
    WdsPutU16(d, wFillData);
    d[2] = f.bOption;
    FsPutColours(d + 3, f);
    // Any kind other than gradient goes out as a pattern, matching the lengths chosen by the same
    // test.
    d[11] = f.bKind == kFillKindGradient ? kFillKindGradient : kFillKindPattern;
    WdsPutU16(d + 12, f.bKind == kFillKindGradient ? kFillKindDataGradient : kFillKindDataPattern);
    FsPutKindData(d + 14, f);
    return out;
}

// Checks every size before allocating, so a damaged packet gives null and leaves nothing to undo.
// The caller owns the record it gets.
FILLSTYLE* BoxParseFillStyle(const BYTE* p, LONG cb)
{
    if (p == nullptr || cb < 10)
        return nullptr;
    const LONG cIds = WdsGetU16(p);
    LONG at = 2 * cIds;   // a child-id list, were there one, comes before the data
    // With one child id at is 2 and the name length lies at byte 10 instead of 8. The 10 bytes
    // tested here reach just past that length.
    if (at + 10 > cb)
        return nullptr;
    const BYTE* b = p + at;
    const LONG cbAvail = cb - at;
    const SHORT nName = SHORT(WdsGetU16(b + 8));
    const LONG cbName = nName > 0 ? nName : 0;
    // Names are two bytes a character, so an odd length is damage. The 14 bytes reach through the
    // kind's length word, which is read before the full size is known.
    if (cbName % 2 != 0 || 10 + cbName + 14 > cbAvail)
        return nullptr;
    const BYTE* d = b + 10 + cbName;
    const BYTE bKind = d[11];
    const WORD wFillData = WdsGetU16(d);
    const WORD wKindData = WdsGetU16(d + 12);
    const bool bGradient = bKind == kFillKindGradient;
    // The kind's data must have exactly its own length, while the surrounding block may be longer
    // and its extra bytes are ignored. A pattern with 2 bytes of data needs a block of at least
    // 14.
    if (bKind > kFillKindGradient || wKindData != (bGradient ? kFillKindDataGradient : kFillKindDataPattern) ||
        wFillData < 12 + wKindData || 10 + cbName + 2 + LONG(wFillData) > cbAvail)
        return nullptr;
    FILLSTYLE* f = BoxNewFillStyle();
    if (f == nullptr)
        return nullptr;
    if (cbName > 0) {
        f->name.pwzText = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, SIZE_T(cbName + 2)));
        if (f->name.pwzText == nullptr) {
            BoxFreeFillStyle(f);
            return nullptr;
        }
        for (LONG i = 0; 2 * i < cbName; ++i)
            f->name.pwzText[i] = WdsGetU16(b + 10 + 2 * i);
    }
    // Keeps the signed value, so a predefined fill's number survives although it has no text.
    f->name.nLength = nName;
    f->wDataLength = WdsGetU16(b + 2);
    f->wNameBlockLength = WdsGetU16(b + 4);
    f->bFlags1 = b[6];
    f->bFlags2 = b[7];
    f->wFillDataLength = wFillData;
    f->bOption = d[2];
    std::memcpy(f->abFore, d + 3, 4);
    std::memcpy(f->abBack, d + 7, 4);
    f->bKind = bKind;
    f->wKindDataLength = wKindData;
    // Comes after bKind is set, because the helper chooses the layout by it.
    FsGetKindData(d + 14, f);
    return f;
}

// Replaces the edit's record, so pStyle must be null or a record the edit owns. On failure the
// edit keeps the new id but has a null record, which the commands and queries here check for.
int BoxLoadFillStyle(FILLEDIT* pEdit, WORD wId)
{
    BoxFreeFillStyle(pEdit->pStyle);
    pEdit->pStyle = nullptr;
    pEdit->wStyleId = wId;
    if (wId == 0 || getPrefixType(PfxBoundArea(), wId) != kPfxTypeFillStyle)
        return 1;
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(PfxBoundArea(), wId, &cb);
    if (p == nullptr)
        return 1;
    pEdit->pStyle = BoxParseFillStyle(p, cb);
    EngHeapFree(p);
    return pEdit->pStyle != nullptr ? 0 : 1;
}

bool BoxFillStyleColours(WORD wId, BYTE abFore[4], BYTE abBack[4])
{
    // The empty edit is only a holder for the loaded record, which is freed on both paths. When
    // the read fails the caller's arrays stay untouched.
    FILLEDIT e{};
    const bool fRead = wId != 0 && BoxLoadFillStyle(&e, wId) == 0 && e.pStyle != nullptr;
    if (fRead) {
        std::copy_n(e.pStyle->abFore, 4, abFore);
        std::copy_n(e.pStyle->abBack, 4, abBack);
    }
    BoxFreeFillStyle(e.pStyle);
    return fRead;
}

// Needs no use counting, unlike the border writer, because a fill packet is written with an id
// count of 0. The size is set last to match the new bytes exactly.
int BoxWriteFillStyle(FILLEDIT* pEdit)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || pEdit == nullptr || pEdit->pStyle == nullptr || pEdit->wStyleId == 0)
        return 1;
    const std::vector<BYTE> bytes = BoxBuildFillStylePacket(*pEdit->pStyle);
    const LONG cb = LONG(bytes.size());
    if (writePrefixData(pArea, pEdit->wStyleId, 0, bytes.data(), cb) != cb)
        return 1;
    return setPrefixSize(pArea, pEdit->wStyleId, cb) == 0 ? 0 : 1;
}

// Meant for a predefined number: with no text passed, a positive n would be stored as length 0.
int BoxMaterializeFillStyle(WORD wId, SHORT n)
{
    FILLSTYLE* p = BoxNewFillStyle();
    if (p == nullptr)
        return 1;
    BoxFillStyleDefaults(p, ENGCOUNTEDTEXT{n, nullptr});
    BoxApplyPredefinedFill(p, n);
    FILLEDIT edit{0, 0, 0, wId, p};
    const int n2 = BoxWriteFillStyle(&edit);
    BoxFreeFillStyle(p);
    return n2;
}

WORD BoxResolveFillStyle(SHORT nLength, LPCWSTR16 pwzName, BOOL bTemplates)
{
    if (nLength == kFillStyleNone)
        return 0;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    // A predefined fill is made here when the document lacks it; only a user's name is looked for
    // in the templates.
    const bool bLibraries = bTemplates && nLength > 0;
    // A number is searched for in the bound area only, even when the caller allows templates.
    const WORD wFound = bLibraries ? FilLookupNamedPacket(nLength, pwzName, kPfxTypeFillStyle, kFilNamedFromDocument)
                                   : RefFindNamedPacket(pArea, nLength, pwzName, kPfxTypeFillStyle);
    if (wFound != 0)
        return wFound;
    if (nLength > 0 || nLength < kFillStylePredefinedLast)
        return 0;   // FIXME: the named fills of the graphics style lists are not materialised yet
    // Reached only for the numbers 0 to -11, whose content can be worked out here.
    const WORD wId = WORD(newPrefix(pArea, kPfxTypeFillStyle, kFillStylePacketFlags, kFillStyleNewPacketBytes));
    if (wId == 0)
        return 0;
    // The new packet has no valid content yet, so it is removed again instead of being left for a
    // later search.
    if (BoxMaterializeFillStyle(wId, nLength) != 0) {
        (void)deletePrefix(pArea, wId);
        return 0;
    }
    // Answers what a search by number now finds, so the result is 0 if the new packet cannot be
    // found that way.
    return RefFindNamedPacket(pArea, nLength, nullptr, kPfxTypeFillStyle);
}

bool BoxFillNameParamOk(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return false;
    if (tok.IsParamIntType(i)) {
        const LONG l = tok.ParamValue(i);
        // Integers arrive positive although names store them negated, so 0 to 11 stand for lengths
        // 0 to -11, and the negated "none" value is accepted too.
        return (l >= 0 && l <= -kFillStylePredefinedLast) || l == -kFillStyleNone;
    }
    if (!tok.ParamIsString(i))
        return false;
    ENGCOUNTEDTEXT n{};
    EngParamToCounted(&tok.Param(i), 0, &n);
    // A string is good only if it leads to a packet, so this check does the real lookup, templates
    // included.
    const WORD w = BoxResolveFillStyle(n.nLength, n.pwzText, TRUE);
    EngHeapFree(n.pwzText);
    return w != 0;
}

WORD BoxBlackFillStyle()
{
    // Number -9 is the plain default record, black at 100 percent, and is made if the document
    // lacks it.
    return BoxResolveFillStyle(-9, nullptr, TRUE);
}

void BoxFreeFillEdit(FILLEDIT* pEdit)
{
    if (pEdit == nullptr)
        return;
    BoxFreeFillStyle(pEdit->pStyle);
    EngHeapFree(pEdit);
}

// Edits nest two deep: the current one and one saved beneath it. Answers 1 on success, the reverse
// of the writers in this file, and 0 when both places are taken or memory runs out.
int BoxPushFillEdit(BYTE bKind)
{
    // An open edit of the same kind is dropped, not nested. This may bring the saved one back as
    // current, which the code below then saves again.
    if (g_eng.pFillEdit != nullptr && g_eng.bFillEditKind == bKind)
        BoxPopFillEdit(bKind);
    if (g_eng.pFillEdit != nullptr && g_eng.pSavedFillEdit != nullptr)
        return 0;
    auto* pEdit = static_cast<FILLEDIT*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(FILLEDIT)));
    if (pEdit == nullptr)
        return 0;
    // The current edit moves only after the allocation succeeded, so a failure there does not
    // disturb it.
    if (g_eng.pFillEdit != nullptr) {
        g_eng.pSavedFillEdit = g_eng.pFillEdit;
        g_eng.bSavedFillEditKind = g_eng.bFillEditKind;
    }
    g_eng.pFillEdit = pEdit;
    g_eng.bFillEditKind = bKind;
    return 1;
}

// Acts only on the current edit and only when the kind matches, so a caller cannot close an edit
// of another kind lying above its own.
void BoxPopFillEdit(BYTE bKind)
{
    if (g_eng.pFillEdit == nullptr || g_eng.bFillEditKind != bKind)
        return;
    BoxFreeFillEdit(g_eng.pFillEdit);
    // The saved edit becomes current again. With none saved the pointer turns null, which means no
    // fill edit is open.
    g_eng.pFillEdit = g_eng.pSavedFillEdit;
    g_eng.bFillEditKind = g_eng.bSavedFillEditKind;
    g_eng.pSavedFillEdit = nullptr;
    g_eng.bSavedFillEditKind = kFillEditBorder;
}

// The 4 fixed bytes are the size word and the style id. Colours with a pattern give 4 + 8 + 1 + 2
// = 15, colours with a gradient 24.
UINT BoxFillOverrideSize(const FILLEDIT* pEdit)
{
    UINT cb = 4;
    if (pEdit == nullptr || pEdit->pStyle == nullptr)
        return cb;
    if ((pEdit->bChange & kFillChangeColours) != 0)
        cb += 8;
    if ((pEdit->bChange & kFillChangeKind) != 0)
        cb += 1 + (pEdit->pStyle->bKind == kFillKindGradient ? kFillKindDataGradient : kFillKindDataPattern);
    return cb;
}

// The caller must provide BoxFillOverrideSize bytes. Both methods test the same change bits, which
// keeps the stored size and the bytes written in agreement.
BYTE* BoxFillOverrideWrite(BYTE* pOut, const FILLEDIT* pEdit)
{
    const UINT cb = BoxFillOverrideSize(pEdit);
    // The size word does not count itself, so a form of 15 bytes stores 13.
    WdsPutU16(pOut, WORD(cb - 2));
    WdsPutU16(pOut + 2, pEdit != nullptr ? pEdit->wStyleId : 0);
    BYTE* p = pOut + 4;
    if (pEdit == nullptr || pEdit->pStyle == nullptr)
        return p;
    const FILLSTYLE& f = *pEdit->pStyle;
    if ((pEdit->bChange & kFillChangeColours) != 0)
        p = FsPutColours(p, f);
    if ((pEdit->bChange & kFillChangeKind) != 0) {
        *p++ = f.bKind;
        p = FsPutKindData(p, f);
    }
    return p;
}

// Here p and cb cover only the parts after the size word and style id. An empty override is
// accepted and changes nothing.
bool BoxFillApplyOverride(FILLSTYLE* pStyle, const BYTE* p, UINT cb)
{
    // The size tells the parts apart: 8 colours, a kind with 2 or 11 bytes, or both.
    const bool bColours = cb == 8 || cb == 8 + 1 + kFillKindDataPattern || cb == 8 + 1 + kFillKindDataGradient;
    const UINT cbKind = bColours ? cb - 8 : cb;
    if (cbKind != 0 && cbKind != 1 + kFillKindDataPattern && cbKind != 1 + kFillKindDataGradient)
        return false;
    const BYTE* k = bColours ? p + 8 : p;
    // The kind byte must agree with the size. This is the last check before the style is touched,
    // so a refused override leaves it unchanged.
    if (cbKind != 0 && k[0] != (cbKind == 1 + kFillKindDataGradient ? kFillKindGradient : kFillKindPattern))
        return false;
    if (bColours) {
        std::memcpy(pStyle->abFore, p, 4);
        std::memcpy(pStyle->abBack, p + 4, 4);
    }
    if (cbKind != 0) {
        // Sets the kind first, as the reader of the kind data goes by it.
        FsSetKind(pStyle, k[0]);
        FsGetKindData(k + 1, pStyle);
    }
    return true;
}

// Brings an angle into 0 up to but not including 360 degrees. The remainder keeps the sign of the
// angle, so -90 stays -90 and needs a full turn added to give 270; 450 gives 90.
LONG BoxNormalizeFillAngle(LONG lAngle)
{
    LONGLONG a = LONGLONG(lAngle) % kFsFullTurn;
    if (a < 0)
        a += kFsFullTurn;
    return LONG(a);
}

// Tests a range of numbers only; a number inside it that the switches below do not handle is
// refused by their default case.
bool BoxIsFillCommand(WORD w)
{
    return w >= kCmdFillColors && w <= kCmdFillSetGradient;
}

bool BoxIsFillQuery(WORD w)
{
    return w >= kCmdEnvFill && w <= kCmdEnvFillGradientSteps;
}

// Changes the record in memory and marks the changed part in bChange, which decides what the
// override form contains. The parameters should have passed BoxFillCommandParamState first, as
// they are not checked here.
int BoxApplyFillCommand(FILLEDIT* pEdit, const CQMToken& tok)
{
    if (pEdit == nullptr || pEdit->pStyle == nullptr)
        return 1;
    FILLSTYLE& f = *pEdit->pStyle;
    switch (tok.m_wNumber) {
    case kCmdFillColors:
        (void)BoxReadColorParams(tok, 0, f.abFore);
        (void)BoxReadColorParams(tok, 5, f.abBack);
        pEdit->bChange |= kFillChangeColours;
        return 0;
    case kCmdFillSetQMG2:
        FsSetKind(&f, kFillKindPattern);
        f.bSetOrType = tok.GetParamByte(0);
        f.wIndexOrSteps = tok.GetParamByte(1);
        pEdit->bChange |= kFillChangeKind;
        return 0;
    case kCmdFillSetGradient: {
        // For a pattern these two fields hold its set and index, which would be misread as
        // gradient type and steps. A fill that is already a gradient keeps its values, so omitted
        // parameters leave them alone.
        if (f.bKind != kFillKindGradient) {
            FsSetKind(&f, kFillKindGradient);
            f.bSetOrType = 0;
            f.wIndexOrSteps = 0;
        }
        // The type byte also carries the automatic bit. Parameter 0 replaces all but that bit, and
        // parameter 5 alone sets or clears it: 1 sets it, another value clears it, and leaving it
        // out keeps it.
        BYTE bType = f.bSetOrType;
        if (tok.HasParam(0))
            bType = BYTE((bType & kFillGradientAuto) | (tok.GetParamByte(0) & ~kFillGradientAuto));
        if (tok.HasParam(1))
            f.lAngle = BoxNormalizeFillAngle(FsFixedParam(tok, 1));
        // The position is limited after conversion, so an integer 1 becomes 0xFFFF.
        if (tok.HasParam(2))
            f.lX = FsFraction(FsFixedParam(tok, 2));
        if (tok.HasParam(3))
            f.lY = FsFraction(FsFixedParam(tok, 3));
        if (tok.HasParam(4))
            f.wIndexOrSteps = WORD(tok.GetParamShort(4));
        if (tok.HasParam(5))
            bType = tok.ParamValue(5) == 1 ? BYTE(bType | kFillGradientAuto) : BYTE(bType & ~kFillGradientAuto);
        f.bSetOrType = bType;
        pEdit->bChange |= kFillChangeKind;
        return 0;
    }
    default: return 1;
    }
}

// Answers 0 when the parameters fit and 1 when they do not, without looking at the edit.
int BoxFillCommandParamState(const CQMToken& tok)
{
    switch (tok.m_wNumber) {
    case kCmdFillColors: return BoxValidColorParams(tok, 0) != 0 || BoxValidColorParams(tok, 5) != 0 ? 1 : 0;
    // A pattern needs both set and index, while every gradient parameter below may be left out.
    case kCmdFillSetQMG2: return tok.m_cParams == 2 && tok.HasParam(0) && tok.HasParam(1) ? 0 : 1;
    case kCmdFillSetGradient:
        return FsOptionalInt(tok, 0) && FsOptionalNumber(tok, 1) && FsOptionalNumber(tok, 2) &&
                       FsOptionalNumber(tok, 3) && FsOptionalInt(tok, 4) && FsOptionalInt(tok, 5)
                   ? 0
                   : 1;
    default: return 1;
    }
}

TOKENPARAM* BoxFillQuery(const FILLEDIT* pEdit, WORD w, int* pnCount)
{
    *pnCount = 0;
    if (pEdit == nullptr || pEdit->pStyle == nullptr || !BoxIsFillQuery(w))
        return nullptr;
    const FILLSTYLE& f = *pEdit->pStyle;
    if (w == kCmdEnvFill) {
        if (f.name.nLength > 0 && f.name.pwzText != nullptr)
            return EngParamCellsWithString(1, f.name.pwzText, pnCount);
        // A predefined fill is reported as a positive number, so a stored -9 gives 9.
        return FsCell(-f.name.nLength, pnCount);
    }
    if (w == kCmdEnvFillType)
        return FsCell(f.bKind, pnCount);
    if (w >= kFsQueryForeRed && w < kFsQueryBackRed)
        return FsCell(f.abFore[w - kFsQueryForeRed], pnCount);
    if (w >= kFsQueryBackRed && w <= kFsQueryBackShading)
        return FsCell(f.abBack[w - kFsQueryBackRed], pnCount);
    // A pattern index exists only for a pattern, so a gradient gives no cells instead of its step
    // count, which shares the field.
    if (w == kCmdEnvFillQMG2Pattern)
        return f.bKind == kFillKindPattern ? FsCell(BYTE(f.wIndexOrSteps), pnCount) : nullptr;
    // The queries still left concern gradient values, which a pattern does not have.
    if (f.bKind != kFillKindGradient)
        return nullptr;
    switch (w) {
    case kCmdEnvFillGradientType: return FsCell(f.bSetOrType, pnCount);
    case kFsQueryAngle: return FsCell(f.lAngle, pnCount);
    case kFsQueryX: return FsCell(f.lX, pnCount);
    case kFsQueryY: return FsCell(f.lY, pnCount);
    default: return FsCell(f.wIndexOrSteps, pnCount);   // kCmdEnvFillGradientSteps
    }
}

// The state check has already made sure that an edit with a record is open, so the apply step's
// result is not needed.
int BoxFillStyleCommand(CQMToken* pToken)
{
    if (BoxFillStyleState(pToken) != 0)
        return kTokBadParam;
    (void)BoxApplyFillCommand(g_eng.pFillEdit, *pToken);
    return 0;
}

// Refuses the command when no fill edit is open or its record could not be loaded, before looking
// at the parameters.
int BoxFillStyleState(CQMToken* pToken)
{
    if (!BoxIsFillCommand(pToken->m_wNumber) || g_eng.pFillEdit == nullptr || g_eng.pFillEdit->pStyle == nullptr)
        return 1;
    return BoxFillCommandParamState(*pToken);
}

TOKENPARAM* BoxFillStyleQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    // Only the current edit answers; one saved beneath it cannot be queried until it is current
    // again.
    return BoxFillQuery(g_eng.pFillEdit, wNumber, pnCount);
}
