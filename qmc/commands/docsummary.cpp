// docsummary.cpp: the document summary packet: reading it, making it, setting its fields within
// their sizes, deleting it, and the commands that do so.
#include "commands/docsummary.h"
#include "platform/win/clock.h"

#include "cmdnumbers.h"
#include "commands/dates.h"
#include "commands/docwriter.h"
#include "commands/subdocstate.h"
#include "core/charmap.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/doccreate.h"
#include "engine/docselect.h"
#include "engine/engdate.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/windowglue.h"
#include "files/filesave.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <vector>

namespace {

constexpr WORD kNoticeSumMemory = 2;
constexpr WORD kNoticeSumWrite = 26;
constexpr WORD kNoticeSumShort = 25;
constexpr WORD kNoticeAbstractOpen = 0x501B;
constexpr WORD kSumCmdFirst = 0x0209;
constexpr WORD kSumCmdLast = 0x0210;
// The date follows the version word and the abstract's id, so together these make the 12-byte head
// that EdtSummaryFindOrCreate writes.
constexpr LONG kSumDateAt = 4;
constexpr LONG kSumDateBytes = 8;

// The field each command from 0x020A sets, in command order; 0x0209 sets none.
constexpr std::array<int, 7> kCommandField = {kEdtSumF, kEdtSumD, kEdtSumA, kEdtSumB, kEdtSumG, kEdtSumC, kEdtSumE};
// The byte limits of the state function, from 0x0209.
constexpr std::array<size_t, 8> kCommandLimit = {20, 322, 122, 138, 42, 322, 322, 122};

const BYTE kAbstractInit[kEdtAbstractBytes] = {0x01, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// Groups the abstract leaves out: page-format codes, substructure anchors and boxes.
bool SumLeftOutOfAbstract(BYTE bGroup)
{
    switch (bGroup) {
    case 0xD1: case 0xD6: case 0xD7: case 0xDD: case 0xDE: case 0xDF:
        return true;
    default:
        return false;
    }
}

// The document's map, the default one when it has none.
const CHARMAP* SumMapOrDefault(CHARMAP* pScratch)
{
    if (g_eng.doc.pDocCharMap != nullptr)
        return g_eng.doc.pDocCharMap;
    // The default map is built in the caller's own CHARMAP, so that object has to live as long as
    // the returned pointer is used.
    SysCharMapSetDefault(pScratch);
    return pScratch;
}

// The current local date and time, for a summary made now.
std::tm SumLocalNow()
{
    const std::time_t now = PlatWallClockNow();
    std::tm local{};
    (void)localtime_r(&now, &local);
    return local;
}

} // namespace

// Both failure answers come before *pSum is touched, so the caller's structure then keeps what it
// held.
int EdtSummaryRead(PFXAREA* pArea, DOCSUMMARY* pSum)
{
    const DWORD dwId = getPrefix(pArea, kEdtPktSummary, 0);
    if (dwId == 0)
        return 1;
    std::vector<BYTE> ab(kEdtSummaryBytes);
    if (readPrefixData(pArea, dwId, 0, ab.data(), kEdtSummaryBytes) != kEdtSummaryBytes)
        return kNoticeSumShort;
    *pSum = DOCSUMMARY{};
    // The head is decoded at fixed offsets, low byte first: E8 07 at offset 4 gives the year 2024.
    // Bytes 12 and 13 are not read, since the first string field starts at 14.
    pSum->wVersion = WdsGetU16(ab.data());
    pSum->wAbstractId = WdsGetU16(ab.data() + 2);
    pSum->wYear = WdsGetU16(ab.data() + 4);
    pSum->bMonth = ab[6];
    pSum->bDay = ab[7];
    pSum->bWeekday = ab[8];
    pSum->bHour = ab[9];
    pSum->bMinute = ab[10];
    pSum->bSecond = ab[11];
    for (int f = 0; f < kEdtSumFields; ++f) {
        // The table's fields adjoin and fill the packet: field B at 152 with 21 characters takes
        // 42 bytes and ends at 194, where field C starts, and the last one ends at 1082 + 322 =
        // 1404.
        const EDTSUMFIELD& fd = kEdtSumFieldTable[f];
        // The last character of a field is always its terminator, whatever the packet holds.
        for (UINT i = 0; i + 1 < fd.cChars; ++i) {
            // At most cChars - 1 characters are taken, so in field A index 68 keeps the zero from
            // the reset above even when the packet has no terminator there.
            pSum->aszFields[f][i] = WdsGetU16(ab.data() + fd.lOffset + 2 * i);
            if (pSum->aszFields[f][i] == 0)
                break;
        }
    }
    return 0;
}

DWORD EdtSummaryFindOrCreate(PFXAREA* pArea, const std::tm& tNow)
{
    // An existing summary is returned unchanged and tNow is ignored, so the creation date is set
    // once.
    const DWORD dwFound = getPrefix(pArea, kEdtPktSummary, 0);
    if (dwFound != 0)
        return dwFound;
    // The abstract comes first because its id goes into the summary's head. The summary is tried
    // only when that worked, so dwId == 0 below covers both failures.
    const DWORD dwAbstract = newPrefix(pArea, kEdtPktAbstract, 0, kEdtAbstractBytes);
    const DWORD dwId = dwAbstract != 0 ? newPrefix(pArea, kEdtPktSummary, kEdtPktSummaryFlags, kEdtSummaryBytes) : 0;
    if (dwId == 0) {
        if (dwAbstract != 0)
            (void)deleteSinglePrefix(pArea, dwAbstract);
        (void)EngQueueNoticeCode(kNoticeSumMemory);
        return 0;
    }
    BYTE abHead[kSumDateAt + kSumDateBytes] = {};
    WdsPutU16(abHead, kEdtSummaryVersion);
    WdsPutU16(abHead + 2, WORD(dwAbstract));
    // tm_year counts from 1900, so 124 is stored as 2024. The month is stored as tm_mon gives it,
    // 0 for January, and the printed form passes it on the same way.
    WdsPutU16(abHead + 4, WORD(tNow.tm_year + 1900));
    abHead[6] = BYTE(tNow.tm_mon);
    abHead[7] = BYTE(tNow.tm_mday);
    abHead[8] = BYTE(tNow.tm_wday);
    abHead[9] = BYTE(tNow.tm_hour);
    abHead[10] = BYTE(tNow.tm_min);
    abHead[11] = BYTE(tNow.tm_sec);
    // Only the head is written here; the string fields stay as newPrefix made them. If either
    // write falls short, both packets are deleted by their own ids, because the summary may not
    // yet name the abstract as its child.
    if (writePrefixData(pArea, dwAbstract, 0, kAbstractInit, kEdtAbstractBytes) != kEdtAbstractBytes ||
        writePrefixData(pArea, dwId, 0, abHead, sizeof abHead) != LONG(sizeof abHead)) {
        (void)deleteSinglePrefix(pArea, dwId);
        (void)deleteSinglePrefix(pArea, dwAbstract);
        (void)EngQueueNoticeCode(kNoticeSumWrite);
        return 0;
    }
    return dwId;
}

// iField must be a valid index into kEdtSumFieldTable; the commands take theirs from kCommandField
// or a constant. A null string empties the field. Characters behind the new terminator stay in the
// packet, but EdtSummaryRead stops before them.
int EdtSummarySetField(PFXAREA* pArea, DWORD dwId, int iField, LPCWSTR16 pwz)
{
    assert(iField >= 0 && iField < kEdtSumFields && "summary field out of range");
    const EDTSUMFIELD& fd = kEdtSumFieldTable[iField];
    // Cut to the field, so that a long string never runs into the next one.
    const size_t cch = pwz == nullptr ? 0 : std::min<size_t>(wstrlen(pwz), fd.cChars - 1);
    // The vector starts zeroed and has room for one character more than is copied, which is the
    // terminator. For field B a string of 30 characters is cut to 20, giving 42 bytes from 152 up
    // to field C at 194.
    std::vector<BYTE> ab(2 * (cch + 1));
    for (size_t i = 0; i < cch; ++i)
        WdsPutU16(ab.data() + 2 * i, pwz[i]);
    if (writePrefixData(pArea, dwId, fd.lOffset, ab.data(), LONG(ab.size())) != LONG(ab.size())) {
        (void)EngQueueNoticeCode(kNoticeSumWrite);
        return kNoticeSumWrite;
    }
    return 0;
}

int EdtSummaryFieldState(CQMToken* pToken)
{
    const WORD w = pToken->m_wNumber;
    // The range test has to come first, since the number indexes kCommandLimit below.
    if (w < kSumCmdFirst || w > kSumCmdLast || pToken->m_cParams != 1 || !pToken->ParamIsString(0))
        return 1;
    const auto pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(0));
    const size_t cb = pwz == nullptr ? 0 : wwstrlen(pwz);   // bytes
    // For the field commands the limit is the field's size with its terminator, so the comparison
    // is strict: 0x020D sets field B, where 20 characters (40 bytes) pass and 21 (42 bytes) are
    // refused.
    return cb < kCommandLimit[w - kSumCmdFirst] ? 0 : 1;
}

