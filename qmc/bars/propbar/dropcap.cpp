// dropcap.cpp: the quick drop-cap styles, the current style's query, the drop-cap feature bar
// command and the drop-cap dialog's order of commands around the font dialog.
#include "bars/propbar/dropcap.h"

#include "boxes/dropcap/dropcap.h"
#include "boxes/dropcapseams.h"
#include "cmdnumbers.h"
#include "commands/selqueries.h"
#include "core/exec.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/21/dropcapdlgseams.h"
#include "display/dspseams.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "engine/compatoptions.h"
#include "print/fontdoc.h"
#include "format/fontseams.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

namespace {

// One in 16.16 fixed point: a whole number n is sent as n * 0x10000, so 3 lines become 0x30000.
inline constexpr LONG kCapFixedOne = 0x10000;
inline constexpr BYTE kSampleDropCap = 6;
inline constexpr double kSamplePointSize = 600.0;
inline constexpr BYTE kSampleMode = 3;
inline constexpr DWORD kDropCapFontControls = 0x180367;
inline constexpr int kCapResultOk = 1;
inline constexpr int kCapResultCancel = 2;

// The quick styles: horizontal adjustment (percent into the margin), size (lines), vertical.
struct DROPCAPSTYLE {
    LONG lHorizontal;
    LONG lSize;
    LONG lVertical;
};
// The row index is the style number. Row 0 is only compared against, since applying style 0 sends
// DropCapOff instead of its values.
constexpr DROPCAPSTYLE kDropCapStyleRows[kDropCapStyles] = {{0, 0, 0}, {100, 3, 0}, {50, 3, 0}, {0, 3, 0}};

// The attribute bits of query 0x41C3 and the dialog flag each gives.
struct ATTRMAP {
    DWORD dwAttribute;
    DWORD dwFlag;
};
// Bits combine: attributes 0x1100 give 0x02 | 0x01 = 0x03. Both 0x0800 and 0x4000 give 0x04, so
// the flags can't be mapped back to attributes.
constexpr ATTRMAP kAttrMap[] = {{0x0080, 0x20}, {0x0100, 0x02}, {0x0200, 0x40}, {0x0400, 0x100},
                                {0x1000, 0x01}, {0x2000, 0x200}, {0x0800, 0x04}, {0x4000, 0x04}};

int CapSendPlain(WORD wCommand)
{
    CQMToken tok(wCommand);
    return tok.Send();
}

// Runs fn inside DropCapBegin / DropCapEnd 0 unless a drop cap is being edited, with the status
// notices held.
template <typename FN>
auto WithDropCapOpen(FN fn)
{
    // Read once and kept, so that DropCapEnd is sent exactly when DropCapBegin was. A drop cap
    // already being edited is left open.
    const bool bOpen = !BoxDropCapEditing();
    EngStatusNotifyA();
    if (bOpen)
        (void)CapSendPlain(kCmdDropCapBegin);
    const auto result = fn();
    if (bOpen)
        (void)VwDropCapSend(kCmdDropCapEnd, 0);
    EngStatusNotifyB();
    return result;
}

// The first cell of a query, or lDefault when it answers nothing.
LONG CapQueryOr(WORD wQuery, LONG lDefault)
{
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(wQuery, nullptr, 0, &cCells);
    LONG l = lDefault;
    // A real cell is read as 16.16 fixed and other types as their plain value, so the caller must
    // know which scale its query uses. The value is copied out before the array is freed.
    if (pCells != nullptr && cCells > 0 && pCells[0].IsSet())
        l = pCells[0].dwType == kTpReal ? pCells[0].GetFixed() : pCells[0].GetValue();
    (void)EngParamArrayFree(pCells);
    return l;
}

bool ParagraphHasDropCap()
{
    return CapQueryOr(kCmdEnvDropCapInParagraph, 0) == 1;
}

// After a change: the edited box's redraw, the display, and the focus back in the document
// unless a dialog holds it.
void DropCapAfterChange()
{
    if (g_eng.pEditedBox != nullptr)
        BoxSetEditedRedrawKind(kDropCapRedrawKind);
    DspUpdateDisplay();
    if (g_nDlgModalDepth > 0)
        return;
    HWND hWnd = FrmCurDocWnd();
    if (hWnd != nullptr)
        (void)SetFocus(hWnd);
}

// The font dialog's apply routine for the drop cap: colour, face and size.
void DropCapApplyFont(const DROPCAPFONTDLG& dlg)
{
    // The three commands are independent: one whose parameter can't be set is skipped and the
    // others are still sent.
    CQMToken color(kCmdTextColor);
    if (color.SetParamCount(1) != 0 && color.SetParamInteger(0, dlg.lColor) != 0)
        (void)color.Send();
    CQMToken font(kCmdFont);
    if (font.SetParamCount(1) != 0 && font.SetParamString(0, dlg.awzFace) != 0)
        (void)font.Send();
    CQMToken size(kCmdFontSize);
    if (size.SetParamCount(1) != 0 && size.SetParamMeasure(0, dlg.lSize) != 0)
        (void)size.Send();
}

int RunDialogAtPage(LONG lPage)
{
    CQMToken tok(kCmdDropCapDialog);
    // Page 0 needs no parameter, because VwDropCapDialog takes a missing one as page 0.
    if (lPage != 0 && tok.SetParamCount(1) != 0)
        (void)tok.SetParamInteger(0, lPage);
    (void)VwDropCapDialog(&tok);
    return 1;
}

}  // namespace

