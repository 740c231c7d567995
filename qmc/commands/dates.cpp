// dates.cpp: the date and time commands and queries, over the engine's shared date object.
#include "commands/dates.h"
#include "commands/apphooks.h"
#include "platform/win/clock.h"

#include "cmdnumbers.h"
#include "commands/formatcodes.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/windowglue.h"
#include "graphics/gfxseams.h"
#include "graphics/seams.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "reference/intlsvc.h"
#include "tables/numtype.h"

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace {

// A variable-length code's size argument is its total less 2: the body (flags byte, list,
// data) plus group, subgroup, the two size words, the data-size word and the closing group
// byte, less 2.
inline constexpr UINT kDateSizeArgOverhead = 7;
inline constexpr UINT kDateTextChars = 127;
// AppGraphicEditMode: a graphics line, a graphics box is being edited.
inline constexpr int kDateEditLine = 1;
inline constexpr int kDateEditBox = 2;


// The language's default date format, read again when the language changes.
struct DATEFORMATCACHE {
    WORD wLanguage = 0;
    bool fRead = false;
    std::vector<WCHAR16> text{0};
};
DATEFORMATCACHE s_dateFormat;

const WCHAR16* DefaultDateFormat()
{
    if (s_dateFormat.fRead && s_dateFormat.wLanguage == g_eng.wDocLanguage)
        return s_dateFormat.text.data();
    LPWSTR16 pwz = CmdAppIntlString(kEdtIntlDateFormat, EdtDateLanguage().sz);
    s_dateFormat.text.assign(1, 0);
    if (pwz != nullptr) {
        s_dateFormat.text.assign(pwz, pwz + wstrlen(pwz) + 1);
        EngHeapFree(pwz);
    }
    s_dateFormat.wLanguage = g_eng.wDocLanguage;
    s_dateFormat.fRead = true;
    return s_dateFormat.text.data();
}

// The format DateText types with: a date-formatted table cell's own, else the default.
const WCHAR16* DateTextFormat(std::vector<WCHAR16>* pCell)
{
    if ((g_eng.doc.bTableCursor & kEngTableIn) != 0) {
        const char16_t* pCellFormat = TblCellDateFormat();
        if (pCellFormat != nullptr) {
            const std::u16string str = pCellFormat;
            pCell->assign(str.begin(), str.end());
            pCell->push_back(0);
            return pCell->data();
        }
    }
    return DefaultDateFormat();
}

} // namespace

EDTDATELANG EdtDateLanguage()
{
    return EDTDATELANG{{char(g_eng.wDocLanguage & 0xFF), char(g_eng.wDocLanguage >> 8), '\0'}};
}

const WCHAR16* EdtDefaultDateFormat()
{
    return DefaultDateFormat();
}

void EdtGetDateTime(DATEREC* pDate)
{
    if (EngCreateComHelper() == 0) {
        EngGetCurrentDate(pDate);
        return;
    }
    // The object reads the wall clock itself; without it the clock is read here, so the record
    // always holds the current moment.
    const std::time_t t = PlatWallClockNow();
    std::tm tm{};
    localtime_r(&t, &tm);
    *pDate = DATEREC{};
    pDate->wYear = WORD(tm.tm_year + 1900);
    pDate->bMonth = BYTE(tm.tm_mon);
    pDate->bDay = BYTE(tm.tm_mday);
    pDate->bWeekday = BYTE(tm.tm_wday);
    pDate->bHour = BYTE(tm.tm_hour);
    pDate->bMinute = BYTE(tm.tm_min);
    pDate->bSecond = BYTE(tm.tm_sec);
}

int DateCode(CQMToken* /*pToken*/)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 1;
    DWORD dwPacket = getPrefix(pArea, kEdtDatePacketType, 0);
    const bool fMade = dwPacket == 0;
    if (fMade) {
        dwPacket = newPrefix(pArea, kEdtDatePacketType, 0, 1);
        if (dwPacket == 0 || dwPacket > 0xFFFF) {
            if (dwPacket != 0)
                (void)deleteSinglePrefix(pArea, dwPacket);
            return 1;
        }
        const BYTE bZero = 0;
        if (writePrefixData(pArea, dwPacket, 0, &bZero, 1) != 1) {
            (void)deleteSinglePrefix(pArea, dwPacket);
            return 1;
        }
    }
    const LONG cUsesBefore = getPrefixCount(pArea, dwPacket);
    const DWORD cbTextBefore = EngTextLength();
    BYTE abBody[4] = {kEdtDateCodeFlags, 1, BYTE(dwPacket), BYTE(dwPacket >> 8)};
    const int r = EdtInsertCodeAndPass(kEdtDateGroup, kEdtDateCodeSubgroup, kDateSizeArgOverhead + sizeof abBody, abBody);
    // The insert answers 0 also when it refused the code and reported why: the text tells
    // whether the code went in. Each date code holds one use; a packet made here has its first
    // use from its making, so it goes again when no code took it.
    const bool fInserted = EngTextLength() > cbTextBefore;
    if (!fInserted) {
        if (fMade)
            (void)deleteSinglePrefix(pArea, dwPacket);
        return r;
    }
    // The code writer counts the uses of packets flagged for it itself.
    const bool fCounted = getPrefixCount(pArea, dwPacket) > cUsesBefore;
    if (fMade && fCounted)
        (void)deletePrefix(pArea, dwPacket);
    else if (!fMade && !fCounted)
        (void)incrementPrefixCount(pArea, dwPacket);
    return r;
}

