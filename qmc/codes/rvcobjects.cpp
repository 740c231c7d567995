// rvcobjects.cpp: the descriptions of codes that name objects kept in prefix packets: names,
// texts, file names, counters, headers and the codes a packet holds.
#include "codes/rvcinternal.h"

#include "boxes/model/boxcode.h"
#include "boxes/families/families.h"
#include "codes/packetname.h"
#include "core/brokerseams.h"
#include "codes/revealwnd.h"
#include "files/namepacket.h"
#include "files/namesetter.h"
#include "graphics/stylelists.h"
#include "tables/tblstyles.h"
#include "engine/codes.h"
#include "engine/counterdef.h"
#include "engine/engdate.h"
#include "engine/tokenparam.h"
#include "engine/engstate.h"
#include "engine/readers.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

constexpr int kObjPacketCodesLimit = 150;
constexpr int kObjRangeLimit = 200;
constexpr UINT kObjCommandMax = 76;
constexpr BYTE kObjEscape = 27;
constexpr UINT kStrCounterNames = 2740;
constexpr UINT kStrSpecialFirst = 2780;
constexpr UINT kStrBookmarkSelection = 3424;
constexpr UINT kStrBookmarkOne = 6178;
constexpr BYTE kPacketHasChildren = 0x01;
constexpr UINT kObjNameChars = 26;
constexpr size_t kObjFileNameBytes = 300;
// The object broker's attribute that holds a virtual name's display text.
constexpr DWORD kObjBrokerDisplayName = 20481;
constexpr char kObjVirtualMark[] = "@DADedadar";

// Frees a packet copy when the scope ends.
struct RVCPACKET {
    BYTE* p = nullptr;
    LONG cb = 0;
    // Reads packet wId whole (fText: without its child list); no packet for id 0 or below.
    RVCPACKET(long wId, bool fText)
    {
        if (wId > 0)
            p = fText ? RvcReadPacketText(WORD(wId), &cb) : RvcReadPacket(WORD(wId), &cb);
    }
    ~RVCPACKET() { EngHeapFree(p); }
    RVCPACKET(const RVCPACKET&) = delete;
    RVCPACKET& operator=(const RVCPACKET&) = delete;
    [[nodiscard]] long Word(LONG at) const { return (p != nullptr && at >= 0 && at + 2 <= cb) ? long(p[at] | (p[at + 1] << 8)) : -1; }
};

// Wide text of a packet copy from byte at, up to cbMax bytes or a 0.
void PacketWide(RVCTEXT& t, const RVCPACKET& pk, LONG at, LONG cbMax)
{
    for (LONG i = 0; i + 1 < cbMax && !t.fFull; i += 2) {
        const long w = pk.Word(at + i);
        if (w <= 0)
            return;
        RvcAppendWideChar(t, WCHAR16(w));
    }
}

// The special characters a numbering text may hold, shown in brackets by name.
void PacketTextWithSpecials(RVCTEXT& t, const RVCPACKET& pk, LONG at)
{
    for (LONG i = at; !t.fFull; i += 2) {
        const long w = pk.Word(i);
        if (w <= 0)
            return;
        if (w < 0xF920 || w > 0xF926) {
            RvcAppendWideChar(t, WCHAR16(w));
            continue;
        }
        static const char* const kLiteral[7] = {nullptr, nullptr, nullptr, nullptr, " ", "-", nullptr};
        static const UINT kText[7] = {kStrSpecialFirst, kStrSpecialFirst + 1, kStrSpecialFirst + 2,
                                      kStrSpecialFirst + 3, 0, 0, kStrSpecialFirst + 4};
        const int k = int(w - 0xF920);
        RvcAppendWord(t, kRvcWordOpen);
        RvcAppend(t, kLiteral[k] != nullptr ? std::string(kLiteral[k]) : WresLoadText(kWresModuleLanguage, kText[k]));
        RvcAppendWord(t, kRvcWordClose);
    }
}

// The name in a name packet after its 3-byte head.
bool RvcAppendNamePacket(RVCCODE& c, WORD wId)
{
    RVCPACKET pk(wId, false);
    const LONG cb = pk.cb;
    if (pk.p == nullptr || pk.Word(3) <= 0)
        return false;
    RvcAppendWord(*c.pOut, kRvcWordSep);
    PacketWide(*c.pOut, pk, 3, cb - 3);
    return true;
}

// The name of a counter: its wide name, or for one of the counters the program defines (its name
// the character 0x80 + n, n from 1 to 5) that counter's name text.
void CounterName(RVCCODE& c, WORD wId)
{
    RVCPACKET pk(wId, true);
    const LONG cb = pk.cb;
    const long w = pk.Word(0);
    if (w <= 0)
        return;
    if (w > LONG(kEdtCounterProgramChar) && w <= LONG(kEdtCounterProgramChar + kEdtCounterProgramLast)) {
        RvcAppend(*c.pOut, WresLoadText(kWresModuleLanguage, kStrCounterNames + UINT(w & 0x7F)));
        return;
    }
    PacketWide(*c.pOut, pk, 0, cb);
}

// The codes held in the text packet named by the word at uOffset, each in brackets, up to 150
// characters (then word 11).
void PacketCodes(RVCCODE& c, UINT uOffset)
{
    const long wId = RvcWord(c, uOffset);
    if (wId > 0)
        RvcFormatPacketCodes(*c.pOut, WORD(wId), kObjPacketCodesLimit);
}