int VwDropCapSend(WORD wCommand, LONG lFixed)
{
    CQMToken tok(wCommand);
    // Without its parameter the command is not sent at all, and the caller gets -96 instead of a
    // command result.
    if (tok.SetParamCount(1) == 0 || tok.SetParamReal(0, lFixed) == 0)
        return -96;
    return tok.Send();
}

void VwDropCapApplyStyle(int nIndex)
{
    if (nIndex < 0 || nIndex >= kDropCapStyles)
        return;
    // Raised after the index check, so no return can skip the matching EngRefreshHoldRelease. The
    // display update comes after the release.
    ++g_eng.cRefreshHold;
    if (nIndex == 0) {
        (void)CapSendPlain(kCmdDropCapOff);
    } else {
        // The adjustments go between Begin and an End with 1.0, the value the dialog also sends on
        // OK; an End with 0 closes without that. Style 2 sends 0x320000 horizontal, 0 vertical and
        // 0x30000 size.
        const DROPCAPSTYLE& s = kDropCapStyleRows[nIndex];
        (void)CapSendPlain(kCmdDropCapBegin);
        (void)VwDropCapSend(kCmdDropCapHorizontalAdjustment, s.lHorizontal * kCapFixedOne);
        (void)VwDropCapSend(kCmdDropCapVerticalAdjustment, s.lVertical * kCapFixedOne);
        (void)VwDropCapSend(kCmdDropCapCharacterSize, s.lSize * kCapFixedOne);
        (void)VwDropCapSend(kCmdDropCapEnd, kCapFixedOne);
    }
    EngRefreshHoldRelease();
    DropCapAfterChange();
}

void VwDropCapEnsure()
{
    if (!ParagraphHasDropCap())
        VwDropCapApplyStyle(3);
}

LONG VwDropCapQuery(WORD wQuery)
{
    const LONG lValue = CapQueryOr(wQuery, 0);
    if (wQuery != kCmdEnvDropCapHorizontalAdjustment)
        return lValue;
    // The stored fraction of 0x10000 for 100 % becomes a whole percent.
    const long long ll = static_cast<long long>(lValue) * 100;
    // Worked in 64 bits, since the product with 100 can exceed a LONG. A stored 0x8000 gives
    // 3276800 / 65535 = 50, remainder 50, so 50 percent. A stored 21626 gives 32, remainder 65480,
    // which rounds up to 33. A negative value has no positive remainder and is cut towards zero.
    long long llPercent = ll / 65535;
    if (ll % 65535 > 327)
        ++llPercent;
    return LONG(static_cast<DWORD>(llPercent) << 16);
}

LONG VwDropCapQueryHorizontal()
{
    return WithDropCapOpen([] { return VwDropCapQuery(kCmdEnvDropCapHorizontalAdjustment); });
}

LONG VwDropCapQuerySize()
{
    return WithDropCapOpen([] { return VwDropCapQuery(kCmdEnvDropCapCharacterSize); });
}

int VwDropCapCurrentStyle()
{
    struct VALUES {
        LONG lSize, lHorizontal, lVertical;
    };
    // All three values are read inside one Begin and End, so they describe the same state and the
    // pair is sent at most once.
    const VALUES v = WithDropCapOpen([] {
        return VALUES{VwDropCapQuery(kCmdEnvDropCapCharacterSize), VwDropCapQuery(kCmdEnvDropCapHorizontalAdjustment),
                      VwDropCapQuery(kCmdEnvDropCapVerticalAdjustment)};
    });
    // The horizontal value is already a whole percent here, so only a fractional size or vertical
    // adjustment can end the search early.
    if ((v.lSize | v.lHorizontal | v.lVertical) & 0xFFFF)
        return 2;
    for (int i = 0; i < kDropCapStyles; ++i) {
        const DROPCAPSTYLE& s = kDropCapStyleRows[i];
        if (s.lSize * kCapFixedOne == v.lSize && s.lHorizontal * kCapFixedOne == v.lHorizontal &&
            s.lVertical * kCapFixedOne == v.lVertical)
            return i;
    }
    // A caller can't tell this from a real match: a size of 4 lines also answers 2.
    return 2;
}

