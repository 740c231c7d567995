// autolist.cpp: numbered lists while typing: the decision between continuing the outline in
// effect and starting one, the "AutoList" styles, the deeper levels of a typed list, and the
// helpers of the bullet sheet and OutlineApply (bullet styles, one level for a selection, tabs).
#include "codes/autolist.h"

#include "cmdnumbers.h"
#include "codes/lastlist.h"
#include "codes/levelstyles.h"
#include "codes/outline.h"
#include "codes/outlinecmds.h"
#include "codes/outlinestyles.h"
#include "codes/stylelib.h"
#include "commands/autoformat.h"
#include "commands/outlinecmds.h"
#include "commands/selection.h"
#include "commands/tabs.h"
#include "core/token.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/namedpackets.h"
#include "commands/outlineapply.h"
#include "engine/outlinepackets.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/interp/outlinecmds.h"
#include "format/interp/services.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace auto_list {

constexpr char16_t kTempName[] = u"???????????";          // eleven: no style is ever named so
constexpr char16_t kAutoListPrefix[] = u"AutoList";
constexpr size_t kAutoListPrefixChars = 8;
constexpr BYTE kPfxTypeOutline = '1';
constexpr BYTE kTabGroup = 0xE0;
constexpr BYTE kTabSubgroupBits = 0x30;
constexpr LONG kLineWidthMax = 0x7FFF;
constexpr LONG kTabTypeLeft = 0;
constexpr LONG kTabOriginRelative = 1;
constexpr LONG kDeleteLeavingCodes = kStyDeleteLeavingCodes;
// The system outline definitions a typed marker starts.
constexpr UINT kSysOutlineNumbers = 45;      // "1."
constexpr UINT kSysOutlineBareNumbers = 47;  // "1"
constexpr UINT kSysOutlineLetters = 109;     // "a."
constexpr UINT kSysOutlineRoman = 46;        // "i."
constexpr BYTE kFlagsBulletList = 0x68;
constexpr BYTE kFlagsNumberList = 0x28;
constexpr BYTE kKindBits = 0xE0;            // the flags byte's kind: 0x60 bullets

std::u16string FromW(LPCWSTR16 pwz, size_t cchMax = 0xFFFF)
{
    std::u16string s;
    for (size_t i = 0; pwz != nullptr && i < cchMax && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}

LPCWSTR16 W(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}

bool SameNoCase(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto low = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (low(a[i]) != low(b[i]))
            return false;
    }
    return true;
}

// A token of string and integer parameters, run straight through a handler.
struct PARAM {
    bool fString;
    std::u16string text;
    LONG lValue;
};
PARAM S(const std::u16string& s) { return {true, s, 0}; }
PARAM I(LONG l) { return {false, {}, l}; }

void Run(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<PARAM> params = {})
{
    CQMToken tok(wNumber);
    if (params.size() != 0 && tok.SetParamCount(UINT(params.size())) == 0)
        return;
    UINT i = 0;
    for (const PARAM& p : params) {
        if (p.fString)
            (void)tok.SetParamString(i++, W(p.text));
        else
            (void)tok.SetParamInteger(i++, p.lValue);
    }
    (void)pfn(&tok);
}

// Runs one step of a style sequence: true when it queued no notice.
bool Step(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<PARAM> params = {})
{
    const WORD cBefore = g_eng.cNotices;
    Run(pfn, wNumber, params);
    return g_eng.cNotices == cBefore;
}

// The first-level format of the document's outline style, empty when it cannot be read.
std::u16string FirstLevelFormat(const std::u16string& name)
{
    const WORD wId = PfxFindFontByName(W(name));
    if (wId == 0 || getPrefixType(PfxBoundArea(), wId) != kPfxTypeOutline)
        return {};
    STYOUTLINEREC rec{};
    if (PfxLoadDefinitionPacket(wId, &rec) != 0)
        return {};
    return FromW(rec.aszLevelNames[0], kStyOutlineName);
}

