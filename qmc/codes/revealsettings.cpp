// revealsettings.cpp: the reveal-codes settings: saving them, PrefRevealCodes, the settings page's
// start and Apply, and PrefPowerBarEdit.
#include "codes/revealsettings.h"

#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "codes/seams.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/tokenparam.h"
#include "format/fonts/screenfonts.h"
#include "docwnd/panechrome.h"
#include "frame/ctxseams.h"
#include "frame/docchildren.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/oft/fontdlgseams.h"
#include "platform/win/win32.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <strings.h>

// Carries the reveal-codes settings between g_appRevealSettings, the registry, the PrefRevealCodes
// command and a settings page. The page works on an RVCPAGE copy: RvcPageInit fills it,
// RvcPageCommand and RvcPagePickColour change it and mark the changed parts, and RvcPageApply
// sends just those parts as a PrefRevealCodes command. That command checks its cells, stores what
// differs, rebuilds the display font and asks the panes to repaint. Changes to the settings set
// this flag, which RvcSaveSettings needs before it writes anything and which stays set when a
// write fails. The dialog form of RvcPageInit must run before the sample control can show the
// page, because it hooks RvcPageSampleProc and hands it the page's address.
BOOL g_fRvcSettingsDirty = FALSE;

namespace {

inline constexpr REGSAM kRvcSetKeyAccess = 0x2001F;
// Marks a colour that has not been chosen: the save leaves it out and the page shows the system
// colour instead. RGB leaves the top byte 0, so a colour built from cells can never equal it.
inline constexpr DWORD kRvcNoColour = 0xFFFFFFFF;

std::string SetKeyPath()
{
    return std::string(kAppSettingsRoot) + "\\Reveal Codes";
}

// The cells of PrefRevealCodes.
enum : UINT {
    // These are positions in the token, so a changed number breaks callers that fill the cells by
    // index. Positions 7 and 14 have no name here, and PrefRevealCodes neither checks nor reads
    // them.
    kRvcCellFace = 0,
    kRvcCellSize = 1,
    kRvcCellWindowSize = 2,
    kRvcCellShowOnNew = 3,
    kRvcCellDiamonds = 4,
    kRvcCellWrap = 5,
    kRvcCellDetail = 6,
    kRvcCellTextRed = 8,
    kRvcCellTextGreen = 9,    // read as the blue part: recorded macros rely on the order
    kRvcCellTextBlue = 10,    // read as the green part
    kRvcCellBackRed = 11,
    kRvcCellBackGreen = 12,   // read as the blue part
    kRvcCellBackBlue = 13,    // read as the green part
    kRvcCellSystemColours = 15,
    kRvcCellGoTo = 16,
};

// An absent cell passes, since it means that the setting stays as it is; a cell that is present
// must have the given type.
bool SetTyped(const CQMToken& tok, UINT i, DWORD dwType)
{
    return !tok.HasParam(i) || tok.CheckParam(i, dwType, FALSE) != 0;
}

bool SetIntCell(const CQMToken& tok, UINT i)
{
    return !tok.HasParam(i) || tok.IsParamIntType(i);
}

// A colour from three cells when any is present (absent ones count 0): red from iRed, green from
// iGreen, blue from iBlue.
bool SetColourFrom(const CQMToken& tok, UINT iRed, UINT iGreen, UINT iBlue, DWORD* pcr)
{
    // On false *pcr is left untouched, so the caller must test the result before it uses the
    // colour.
    if (!tok.HasParam(iRed) && !tok.HasParam(iGreen) && !tok.HasParam(iBlue))
        return false;
    // The cast keeps the low 8 bits of a cell, so 0x1FF counts as 0xFF.
    auto part = [&](UINT i) { return tok.HasParam(i) ? BYTE(tok.ParamValue(i)) : BYTE(0); };
    *pcr = RGB(part(iRed), part(iGreen), part(iBlue));
    return true;
}

// Stores a present cell as 0 or 1 and leaves the setting alone when the cell is absent. bChanged
// is set but never cleared here, so one flag can gather the outcome of a whole row of calls.
void SetApplySwitch(const CQMToken& tok, UINT i, DWORD& setting, bool& bChanged)
{
    if (!tok.HasParam(i))
        return;
    const DWORD f = tok.ParamValue(i) != 0 ? 1 : 0;
    if (setting != f) {
        setting = f;
        bChanged = true;
    }
}

}  // namespace