// ---- Text formatters ----

// A name's last part: what follows its last folder separator.
std::string WithoutFolder(const std::string& s)
{
    const size_t i = s.find_last_of("/\\");
    return i == std::string::npos ? s : s.substr(i + 1);
}

// Whether an 8-bit name is a virtual name of the shell (rooted at the virtual-folder mark).
bool IsVirtualName(const std::string& s)
{
    constexpr size_t kMarkLen = sizeof kObjVirtualMark - 1;
    if (s.size() < kMarkLen)
        return false;
    for (size_t i = 0; i < kMarkLen; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(kObjVirtualMark[i])))
            return false;
    }
    return true;
}

// The name file-name packet wId keeps: a virtual name as the object broker shows it (the name
// itself when the broker has no text for it), any other as its text; fNoFolder leaves a plain
// name's folders out. False when no name could be read.
bool AppendPacketFileName(RVCTEXT& t, long wId, bool fNoFolder)
{
    if (wId <= 0)
        return false;
    // Every form of name as 8-bit (UTF-8) text, the description's own: a 16-bit name is UTF-16,
    // not the program's characters that the escapes carry.
    FILNAMEHOLDER h{};
    char szName[kObjFileNameBytes] = {};
    const bool fLoaded = FilNameLoadFromPacket(&h, g_eng.pfx.pArea, DWORD(wId), kFilNameModeChild) != FALSE &&
                         FilNameToAnsi(&h, szName, int(sizeof szName)) != FALSE;
    FilNameDestroy(&h);
    if (!fLoaded)
        return false;
    const std::string strName(szName);
    if (IsVirtualName(strName)) {
        std::string strShown;
        RvcAppend(t, SysBrokerGetString(strName, kObjBrokerDisplayName, &strShown) == 0 ? strShown : strName);
        return true;
    }
    RvcAppend(t, fNoFolder ? WithoutFolder(strName) : strName);
    return true;
}

// Word 7 and the name of the file-name packet named by the word at uOffset.
void RvcAppendFileName(RVCCODE& c, UINT uOffset, bool fNoFolder = false)
{
    RvcAppendWord(*c.pOut, kRvcWordSep);
    (void)AppendPacketFileName(*c.pOut, RvcWord(c, uOffset), fNoFolder);
}

// The short name a packet keeps from its byte 4 (26 characters at most).
void RvcReadPacketName(RVCCODE& c, long wId)
{
    if (wId <= 0)
        return;
    BOOL fFound = FALSE;
    WCHAR16* pw = EngPacketNameCopy(WORD(wId), &fFound);
    if (pw == nullptr)
        return;
    RvcAppendWideText(*c.pOut, pw, kObjNameChars);
    EngHeapFree(pw);
}

WORD FmtT2(RVCCODE& c)
{
    constexpr LONG kBulletText = 47;
    RVCPACKET pk(RvcWord(c, 6), false);
    RvcAppendWord(*c.pOut, kRvcWordSep);
    if (pk.p != nullptr)
        PacketWide(*c.pOut, pk, kBulletText, pk.cb - kBulletText);
    return 0;
}

WORD FmtT4(RVCCODE& c)
{
    RvcAppendFileName(c, 6);
    return 0;
}

WORD FmtT5(RVCCODE& c)
{
    if (RvcListCount(c) == 0)
        return 0;
    if (RvcListCount(c) >= 3)
        RvcAppendLinkedName(c, 3, kRvcWordList);
    else
        RvcAppendWord(*c.pOut, kRvcWordSep);
    RvcReadPacketName(c, RvcWord(c, 8));
    return 0;
}

WORD FmtT3(RVCCODE& c)
{
    const long cb = RvcWord(c, 5);
    if (cb < 0)
        return 0;
    RvcAppendWord(*c.pOut, kRvcWordSep);
    RvcAppendCodeText(c, 7, UINT(cb));
    return 0;
}

WORD FmtT6(RVCCODE& c)
{
    const long w = RvcWord(c, 11);
    if (w < 0)
        return 0;
    RvcAppendWord(*c.pOut, kRvcWordSep);
    if (w == 0)
        RvcAppendWord(*c.pOut, kRvcWordOff);
    else
        RvcAppendCodeText(c, 33, 80);
    return 0;
}

WORD FmtT7(RVCCODE& c)
{
    RvcAppendWord(*c.pOut, kRvcWordSep);
    if (RvcByte(c, 7) != 0)
        return 0;
    for (UINT u = 14; u <= 29; ++u) {
        const int b = RvcByte(c, u);
        if (b <= 0)
            break;
        RvcAppendWideChar(*c.pOut, WCHAR16(b));
    }
    return 0;
}