// The typed marker goes (EdtDeleteTypedPattern); in body text that keeps a list's level style (an
// item whose number went) that style goes too: the number about to be put in brings its level's
// style, and a second style begun in the paragraph would end it at once.
void DeleteTypedMarker(BYTE hMark)
{
    EdtDeleteTypedPattern(hMark, 0);
    (void)StyBodyTextLevelStyleOff();
}

// Deletes up to cMax tab codes straight before the cursor.
void DeleteTabsBefore(int cMax)
{
    for (int i = 0; i < cMax; ++i) {
        const WORD w = EngCodePeekBack();
        if (BYTE(w) != kTabGroup || ((w >> 8) & kTabSubgroupBits) == 0)
            return;
        if (EngTextStepBackRaw() == 0 || EngDeleteCode() == 0)
            return;
    }
}

// Makes the named outline the engine's current one: its levels and level styles number the
// paragraph, whatever outline was current before.
void MakeCurrent(const std::u16string& name)
{
    if (const WORD wId = PfxFindFontByName(W(name)); wId != 0)
        (void)EngSetCurrentOutline(wId);
}

// Numbers the paragraph at level 1 of the outline in effect, then demotes it cDemote times.
void NumberAndDemote(int cDemote)
{
    Run(OutlineParagraphNumber, kCmdOutlineParagraphNumber, {I(1)});
    for (int i = 0; i < cDemote; ++i)
        Run(OutlineParagraphDemote, kCmdOutlineParagraphDemote);
}

// Sets the paragraph number where the outline definition of the paragraph stands (its start when
// the definition is not in the paragraph); the cursor comes back.
void SetNumberAtDefinition(const std::u16string& value)
{
    const BYTE hBack = EngMarkSave();
    const DWORD dwHere = EngTextCursorOffset();
    StyOutlineGotoItemStart();
    const DWORD dwStart = EngTextCursorOffset();
    while (EngTextCursorOffset() < dwHere && EngCodePeek() != kStyOutlineDefCode)
        (void)EngTextSkipCode();
    if (EngCodePeek() != kStyOutlineDefCode)
        EngTextMoveRawTo(dwStart);
    Run(OutlineSetParagraphNumber, kCmdOutlineSetParagraphNumber, {S(value)});
    EngMarkSeekFree(hBack);
}

std::u16string Decimal(LONG l)
{
    const std::string s = std::to_string(l);
    return std::u16string(s.begin(), s.end());
}

bool IsNumbered(int nKind)
{
    return nKind != kStyListBullet;
}

// Applies a list style to the paragraph at the cursor and records it as the last list style.
void ApplyListStyle(const std::u16string& name, const STYNUMBERPATTERN& pattern, DWORD dwSystem, bool fBullets)
{
    const bool fNumbered = IsNumbered(pattern.nKind);
    if (fNumbered && pattern.lNumber == 1)
        Run(OutlineSetParagraphNumber, kCmdOutlineSetParagraphNumber, {S(u"1")});
    Run(OutlineStyleSelect, kCmdOutlineStyleSelect, {S(name), I(1)});
    // The outline just put at the paragraph is the one in effect there.
    MakeCurrent(name);
    Run(OutlineParagraphNumber, kCmdOutlineParagraphNumber, {I(1)});
    if (fNumbered && pattern.lNumber != 1)
        SetNumberAtDefinition(Decimal(pattern.lNumber));
    LASTLISTSTYLE last{};
    last.dwStyleId = dwSystem;
    last.name = name;
    last.dwSysOrUser = dwSystem != 0 ? 1 : 0;
    last.bApplyMode = 1;
    last.dwBullets = fBullets ? 1 : 0;
    StyRecordLastListStyle(last);
}

