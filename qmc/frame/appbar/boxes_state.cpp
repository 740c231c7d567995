// boxes_state.cpp: the status boxes of the editing state and the clock: the lock keys, select,
// insert, date, time, zoom, keyboard, alignment, current tag, compiled logic and language.
#include "frame/appbar/boxes.h"

#include "bars/menus.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "engine/engdate.h"
#include "engine/engstate.h"
#include "format/interp/alignrun.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/draw3d.h"
#include "frame/seams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wdate/wdate.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wutl/langnames.h"
#include "platform/win/clock.h"
#include "platform/win/version.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "sgml/seams.h"
#include "sgml/statusseams.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Each box samples one piece of program state and shows it as text or as a frame style. Refresh
// reads the source and returns 1 with m_bNeedsFormat raised when the display is out of date, or 0
// when nothing changed; the lock keys and the language box skip the comparison and report a change
// on each call. Format clears the flag and rebuilds the text, the frame style or both. Apart from
// the lock keys, which switch the key itself, Click sends an editor command and leaves the box's
// stored state alone, so the new value appears through a later Refresh.
constexpr UINT kTpiBoxTextFlags = kTpiDrawNoPrefix | kTpiDrawExpandTabs | kTpiDrawVCenter;   // 0x1084

DOCWNDINFO* BoxCurrentWindow()
{
    return FrmCurDocWndInfo();
}

// A failed version query counts as the NT family, so the caller then takes the simulated key press
// rather than the direct write to the key table.
BOOL BoxNtFamily()
{
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof vi;
    if (!GetVersionExA(&vi))
        return TRUE;
    return vi.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

BOOL BoxNumLockSetsStateDefault()
{
    return !BoxNtFamily();
}

}  // namespace

// CLockKeyBox::Click asks through this pointer, so the way Num Lock is switched can be replaced
// without changing the box. It must not be null, since Click calls it unchecked.
BOOL (*g_pfnFrmNumLockSetsState)() = BoxNumLockSetsStateDefault;

// With no current document window the box is enabled; otherwise a nonzero switchLock in the
// window's info disables it. The result is also kept in m_bEnabled.
BOOL CSwitchLockBox::UpdateEnabled(int /*nIgnored*/)
{
    const DOCWNDINFO* pInfo = BoxCurrentWindow();
    m_bEnabled = pInfo == nullptr || pInfo->switchLock == 0;
    return m_bEnabled;
}

// ---- The lock keys ----

CLockKeyBox::CLockKeyBox(int nKind, int nVirtKey, UINT uTextId)
    : CSwitchLockBox(kStatusBoxIconMode), m_bLockState(0), m_nKind(nKind), m_nVirtKey(nVirtKey), m_uTextId(uTextId)
{
}

CCapsLockBox::CCapsLockBox() : CLockKeyBox(kStatusBoxCapsLock, VK_CAPITAL, kIdsCapsLockBox) {}
CNumLockBox::CNumLockBox() : CLockKeyBox(kStatusBoxNumLock, VK_NUMLOCK, kIdsNumLockBox) {}
CScrollLockBox::CScrollLockBox() : CLockKeyBox(kStatusBoxScrollLock, VK_SCROLL, kIdsScrollLockBox) {}

// The label is loaded before the base class lays the box out, so the text is already set when the
// base Place runs.
int CLockKeyBox::Place(int x, int y, int nFixedWidth, int nHeight, HDC hdc)
{
    LoadText(m_uTextId);
    return CStatusBox::Place(x, y, nFixedWidth, nHeight, hdc);
}

int CLockKeyBox::Refresh()
{
    // The low bit of GetKeyState is the toggle (lamp on or off); the high bit, which says whether
    // the key is held down, is masked away.
    m_bLockState = (GetKeyState(m_nVirtKey) & 1) != 0;
    m_bNeedsFormat = TRUE;
    return 1;
}

// The label never changes here; only the frame does, latched while the toggle is on and style 1
// while it is off.
int CLockKeyBox::Format()
{
    m_bNeedsFormat = FALSE;
    m_wFrameStyle = m_bLockState != 0 ? kFrm3DLatched : 1;
    return 1;
}