// An authority mark: with an index, the short form stored after the full form comes first;
// then the full form without the document's special characters; with an index, part 1 last.
WORD FmtT8(RVCCODE& c)
{
    const long wId = RvcWord(c, 6);
    RVCTEXT& t = *c.pOut;
    std::string part[2];
    RvcCutParts(c.name, part, 1);
    RvcAppendWord(t, kRvcWordSep);
    RVCPACKET pk(wId, true);
    if (pk.p == nullptr)
        return 0;
    const int nFlags = getPrefixFlags(g_eng.pfx.context.pArea, DWORD(wId));
    const bool fIndex = nFlags > 0 && (nFlags & kPacketHasChildren) != 0;
    LONG atShort = 0;
    while (pk.Word(atShort) > 0)
        atShort += 2;
    atShort += 2;
    if (fIndex) {
        PacketWide(t, pk, atShort, pk.cb - atShort);
        RvcAppendWord(t, kRvcWordList);
    }
    for (LONG at = 0; !t.fFull; at += 2) {
        const long w = pk.Word(at);
        if (w <= 0)
            break;
        if (w < 0xF900 || w > 0xF9FF)
            RvcAppendWideChar(t, WCHAR16(w));
    }
    if (fIndex) {
        RvcAppendWord(t, kRvcWordList);
        RvcAppend(t, part[1]);
    }
    return 0;
}

WORD FmtT9(RVCCODE& c)
{
    const long wId = RvcWord(c, 6);
    RVCPACKET pk(wId, false);
    if (pk.p == nullptr || pk.cb < 4)
        return 0;
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    if ((pk.p[2] & 0x40) != 0) {
        RvcAppend(t, WresLoadText(kWresModuleLanguage, kStrBookmarkSelection));
        return 0;
    }
    if ((pk.p[2] & 0x80) != 0)
        return 0;
    if (pk.Word(4) == 1 && pk.Word(6) <= 0) {
        RvcAppend(t, WresLoadText(kWresModuleLanguage, kStrBookmarkOne));
        return 0;
    }
    PacketWide(t, pk, 4, std::min<LONG>(512, pk.cb - 4));
    return 0;
}

WORD FmtT10(RVCCODE& c)
{
    const long wId = RvcWord(c, 6);
    RVCPACKET pk(wId, true);
    RvcAppendWord(*c.pOut, kRvcWordSep);
    if (pk.p != nullptr)
        PacketTextWithSpecials(*c.pOut, pk, 0);
    return 0;
}

WORD FmtT12(RVCCODE& c)
{
    const long wId = RvcWord(c, 6);
    RVCPACKET pk(wId, true);
    const LONG cb = pk.cb;
    RvcAppend(*c.pOut, " (");
    if (pk.p != nullptr)
        PacketWide(*c.pOut, pk, 0, cb);
    RvcAppend(*c.pOut, ")");
    return 0;
}

WORD FmtT13(RVCCODE& c)
{
    RvcAppendWord(*c.pOut, kRvcWordSep);
    // Up to 254 bytes: the code text routine's own bound is lifted for this one field.
    const UINT cbData = RvcFieldLimit(c);
    for (UINT u = 7; u + 2 <= cbData && u < 7 + 254; u += 2) {
        const long w = RvcWord(c, u);
        if (w <= 0)
            break;
        RvcAppendWideChar(*c.pOut, WCHAR16(w));
    }
    return 0;
}

WORD FmtT14(RVCCODE& c)
{
    const long wId = RvcWord(c, 6);
    if (wId > 0)
        (void)RvcAppendNamePacket(c, WORD(wId));
    return 0;
}

WORD FmtT15(RVCCODE& c)
{
    if (RvcListCount(c) >= 2)
        RvcAppendLinkedName(c, 2, 0);
    return 0;
}

// ---- Object formatters ----

// An index mark: the heading (after the packet's first word, the special characters left out)
// and, when one follows it, the subheading.
WORD FmtT11(RVCCODE& c)
{
    RVCPACKET pk(RvcWord(c, 6), true);
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    if (pk.p == nullptr)
        return 0;
    LONG at = 2;
    auto fnText = [&]() {
        for (; !t.fFull; at += 2) {
            const long w = pk.Word(at);
            if (w <= 0)
                return;
            if (w >= 0xF900 && w <= 0xF9FF)
                continue;
            RvcAppendWideChar(t, WCHAR16(w));
        }
    };
    fnText();
    at += 2;
    if (pk.Word(at) > 0) {
        RvcAppendWord(t, kRvcWordPair);
        fnText();
    }
    return 0;
}