// Answers 0 on every path; a failure shows only through the notice queued by the function that met
// it. The string's length is not tested again here, because EdtSummarySetField cuts it.
int EdtSummaryFieldCommand(CQMToken* pToken)
{
    const WORD w = pToken->m_wNumber;
    PFXAREA* pArea = g_eng.pfx.pArea;
    // 0x0209 leaves here as well, which keeps the index into kCommandField from going below 0. For
    // example, 0x020D gives 0x020D - 0x0209 - 1 = 3, field B.
    if (w <= kSumCmdFirst || w > kSumCmdLast || pArea == nullptr)
        return 0;
    if (pToken->m_cParams < 1 || !pToken->ParamIsString(0))
        return 0;
    const DWORD dwId = EdtSummaryFindOrCreate(pArea, SumLocalNow());
    if (dwId == 0)
        return 0;
    (void)EdtSummarySetField(pArea, dwId, kCommandField[size_t(w - kSumCmdFirst - 1)],
                             static_cast<LPCWSTR16>(pToken->ParamPointer(0)));
    return 0;
}

int EdtSummaryDelete(CQMToken* /*pToken*/)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 0;
    // Looked up with getPrefix, not EdtSummaryFindOrCreate, so that deleting never makes a summary
    // first. The children have to go before the packet, because their list is stored in it.
    const DWORD dwId = getPrefix(pArea, kEdtPktSummary, 0);
    if (dwId == 0)
        return 0;
    // The abstract is the summary's child: it loses the summary's use with it.
    (void)deleteChildren(pArea, dwId);
    (void)deleteSinglePrefix(pArea, dwId);
    return 0;
}