int DateFormat(CQMToken* pToken)
{
    LPCWSTR16 pwzFormat = nullptr;
    if (pToken->m_cParams > 0 && pToken->ParamIsString(0))
        pwzFormat = static_cast<LPCWSTR16>(pToken->ParamPointer(0));
    const size_t cch = pwzFormat != nullptr ? wstrlen(pwzFormat) : 0;
    std::vector<BYTE> body(3 + 2 * (cch + 1), 0);
    body[0] = 0;
    body[1] = BYTE(g_eng.wDocLanguage);
    body[2] = BYTE(g_eng.wDocLanguage >> 8);
    for (size_t i = 0; i < cch; ++i) {
        body[3 + 2 * i] = BYTE(pwzFormat[i]);
        body[4 + 2 * i] = BYTE(pwzFormat[i] >> 8);
    }
    return EdtInsertCodeAndPass(kEdtDateGroup, kEdtDateFormatSubgroup, UINT(kDateSizeArgOverhead + body.size()),
                                body.data());
}

int DateText(CQMToken* /*pToken*/)
{
    if (AppGraphicEditMode() == kDateEditBox)
        GfxEndBoxEditing();
    else if (AppGraphicEditMode() == kDateEditLine)
        AppEndLineEditMode();
    (void)EngBatchBegin();
    std::vector<WCHAR16> cellFormat;
    const WCHAR16* pwzFormat = DateTextFormat(&cellFormat);
    DATEREC date{};
    EdtGetDateTime(&date);
    WCHAR16 awText[kDateTextChars + 1] = {};
    (void)EngFormatDateTime(pwzFormat, &date, awText, kDateTextChars + 1, 0);
    CQMToken typed(kCmdKeyType);
    if (typed.SetParamCount(1) && typed.SetParamString(0, awText) != 0)
        (void)EngTypeText(&typed);
    (void)EngBatchEnd();
    return 0;
}

TOKENPARAM* EdtDateTimeQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells == nullptr)
        return nullptr;
    DATEREC date{};
    EdtGetDateTime(&date);
    TOKENPARAM& cell = pCells[0];
    switch (wNumber) {
    case kCmdEnvTimeHundredth: (void)cell.SetEnum(date.bSpare, 0); break;
    case kCmdEnvTimeSecond: (void)cell.SetEnum(date.bSecond, 0); break;
    case kCmdEnvTimeMinute: (void)cell.SetEnum(date.bMinute, 0); break;
    case kCmdEnvTimeHour: (void)cell.SetEnum(date.bHour, 0); break;
    case kCmdEnvDateDay: (void)cell.SetEnum(date.bDay, 0); break;
    case kCmdEnvDateMonth: (void)cell.SetEnum(date.bMonth + 1, 0); break;
    case kCmdEnvDateYear: (void)cell.SetTypeU(date.wYear, 0); break;
    case kCmdEnvDateWeekday: {
        const int nItem = date.bWeekday == 0 ? kEdtIntlSunday : kEdtIntlMonday + date.bWeekday - 1;
        LPWSTR16 pwzName = CmdAppIntlString(nItem, EdtDateLanguage().sz);
        static const WCHAR16 kEmpty[1] = {0};
        const int nSet = cell.SetString(pwzName != nullptr ? pwzName : kEmpty, kTpfOwnBlock);
        EngHeapFree(pwzName);
        if (nSet != 0)
            break;
        EngParamArrayFree(pCells);
        *pnCount = 0;
        return nullptr;
    }
    default:
        EngParamArrayFree(pCells);
        *pnCount = 0;
        return nullptr;
    }
    return pCells;
}