// Writes every setting in one go, not just the changed ones. TRUE also covers the cases where
// nothing had to be written; FALSE means that the key did not open or at least one value failed.
BOOL RvcSaveSettings()
{
    // While this window exists nothing is written and the flag is dropped, so changes noted up to
    // now are not saved unless something marks the settings dirty again.
    if (StyEditorWindow() != nullptr) {
        g_fRvcSettingsDirty = FALSE;
        return TRUE;
    }
    if (!g_fRvcSettingsDirty)
        return TRUE;
    const APPREVEALSETTINGS& s = g_appRevealSettings;
    CSysRegKey key(SetKeyPath().c_str(), kRvcSetKeyAccess);
    if (!key.IsOpen())
        return FALSE;
    BOOL fAll = SysRegWriteString(key, "Font Face", s.szFontFace, DWORD(std::strlen(s.szFontFace)));
    const struct {
        const char* pszName;
        WORD w;
    } sizes[] = {{"Font Size", s.wFontSize}, {"Initial Size", s.wInitialSize}};
    // The write stands before && so that it runs even after an earlier failure; with fAll first,
    // one failed value would keep the later ones from being written.
    for (const auto& v : sizes)
        fAll = SysRegWriteValue(key, v.pszName, kSysRegTypeShort, &v.w, sizeof v.w) && fAll;
    const struct {
        const char* pszName;
        DWORD f;
    } switches[] = {
        {"Show On New", s.fShowOnNew},
        {"Show Spaces As Diamonds", s.fSpacesAsDiamonds},
        {"Wrap Lines At Window", s.fWrapAtWindow},
        {"Show Codes In Detail", s.fCodesInDetail},
        {"Show Codes In Go To Dialog", s.fCodesInGoTo},
        {"Show Codes Help Prompts", s.fHelpPrompts},
        {"Use System Colors", s.fSystemColors},
    };
    for (const auto& v : switches)
        fAll = SysRegWriteValue(key, v.pszName, kSysRegTypeFlag, &v.f, sizeof v.f) && fAll;
    // An unchosen colour is skipped, not deleted: a value already in the key stays there.
    if (s.dwTextColor != kRvcNoColour)
        fAll = SysRegWriteValue(key, "Text Color", kSysRegTypeNumber, &s.dwTextColor, sizeof s.dwTextColor) && fAll;
    if (s.dwBackgroundColor != kRvcNoColour)
        fAll = SysRegWriteValue(key, "Background Color", kSysRegTypeNumber, &s.dwBackgroundColor,
                                sizeof s.dwBackgroundColor) &&
               fAll;
    // After a partial failure the flag stays set, and the next save writes all the values again.
    if (fAll)
        g_fRvcSettingsDirty = FALSE;
    return fAll;
}

namespace {

// A switch of the settings set to 0 or 1; the settings are dirty when it changed.
void SetSwitchDirty(DWORD& setting, DWORD fOn)
{
    // Reduced to 0 or 1 before the comparison, so a 5 over a stored 1 is no change.
    const DWORD f = fOn != 0 ? 1 : 0;
    if (setting != f) {
        setting = f;
        g_fRvcSettingsDirty = TRUE;
    }
}

}  // namespace

// Changes the setting in memory and marks it dirty; the registry is not touched until
// RvcSaveSettings runs.
void RvcSetShowOnNew(DWORD fShow)
{
    SetSwitchDirty(g_appRevealSettings.fShowOnNew, fShow);
}

void RvcSetHelpPrompts(DWORD fOn)
{
    SetSwitchDirty(g_appRevealSettings.fHelpPrompts, fOn);
}