DOCSTATE* EdtSummaryOpenAbstract(PFXAREA* pArea, const std::tm& tNow)
{
    // The id is only tested. EdtSummaryRead looks up the first summary packet itself and so reads
    // the one just found or made.
    if (pArea == nullptr || EdtSummaryFindOrCreate(pArea, tNow) == 0)
        return nullptr;
    DOCSUMMARY sum{};
    // A summary made here has version 1 and a real abstract id; the zero tests are for a packet
    // that was already in the document.
    if (EdtSummaryRead(pArea, &sum) != 0 || sum.wVersion == 0 || sum.wAbstractId == 0)
        return nullptr;
    DOCSTATE* hAbstract = EngSubDocOpenWithText(sum.wAbstractId, kEngKindEditB);
    if (hAbstract != nullptr)
        (void)FmtRefreshAtCursor(0);
    return hAbstract;
}

int EdtSummaryAbstractCommand(CQMToken* /*pToken*/)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 0;
    if (EdtSummaryOpenAbstract(pArea, SumLocalNow()) == nullptr) {
        (void)EngQueueNoticeCode(kNoticeAbstractOpen);
        return 0;
    }
    // Needed because the abstract stays open for editing after this command.
    // EdtSummaryExtractCommand closes it again before it returns and does without this call.
    CmdSyncSubdocState();
    return 0;
}

int EdtSummaryCloseAbstract()
{
    // The kind is the one EdtSummaryOpenAbstract opens with, so a sub-document of another kind is
    // left open.
    if (EngCurrentParent() == nullptr || g_eng.doc.wContextKind != kEngKindEditB)
        return 0;
    return EngSubDocLeaveToParent(/*bSave=*/true);
}