// Undoes a style sequence that failed: an open edit is cancelled and the style it made goes.
void DropCreatedStyle(const std::u16string& name)
{
    if (g_pStyOutlineEdit != nullptr)
        StyOutlineEditFree();
    if (PfxFindFontByName(W(name)) != 0)
        Run(StyleDelete, kCmdStyleDelete, {S(name), I(kDeleteLeavingCodes)});
}

// Creates an outline style under a new "AutoList" name with fmt at every level: under the
// temporary name, then renamed, its flags set, its formats written. The name, or empty when a step
// failed (the style made is deleted again).
std::u16string CreateListStyle(const std::u16string& format, BYTE bFlags, bool fBulletType)
{
    const std::u16string name = StyAutoListNewName(StyDocumentOutlineStyles());
    const std::u16string temp(kTempName);
    if (!Step(OutlineStyleCreate, kCmdOutlineStyleCreate, {S(temp), I(0)}))
        return {};
    if (!Step(OutlineStyleEditBegin, kCmdOutlineStyleEditBegin, {S(temp), I(0)}) || g_pStyOutlineEdit == nullptr) {
        DropCreatedStyle(temp);
        return {};
    }
    if (!Step(OutlineStyleRename, kCmdOutlineStyleRename, {S(name)})) {
        DropCreatedStyle(temp);
        return {};
    }
    bool fOk = true;
    if (fBulletType)
        fOk = Step(OutlineStyleType, kCmdOutlineStyleType, {I(1), I(1)});
    else if (bFlags == kFlagsBulletList)
        StyOutlineSetFlags68();
    else
        StyOutlineSetFlags28();
    for (LONG lLevel = 1; fOk && lLevel <= kStyOutlineLevelMax; ++lLevel)
        fOk = Step(OutlineStyleNumberFormat, kCmdOutlineStyleNumberFormat, {I(lLevel), S(format)});
    if (!fOk) {
        DropCreatedStyle(temp);
        return {};
    }
    // The edit writes the style under its new name; a failed write may leave either name.
    if (!Step(OutlineStyleEditEnd, kCmdOutlineStyleEditEnd, {I(1)})) {
        DropCreatedStyle(name);
        DropCreatedStyle(temp);
        return {};
    }
    return name;
}

// The outline a new list starts: a system definition for the four plain markers, else the first
// document style whose first level has the marker's format, else a new "AutoList" style. False
// when no style could be had.
bool ChooseNewOutline(const std::u16string& marker, int nKind, std::u16string* pName, DWORD* pdwSystem)
{
    UINT uSystem = 0;
    if (nKind == kStyListArabic && marker == u"1.")
        uSystem = kSysOutlineNumbers;
    else if (nKind == kStyListArabic && marker == u"1")
        uSystem = kSysOutlineBareNumbers;
    else if ((nKind == kStyListLowerLetter || nKind == kStyListUpperLetter) && marker == u"a.")
        uSystem = kSysOutlineLetters;
    else if ((nKind == kStyListLowerRoman || nKind == kStyListUpperRoman) && marker == u"i.")
        uSystem = kSysOutlineRoman;
    if (uSystem != 0) {
        WCHAR16 wz[2] = {};
        PfxPackedName(uSystem, wz);
        *pName = FromW(wz, 1);
        *pdwSystem = uSystem;
        return true;
    }
    *pdwSystem = 0;
    for (const std::u16string& name : StyDocumentOutlineStyles()) {
        if (FirstLevelFormat(name) == marker) {
            *pName = name;
            return true;
        }
    }
    const bool fBullet = nKind == kStyListBullet;
    *pName = CreateListStyle(marker, fBullet ? kFlagsBulletList : kFlagsNumberList, false);
    return !pName->empty();
}