DWORD VwDropCapDialogFlags(BOOL fOptionEntry3, BOOL fPortrait)
{
    if (fOptionEntry3)
        return 0x260F78;
    // The added bit is clear in the base value, so the sum works as an OR: 0x249FFE for portrait,
    // 0x229FFE otherwise. The first option above ignores the orientation.
    return 0x209FFE + (fPortrait ? 0x40000 : 0x20000);
}

DWORD VwDropCapAttrFlags(DWORD dwAttributes)
{
    DWORD dwFlags = 0;
    for (const ATTRMAP& m : kAttrMap) {
        if (dwAttributes & m.dwAttribute)
            dwFlags |= m.dwFlag;
    }
    return dwFlags;
}

int VwDropCapControlBar(CQMToken* /*pToken*/)
{
    VwDropCapEnsure();
    return 0;
}

int VwDropCapDialog(CQMToken* pToken)
{
    DROPCAPFONTDLG dlg{};
    dlg.dwAttrMask = EdtGetSelectionAttrs();
    // Must be read before VwDropCapEnsure, which may add a drop cap; the cancel path relies on it
    // to know whether to take that one away again.
    const bool bHadDropCap = ParagraphHasDropCap();
    dlg.fHadDropCap = bHadDropCap;
    dlg.nPage = pToken->m_cParams > 0 && pToken->IsParamIntType(0) ? int(pToken->ParamValue(0)) : 0;
    dlg.dwFlags = VwDropCapDialogFlags(EngTextRunIsChar(3, 1, 1), FntDocumentPortrait() == 1);
    dlg.lShade = CapQueryOr(kCmdEnvTextShade, 100);
    dlg.lCurrentColor = EdtGetCurrentColor(kCmdDropCapFontDlg);
    EngStatusNotifyA();
    (void)CapSendPlain(kCmdDropCapBegin);
    EngStatusNotifyB();
    dlg.sample.bKind = kSampleDropCap;
    FntGetFontMetrics(&dlg.sample);
    // Size and mode are set after the metrics call, so they hold whatever that call fills in.
    dlg.sample.dPointSize = kSamplePointSize;
    dlg.sample.bMode = kSampleMode;
    dlg.dwAttrFlags = VwDropCapAttrFlags(DWORD(CapQueryOr(kQueryDropCapAttributes, 0)));
    dlg.uTitle = kStrDropCapTitle;
    dlg.uSampleText = kStrDropCapSample;
    dlg.dwFontControls = kDropCapFontControls;

    ++g_eng.cRefreshHold;
    (void)EngBatchBegin();
    EngStatusNotifyA();
    // This may apply style 3, which sends a Begin and End of its own, so Begin is sent again
    // before the dialog opens.
    VwDropCapEnsure();
    EngStatusNotifyB();
    (void)CapSendPlain(kCmdDropCapBegin);
    // Raised only around the dialog: while the depth is above zero, DropCapAfterChange leaves the
    // focus alone.
    DlgModalDepthAdjust(1);
    const INT_PTR nResult = DlgFontDialog(&dlg, FrmCurDocWnd());
    DlgModalDepthAdjust(-1);

    // Removal is tested before OK, so a drop cap marked for removal gets no font commands. Cancel
    // overrides the mark.
    if (dlg.fRemoveDropCap && nResult != kCapResultCancel) {
        (void)VwDropCapSend(kCmdDropCapEnd, 0);
        BoxRemoveDropCapCodes();
    } else if (nResult == kCapResultOk) {
        // The font commands are sent before End, while the drop cap opened by Begin is still open.
        DropCapApplyFont(dlg);
        (void)VwDropCapSend(kCmdDropCapEnd, kCapFixedOne);
    } else {
        (void)VwDropCapSend(kCmdDropCapEnd, 0);
        // On cancel only a drop cap that VwDropCapEnsure added is removed; one that was there
        // before stays.
        if (!bHadDropCap)
            BoxRemoveDropCapCodes();
    }
    (void)EngBatchEnd();
    // The hold taken before the batch is released after it, and only then is the display updated.
    EngRefreshHoldRelease();
    DspUpdateDisplay();
    return 0;
}

int VwDropCapSizeDlg(CQMToken* /*pToken*/) { return RunDialogAtPage(0); }
int VwDropCapPositionOtherDlg(CQMToken* /*pToken*/) { return RunDialogAtPage(0); }
// The launchers answer 1 whatever the dialog's outcome; this one differs only in opening page 2.
int VwDropCapAdjustDlg(CQMToken* /*pToken*/) { return RunDialogAtPage(2); }