// A box: its anchor (the code's subgroup, as the box engine writes it) between words 13 and 14;
// then the box's style as its attributes give it (the code's style packet with the code's own
// overrides): a predefined box type by its part, a style of the user's by its name without "&";
// and, when one of its packets keeps a file name, that file without its folder.
WORD FmtX12(RVCCODE& c)
{
    constexpr BYTE kFileNamePacket = 0x40;
    constexpr int kPartFirstType = 9;
    constexpr int kTypes = 8;
    std::string part[kPartFirstType + kTypes];
    RvcCutParts(c.name, part, kPartFirstType + kTypes - 1);
    RVCTEXT& t = *c.pOut;
    RvcAppend(t, " ");
    RvcAppendWord(t, kRvcWordBoxOpen);
    if (c.bSub <= 2)
        RvcAppend(t, part[c.bSub + 1]);
    RvcAppend(t, part[4]);
    RvcAppendWord(t, kRvcWordBoxClose);
    const int n = RvcListCount(c);
    std::vector<WORD> ids;
    for (int i = 1; i <= n; ++i) {
        const long wId = RvcWord(c, 2 * UINT(i) + 4);
        if (wId < 0)
            break;
        ids.push_back(WORD(wId));
    }
    // The code's data from the box number on: after its data-size word, before its trailer.
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    const std::vector<BYTE> bytes = RvcCodeBytes(c);
    VARCODEVIEW view{};
    BOXATTRS attrs{};
    if (!ids.empty() && !bytes.empty() && EngVarCodeParse(bytes.data(), bytes.size(), &view) &&
        BoxLoadCodeAttrs(&attrs, pArea, ids, std::vector<BYTE>(view.pData, view.pData + view.cbData)) == 0) {
        RvcAppendWord(t, kRvcWordSep);
        const BYTE bType = BoxStyleType(attrs.style);
        if (bType < kTypes) {
            RvcAppend(t, part[kPartFirstType + bType]);
        } else if (attrs.style.pwzName != nullptr) {
            for (int i = 0; i < attrs.style.cbName / 2 && !t.fFull; ++i) {
                if (attrs.style.pwzName[i] != u'&')
                    RvcAppendWideChar(t, attrs.style.pwzName[i]);
            }
        }
        BoxFreeAttrs(&attrs);
    }
    for (size_t i = 0; i < ids.size() && pArea != nullptr; ++i) {
        if (ids[i] != 0 && getPrefixType(pArea, ids[i]) == kFileNamePacket) {
            RvcAppendFileName(c, 2 * UINT(i + 1) + 4, true);
            break;
        }
    }
    return 0;
}

// A box's anchor and position.
WORD FmtX13(RVCCODE& c)
{
    std::string part[5];
    RvcCutParts(c.name, part, 4);
    const int b28 = RvcByte(c, 28);
    if (b28 < 0)
        return 0;
    const bool fAnchored = (b28 & 0x01) != 0;
    const int bPos = RvcByte(c, fAnchored ? 33 : 29);
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    RvcAppend(t, part[fAnchored ? 2 : 1]);
    if (bPos < 0)
        return 0;
    RvcAppendWord(t, kRvcWordList);
    switch (bPos) {
    case 0: RvcAppend(t, part[3]); break;
    case 1: RvcAppendWord(t, fAnchored ? kRvcWordSideTop : kRvcWordLeft); break;
    case 5: RvcAppendWord(t, fAnchored ? kRvcWordSideBottom : kRvcWordRight); break;
    case 9: RvcAppendWord(t, kRvcWordCenter); break;
    default: RvcAppend(t, part[4]); break;
    }
    return 0;
}

// A date format: its language, then its format as the engine stores it (the code's data after
// the two language letters: 16-bit characters up to a 0); a field (a character whose high byte
// is the field mark) in brackets by its part of the code's own name, any other character as
// itself, at most 200 bytes of the format.
WORD FmtX21(RVCCODE& c)
{
    constexpr UINT kFormatStart = 9;
    constexpr UINT kFormatBytesMax = 200;
    constexpr int kFieldNames = kIntlFieldSecond + 1;
    std::string part[kFieldNames + 1];
    RvcCutParts(c.name, part, kFieldNames);
    const int b7 = RvcByte(c, 7);
    const int b8 = RvcByte(c, 8);
    if (b7 < 0 || b8 < 0)
        return 0;
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    for (int b : {b7, b8})
        RvcAppendWideChar(t, WCHAR16(b >= 0x20 && b < 0x7F ? b : ' '));
    RvcAppendWord(t, kRvcWordPair);
    RvcAppend(t, " ");
    for (UINT u = kFormatStart; u + 2 <= kFormatStart + kFormatBytesMax && !t.fFull; u += 2) {
        const long w = RvcWord(c, u);
        if (w <= 0)
            return 0;
        if ((WORD(w) & 0xFF00) != kIntlFieldMark) {
            RvcAppendWideChar(t, WCHAR16(w));
            continue;
        }
        // A field this program does not know shows nothing.
        const UINT uField = UINT(w) & 0xFF;
        if (uField < UINT(kFieldNames)) {
            RvcAppend(t, "[");
            RvcAppend(t, part[uField + 1]);
            RvcAppend(t, "]");
        }
    }
    return 0;
}