// A marker one level deeper than the last: the outline in effect gets the marker's format at the
// relative level (and more than one level), then the paragraph is numbered there.
bool AddDeeperLevel(const std::u16string& marker, const STYNUMBERPATTERN& pattern, int iRelative,
                    const STYOUTLINEINFO& info, BYTE hMark)
{
    const std::u16string name = FromW(info.szName, kEngOutlineInfoChars);
    if (!Step(OutlineStyleEditBegin, kCmdOutlineStyleEditBegin, {S(name), I(0)}) || g_pStyOutlineEdit == nullptr)
        return false;
    bool fOk = Step(OutlineStyleNumberFormat, kCmdOutlineStyleNumberFormat, {I(iRelative + 1), S(marker)});
    if (fOk)
        StyOutlineSetFlags(BYTE(g_pStyOutlineEdit->pRec->bFlags & ~kStyOutlineFlagSingleLevel));
    if (!fOk) {
        StyOutlineEditFree();
        return false;
    }
    if (!Step(OutlineStyleEditEnd, kCmdOutlineStyleEditEnd, {I(1)}))
        return false;
    DeleteTypedMarker(hMark);
    const std::u16string number = std::u16string(size_t(iRelative), u'?') + Decimal(pattern.lNumber);
    Run(OutlineSetParagraphNumber, kCmdOutlineSetParagraphNumber, {S(number)});
    DeleteTabsBefore(iRelative);
    (void)EngSetCurrentOutline(info.wId);
    NumberAndDemote(iRelative);
    return true;
}

}  // namespace auto_list

using namespace auto_list;

WCHAR16 StyListPlaceholder(int nKind)
{
    return nKind >= 0 && nKind < kStyListKinds ? kEngListPlaceholders[nKind] : WCHAR16(0);
}

std::u16string StyListMarkerFormat(const STYNUMBERPATTERN& pattern)
{
    std::u16string marker = FromW(pattern.pwzText, size_t(std::max(pattern.cchPattern, 0)));
    if (pattern.nKind == kStyListBullet) {
        if (!marker.empty() && marker.back() == u'\t')
            marker.pop_back();
        // The typed character stands for its bullet ("*" for the round bullet of set 6): the
        // level shows the bullet, not the key that was typed.
        if (!marker.empty() && pattern.wBullet != 0)
            marker.back() = char16_t(pattern.wBullet);
        return marker;
    }
    if (pattern.nKind == kStyListFurther || pattern.lNumber <= 1)
        return marker;
    // The number (its digits, letter or roman digits) becomes the kind's one placeholder.
    const size_t iAt = pattern.fOpener ? 1 : 0;
    size_t iEnd = iAt;
    auto inNumber = [&](char16_t c) {
        switch (pattern.nKind) {
        case kStyListArabic: return c >= u'0' && c <= u'9';
        case kStyListLowerLetter: return c >= u'a' && c <= u'z' && iEnd == iAt;
        case kStyListUpperLetter: return c >= u'A' && c <= u'Z' && iEnd == iAt;
        case kStyListLowerRoman: return std::u16string_view(u"ivxlcdm").find(c) != std::u16string_view::npos;
        case kStyListUpperRoman: return std::u16string_view(u"IVXLCDM").find(c) != std::u16string_view::npos;
        default: return false;
        }
    };
    while (iEnd < marker.size() && inNumber(marker[iEnd]))
        ++iEnd;
    if (iEnd > iAt)
        marker.replace(iAt, iEnd - iAt, 1, char16_t(StyListPlaceholder(pattern.nKind)));
    return marker;
}

std::vector<std::u16string> StyDocumentOutlineStyles()
{
    std::vector<std::u16string> names;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return names;
    for (DWORD id = getPrefix(pArea, kPfxTypeOutline, 1); id != 0; id = getPrefix(pArea, kPfxTypeOutline, id + 1)) {
        WCHAR16 wz[kPfxNameBuffer] = {};
        if (PfxFontRecordGet(id, wz) != 0)
            names.push_back(FromW(wz, kPfxNameBuffer));
    }
    return names;
}