// Copies code by code, never part of one, so the result can be walked again with EngRawCodeSize.
// SumReplaceAbstractText and EdtSummaryFieldCText both do that.
std::vector<BYTE> EdtSummaryCopyText(const BYTE* p, size_t cb, const CHARMAP* pMap)
{
    std::vector<BYTE> out;
    out.reserve(kEdtExtractBytes);
    // Holds the length of the copy just after its latest full stop, which is also the size to cut
    // back to.
    size_t iAfterStop = 0;   // 0: no full stop copied
    for (size_t i = 0; i < cb && out.size() < kEdtExtractBytes;) {
        const BYTE b = p[i];
        const UINT n = EngRawCodeSize(p + i, cb - i);
        if (n == 0)
            break;
        if (b >= kCodeVarFirst && b <= kCodeVarLast && SumLeftOutOfAbstract(b)) {
            i += n;
            continue;
        }
        // The first code that does not fit ends the copy, even if a shorter one follows: with 1020
        // bytes copied, a 6-byte code would make 1026, so the copy stays at 1020.
        if (out.size() + n > kEdtExtractBytes)
            break;
        out.insert(out.end(), p + i, p + i + n);
        // The size test keeps bytes inside longer codes from being taken for a full stop.
        if (n == 1 && b <= kCodeCharLast && b != kCodeEmpty && SysCharMapToChar(pMap, b) == u'.')
            iAfterStop = out.size();
        i += n;
    }
    // With 400 bytes copied and the last full stop ending at 260, the tail of 140 bytes exceeds
    // 125 and the copy is cut to 260. Ending at 300, the tail of 100 stays. Nothing sets a least
    // length, so a lone early full stop can leave a very short copy.
    if (out.size() > kEdtExtractCutFrom && iAfterStop != 0 && out.size() - iAfterStop > kEdtExtractCutDistance)
        out.resize(iAfterStop);
    return out;
}

bool EdtSummaryFieldCText(const std::vector<BYTE>& abstract, const CHARMAP* pMap, const std::vector<WCHAR16>& label,
                          std::vector<WCHAR16>* pText)
{
    // The abstract's plain characters in order; codes between them are passed over.
    std::vector<WCHAR16> chars;
    // Because codes are dropped before the search, a label with an attribute code in its middle is
    // still found.
    for (size_t i = 0; i < abstract.size();) {
        const BYTE* pCode = abstract.data() + i;
        const UINT n = EngRawCodeSize(pCode, abstract.size() - i);
        if (n == 0)
            break;
        if (n == 1 && pCode[0] != kCodeEmpty && pCode[0] <= kCodeCharLast)
            chars.push_back(SysCharMapToChar(pMap, pCode[0]));
        else if (n == 1 && pCode[0] == kCodeSoftSpace)
            chars.push_back(u' ');
        else if (pCode[0] == kCodeExtChar && n >= 4)
            chars.push_back(WdsGetU16(pCode + 1));
        i += n;
    }
    // std::search finds an empty label at the very start, which would make the whole abstract the
    // field's text.
    if (label.empty())
        return false;
    const auto it = std::search(chars.begin(), chars.end(), label.begin(), label.end());
    if (it == chars.end())
        return false;
    const auto from = it + std::ptrdiff_t(label.size());
    // Only the count ends the text, not a sentence or line. With an 8-character label at index 100
    // of 400 characters, 292 follow and the 160 from index 108 are taken. No terminator is added;
    // the caller does that.
    const size_t cTake = std::min<size_t>(size_t(chars.end() - from), kEdtExtractFieldCChars);
    pText->assign(from, from + std::ptrdiff_t(cTake));
    return true;
}

namespace {

// The abstract's text replaced by the copy; each packet a code of the copy names gains a use, as
// an inserted code's packets do.
void SumReplaceAbstractText(PFXAREA* pArea, const std::vector<BYTE>& abstract)
{
    (void)EngGotoTop();
    // Deletes one code per pass from the top. The length must shrink each time, which is what ends
    // the loop.
    for (DWORD cbLeft = EngTextLength(); cbLeft != 0;) {
        (void)EngDeleteCode();
        const DWORD cbNow = EngTextLength();
        if (cbNow >= cbLeft)
            break;   // a code that would not go: what follows it stays
        cbLeft = cbNow;
    }
    // The old text is already gone at this point, so an empty copy leaves an empty abstract.
    if (abstract.empty())
        return;
    EngInsertBytes(abstract.data(), DWORD(abstract.size()), 0);
    // Relies on the bytes coming from EdtSummaryCopyText, which copies only whole codes of nonzero
    // size; a size of 0 would keep this loop from advancing.
    for (size_t i = 0; i < abstract.size();) {
        const UINT n = EngRawCodeSize(abstract.data() + i, abstract.size() - i);
        VARCODEVIEW v{};
        if (abstract[i] >= kCodeVarFirst && abstract[i] <= kCodeVarLast &&
            EngVarCodeParse(abstract.data() + i, n, &v)) {
            for (UINT k = 0; k < v.nIds; ++k) {
                // The ids are 16-bit and packed, so k = 2 reads bytes 4 and 5. An id whose packet
                // type reads 0 is passed over.
                const DWORD dwId = WdsGetU16(v.pIds + 2 * k);
                if (getPrefixType(pArea, dwId) != 0)
                    (void)setPrefixCount(pArea, dwId, getPrefixCount(pArea, dwId) + 1);
            }
        }
        i += n;
    }
}

// A resource text (UTF-8) as 16-bit characters, without a terminator.
std::vector<WCHAR16> SumResourceText(UINT uNumber)
{
    const std::string s = WresLoadText(kWresModuleLanguage, uNumber);
    // MultiByteToWideChar fails for a length of 0, so an empty text is answered before the call.
    if (s.empty())
        return {};
    std::u16string wide(s.size(), u'\0');   // never more units than bytes
    const int cch = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), wide.data(), int(wide.size()));
    // Trimmed to the units really made: a two-byte UTF-8 letter reserves two and fills one. A
    // failed conversion answers 0 and gives an empty text.
    return std::vector<WCHAR16>(wide.begin(), wide.begin() + std::max(cch, 0));
}

} // namespace