// Switches the real key in one of two ways, then updates the box itself for Num Lock and Scroll
// Lock. Caps Lock returns early and keeps its old m_bLockState until the next Refresh. The new
// state is worked out before the key is touched, because a read afterwards could already see the
// change or still miss it.
void CLockKeyBox::Click(int /*nMouseFlag*/)
{
    // The state the click makes: the toggle as the keyboard had it, switched.
    const BYTE bNewState = (GetKeyState(m_nVirtKey) & 1) ? 0 : 1;
    if (m_nKind == kStatusBoxNumLock && g_pfnFrmNumLockSetsState()) {
        // This family takes the toggled state directly.
        BYTE abKeys[256];
        GetKeyboardState(abKeys);
        // Flips the toggle bit alone, so the held-down bit of Num Lock and the other 255 entries
        // are written back as they were read.
        abKeys[VK_NUMLOCK] ^= 1;
        SetKeyboardState(abKeys);
    } else {
        // A press and a release are sent as a pair; without the release the system would go on
        // treating the key as held down.
        keybd_event(BYTE(m_nVirtKey), 0, 0, 0);
        keybd_event(BYTE(m_nVirtKey), 0, KEYEVENTF_KEYUP, 0);
    }
    if (m_nKind == kStatusBoxCapsLock)
        return;
    // Num Lock and Scroll Lock show the new state at once, before the key's messages arrive.
    m_bLockState = bNewState;
    Format();
}

int CLockKeyBox::Kind()
{
    return m_nKind;
}

int CLockKeyBox::Measure(HDC hdc)
{
    return MeasureString(hdc, m_uTextId);
}

// ---- Select ----

CSelectBox::CSelectBox() : CStatusBox(kStatusBoxIconMode), m_wSelection(0) {}

int CSelectBox::Place(int x, int y, int nFixedWidth, int nHeight, HDC hdc)
{
    LoadText(kIdsSelectBox);
    return CStatusBox::Place(x, y, nFixedWidth, nHeight, hdc);
}

int CSelectBox::Refresh()
{
    // No current document reads as selection 0, which Format shows as an unlatched frame.
    const WORD wSelection = g_eng.pDocCur != nullptr ? g_eng.pDocCur->wSelection : 0;
    // The flag is tested as well as the value, so a format that is still pending is reported again
    // even when the value has not moved.
    if (wSelection == m_wSelection && !m_bNeedsFormat)
        return 0;
    m_wSelection = wSelection;
    m_bNeedsFormat = TRUE;
    return 1;
}

int CSelectBox::Format()
{
    m_bNeedsFormat = FALSE;
    m_wFrameStyle = m_wSelection != 0 ? kFrm3DLatched : 1;
    return 1;
}

void CSelectBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdSelectToggle);
}

// The command's own state decides whether the box is enabled: UpdateFromCommand is asked about the
// same command that Click sends, and m_bEnabled is returned afterwards.
BOOL CSelectBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdSelectToggle);
    return m_bEnabled;
}

int CSelectBox::Kind()
{
    return kStatusBoxSelect;
}

int CSelectBox::Measure(HDC hdc)
{
    return MeasureString(hdc, kIdsSelectBox);
}

// ---- Insert ----

CInsertBox::CInsertBox() : CSwitchLockBox(kStatusBoxIconMode), m_bTypeover(0) {}

int CInsertBox::Refresh()
{
    // The flag bit is reduced to exactly 0 or 1, so that it compares cleanly with m_bTypeover;
    // other bits in the document's field cause no refresh. Without a document the box shows insert
    // mode.
    const BYTE bTypeover = g_eng.pDocCur != nullptr && (g_eng.pDocCur->bTypeover & kEngTypeoverOn) ? 1 : 0;
    if (bTypeover == m_bTypeover && !m_bNeedsFormat)
        return 0;
    m_bTypeover = bTypeover;
    m_bNeedsFormat = TRUE;
    return 1;
}

int CInsertBox::Format()
{
    m_bNeedsFormat = FALSE;
    m_wFrameStyle = m_bTypeover ? kFrm3DLatched : 1;
    // One string resource holds both labels: index 0 is for insert mode, index 1 for typeover.
    FrmBoxSetText(this, FrmBoxLabel(FrmBoxLoadString(kIdsInsertBoxModes, 255), m_bTypeover ? 1 : 0));
    return 1;
}