std::u16string StyAutoListNewName(const std::vector<std::u16string>& styles)
{
    LONG lHighest = 0;
    const std::u16string prefix(kAutoListPrefix);
    for (const std::u16string& name : styles) {
        if (name.size() <= kAutoListPrefixChars || !SameNoCase(name.substr(0, kAutoListPrefixChars), prefix))
            continue;
        LONG l = 0;
        bool fDigits = true;
        for (size_t i = kAutoListPrefixChars; i < name.size() && fDigits; ++i) {
            fDigits = name[i] >= u'0' && name[i] <= u'9';
            if (fDigits && l < 100000000)
                l = l * 10 + (name[i] - u'0');
        }
        if (fDigits)
            lHighest = std::max(lHighest, l);
    }
    return prefix + Decimal(lHighest + 1);
}

int StyAutoListDecide(const std::u16string& marker, int iRelative, int nKind, LONG lValue, const STYOUTLINEINFO* pInfo)
{
    if (pInfo == nullptr || iRelative < 0 || iRelative >= kStyListLevels)
        return kStyListCreate;
    if (pInfo->abKinds[iRelative] != nKind)
        return kStyListCreate;
    if (FromW(pInfo->aszFormats[iRelative], kEngOutlineInfoChars) != marker)
        return kStyListCreate;
    if (IsNumbered(nKind) && lValue == LONG(pInfo->awNumbers[iRelative]) + 1)
        return kStyListContinue;
    const int nAnswer = CmdRunResumeCreateDlg();
    return nAnswer == kStyListContinue || nAnswer == kStyListCreate ? nAnswer : 0;
}

int StyAutoListTyped(const STYNUMBERPATTERN* pPattern, BYTE hMark)
{
    if (pPattern == nullptr || pPattern->pwzText == nullptr)
        return 0;
    const STYNUMBERPATTERN& p = *pPattern;
    const std::u16string marker = StyListMarkerFormat(p);
    const int iLevel = std::clamp(p.iLevel, 0, kStyListDeepest);
    STYOUTLINEINFO info{};
    const bool fOutline = StyOutlineCurrentInfo(&info) != 0;
    STYOUTLINESTATE& s = g_styOutline;
    if (fOutline) {
        if (iLevel > s.bListLast) {
            const int iRelative = std::max(iLevel - int(s.bListBase), 0);
            if (!AddDeeperLevel(marker, p, iRelative, info, hMark))
                return 0;
            s.bListLast = BYTE(iLevel);
            return 1;
        }
        if (iLevel < s.bListBase)
            s.bListBase = BYTE(iLevel);
    } else {
        s.bListBase = BYTE(iLevel);
    }
    const int iRelative = iLevel - s.bListBase;
    const int nDecision = StyAutoListDecide(marker, iRelative, p.nKind, p.lNumber, fOutline ? &info : nullptr);
    if (nDecision == kStyListContinue) {
        DeleteTypedMarker(hMark);
        DeleteTabsBefore(iRelative);
        (void)EngSetCurrentOutline(info.wId);
        NumberAndDemote(iRelative);
    } else if (nDecision == kStyListCreate) {
        std::u16string name;
        DWORD dwSystem = 0;
        if (!ChooseNewOutline(marker, p.nKind, &name, &dwSystem))
            return 0;
        DeleteTypedMarker(hMark);
        ApplyListStyle(name, p, dwSystem, p.nKind == kStyListBullet);
    } else {
        return 0;
    }
    s.bListLast = BYTE(iLevel);
    return 1;
}

int StyBulletStyleCreate(LPCWSTR16 pwzFormat, WCHAR16* pwzName)
{
    pwzName[0] = 0;
    const WORD cBefore = g_eng.cNotices;
    const std::u16string name = CreateListStyle(FromW(pwzFormat, kStyOutlineTextChars), 0, true);
    if (name.empty())
        return g_eng.cNotices != cBefore ? int(g_eng.cNotices - cBefore) : 1;
    size_t i = 0;
    for (; i < name.size() && i + 1 < kStyOutlineName; ++i)
        pwzName[i] = WCHAR16(name[i]);
    pwzName[i] = 0;
    return 0;
}