// Remembers the pane's state for later windows: whether it is shown becomes the show-on-new
// switch, and its share becomes the initial size. It saves at once, but only when one of the two
// really changed.
void RvcNotePaneSize(BOOL fShown, int nShare)
{
    const bool bBefore = g_fRvcSettingsDirty != 0;
    // Cleared so that the flag afterwards tells whether this call changed something; the earlier
    // state is kept in bBefore.
    g_fRvcSettingsDirty = FALSE;
    RvcSetShowOnNew(fShown ? 1 : 0);
    // A hidden pane or a share outside 0 to kRvcMaxInitialSize leaves the stored size alone, so
    // hiding the pane does not lose its last size.
    if (fShown && nShare >= 0 && nShare <= kRvcMaxInitialSize && g_appRevealSettings.wInitialSize != WORD(nShare)) {
        g_appRevealSettings.wInitialSize = WORD(nShare);
        g_fRvcSettingsDirty = TRUE;
    }
    if (g_fRvcSettingsDirty)
        (void)RvcSaveSettings();
    // Stays dirty when the save failed or when changes were pending before the call. With bBefore
    // true and a successful save it is therefore TRUE again, and a later save repeats the write.
    g_fRvcSettingsDirty = g_fRvcSettingsDirty || bBefore;
}