void CInsertBox::Click(int /*nMouseFlag*/)
{
    // Typeover with the state the box did not show: 1 from insert mode, 0 from typeover.
    CQMToken token{kCmdTypeover};
    token.SetParamCount(1);
    token.SetParamInteger(0, m_bTypeover ? 0 : 1);
    FrmSendBoxCommand(&token);
}

int CInsertBox::Kind()
{
    return kStatusBoxInsert;
}

// In icon mode an empty text is measured, so the labels add no width. Otherwise both labels are
// measured and the wider one wins, which keeps the box from changing size when the mode switches.
// The maximum is stored last because m_nMeasuredWidth must hold it, not the width of one label.
int CInsertBox::Measure(HDC hdc)
{
    if (m_nMode == kStatusBoxIconMode)
        return MeasureText(hdc, "");
    const std::string s = FrmBoxLoadString(kIdsInsertBoxModes, 255);
    const int cx0 = MeasureText(hdc, FrmBoxLabel(s, 0).c_str());
    const int cx1 = MeasureText(hdc, FrmBoxLabel(s, 1).c_str());
    m_nMeasuredWidth = cx0 > cx1 ? cx0 : cx1;
    return m_nMeasuredWidth;
}

// ---- Date ----

CDateBox::CDateBox() : CStatusBox(kStatusBoxIconMode), m_wzDate{}, m_wYear(0), m_bMonth(0), m_bDay(0) {}

// Compares year, month and day with the last ones seen, so a date change at midnight is noticed.
// While the loaded format belongs to another language, each call reports a change even on the same
// day.
int CDateBox::Refresh()
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    // The date format in force was loaded for another language than the current one (0xFFFF:
    // none loaded yet).
    const bool bLanguage = g_fmt.dateFormatKey != 0xFFFF && g_fmt.dateFormatKey != g_fmt.dateLangKey;
    if (st.wYear == m_wYear && st.wMonth == m_bMonth && st.wDay == m_bDay && !bLanguage && !m_bNeedsFormat)
        return 0;
    m_wYear = st.wYear;
    m_bMonth = BYTE(st.wMonth);
    m_bDay = BYTE(st.wDay);
    m_bNeedsFormat = TRUE;
    return 1;
}

// Builds the date in m_wzDate and leaves m_szText empty, since GetText and DrawText use the wide
// buffer. A loaded format string goes through the engine's formatter; an empty one falls back to
// WfsDateToText.
int CDateBox::Format()
{
    m_bNeedsFormat = FALSE;
    m_szText[0] = '\0';
    SYSTEMTIME st{};
    GetLocalTime(&st);
    DATEREC date{};
    date.wYear = st.wYear;
    // DATEREC counts months from 0 while SYSTEMTIME and QMDATE count from 1: September is 9 in st,
    // 8 here and 9 again in qd below.
    date.bMonth = BYTE(st.wMonth - 1);
    date.bDay = BYTE(st.wDay);
    date.bWeekday = BYTE(st.wDayOfWeek);
    m_wzDate[0] = 0;
    if (g_fmt.dateFormat[0] != 0) {
        EngFormatDateTime(g_fmt.dateFormat.data(), &date, m_wzDate, 126, 0);
        return 1;
    }
    // No document has loaded a date format yet: the user's own.
    QMDATE qd{};
    qd.wYear = st.wYear;
    qd.bMonth = BYTE(st.wMonth);
    qd.bDay = BYTE(st.wDay);
    char sz[256] = "";
    WfsDateToText(&qd, sz, sizeof sz);
    Q6azTowzN(m_wzDate, sz, 125);
    return 1;
}

// Formats on demand, so a caller gets current text even right after Refresh. The pointer is to the
// member buffer, which the next Format overwrites, and *pfWide tells the caller to read it as
// 16-bit characters.
const void* CDateBox::GetText(BOOL* pfWide)
{
    if (m_bNeedsFormat)
        Format();
    if (pfWide != nullptr)
        *pfWide = TRUE;
    return m_wzDate;
}