// A table definition: in the detail mode its linked names, its short name, its table style and
// the codes up to the table's end, without brackets; outside it the table stands for its whole
// range.
WORD FmtX14(RVCCODE& c)
{
    constexpr WORD kTableEnd = 0x2BD4;
    constexpr UINT kStrTableStyleFirst = 4551;
    if (c.r == nullptr)
        return 0;
    if (g_rvc.fDetail && RvcListCount(c) > 0) {
        // Fields are read while the reader still stands on the code.
        const int n = RvcListCount(c);
        const UINT a = 6 + 2 * UINT(n);
        const long w12 = RvcWord(c, a + 12);
        const long w16 = RvcWord(c, a + 16);
        int nLinked = 0;
        if (w12 >= 0 && w16 >= 0 && (w12 & 0x8000) != 0 && (w16 & 0x8000) != 0) {
            const int b18 = RvcByte(c, a + 18);
            const int b19 = RvcByte(c, a + 19);
            for (int bit : {0x01, 0x02, 0x04, 0x08})
                if (b18 >= 0 && b19 >= 0 && (b18 & bit) != 0 && (b19 & bit) != 0)
                    ++nLinked;
        }
        // The short name follows the linked name, or the name's separator when there is none.
        const size_t cbBefore = c.pOut->str.size();
        RvcAppendLinkedName(c, nLinked + 8, 0);
        if (c.pOut->str.size() == cbBefore)
            RvcAppendWord(*c.pOut, kRvcWordSep);
        RvcReadPacketName(c, RvcWord(c, 12));
        if (n >= nLinked + 7) {
            const long wStyle = RvcWord(c, 2 * UINT(nLinked + 7) + 4);
            TOKENPARAM* pCell = wStyle > 0 ? TblStyleNameParam(WORD(wStyle)) : nullptr;
            if (pCell != nullptr) {
                RvcAppendWord(*c.pOut, kRvcWordList);
                if (pCell->IsString()) {
                    if (const auto* pw = static_cast<const WCHAR16*>(pCell->GetPointer()))
                        RvcAppendWideText(*c.pOut, pw, kRvcNameBufferSize);
                } else {
                    RvcAppend(*c.pOut, WresLoadText(kWresModuleLanguage, kStrTableStyleFirst + UINT(pCell->GetValue())));
                }
                (void)EngParamArrayFree(pCell);
            }
        }
    }
    RvcSkipCode(nullptr, c.r);
    c.fPassed = true;
    if (!g_rvc.fDetail) {
        if (RvcSkipToCode(c.r, BYTE(kTableEnd & 0xFF), BYTE(kTableEnd >> 8)) != 0)
            RvcSkipCode(nullptr, c.r);
        return 0;
    }
    RvcAppendWord(*c.pOut, kRvcWordSep);
    RvcFormatNestedCodes(c, kTableEnd, kObjRangeLimit, false);
    RvcSkipCode(nullptr, c.r);
    return 0;
}

// The name of a border ('D') or fill ('C') style packet: after its child list and bookkeeping
// (2n + 8) a counted name: 0 or less is a predefined style of the graphics style list (border
// styles kind 1, fills kind 2) by its number, more is the byte length of its own wide name.
// Without a packet the list's first style is named.
void StylePacketName(RVCTEXT& t, long wId, int nKind)
{
    constexpr int kStyleNameMax = 64;
    RVCPACKET pk(wId, false);
    const long nChildren = pk.Word(0);
    const LONG at = nChildren >= 0 ? 2 * LONG(nChildren) + 8 : -1;
    const long wCount = at >= 0 ? pk.Word(at) : -1;
    if (wCount >= 0 && SHORT(wCount) > 0) {
        PacketWide(t, pk, at + 2, std::min<LONG>(SHORT(wCount), pk.cb - at - 2));
        return;
    }
    // A predefined style by its number's place in the list; without a packet the list's first.
    const int nPosition = wCount >= 0 ? GfxFindStyleIndex(WORD(nKind), -SHORT(wCount)) : 0;
    char sz[kStyleNameMax] = {};
    GfxGetStyleName(nKind, nPosition, sz, int(sizeof sz));
    RvcAppend(t, sz);
}

// A page, column or paragraph border: its border style and its fill style.
WORD FmtT1(RVCCODE& c)
{
    const int n = RvcListCount(c);
    if (n == 0)
        return 0;
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    StylePacketName(t, RvcWord(c, 6), kGfxRowBorderStyles);
    RvcAppendWord(t, kRvcWordSep);
    StylePacketName(t, n >= 2 ? RvcWord(c, 8) : 0, kGfxRowFillStyles);
    return 0;
}

// A spreadsheet cell as column letters and row number: columns 0 to 25 are A to Z, from 26 two
// letters; rows count from 1.
void AppendCell(RVCTEXT& t, long lColumn, long lRow)
{
    char sz[4] = {};
    if (lColumn < 26) {
        sz[0] = char('A' + lColumn);
    } else {
        sz[0] = char('A' + (lColumn / 26 - 1) % 26);
        sz[1] = char('A' + lColumn % 26);
    }
    RvcAppend(t, sz);
    RvcAppendNumber(t, lRow + 1);
}

// An imported spreadsheet or database: its file, then what was imported (a named range, a list
// of ranges, a whole sheet, a query) by the kind bytes 14 and 16.
WORD FmtX9(RVCCODE& c)
{
    constexpr int kRangeListLimit = 60;
    constexpr UINT kRangeBytes = 12;
    std::string part[15];
    RvcCutParts(c.name, part, 14);
    RVCTEXT& t = *c.pOut;
    if (RvcWord(c, 6) > 0)
        RvcAppendFileName(c, 6);
    RvcAppendWord(t, kRvcWordList);
    const int b14 = RvcByte(c, 14);
    switch (b14) {
    case 1: {
        RvcAppend(t, part[1]);
        switch (RvcByte(c, 16)) {
        case 1:
            RvcAppendWord(t, kRvcWordSep);
            RvcAppendCodeText(c, 19, kRvcCodeTextMax);
            break;
        case 2: {
            RvcAppendWord(t, kRvcWordList);
            const long w = RvcWord(c, 17);
            if (w < 0)
                break;
            const UINT uCount = 2 * UINT(w) + 19;
            const long nRanges = RvcWord(c, uCount);
            const int nStart = t.nChars;
            for (long i = 0; i < nRanges && !t.fFull; ++i) {
                const UINT at = uCount + 2 + UINT(i) * kRangeBytes;
                const long c1 = RvcWord(c, at), r1 = RvcWord(c, at + 2);
                const long c2 = RvcWord(c, at + 6), r2 = RvcWord(c, at + 8);
                if (c1 < 0 || r1 < 0 || c2 < 0 || r2 < 0 || RvcWord(c, at + 10) < 0)
                    break;
                if (t.nChars - nStart >= kRangeListLimit) {
                    RvcAppendWord(t, kRvcWordEllipsis);
                    break;
                }
                if (i > 0)
                    RvcAppendWord(t, kRvcWordList);
                AppendCell(t, c1, r1);
                RvcAppendWord(t, kRvcWordSep);
                AppendCell(t, c2, r2);
            }
            break;
        }
        case 4: RvcAppend(t, part[2]); break;
        case 8:
            RvcAppend(t, part[5]);
            RvcAppendWord(t, kRvcWordList);
            RvcAppendCodeText(c, 17, kRvcCodeTextMax);
            break;
        default: break;
        }
        break;
    }
    case 33: RvcAppend(t, part[2]); break;
    case 34: RvcAppend(t, part[6]); break;
    case 65: RvcAppend(t, part[7]); break;
    case 97: RvcAppend(t, part[4]); break;
    default:
        if (b14 >= 129 && b14 <= 135)
            RvcAppend(t, part[8 + (b14 - 129)]);
        break;
    }
    return 0;
}