// Applies the present cells to the settings and leaves the others as they are. A bad cell gives
// kTokBadParam with nothing changed; otherwise the result is 0, whether or not anything differed.
// The registry is not written here, the settings are only marked dirty.
int PrefRevealCodes(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    if (tok.m_cParams != kRvcPrefCells)
        return kTokBadParam;
    // Every cell is checked before anything changes.
    if (!SetTyped(tok, kRvcCellFace, kTpAnsiString) || !SetTyped(tok, kRvcCellSize, kTpTypeU) ||
        !SetTyped(tok, kRvcCellWindowSize, kTpTypeU))
        return kTokBadParam;
    for (UINT i : {kRvcCellShowOnNew, kRvcCellDiamonds, kRvcCellWrap, kRvcCellDetail, kRvcCellSystemColours, kRvcCellGoTo}) {
        if (!SetIntCell(tok, i))
            return kTokBadParam;
    }
    // Colour parts must be enum cells, the type that RvcPageApply gives them.
    for (UINT i : {kRvcCellTextRed, kRvcCellTextGreen, kRvcCellTextBlue, kRvcCellBackRed, kRvcCellBackGreen, kRvcCellBackBlue}) {
        if (!SetTyped(tok, i, kTpEnum))
            return kTokBadParam;
    }
    if (tok.HasParam(kRvcCellWindowSize) && tok.ParamValue(kRvcCellWindowSize) > kRvcMaxInitialSize)
        return kTokBadParam;
    // The type check alone does not rule out a null string, and the comparison below reads through
    // the pointer.
    if (tok.HasParam(kRvcCellFace) && tok.ParamPointer(kRvcCellFace) == nullptr)
        return kTokBadParam;

    APPREVEALSETTINGS& s = g_appRevealSettings;
    bool bChanged = false;
    if (tok.HasParam(kRvcCellFace)) {
        const char* psz = static_cast<const char*>(tok.ParamPointer(kRvcCellFace));
        // Case is ignored, so a name that differs only in case is no change and the stored
        // spelling stays. A longer name is cut to the buffer, and the last byte is set because
        // strncpy does not terminate a cut copy.
        if (strcasecmp(psz, s.szFontFace) != 0) {
            std::strncpy(s.szFontFace, psz, sizeof s.szFontFace - 1);
            s.szFontFace[sizeof s.szFontFace - 1] = 0;
            bChanged = true;
        }
    }
    if (tok.HasParam(kRvcCellSize) && s.wFontSize != WORD(tok.ParamValue(kRvcCellSize))) {
        s.wFontSize = WORD(tok.ParamValue(kRvcCellSize));
        bChanged = true;
    }
    if (tok.HasParam(kRvcCellWindowSize) && s.wInitialSize != WORD(tok.ParamValue(kRvcCellWindowSize))) {
        s.wInitialSize = WORD(tok.ParamValue(kRvcCellWindowSize));
        bChanged = true;
        // The current document window takes the size at once: the frame lays the pane out by its
        // tracker bar's share, which becomes the new size, and lays itself out again.
        if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr && pInfo->frameWnd != nullptr) {
            const FRMWNDEXTRA* pExtra = FrmWndExtra(pInfo->frameWnd);
            if (pExtra != nullptr && pExtra->hTrackerBar != nullptr)
                VwSetSplitFromPane(pExtra->hTrackerBar, pInfo, LONG(s.wInitialSize));
            else
                FrmRecalcDocFrame(pInfo->frameWnd);
        }
    }
    if (tok.HasParam(kRvcCellShowOnNew)) {
        const DWORD f = tok.ParamValue(kRvcCellShowOnNew) != 0 ? 1 : 0;
        if (s.fShowOnNew != f) {
            s.fShowOnNew = f;
            bChanged = true;
        }
        // The current document follows at once.
        CQMToken show(kCmdRevealCodes);
        // Sent whenever the cell is present, even if the stored switch already had this value,
        // because the current pane may be in the other state. If the cell cannot be made, the
        // command is skipped and the rest still applies.
        if (show.SetParamCount(1) != 0) {
            (void)show.SetParamInteger(0, LONG(f));
            (void)show.Send();
        }
    }
    SetApplySwitch(tok, kRvcCellDiamonds, s.fSpacesAsDiamonds, bChanged);
    SetApplySwitch(tok, kRvcCellWrap, s.fWrapAtWindow, bChanged);
    SetApplySwitch(tok, kRvcCellDetail, s.fCodesInDetail, bChanged);
    SetApplySwitch(tok, kRvcCellGoTo, s.fCodesInGoTo, bChanged);
    DWORD cr = 0;
    // The blue and green indexes are passed swapped to match the cell order. With cell 8 = 0x10,
    // cell 9 = 0x20 and cell 10 = 0x30 the colour is RGB(0x10, 0x30, 0x20), stored as 0x00203010.
    if (SetColourFrom(tok, kRvcCellTextRed, kRvcCellTextBlue, kRvcCellTextGreen, &cr) && s.dwTextColor != cr) {
        s.dwTextColor = cr;
        bChanged = true;
    }
    if (SetColourFrom(tok, kRvcCellBackRed, kRvcCellBackBlue, kRvcCellBackGreen, &cr) && s.dwBackgroundColor != cr) {
        s.dwBackgroundColor = cr;
        bChanged = true;
    }
    SetApplySwitch(tok, kRvcCellSystemColours, s.fSystemColors, bChanged);
    // Without a change the font is not rebuilt, no pane repaints and the settings are not marked
    // dirty.
    if (!bChanged)
        return 0;
    // The panes draw with the new font, measures and colours.
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hPane = pInfo != nullptr ? RvcPaneWindow(pInfo->frameWnd) : nullptr;
    // The font is set up before the repaints are asked for, so the panes do not draw with the old
    // one. Without a current pane the desktop window stands in for the screen.
    DspSetupRevealCodesFont(hPane != nullptr ? hPane : GetDesktopWindow());
    g_fRvcSettingsDirty = TRUE;
    RvcInvalidateCurrentPane();
    RvcRefreshAllPanes();
    return 0;
}

// Takes nothing from its own token and answers 0 whatever the dialog's command returns.
int PrefPowerBarEdit(CQMToken* /*pToken*/)
{
    CQMToken tok(kCmdPowerBarOptionsDlg);
    (void)tok.Send();
    return 0;
}