int StyBulletNameFromChar(const std::u16string& chars, std::u16string* pName)
{
    pName->clear();
    const std::u16string format = chars.substr(0, kStyBulletCharsMax);
    if (format.empty())
        return 1;
    for (const std::u16string& name : StyDocumentOutlineStyles()) {
        const WORD wId = PfxFindFontByName(W(name));
        STYOUTLINEREC rec{};
        if (wId == 0 || PfxLoadDefinitionPacket(wId, &rec) != 0)
            continue;
        if ((rec.bFlags & kKindBits) == kStyOutlineFlagBullets && FromW(rec.aszLevelNames[0], kStyOutlineName) == format) {
            *pName = name;
            return 0;
        }
    }
    WCHAR16 wzFormat[kStyOutlineTextChars] = {};
    for (size_t i = 0; i < format.size() && i + 1 < size_t(kStyOutlineTextChars); ++i)
        wzFormat[i] = WCHAR16(format[i]);
    WCHAR16 wzName[kStyOutlineName] = {};
    const int nError = StyBulletStyleCreate(wzFormat, wzName);
    if (nError != 0)
        return nError;
    *pName = FromW(wzName, kStyOutlineName);
    return pName->empty() ? 1 : 0;
}

void StyOutlineSetSelectionLevel(int iLevel)
{
    if (g_eng.doc.wSelection == 0)
        return;
    const int nWanted = std::clamp(iLevel, 1, kStyListLevels);
    const BYTE hStart = EngMarkCopy(EdtGetSelectionStartMark());
    const BYTE hEnd = EngMarkCopy(EdtGetSelectionEndMark());
    CQMToken off(kCmdSelectOff);
    (void)SelectOff(&off);
    EngMarkSeekFree(hStart);
    StyOutlineGotoItemStart();
    // Paragraph by paragraph up to the end marker; each step forward passes a break or the end.
    while (EngMarkCompare(hEnd) == 4) {
        const DWORD dwAt = EngTextCursorOffset();
        BYTE bLevel = 0, bExtra = 0;
        const int nClass = StyOutlineClassifyParagraph(&bLevel, &bExtra, false);
        if (nClass == kStyParaBoundary)
            break;
        if (nClass == kStyParaVisible && bLevel <= kStyOutlineDeepest) {
            const int nHave = bLevel + 1;
            for (int i = nHave; i > nWanted; --i)
                Run(OutlineParagraphPromote, kCmdOutlineParagraphPromote);
            for (int i = nHave; i < nWanted; ++i)
                Run(OutlineParagraphDemote, kCmdOutlineParagraphDemote);
            EngTextMoveRawTo(dwAt);
        }
        if (nClass == kStyParaHidden)
            StyOutlineSkipHiddenGroup();
        else if (StyOutlineNextParagraph(true, false) != 0)
            break;
        if (EngTextCursorOffset() <= dwAt)
            break;
    }
    EngMarkFree(hEnd);
}

void StySetTabEvery(LONG lInterval)
{
    if (lInterval < 1)
        return;
    const LONG lWidth = std::min<LONG>(LONG(g_fmt.wLimitRight) - LONG(g_fmt.wLimitLeft), kLineWidthMax);
    const std::vector<LONG> stops = EngTabStopsEvery(lInterval, lWidth + 1);
    CQMToken tok(kCmdTabSet);
    if (tok.SetParamCount(UINT(1 + 2 * stops.size())) == 0)
        return;
    (void)tok.SetParamInteger(0, kTabOriginRelative);
    UINT i = 1;
    for (LONG l : stops) {
        (void)tok.SetParamMeasure(i++, l);
        (void)tok.SetParamInteger(i++, kTabTypeLeft);
    }
    (void)EngStatusNotifyA(kEngStatusSelfSent);
    (void)CmdTabSet(&tok);
    (void)EngStatusNotifyB(kEngStatusSelfSent);
}