int EdtSummaryExtractCommand(CQMToken* /*pToken*/)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 0;
    CHARMAP scratch{};
    // The map and the text are taken while the main document is current, before opening the
    // abstract makes another one current.
    const CHARMAP* pMap = SumMapOrDefault(&scratch);
    std::vector<BYTE> text;
    if (EdtTextInReadingOrder(&text) != 0)
        return 0;
    const std::vector<BYTE> abstract = EdtSummaryCopyText(text.data(), text.size(), pMap);
    // From here on each way out has to pass through EngMarkSeekFree, which puts the cursor back
    // and frees the mark.
    const BYTE hMark = EngMarkHere();
    (void)EngGotoTop();
    if (EdtSummaryOpenAbstract(pArea, SumLocalNow()) == nullptr) {
        (void)EngQueueNoticeCode(kNoticeAbstractOpen);
        EngMarkSeekFree(hMark);
        return 0;
    }
    SumReplaceAbstractText(pArea, abstract);
    std::vector<WCHAR16> fieldC;
    // The search runs over the shortened copy, so a label beyond its end is not found and field C
    // keeps its old value.
    if (EdtSummaryFieldCText(abstract, pMap, SumResourceText(kIdsSummaryFieldCLabel), &fieldC)) {
        fieldC.push_back(0);
        (void)EdtSummarySetField(pArea, getPrefix(pArea, kEdtPktSummary, 0), kEdtSumC, fieldC.data());
    }
    (void)EdtSummaryCloseAbstract();
    EngMarkSeekFree(hMark);
    return 0;
}

