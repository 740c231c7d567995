// fontboxes.cpp: the property bar's face, size and style boxes' texts.
#include "format/fonts/fontboxes.h"

#include "bars/boxseams.h"
#include "core/token.h"
#include "dialogs/21/pointsizeseams.h"
#include "docwnd/dropcap.h"
#include "engine/ctxseams.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "format/fonts/cursorstate.h"
#include "format/fonts/fontcmds.h"
#include "format/fonts/quickfont.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/codepage.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <cstring>

namespace {

// Cuts an UTF-8 text to cchMax characters, never inside a character.
void CutToChars(std::string* p, size_t cchMax)
{
    size_t cch = 0;
    for (size_t i = 0; i < p->size(); ++i) {
        if ((BYTE((*p)[i]) & 0xC0) == 0x80)
            continue;
        if (cch == cchMax) {
            p->resize(i);
            return;
        }
        ++cch;
    }
}

// The actual font at the selection start of the font commands' channel: the selection-start
// slot refreshed from the saved mark.
WORD SelectionStartFont()
{
    FmtGotoSavedMark();
    FmtSaveCursorState(kFmtSlotSelStart, 0);
    return g_fntCmd.secondFontMode != 0 ? g_fmtCursorState.selStart.baseFont2 : g_fmtCursorState.selStart.baseFont;
}

}  // namespace

int DspFontBoxText(FNTBOXREQUEST* pRequest)
{
    pRequest->text.clear();
    switch (pRequest->wBox) {
    case kBarBoxPowerFont: {
        std::u16string face;
        std::u16string style;
        if (g_eng.doc.wSelection != 0) {
            // The selection-start font's own names.
            (void)DspGetFontFaceNames(SelectionStartFont(), &face, &style);
            if (!style.empty())
                face += u" " + style;
        } else {
            (void)FntQueryFontName(&face, &style, 0);
            // The library's face stands where the queried name does not begin with it.
            QMFM q{};
            if (FntSelectedFontMetrics(kFntCurrentFont, &q, nullptr) && q.szFace[0] != 0) {
                const std::u16string libFace = FntQmfmFace(q);
                if (face.compare(0, libFace.size(), libFace) != 0)
                    face = libFace;
            }
        }
        pRequest->text = FntUtf8(face);
        CutToChars(&pRequest->text, kBarFaceChars);
        BarSetBoxItemText(pRequest->wBox, pRequest->text);
        return kBarBoxTextShown;
    }
    case kBarBoxPowerSize: {
        // The selection-start font's size with a selection; FntQueryFontSize answers 12 points
        // when the query gives nothing or 0.
        std::u16string face;
        std::u16string style;
        WORD wSize = g_eng.doc.wSelection != 0 ? WORD(DspGetFontFaceNames(SelectionStartFont(), &face, &style)) : 0;
        if (wSize == 0)
            wSize = FntQueryFontSize(0);
        pRequest->text = DlgFormatPointSize(wSize);
        BarSetBoxItemText(pRequest->wBox, pRequest->text);
        return kBarBoxTextShown;
    }
    case kBarBoxPowerStyle:
    case kBarBoxPowerStyleCB:
        pRequest->text = EdtCurrentStyleName();
        return kBarBoxStylesDlg;
    case kBarBoxPromptAsYouGo:
        return kBarBoxProofList;
    case kBarBoxSgmlElements:
        return kBarBoxElementsDlg;
    default:
        return 0;
    }
}

int FntFaceBoxCompare(const char* pszA, const char* pszB)
{
    return lstrcmpiA(pszA, pszB);
}

void FntBoxPreviewTimer(bool fFaceBox)
{
    const bool fDropCap = fFaceBox && EngDropCapEditing() && g_eng.doc.wSelection == 0;
    if (fDropCap) {
        CQMToken begin(kCmdDropCapBegin);
        (void)begin.Send();
    }
    BarRunFontPreview(fFaceBox);
    if (fDropCap) {
        CQMToken end(kCmdDropCapEnd);
        (void)end.SetParamCount(1);
        (void)end.SetParamInteger(0, 1);
        (void)end.Send();
    }
}

BOOL FntMeasureMenuItem(HDC hdc, const char* pszText, BOOL fLargeIcons, MEASUREITEMSTRUCT* pItem)
{
    if (pItem->itemID >= kBarPopupItemFirst && pItem->itemID <= kBarPopupItemLast)
        return FALSE;
    SIZE size{};
    (void)GetTextExtentPoint32A(hdc, pszText, int(std::strlen(pszText)), &size);
    UINT cx = UINT(size.cx) + UINT(GetSystemMetrics(SM_CXMENUCHECK));
    if (fLargeIcons)
        cx += kMenuLargeIconExtra;
    pItem->itemWidth = cx;
    pItem->itemHeight = UINT(size.cy) + kMenuItemExtraHeight;
    return TRUE;
}