// A linked text: the link's name, then what its packet holds by the code's kind byte (a number,
// a text, a file, a second text), and the closing word its next byte chooses.
WORD FmtX15(RVCCODE& c)
{
    std::string part[10];
    RvcCutParts(c.name, part, 9);
    RVCTEXT& t = *c.pOut;
    const int n = RvcListCount(c);
    if (n >= 2)
        RvcAppendLinkedName(c, 2, kRvcWordList);
    else
        RvcAppendWord(t, kRvcWordSep);
    const UINT uKind = 2 * UINT(n) + 8;
    const int bKind = RvcByte(c, uKind);
    if (bKind < 0)
        return 0;
    RVCPACKET pk(n > 0 ? RvcWord(c, 6) : 0, true);
    switch (bKind) {
    case 0:
        if (const long k = pk.Word(0); k >= 0)
            RvcAppendNumber(t, k - 1);
        break;
    case 1:
        RvcAppend(t, part[2]);
        PacketWide(t, pk, 11, pk.cb - 11);
        break;
    case 2: {
        RvcAppend(t, part[3]);
        if (!AppendPacketFileName(t, pk.Word(4), false))
            RvcAppendWord(t, kRvcWordList);
        break;
    }
    case 3:
        RvcAppend(t, part[4]);
        PacketWide(t, pk, 9, pk.cb - 9);
        break;
    default: break;
    }
    const int bClose = RvcByte(c, uKind + 1);
    if (bClose >= 1 && bClose <= 5)
        RvcAppend(t, part[4 + bClose]);
    else if (bClose > 5)
        RvcAppend(t, part[1]);
    return 0;
}

WORD FmtX10(RVCCODE& c)
{
    // The occurrence byte is the first data byte: after the list (2n + 8) or at 7 without one.
    const int n = RvcListCount(c);
    const int bOccurs = RvcByte(c, n > 0 ? 2 * UINT(n) + 8 : 7);
    if (bOccurs < 0)
        return 0;
    std::string part[8];
    RvcCutParts(c.name, part, 6);
    if (bOccurs == 0) {
        RvcAppendWord(*c.pOut, kRvcWordSep);
        RvcAppend(*c.pOut, part[1]);
        return 0;
    }
    if (!g_rvc.fDetail)
        return 0;
    if (RvcListCount(c) >= 2)
        RvcAppendLinkedName(c, 2, kRvcWordList);
    else
        RvcAppendWord(*c.pOut, kRvcWordSep);
    switch (bOccurs & 0x03) {
    case 1: RvcAppend(*c.pOut, part[3]); RvcAppend(*c.pOut, part[5]); break;
    case 2: RvcAppend(*c.pOut, part[4]); RvcAppend(*c.pOut, part[5]); break;
    case 3: RvcAppend(*c.pOut, part[2]); break;
    default: break;
    }
    if ((bOccurs & 0x08) != 0) {
        RvcAppendWord(*c.pOut, kRvcWordList);
        RvcAppend(*c.pOut, part[6]);
    }
    RvcAppendWord(*c.pOut, kRvcWordList);
    PacketCodes(c, 6);
    return 0;
}

WORD FmtX11(RVCCODE& c)
{
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    const UINT cbData = RvcFieldLimit(c);
    for (UINT u = 7; u + 2 <= cbData && !t.fFull; u += 2) {
        const int lo = RvcByte(c, u);
        const int hi = RvcByte(c, u + 1);
        if (lo <= 0 && hi <= 0)
            return 0;
        if (hi != 0xFC) {
            RvcAppendWideChar(t, WCHAR16(lo | (hi << 8)));
            continue;
        }
        // An attribute mark names the attribute code by its number; a number outside the
        // attribute codes names no row and shows the unknown-code text.
        WORD wKey = 0;
        if (lo >= 118 && lo <= 133)
            wKey = WORD((lo - 118) << 8 | 0xF3);
        else if (lo >= 102 && lo < 118)
            wKey = WORD((lo - 102) << 8 | 0xF2);
        char sz[kRvcNameBufferSize];
        RvcLoadCodeName(BYTE(wKey & 0xFF), wKey != 0 ? RvcFindCodeDesc(wKey) : -1, sz);
        RVCNAME name;
        std::memcpy(name.sz, sz, sizeof sz);
        RvcAppendWord(t, kRvcWordOpen);
        RvcAppend(t, RvcNextPart(name));
        RvcAppendWord(t, kRvcWordClose);
    }
    return 0;
}

