// combohandler.cpp: the property bar's combo boxes send the commands of what the user chose.
#include "commands/combohandler.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "core/token.h"
#include "frame/docwndinfo.h"
#include "graphics/seams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/winuser.h"
#include "sgml/comboseams.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum : WORD {
    kComboCmdZoom = 0x017F,
};
inline constexpr int kComboEditBox = 2;
inline constexpr BYTE kComboNoStyleNumber = 255;
// One point is 16 2/3 units, so 12 points give 200 and 10 points give 166.67, which ComboSizeBox
// rounds to 167.
inline constexpr double kComboUnitsPerPoint = 1200.0 / 72.0;

// The buffer has one byte more than the reported length for the terminator, then shrinks to the
// count really copied. An empty or failed read gives an empty string.
std::string ComboWindowText(HWND hWnd)
{
    const int cch = GetWindowTextLengthA(hWnd);
    std::string str(size_t(cch > 0 ? cch : 0) + 1, '\0');
    const int n = GetWindowTextA(hWnd, str.data(), int(str.size()));
    str.resize(size_t(n > 0 ? n : 0));
    return str;
}

// The chosen item's text; empty without a chosen item.
std::string ComboChosenText(HWND hCombo)
{
    const LRESULT i = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (i == CB_ERR)
        return std::string();
    // CB_GETLBTEXT takes no buffer size, so the length has to be asked for first and the buffer
    // made large enough, terminator included.
    const LRESULT cch = SendMessageA(hCombo, CB_GETLBTEXTLEN, WPARAM(i), 0);
    if (cch == CB_ERR || cch < 0)
        return std::string();
    std::string str(size_t(cch) + 1, '\0');
    const LRESULT n = SendMessageA(hCombo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(str.data()));
    str.resize(n == CB_ERR ? 0 : size_t(n));
    return str;
}

// The result keeps its terminating zero, so its data can be passed on as a string. There is room
// for one unit per byte of str.
std::vector<WCHAR16> ComboWide(const std::string& str)
{
    std::vector<WCHAR16> wide(str.size() + 1, 0);
    (void)Q6azTowz(wide.data(), str.c_str());
    return wide;
}

// The token goes out only when both its count and its value were accepted; otherwise nothing is
// sent and the caller is not told.
void ComboSendInteger(WORD wNumber, LONG l)
{
    CQMToken tok(wNumber);
    if (tok.SetParamCount(1) && tok.SetParamInteger(0, l) != 0)
        (void)tok.Send();
}

void ComboSendText(WORD wNumber, const std::string& str)
{
    // Held in a local so that the text outlives the Send below.
    const std::vector<WCHAR16> wide = ComboWide(str);
    CQMToken tok(wNumber);
    if (tok.SetParamCount(1) && tok.SetParamString(0, wide.data()) != 0)
        (void)tok.Send();
}

void ComboFocusDocument()
{
    // The pane window comes first, the document window second; with neither, the focus stays where
    // it is.
    const DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    HWND hWnd = pInfo != nullptr && pInfo->paneWnd != nullptr ? pInfo->paneWnd : CmdAppCurDocWnd();
    if (hWnd != nullptr)
        (void)SetFocus(hWnd);
}

int ComboFaceBox(HWND hCombo, UINT nCode)
{
    if (nCode == kEdtComboTyped) {
        const std::string strTyped = ComboWindowText(hCombo);
        // Starting at -1 searches the whole list. The match ignores case, so a typed "arial" finds
        // "Arial", and the list's spelling is what gets applied.
        const LRESULT i = SendMessageA(hCombo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(strTyped.c_str()));
        if (i == CB_ERR) {
            ComboFocusDocument();
            return kEdtComboHandled;
        }
        (void)SendMessageA(hCombo, CB_SETCURSEL, WPARAM(i), 0);
        // From here a typed face takes the same path as a chosen one, which reads the text back
        // from the item just selected.
        nCode = kEdtComboChosen;
    }
    if (nCode != kEdtComboChosen)
        return 0;
    (void)CmdAppEndFeaturePreview();
    const std::string strFace = ComboChosenText(hCombo);
    if (!strFace.empty()) {
        // Read once before anything is sent, so that the begin and end commands stay paired
        // whatever the font command does to the mode.
        const bool fBox = AppGraphicEditMode() == kComboEditBox;
        if (fBox)
            CQMToken(kCmdDropCapBegin).Send();
        ComboSendText(kCmdFont, strFace);
        if (fBox)
            ComboSendInteger(kCmdDropCapEnd, 1);
    }
    ComboFocusDocument();
    return kEdtComboHandled;
}