void RvcPageInit(RVCPAGE& page)
{
    const APPREVEALSETTINGS& s = g_appRevealSettings;
    // Starts from a fresh page, so no change marks of an earlier use remain. The copy below also
    // relies on it: strncpy stops one byte short, and the zero left there ends a cut name.
    page = RVCPAGE{};
    std::strncpy(page.szFace, s.szFontFace, sizeof page.szFace - 1);
    if (page.szFace[0] == 0) {
        LOGFONTA lf{};
        if (GetObjectA(GetStockObject(ANSI_VAR_FONT), sizeof lf, &lf) != 0)
            std::strncpy(page.szFace, lf.lfFaceName, sizeof page.szFace - 1);
    }
    page.wFontSize = s.wFontSize;
    page.fDiamonds = s.fSpacesAsDiamonds;
    page.fWrap = s.fWrapAtWindow;
    page.fDetail = s.fCodesInDetail;
    page.fGoTo = s.fCodesInGoTo;
    page.fSystemColors = s.fSystemColors;
    // With system colours on the page holds the system's colour, not the stored one, which stays
    // in the settings.
    page.crText = s.fSystemColors != 0 || s.dwTextColor == kRvcNoColour ? GetSysColor(COLOR_BTNTEXT) : s.dwTextColor;
    page.crBack = s.fSystemColors != 0 || s.dwBackgroundColor == kRvcNoColour ? GetSysColor(COLOR_BTNFACE)
                                                                             : s.dwBackgroundColor;
}

// Sends one PrefRevealCodes command holding only the cells whose bits are set in dwChanged; an
// absent cell leaves its setting alone. The result is that of the command, or kTokFailed when the
// cells could not be made. The page is not altered, so its change bits stay set.
int RvcPageApply(const RVCPAGE& page)
{
    CQMToken tok(kCmdPrefRevealCodes);
    if (tok.SetParamCount(kRvcPrefCells) == 0)
        return kTokFailed;
    const DWORD m = page.dwChanged;
    if ((m & kRvcPageFont) != 0) {
        (void)tok.SetParamAnsiString(kRvcCellFace, page.szFace);
        (void)tok.SetParamU16(kRvcCellSize, page.wFontSize);
    }
    const struct {
        DWORD dwBit;
        UINT iCell;
        DWORD f;
    } checks[] = {{kRvcPageDiamonds, kRvcCellDiamonds, page.fDiamonds},
                  {kRvcPageWrap, kRvcCellWrap, page.fWrap},
                  {kRvcPageDetail, kRvcCellDetail, page.fDetail},
                  {kRvcPageGoTo, kRvcCellGoTo, page.fGoTo}};
    for (const auto& c : checks) {
        if ((m & c.dwBit) != 0)
            (void)tok.SetParamInteger(c.iCell, c.f != 0 ? 1 : 0);
    }
    if (page.fSystemColors == 0) {
        // Green goes into the cell named blue and blue into the one named green, the counterpart
        // of the swap in PrefRevealCodes. Changing one side alone would exchange the two parts.
        if ((m & kRvcPageTextColour) != 0) {
            (void)tok.SetParamEnum(kRvcCellTextRed, GetRValue(page.crText));
            (void)tok.SetParamEnum(kRvcCellTextBlue, GetGValue(page.crText));
            (void)tok.SetParamEnum(kRvcCellTextGreen, GetBValue(page.crText));
        }
        if ((m & kRvcPageBackColour) != 0) {
            (void)tok.SetParamEnum(kRvcCellBackRed, GetRValue(page.crBack));
            (void)tok.SetParamEnum(kRvcCellBackBlue, GetGValue(page.crBack));
            (void)tok.SetParamEnum(kRvcCellBackGreen, GetBValue(page.crBack));
        }
        if ((m & (kRvcPageTextColour | kRvcPageBackColour)) != 0)
            RvcRefreshAllPanes();
    }
    if ((m & kRvcPageSystemColours) != 0)
        (void)tok.SetParamInteger(kRvcCellSystemColours, page.fSystemColors != 0 ? 1 : 0);
    return tok.Send();
}

namespace {

// The window property that holds the sample's former window procedure; its presence also shows
// that the sample is already hooked.
constexpr char kRvcSampleOldProc[] = "QmRvcSampleProc";

// The colours the sample and the pickers show: the system's while system colours are on.
COLORREF PageTextColour(const RVCPAGE& page)
{
    return page.fSystemColors != 0 ? GetSysColor(COLOR_BTNTEXT) : page.crText;
}
COLORREF PageBackColour(const RVCPAGE& page)
{
    return page.fSystemColors != 0 ? GetSysColor(COLOR_BTNFACE) : page.crBack;
}

void RepaintSample(HWND hDlg)
{
    if (HWND hSample = GetDlgItem(hDlg, kRvcPageSample))
        InvalidateRect(hSample, /*lpRect=*/nullptr, /*bErase=*/TRUE);
}

DWORD Checked(HWND hDlg, int nId)
{
    // A box in the indeterminate state counts as 0.
    return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED ? 1 : 0;
}

}  // namespace