WORD FmtX16(RVCCODE& c)
{
    std::string part[4];
    RvcCutParts(c.name, part, 3);
    const int b10 = RvcByte(c, 10);
    if (b10 < 0)
        return 0;
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    if (b10 == 2) {
        RvcAppend(t, part[3]);
        return 0;
    }
    if (b10 == 0) {
        RvcAppend(t, part[1]);
        (void)AppendPacketFileName(t, RvcWord(c, 6), false);
        return 0;
    }
    if (b10 != 1)
        return 0;
    RvcAppend(t, part[2]);
    const long wId = RvcWord(c, 6);
    RVCPACKET pk(wId, true);
    const LONG cb = pk.cb;
    if (pk.p == nullptr)
        return 0;
    // The command's own characters are counted, not the text the escape takes.
    for (LONG i = 0; i < cb && i < LONG(kObjCommandMax) && pk.p[i] != 0; ++i) {
        if (pk.p[i] == kObjEscape) {
            RvcAppend(t, "<27>");
            continue;
        }
        const char sz[2] = {char(pk.p[i] >= 0x20 && pk.p[i] < 0x7F ? pk.p[i] : ' '), 0};
        RvcAppend(t, sz);
    }
    return 0;
}

WORD FmtX17(RVCCODE& c)
{
    const bool fRange = c.bCode == 0xDA;
    if (!g_rvc.fDetail && fRange) {
        if (c.r == nullptr)
            return 0;
        RvcSkipCode(nullptr, c.r);
        if (RvcSkipToCode(c.r, c.bCode, BYTE(c.bSub + 1)) != 0)
            RvcSkipCode(nullptr, c.r);
        c.fPassed = true;
        return 0;
    }
    if (!g_rvc.fDetail && c.p != nullptr)
        return 0;
    const bool fList = RvcListCount(c) > 0;
    const int bLevel = RvcByte(c, fList ? 10 : 7);
    if (bLevel < 0)
        return 0;
    std::string part[2];
    RvcCutParts(c.name, part, 1);
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    if (fList) {
        CounterName(c, WORD(RvcWord(c, 6)));
        RvcAppendWord(t, kRvcWordPair);
        RvcAppend(t, " ");
    }
    RvcAppend(t, part[1]);
    RvcAppendNumber(t, bLevel + 1);
    if (fRange && c.r != nullptr) {
        RvcAppendWord(t, kRvcWordPair);
        RvcFormatNestedCodes(c, WORD(c.wKey + 0x100), kObjRangeLimit, true);
        RvcSkipCode(nullptr, c.r);
    }
    return 0;
}

WORD FmtX18(RVCCODE& c)
{
    if (c.r == nullptr)
        return 0;
    const bool fList = RvcListCount(c) > 0;
    const int bLevel = RvcByte(c, fList ? 10 : 7);
    const int bValue = RvcByte(c, fList ? 11 : 8);
    if (bLevel < 0 || bValue < 0)
        return 0;
    std::string part[2];
    RvcCutParts(c.name, part, 1);
    RvcAppendWord(*c.pOut, kRvcWordSep);
    RvcAppend(*c.pOut, part[1]);
    RvcAppendNumber(*c.pOut, bLevel + 1);
    RvcAppendWord(*c.pOut, kRvcWordPair);
    RvcAppendNumber(*c.pOut, bValue);
    return 0;
}

WORD FmtX19(RVCCODE& c)
{
    const WORD wEnd = WORD(c.wKey + 0x100);
    if (!g_rvc.fDetail) {
        if (c.r == nullptr)
            return 0;
        RvcSkipCode(nullptr, c.r);
        if (RvcSkipToCode(c.r, BYTE(wEnd & 0xFF), BYTE(wEnd >> 8)) != 0)
            RvcSkipCode(nullptr, c.r);
        c.fPassed = true;
        return 0;
    }
    // The target's name: a counter's, a counter the program defines by its packed name.
    const bool fList = RvcListCount(c) > 0;
    if (c.bSub == 0 && fList) {
        RvcAppendWord(*c.pOut, kRvcWordSep);
        CounterName(c, WORD(RvcWord(c, 6)));
    }
    RvcAppendWord(*c.pOut, kRvcWordSep);
    RvcAppendCodeText(c, fList ? 12 : 7, 50);
    if (c.r != nullptr) {
        RvcAppendWord(*c.pOut, kRvcWordPair);
        RvcFormatNestedCodes(c, wEnd, kObjRangeLimit, true);
        RvcSkipCode(nullptr, c.r);
    }
    return 0;
}