namespace {

constexpr WORD kSumCmdSaveDocument = 0x00EF;
constexpr WORD kSumCmdPrintDocument = 0x00F9;
constexpr WORD kSumCmdSaveSummary = 0x0206;
constexpr LONG kSumAttrBold = 12;
constexpr UINT kSumDateChars = 128;

// What an entry of the printed form shows after its label.
enum class SUMFORMVALUE { None, Field, Date, Abstract };
// iField counts only for entries of kind Field; the others carry 0 there as a filler.
struct SUMFORMENTRY {
    UINT uLabel;
    SUMFORMVALUE value;
    int iField;
    bool fExtraReturn;
};
// The rows are in printing order. Label 3175 is also the text EdtSummaryExtractCommand searches
// for, so field C is printed under the same label it is extracted by.
constexpr SUMFORMENTRY kSumFormEntries[] = {
    {3167, SUMFORMVALUE::None, 0, false},          {3168, SUMFORMVALUE::None, 0, false},
    {3169, SUMFORMVALUE::Field, kEdtSumA, false},  {3170, SUMFORMVALUE::Field, kEdtSumB, true},
    {3171, SUMFORMVALUE::Date, 0, false},          {3172, SUMFORMVALUE::None, 0, true},
    {3173, SUMFORMVALUE::Field, kEdtSumD, false},  {3174, SUMFORMVALUE::Field, kEdtSumE, false},
    {3175, SUMFORMVALUE::Field, kEdtSumC, false},  {3176, SUMFORMVALUE::Field, kEdtSumF, false},
    {3177, SUMFORMVALUE::Field, kEdtSumG, true},   {3178, SUMFORMVALUE::Abstract, 0, false},
};

// Types a zero-terminated text at the cursor, as typing does.
void SumTypeText(LPCWSTR16 pwz)
{
    if (pwz == nullptr || pwz[0] == 0)
        return;
    CQMToken typed(kCmdKeyType);
    if (typed.SetParamCount(1) && typed.SetParamString(0, pwz) != 0)
        (void)EngTypeText(&typed);
}

void SumTypeResourceText(UINT uNumber)
{
    std::vector<WCHAR16> text = SumResourceText(uNumber);
    // SumTypeText needs the terminator. A resource text that is empty becomes the terminator alone
    // and types nothing.
    text.push_back(0);
    SumTypeText(text.data());
}

// A hard return, the cursor after it.
void SumHardReturn()
{
    (void)EngInsertCodeAndStep(kCodeHardReturn, 0, 0, nullptr);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

// The abstract's text inserted from its packet, the cursor after it.
void SumInsertAbstract(PFXAREA* pSource, WORD wAbstractId)
{
    // The growth in length tells how far to step: 500 bytes before and 740 after move the cursor
    // on by 240.
    const DWORD cbBefore = EngTextLength();
    if (wAbstractId == 0 || EngInsertPacketText(pSource, wAbstractId) == 0)
        return;
    (void)EngTextMoveForward(EngTextLength() - cbBefore);
}

} // namespace

// Works on whichever document is current, so the form must have been created and selected first.
// pSource stays the area of the summary's own document, from which the abstract's packet is read.
void EdtSummaryBuildForm(PFXAREA* pSource, const DOCSUMMARY& sum)
{
    for (const SUMFORMENTRY& e : kSumFormEntries) {
        (void)TokSendIntegers(kCmdAttributeAppearanceOn, {kSumAttrBold});
        SumTypeResourceText(e.uLabel);
        (void)TokSendIntegers(kCmdAttributeAppearanceOff, {kSumAttrBold});
        switch (e.value) {
        case SUMFORMVALUE::None:
            break;
        case SUMFORMVALUE::Field:
            SumTypeText(sum.aszFields[e.iField]);
            break;
        case SUMFORMVALUE::Date: {
            const DATEREC date{sum.wYear, sum.bMonth, sum.bDay, sum.bWeekday, sum.bHour, sum.bMinute, sum.bSecond, 0};
            // If the date cannot be formatted, nothing is typed after the label, but the entry
            // still gets its return.
            WCHAR16 awDate[kSumDateChars + 1] = {};
            if (EngFormatDateTime(EdtDefaultDateFormat(), &date, awDate, kSumDateChars + 1, 0) != 0)
                SumTypeText(awDate);
            break;
        }
        case SUMFORMVALUE::Abstract:
            SumInsertAbstract(pSource, sum.wAbstractId);
            break;
        }
        SumHardReturn();
        if (e.fExtraReturn)
            SumHardReturn();
        (void)TokSendIntegers(kCmdFirstLineIndent, {});
    }
}

int EdtSummaryOutputCommand(CQMToken* pToken)
{
    // The area, the summary and the current document's handle are all fetched before
    // EngCreateDocument makes the empty form current.
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 0;
    DOCSUMMARY sum{};
    if (EdtSummaryRead(pArea, &sum) != 0) {
        (void)EngQueueNoticeCode(kNoticeSumShort);
        return 0;
    }
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    DOCSTATE* hForm = EngCreateDocument(0);   // a failure has made the previous one current again
    if (hForm == nullptr)
        return 0;
    EdtSummaryBuildForm(pArea, sum);
    // The copy keeps the caller's parameters, such as the file name, and only its number is
    // changed before it is sent. Any command number other than 0x0206 is sent as a print.
    CQMToken out(*pToken, /*bWiden=*/FALSE);
    const bool fSave = pToken->m_wNumber == kSumCmdSaveSummary;
    out.TokSetId(fSave ? kSumCmdSaveDocument : kSumCmdPrintDocument);
    // The form is saved in the summary's mode: it takes no name, window file or timed backup.
    const BOOL fWasSummarySave = g_filSaveState.fSummarySave;
    if (fSave)
        g_filSaveState.fSummarySave = TRUE;
    const int nAnswer = out.Send();
    // The earlier value is put back, not FALSE, so a save mode that was already set outlives this
    // command.
    g_filSaveState.fSummarySave = fWasSummarySave;
    EngReleaseDocument(hForm);
    (void)EngSelectDocument(hPrevious);
    return nAnswer;
}