// Draws the buffer as it stands, without looking at m_bNeedsFormat, so Format or GetText must have
// run after the last Refresh.
void CDateBox::DrawText(HDC hdc, RECT* pRect)
{
    TpiWzDrawText(hdc, m_wzDate, pRect, kTpiBoxTextFlags);
}

void CDateBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdDateText);
}

BOOL CDateBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdDateText);
    return m_bEnabled;
}

int CDateBox::Kind()
{
    return kStatusBoxDate;
}

// Measures a fixed sample rather than today's date, so the width stays the same from day to day.
int CDateBox::Measure(HDC hdc)
{
    return MeasureText(hdc, "September 88, 88");
}

// ---- Time ----

CTimeBox::CTimeBox() : CSwitchLockBox(kStatusBoxIconMode), m_llMinuteStart(-1) {}

int CTimeBox::Refresh()
{
    const LONGLONG llNow = LONGLONG(PlatWallClockNow());
    // The stored value is the start of the minute on display, and the text holds for 60 seconds
    // from it. The initial -1 forces the first refresh, and the lower bound catches a clock that
    // was set back.
    if (m_llMinuteStart >= 0 && llNow >= m_llMinuteStart && llNow < m_llMinuteStart + 60 && !m_bNeedsFormat)
        return 0;
    // Rounds down to the whole minute: 125 becomes 120, so calls from 120 to 179 report no change
    // and 180 does.
    m_llMinuteStart = llNow - llNow % 60;
    m_bNeedsFormat = TRUE;
    return 1;
}

int CTimeBox::Format()
{
    m_bNeedsFormat = FALSE;
    SYSTEMTIME st{};
    GetLocalTime(&st);
    QMDATE date{};
    date.bHour = BYTE(st.wHour);
    date.bMinute = BYTE(st.wMinute);
    date.bSecond = BYTE(st.wSecond > 1 ? 1 : 0);
    WfsTimeToText(&date, m_szText, kStatusBoxTextSize, kWtimeNoSeconds);
    return 1;
}

// Types the time into the document as text. A pending format is done first, so that the inserted
// time is the one the last Refresh called for.
void CTimeBox::Click(int /*nMouseFlag*/)
{
    if (m_bNeedsFormat)
        Format();
    WCHAR16 wz[kStatusBoxTextSize];
    Q6azTowzN(wz, m_szText, kStatusBoxTextSize - 1);
    CQMToken token{kCmdKeyType};
    token.SetParamCount(1);
    token.SetParamString(0, wz);
    FrmSendBoxCommand(&token);
}

int CTimeBox::Kind()
{
    return kStatusBoxTime;
}

int CTimeBox::Measure(HDC hdc)
{
    // Noon gives a two-digit hour on both 12-hour and 24-hour clocks, so the sample is not
    // measured with a short one-digit hour.
    QMDATE noon{};
    noon.bHour = 12;
    char sz[kStatusBoxTextSize] = "";
    WfsTimeToText(&noon, sz, sizeof sz, kWtimeNoSeconds);
    return MeasureText(hdc, sz);
}

// ---- Zoom ----

CZoomBox::CZoomBox() : CStatusBox(kStatusBoxIconMode), m_wZoom(0) {}

// The window's zoomPercent comes first; when it is 0 the view's own wZoom is used, if there is a
// view. With no window the value is 0.
int CZoomBox::Refresh()
{
    WORD wZoom = 0;
    if (const DOCWNDINFO* pInfo = BoxCurrentWindow()) {
        wZoom = pInfo->zoomPercent;
        if (wZoom == 0 && pInfo->view != nullptr)
            wZoom = pInfo->view->wZoom;
    }
    if (wZoom == m_wZoom && !m_bNeedsFormat)
        return 0;
    m_wZoom = wZoom;
    m_bNeedsFormat = TRUE;
    return 1;
}

int CZoomBox::Format()
{
    m_bNeedsFormat = FALSE;
    FrmBoxSetText(this, std::to_string(m_wZoom) + FrmBoxLoadString(kIdsZoomBoxSuffix));
    return 1;
}

void CZoomBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdZoomDlg);
}

BOOL CZoomBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdZoomDlg);
    return m_bEnabled;
}