int ComboSizeBox(HWND hCombo, UINT nCode)
{
    if (nCode != kEdtComboTyped && nCode != kEdtComboChosen)
        return 0;
    (void)CmdAppEndFeaturePreview();
    const std::string str = nCode == kEdtComboTyped ? ComboWindowText(hCombo) : ComboChosenText(hCombo);
    char* pEnd = nullptr;
    // Parsing stops at the first character that is no part of a number: "12 pt" gives 12, while
    // "abc" leaves pEnd at the start and is refused.
    const double dPoints = std::strtod(str.c_str(), &pEnd);
    // strtod also accepts "inf" and "nan", hence the finite test. The upper bound keeps the
    // converted size below 166,667 units, well inside a LONG.
    const bool fSize = pEnd != str.c_str() && std::isfinite(dPoints) && dPoints > 0 && dPoints < 10000;
    if (fSize) {
        CQMToken tok(kCmdFontSize);
        if (tok.SetParamCount(1) && tok.SetParamMeasure(0, LONG(std::lround(dPoints * kComboUnitsPerPoint))) != 0)
            (void)tok.Send();
    }
    ComboFocusDocument();
    return kEdtComboHandled;
}

int ComboStyleBox(HWND hCombo, UINT nCode)
{
    if (nCode != kEdtComboChosen)
        return 0;
    const LRESULT i = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (i == CB_ERR)
        return kEdtComboHandled;
    const DWORD dwData = DWORD(SendMessageA(hCombo, CB_GETITEMDATA, WPARAM(i), 0));
    // The whole low word must be tested before the low byte: the QuickFont mark 0x0E03 ends in
    // 0x03 and would otherwise pass for style 3. Data 0x00050E03 sends QuickFont 5, a low byte of
    // 7 sends style 7, and 255 sends the item's text.
    if (LOWORD(dwData) == kEdtComboQuickFontItem)
        ComboSendInteger(kCmdQuickFontList, HIWORD(dwData));
    else if (LOBYTE(dwData) != kComboNoStyleNumber)
        ComboSendInteger(kCmdStyleOn, LOBYTE(dwData));
    else
        ComboSendText(kCmdStyleOn, ComboChosenText(hCombo));
    // The text typed next goes to the document, not into the box (whose field takes the keys
    // while it has the focus).
    ComboFocusDocument();
    return kEdtComboHandled;
}

int ComboZoomBox(HWND hCombo, UINT nCode)
{
    if (nCode != kEdtComboChosen)
        return 0;
    const LRESULT i = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    // The item's data is sent unchanged. Unlike the face, size and style boxes, this one does not
    // move the focus.
    if (i != CB_ERR)
        ComboSendInteger(kComboCmdZoom, LONG(SendMessageA(hCombo, CB_GETITEMDATA, WPARAM(i), 0)));
    return kEdtComboHandled;
}

} // namespace

int EdtPropertyBarCombo(HWND hCombo, UINT nId, UINT nCode)
{
    switch (nId) {
    case kEdtComboFace: return ComboFaceBox(hCombo, nCode);
    case kEdtComboSize: return ComboSizeBox(hCombo, nCode);
    case kEdtComboQuickFonts:
    case kEdtComboStyles: return ComboStyleBox(hCombo, nCode);
    case kEdtComboZoom: return ComboZoomBox(hCombo, nCode);
    case kEdtComboElements:
        // Every notification code is passed on and answered as handled, whereas the other boxes
        // return 0 for codes they leave alone.
        SgcElementBoxNotify(hCombo, nCode);
        return kEdtComboHandled;
    default: return 0;
    }
}
