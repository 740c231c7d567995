// typedecho.cpp: the quick echo of typed text at the insertion point.
#include "files/typedecho.h"

#include "commands/typing.h"
#include "display/driver/drawsetup.h"
#include "engine/redrawflags.h"
#include "display/driver/update.h"
#include "display/lines/lineattr.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "format/breaks/linereset.h"
#include "format/pageseams.h"
#include "format/fmtstate.h"
#include "format/fonts/fontcache.h"
#include "format/state/refresh.h"
#include "format/state/widewidth.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>

namespace {

// The longest text echoed at once; a longer one is left to the reformat.
constexpr size_t kEchoMaxChars = 256;

// Whether the screen may be drawn on directly for the insertion point (the states in which the
// echo draws what the reformat will draw in the same place).
bool EchoStateAllows()
{
    if (!FmtDisplayOn() || g_dsp.cPaintSuppress != 0)
        return false;
    if ((g_eng.redraw.flags & (kRedrawWhole | kRedrawReposition)) != 0)
        return false;
    const DOCSTATE& d = g_eng.doc;
    // A cursor moved without formatting leaves the running state stale: its x is not the
    // insertion point's. At the start of a line the line's record is not yet laid out for the
    // text that comes (an empty line takes its height and baseline from the first character).
    if ((d.bFmtFlags & kEngFmtMovedRaw) != 0 || g_fmt.lineTextChars == 0)
        return false;
    if ((d.bTableState & kEngTableIn) != 0 || d.bColumns != 0 || d.hParent != nullptr)
        return false;
    // An attribute in force at the cursor draws the text in a font of its own: the reformat does.
    if (g_fmt.wAttrMask != 0)
        return false;
    // A laid-out line on a laid-out page: the echo stands where that line is drawn.
    return d.aLists[kDspListLines].cPerBlock != 0 && d.aLists[kDspListPages].pCurrent != nullptr;
}

// The characters as the view's text output takes them, or false when one of them is not
// plainly drawable: only printable ASCII, which every font shows as itself, goes straight out.
bool EchoBytes(LPCWSTR16 pwz, std::string* pstr, LONG* plWidth)
{
    LONG lWidth = 0;
    for (size_t i = 0; pwz[i] != 0; ++i) {
        const WCHAR16 ch = pwz[i];
        if (i >= kEchoMaxChars || !EdtIsValidChar(ch) || ch < 0x20 || ch > 0x7E)
            return false;
        pstr->push_back(char(ch));
        lWidth += FmtCharWidth(BYTE(ch));
    }
    *plWidth = lWidth;
    return !pstr->empty();
}

}  // namespace

BOOL EdtEchoTypedText(LPCWSTR16 pwzText)
{
    // The typing road's tests follow the echo through its record (the text's first character).
    EngSeamRecord("EdtEchoTypedText", pwzText != nullptr ? pwzText[0] : -1);
    if (pwzText == nullptr || !EchoStateAllows())
        return FALSE;
    std::string strText;
    LONG lWidth = 0;
    if (!EchoBytes(pwzText, &strText, &lWidth))
        return FALSE;
    const FMTSTATE& f = g_fmt;
    LONG x = 0;
    LONG yCaret = 0;
    DWORD dwPlacement = 0;
    FmtCaretPosition(&x, &yCaret, &dwPlacement);
    // Nor past where the line breaks (a box beside the line ends it early): the reformat wraps
    // the text there, and echoed characters would stand where the box is drawn.
    const LONG lLimit = f.lineLimit != 0 ? std::min<LONG>(f.lRightLimit, f.lineLimit) : f.lRightLimit;
    if (x + lWidth > lLimit)
        return FALSE;

    VIEWSTATE* pView = g_dsp.pView;
    const VIEWOPS* ops = pView->ops;
    const auto* pPage = reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
    const DSPLINE& line = f.lineRec;
    // The page's origin and the line's baseline as the line drawer sets them up.
    const bool fPageView = (pView->wViewMode & 0x03) == kVwViewPage;
    LONG lOriginY = 0;
    ops->BeginDraw(pView);
    ops->PrepareDC();
    if (fPageView) {
        ops->SetPageOrigin(pPage->leftOffset, LONG(pPage->absTopPage));
        lOriginY = FmtCenterOffset(*pPage);
    } else {
        ops->SetPageOrigin(0, LONG(pPage->absTopNormal));
    }
    const LONG lTop = LONG(fPageView ? line.topPage : line.topNormal) + lOriginY;
    const LONG lBaseline = LONG(DspSnapToPixelY(pView, WORD(lTop))) + DspSnapToPixelY(pView, line.baselineScreen);

    // The page drawer holds off while the text goes out, so nothing is drawn over it meanwhile.
    struct HOLD {
        HOLD() { FmtDrawHoldAdd(); }
        ~HOLD() { SysDrawHoldRelease(); }
    } hold;
    // The colour in force at the insertion point, as the line's attribute record holds it.
    LINEATTRREC attr{};
    FmtBuildLineAttr(&attr);
    BYTE abColour[4] = {};
    DspLineAttrColour(attr, abColour);
    ops->HideCaret(pView);
    // The text is clipped to the line's area, as the line drawer clips the line's text: ink the
    // screen font puts beyond the line (a descender below a line lower than the font) would be
    // left on the screen, since no redraw of the line draws or erases there.
    const LONG lHeight = fPageView ? line.heightPage : line.heightNormal;
    const LONG lClipTop = std::min<LONG>(DspSnapToPixelY(pView, WORD(lTop)), std::max<LONG>(lTop - line.overhang, 0));
    const LONG lClipBottom = DspSnapToPixelY(pView, WORD(lTop + lHeight));
    ops->PushClip();
    ops->SetClipRect(line.left, lClipTop, LONG(line.left) + line.width, lClipBottom);
    if (const AFONTSCREEN* pFont = DspFontSlotRecord(f.currentFont); pFont != nullptr)
        ops->SetFont(pFont->font);
    ops->SetAttributes(0, 0);
    ops->SetTextColor(abColour[0], abColour[1], abColour[2], abColour[3]);
    ops->SetPenPosition(x, lBaseline);
    const bool fTwoByte = (pView->bTextFlags & kVwTextTwoByte) != 0;
    if (fTwoByte) {
        std::string strWide;
        for (const char c : strText) {
            strWide.push_back(c);
            strWide.push_back('\0');
        }
        ops->TextOut(UINT(strText.size()), reinterpret_cast<const BYTE*>(strWide.data()));
    } else {
        ops->TextOut(UINT(strText.size()), reinterpret_cast<const BYTE*>(strText.data()));
    }
    ops->PopClip();
    ops->ShowCaret(pView);
    ops->EndDraw();
    return TRUE;
}