// Prepares the controls from the page. The page's address is kept on the sample control, so the
// same object must stay in place for as long as that control exists.
void RvcPageInit(HWND hDlg, RVCPAGE& page)
{
    RvcPageInit(page);
    // The pickers hide themselves as they are made; the page shows them in their modes.
    for (const auto& [nId, wMode] : {std::pair{kRvcPageTextPicker, kRvcPickerModeText}, std::pair{kRvcPageBackPicker, kRvcPickerModeBack}}) {
        SendDlgItemMessageA(hDlg, nId, kRvcPickerSetMode, wMode, 0);
        if (HWND h = GetDlgItem(hDlg, nId); h != nullptr)
            ShowWindow(h, SW_SHOW);
    }
    const struct {
        int nId;
        DWORD f;
    } boxes[] = {{kRvcPageDiamondsBox, page.fDiamonds}, {kRvcPageWrapBox, page.fWrap},
                 {kRvcPageDetailBox, page.fDetail},     {kRvcPageGoToBox, page.fGoTo},
                 {kRvcPageSystemBox, page.fSystemColors}};
    // CheckDlgButton sends no click notification, so setting the boxes here does not mark anything
    // as changed.
    for (const auto& b : boxes)
        CheckDlgButton(hDlg, b.nId, b.f != 0 ? BST_CHECKED : BST_UNCHECKED);
    RvcPageEnableColors(hDlg, page);
    // Hooked only once: a second call would store RvcPageSampleProc as its own former procedure,
    // and passing a message on would then recurse without end.
    if (HWND hSample = GetDlgItem(hDlg, kRvcPageSample); hSample != nullptr && GetPropA(hSample, kRvcSampleOldProc) == nullptr) {
        SetPropA(hSample, kRvcPageSampleProp, &page);
        const LONG_PTR lOld = SetWindowLongPtrA(hSample, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RvcPageSampleProc));
        SetPropA(hSample, kRvcSampleOldProc, reinterpret_cast<HANDLE>(lOld));
    }
}

// Stores the picked colour without its top byte and then lets RvcPageCommand mark the change and
// repaint the sample, which must already find the new colour. An id other than the two pickers
// changes nothing and gives 0.
DWORD RvcPagePickColour(HWND hDlg, RVCPAGE& page, int nId, COLORREF cr)
{
    if (nId == kRvcPageTextPicker)
        page.crText = cr & 0x00FFFFFF;
    else if (nId == kRvcPageBackPicker)
        page.crBack = cr & 0x00FFFFFF;
    else
        return 0;
    return RvcPageCommand(hDlg, page, nId);
}

void RvcPageEnableColors(HWND hDlg, const RVCPAGE& page)
{
    SendDlgItemMessageA(hDlg, kRvcPageTextPicker, kRvcPickerSetColour, 0, LPARAM(PageTextColour(page)));
    SendDlgItemMessageA(hDlg, kRvcPageBackPicker, kRvcPickerSetColour, 0, LPARAM(PageBackColour(page)));
    // Runs over the whole id range, so the ids from the text label to the back picker must stay
    // together: a control numbered between them is switched too.
    for (int nId = kRvcPageTextLabel; nId <= kRvcPageBackPicker; ++nId)
        if (HWND h = GetDlgItem(hDlg, nId))
            EnableWindow(h, page.fSystemColors == 0);
}