WORD FmtX20(RVCCODE& c)
{
    RVCTEXT& t = *c.pOut;
    RvcAppendWord(t, kRvcWordSep);
    if (RvcListCount(c) == 0) {
        const long w = RvcWord(c, 9);
        if (w >= 0)
            RvcAppendNumber(t, w);
        return 0;
    }
    std::string part[2];
    RvcCutParts(c.name, part, 1);
    CounterName(c, WORD(RvcWord(c, 6)));
    const int nLevels = RvcByte(c, 10);
    const int bLevel = RvcByte(c, 11);
    if (nLevels < 0 || bLevel < 0)
        return 0;
    RvcAppend(t, part[1]);
    RvcAppendNumber(t, bLevel + 1);
    for (int i = 0; i < nLevels; ++i) {
        const long w = RvcWord(c, 12 + 2 * UINT(i));
        if (w < 0)
            return 0;
        RvcAppendWord(t, kRvcWordPair);
        RvcAppendNumber(t, w);
    }
    return 0;
}

} // namespace

BYTE* RvcReadPacket(WORD wId, LONG* plSize)
{
    *plSize = 0;
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    if (pArea == nullptr || wId == 0)
        return nullptr;
    const LONG cb = getPrefixSize(pArea, wId);
    if (cb <= 0)
        return nullptr;
    auto* p = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, SIZE_T(cb)));
    if (p == nullptr) {
        RvcReportNoMemory();
        return nullptr;
    }
    if (readPrefixData(pArea, wId, 0, p, cb) != cb) {
        EngHeapFree(p);
        return nullptr;
    }
    *plSize = cb;
    return p;
}

BYTE* RvcReadPacketText(WORD wId, LONG* plSize)
{
    LONG cb = 0;
    BYTE* p = RvcReadPacket(wId, &cb);
    *plSize = 0;
    if (p == nullptr)
        return nullptr;
    const int nFlags = getPrefixFlags(g_eng.pfx.context.pArea, wId);
    LONG lSkip = 0;
    if (nFlags > 0 && (nFlags & kPacketHasChildren) != 0)
        lSkip = cb >= 2 ? 2 + 2 * LONG(p[0] | (p[1] << 8)) : cb;
    if (lSkip >= cb) {
        EngHeapFree(p);
        return nullptr;
    }
    auto* pText = static_cast<BYTE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, SIZE_T(cb - lSkip)));
    if (pText == nullptr) {
        EngHeapFree(p);
        RvcReportNoMemory();
        return nullptr;
    }
    std::memcpy(pText, p + lSkip, size_t(cb - lSkip));
    EngHeapFree(p);
    *plSize = cb - lSkip;
    return pText;
}

void RvcFormatPacketCodes(RVCTEXT& t, WORD wId, int nLimit)
{
    CODEREADER r;
    EngReaderClear(&r);
    if (wId == 0 || EngReaderOpenPacket(&r, 0, wId, g_eng.pfx.context.pArea) < 0)
        return;
    const int nStart = t.nChars;
    const RVCSTATE saved = g_rvc;
    g_rvc.fBrackets = TRUE;
    g_rvc.fDetail = FALSE;
    while (EngReaderPeekByteAt(&r, 0) >= 0) {
        if (t.nChars - nStart >= nLimit) {
            RvcAppendWord(t, kRvcWordEllipsis);
            break;
        }
        RVCTEXT inner;
        (void)RvcDescribeInto(inner, &r);
        RvcAppendDescription(t, inner);
    }
    g_rvc.fDetail = saved.fDetail;
    g_rvc.fBrackets = saved.fBrackets;
}

void RvcAppendLinkedName(RVCCODE& c, int n, int nAfter)
{
    if (RvcListCount(c) < n)
        return;
    const long wId = RvcWord(c, 2 * UINT(n) + 4);
    const bool fName = wId > 0 && RvcAppendNamePacket(c, WORD(wId));
    if (nAfter == 0)
        return;
    RvcAppendWord(*c.pOut, fName ? nAfter : kRvcWordSep);
}

RVCFORMATTER RvcObjectFormatter(RVCFMT f)
{
    switch (f) {
    case kRvcFmtT1: return FmtT1;
    case kRvcFmtT2: return FmtT2;
    case kRvcFmtT3: return FmtT3;
    case kRvcFmtT4: return FmtT4;
    case kRvcFmtT5: return FmtT5;
    case kRvcFmtT6: return FmtT6;
    case kRvcFmtT7: return FmtT7;
    case kRvcFmtT8: return FmtT8;
    case kRvcFmtT9: return FmtT9;
    case kRvcFmtT10: return FmtT10;
    case kRvcFmtT12: return FmtT12;
    case kRvcFmtT13: return FmtT13;
    case kRvcFmtT14: return FmtT14;
    case kRvcFmtT15: return FmtT15;
    case kRvcFmtT11: return FmtT11;
    case kRvcFmtX12: return FmtX12;
    case kRvcFmtX13: return FmtX13;
    case kRvcFmtX14: return FmtX14;
    case kRvcFmtX21: return FmtX21;
    case kRvcFmtX9: return FmtX9;
    case kRvcFmtX10: return FmtX10;
    case kRvcFmtX11: return FmtX11;
    case kRvcFmtX15: return FmtX15;
    case kRvcFmtX16: return FmtX16;
    case kRvcFmtX17: return FmtX17;
    case kRvcFmtX18: return FmtX18;
    case kRvcFmtX19: return FmtX19;
    case kRvcFmtX20: return FmtX20;
    default: return nullptr;
    }
}