int CZoomBox::Kind()
{
    return kStatusBoxZoom;
}

int CZoomBox::Measure(HDC hdc)
{
    return MeasureText(hdc, (FrmBoxLoadString(kIdsZoomBoxSuffix) + "200%").c_str());
}

// ---- Keyboard ----

CKeyBoardBox::CKeyBoardBox() : CStatusBox(kStatusBoxIconMode) {}

// The name is converted with the same length limit as in Format and compared with the text on
// display, so a name that was cut short does not look like a change each time. Nothing is stored
// here; Format reads the name again.
int CKeyBoardBox::Refresh()
{
    LPCWSTR16 pwzKeyboard = nullptr;
    BarCurrentKeyboardNames(&pwzKeyboard, nullptr);
    char sz[kStatusBoxTextSize] = "";
    if (pwzKeyboard != nullptr)
        Q6wzToazN(sz, pwzKeyboard, kStatusBoxTextSize - 1);
    if (std::strcmp(sz, m_szText) == 0 && !m_bNeedsFormat)
        return 0;
    m_bNeedsFormat = TRUE;
    return 1;
}

int CKeyBoardBox::Format()
{
    m_bNeedsFormat = FALSE;
    LPCWSTR16 pwzKeyboard = nullptr;
    BarCurrentKeyboardNames(&pwzKeyboard, nullptr);
    m_szText[0] = '\0';
    if (pwzKeyboard != nullptr)
        Q6wzToazN(m_szText, pwzKeyboard, kStatusBoxTextSize - 1);
    return 1;
}

void CKeyBoardBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdKeyboardSelectDlg);
}

BOOL CKeyBoardBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdKeyboardSelectDlg);
    return m_bEnabled;
}

int CKeyBoardBox::Kind()
{
    return kStatusBoxKeyboard;
}

int CKeyBoardBox::Measure(HDC hdc)
{
    return MeasureText(hdc, "WWWWWWWWWWWWWW");
}

// ---- Alignment ----

CAlignBox::CAlignBox() : CStatusBox(kStatusBoxTextMode), m_wAlignChar(0), m_bAlignFlags(0), m_wzText{} {}

int CAlignBox::Refresh()
{
    WORD wChar = 0;
    BYTE bFlags = 0;
    FmtDecimalAlignment(&wChar, &bFlags);
    if (wChar == m_wAlignChar && bFlags == m_bAlignFlags && !m_bNeedsFormat)
        return 0;
    m_wAlignChar = wChar;
    m_bAlignFlags = bFlags;
    m_bNeedsFormat = TRUE;
    return 1;
}

// The wide text is the label followed by the alignment character itself, so that the character is
// not converted to the 8-bit set. m_szText stays empty.
int CAlignBox::Format()
{
    m_bNeedsFormat = FALSE;
    m_szText[0] = '\0';
    // The limit leaves two places after the label, for the alignment character and the closing
    // zero; n is the number of characters written and so the index of the first free place.
    const UINT n = Q6azTowzN(m_wzText, FrmBoxLoadString(kIdsAlignBoxLabel).c_str(), kStatusBoxTextSize - 2);
    m_wzText[n] = m_wAlignChar;
    m_wzText[n + 1] = 0;
    return 1;
}

const void* CAlignBox::GetText(BOOL* pfWide)
{
    if (m_bNeedsFormat)
        Format();
    if (pfWide != nullptr)
        *pfWide = TRUE;
    return m_wzText;
}

// Like the date box, this draws the wide buffer without formatting it first.
void CAlignBox::DrawText(HDC hdc, RECT* pRect)
{
    TpiWzDrawText(hdc, m_wzText, pRect, kTpiBoxTextFlags);
}

void CAlignBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdTabSetDlg);
}

BOOL CAlignBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdTabSetDlg);
    return m_bEnabled;
}

int CAlignBox::Kind()
{
    return kStatusBoxAlign;
}

int CAlignBox::Measure(HDC hdc)
{
    return MeasureText(hdc, (FrmBoxLoadString(kIdsAlignBoxLabel) + "W").c_str());
}

// ---- Current tag ----