// Takes a control's new state into the page and returns the change bit it added, or 0 for an
// unknown control or a font dialog that gave no usable result. Bits only gather: a box switched on
// and off again stays marked, and PrefRevealCodes then finds no difference.
DWORD RvcPageCommand(HWND hDlg, RVCPAGE& page, int nId)
{
    DWORD dwBit = 0;
    switch (nId) {
    case kRvcPageWrapBox: page.fWrap = Checked(hDlg, nId); dwBit = kRvcPageWrap; break;
    case kRvcPageDiamondsBox: page.fDiamonds = Checked(hDlg, nId); dwBit = kRvcPageDiamonds; break;
    case kRvcPageDetailBox: page.fDetail = Checked(hDlg, nId); dwBit = kRvcPageDetail; break;
    case kRvcPageGoToBox: page.fGoTo = Checked(hDlg, nId); dwBit = kRvcPageGoTo; break;
    case kRvcPageTextPicker:
        dwBit = kRvcPageTextColour;
        RepaintSample(hDlg);
        break;
    case kRvcPageBackPicker:
        dwBit = kRvcPageBackColour;
        RepaintSample(hDlg);
        break;
    case kRvcPageSystemBox:
        // The switch is stored first because both calls below choose their colours by it.
        page.fSystemColors = Checked(hDlg, nId);
        dwBit = kRvcPageSystemColours;
        RvcPageEnableColors(hDlg, page);
        RepaintSample(hDlg);
        break;
    case kRvcPageFontButton: {
        // The dialog works in points; the setting is the character height, points x 5 / 3.
        std::string strFace = page.szFace;
        // Whole points, rounded down: a height of 20 gives 12 points.
        int nPoints = page.wFontSize * 3 / 5;
        if (!oftFontDialog(hDlg, page.szFace, &strFace, &nPoints) || nPoints <= 0)
            return 0;
        std::snprintf(page.szFace, sizeof page.szFace, "%s", strFace.c_str());
        // The + 2 rounds up so that the points survive the way back: 10 points give 52 / 3 = 17,
        // and 17 * 3 / 5 is 10 again. Rounded down it would be 16, which reads back as 9. The
        // result is capped at what a WORD holds.
        page.wFontSize = WORD(std::min(0xFFFF, (nPoints * 5 + 2) / 3));
        dwBit = kRvcPageFont;
        RepaintSample(hDlg);
        break;
    }
    default: return 0;
    }
    page.dwChanged |= dwBit;
    return dwBit;
}

// Paints the face name in the page's font and colours and passes other messages to the procedure
// it replaced. It reads the page at each paint, so a repaint is enough to show a change.
LRESULT CALLBACK RvcPageSampleProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const auto* pPage = static_cast<const RVCPAGE*>(GetPropA(hWnd, kRvcPageSampleProp));
    const auto pfnOld = reinterpret_cast<WNDPROC>(GetPropA(hWnd, kRvcSampleOldProc));
    switch (uMsg) {
    case WM_ERASEBKGND:
        // Reports the background as erased, which avoids a flash before WM_PAINT fills it.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        // BeginPaint and EndPaint run even without a page, since they validate the window;
        // otherwise WM_PAINT would keep coming.
        HDC hdc = BeginPaint(hWnd, &ps);
        if (pPage != nullptr) {
            RECT rc{};
            GetClientRect(hWnd, &rc);
            InflateRect(&rc, -2, -2);
            HBRUSH hbr = CreateSolidBrush(PageBackColour(*pPage));
            FillRect(hdc, &rc, hbr);
            DeleteObject(hbr);
            HFONT hFont = CreateFontA(pPage->wFontSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                      pPage->szFace);
            const int nSaved = SaveDC(hdc);
            // Keeps a wide face name inside the inner rectangle; RestoreDC takes the clip and the
            // text settings back.
            IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
            HGDIOBJ hOld = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, PageTextColour(*pPage));
            DrawTextA(hdc, pPage->szFace, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            // The font must be out of the device context before it is deleted.
            if (hOld != nullptr)
                SelectObject(hdc, hOld);
            RestoreDC(hdc, nSaved);
            if (hFont != nullptr)
                DeleteObject(hFont);
        }
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_NCDESTROY:
        // Properties have to be removed before the window is gone. pfnOld was read at the top, so
        // it can still be put back and given this last message.
        RemovePropA(hWnd, kRvcPageSampleProp);
        RemovePropA(hWnd, kRvcSampleOldProc);
        if (pfnOld != nullptr) {
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
            return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    default:
        return pfnOld != nullptr ? CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam)
                                 : DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}