CCurrentTagBox::CCurrentTagBox() : CStatusBox(kStatusBoxTextMode), m_wzTag{} {}

// Outside an SGML document this returns before any comparison, leaving the stored tag and the flag
// as they were.
int CCurrentTagBox::Refresh()
{
    if (!SgcIsSgmlDocument())
        return 0;
    WCHAR16 wz[kStatusBoxTextSize] = {};
    SgmCurrentTagForStatus(wz, kStatusBoxTextSize);
    if (wwstrcmp(wz, m_wzTag) == 0 && !m_bNeedsFormat)
        return 0;
    wwstrcpy(m_wzTag, wz);
    m_bNeedsFormat = TRUE;
    return 1;
}

int CCurrentTagBox::Format()
{
    m_bNeedsFormat = FALSE;
    char sz[kStatusBoxTextSize] = "";
    // The tag is kept wide for the comparison in Refresh and is converted only here, for joining
    // to the 8-bit label.
    Q6wzToazN(sz, m_wzTag, kStatusBoxTextSize - 1);
    FrmBoxSetText(this, FrmBoxLoadString(kIdsTagBoxLabel) + sz);
    return 1;
}

void CCurrentTagBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdSGMLElementsDlg);
}

BOOL CCurrentTagBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdSGMLElementsDlg);
    return m_bEnabled;
}

int CCurrentTagBox::Kind()
{
    return kStatusBoxCurrentTag;
}

int CCurrentTagBox::Measure(HDC hdc)
{
    return MeasureText(hdc, (FrmBoxLoadString(kIdsTagBoxLabel) + "WWWWWWWW").c_str());
}

// ---- Compiled logic ----

CLGCNameBox::CLGCNameBox() : CStatusBox(kStatusBoxTextMode), m_szName{} {}

int CLGCNameBox::Refresh()
{
    char sz[kStatusBoxTextSize] = "";
    SgmCompiledLogicName(sz, sizeof sz);
    if (std::strcmp(sz, m_szName) == 0 && !m_bNeedsFormat)
        return 0;
    std::strcpy(m_szName, sz);
    m_bNeedsFormat = TRUE;
    return 1;
}

int CLGCNameBox::Format()
{
    m_bNeedsFormat = FALSE;
    // An empty name selects the other label, and appending the name then adds nothing.
    FrmBoxSetText(this, FrmBoxLoadString(m_szName[0] != '\0' ? kIdsLgcBoxName : kIdsLgcBoxNone) + m_szName);
    return 1;
}

void CLGCNameBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdSGMLDocTypeDlg);
}

BOOL CLGCNameBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdSGMLDocTypeDlg);
    return m_bEnabled;
}

int CLGCNameBox::Kind()
{
    return kStatusBoxLgcName;
}

int CLGCNameBox::Measure(HDC hdc)
{
    return MeasureText(hdc, (FrmBoxLoadString(kIdsLgcBoxNone) + "WWWWWWWW").c_str());
}

// ---- Language ----

CLanguageBox::CLanguageBox() : CStatusBox(kStatusBoxTextMode) {}

// Keeps no copy of the last language, so there is nothing to compare and the text is rebuilt after
// each call.
int CLanguageBox::Refresh()
{
    m_bNeedsFormat = TRUE;
    return 1;
}

int CLanguageBox::Format()
{
    m_bNeedsFormat = FALSE;
    const WORD wLang = g_eng.wDocLanguage;
    // The language word holds two letters with the first in the low byte: 0x5355 gives 0x55 'U',
    // then 0x53 'S', so szCode is "US" and the text ends in " (US)".
    const char szCode[3] = {char(wLang & 0xFF), char(wLang >> 8), '\0'};
    char szName[66] = "";
    WutlGetLanguageName(szCode, szName, sizeof szName);
    FrmBoxSetText(this, std::string(szName) + " (" + szCode + ")");
    return 1;
}

void CLanguageBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdLanguageDlg);
}

BOOL CLanguageBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdLanguageDlg);
    return m_bEnabled;
}

int CLanguageBox::Kind()
{
    return kStatusBoxLanguage;
}

int CLanguageBox::Measure(HDC hdc)
{
    return MeasureText(hdc, "WWWWWWWWWWW");
}
