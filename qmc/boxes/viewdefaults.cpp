// viewdefaults.cpp: the box engine's default view operations. They keep the drawing view's state
// in document units and set the device's transform; nothing here draws pixels itself.
#include "boxes/viewdefaults.h"

#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/viewturn.h"
#include "platform/maker/vgx/gidevice.h"

namespace {

// The key slot 0 compares: scales, origin, page offset, scroll, pane origin and rotation.
VWTRANSFORMKEY BoxTransformKey(const VIEWSTATE& v)
{
    // originX and originY take the pageX and pageY fields, while pageLeft and pageTop keep their
    // names; BoxPushTransform adds the two pairs together. A new input to the device transform
    // must be added here and in BoxSameKey, or a change in it would leave the old transform in
    // force.
    VWTRANSFORMKEY k{};
    k.scaleH = v.scaleH;
    k.scaleV = v.scaleV;
    k.originX = v.draw.pageX;
    k.originY = v.draw.pageY;
    k.pageLeft = v.draw.pageLeft;
    k.pageTop = v.draw.pageTop;
    k.scrollX = v.lLeftPos;
    k.paneOrigin = v.lTopPos;
    k.rotation = v.draw.pageAngle;
    return k;
}

bool BoxSameScale(const VWSCALE& a, const VWSCALE& b)
{
    // The raw words are compared, so 0 and 1 count as different although BoxRatio treats them
    // alike. The only cost is a transform made again with the same ratio.
    return a.wNum == b.wNum && a.wDen == b.wDen && a.nFactor == b.nFactor;
}

bool BoxSameKey(const VWTRANSFORMKEY& a, const VWTRANSFORMKEY& b)
{
    return BoxSameScale(a.scaleH, b.scaleH) && BoxSameScale(a.scaleV, b.scaleV) &&
           a.originX == b.originX && a.originY == b.originY && a.pageLeft == b.pageLeft &&
           a.pageTop == b.pageTop && a.scrollX == b.scrollX && a.paneOrigin == b.paneOrigin &&
           a.rotation == b.rotation;
}

// Pixels per document unit on one axis: multiplier x numerator / scale (a 0 word counts as 1).
double BoxRatio(const VWSCALE& s)
{
    // Reading a 0 word as 1 keeps the division defined for a view whose scales are not set yet.
    // With wNum 3, wDen 2 and nFactor 4 the ratio is 4 x 3 / 2 = 6 pixels per unit.
    const double num = s.wNum != 0 ? s.wNum : 1;
    const double mul = s.nFactor != 0 ? s.nFactor : 1;
    const double scale = s.wDen != 0 ? s.wDen : 1;
    return mul * num / scale;
}

int BoxPushTransform(LONG, LONG, LONG, LONG, UINT, UINT, DWORD, DWORD)
{
    // The eight arguments are not used; the transform comes from the drawing view's own state.
    VIEWSTATE* v = VwDrawingView();
    if (v == nullptr || v->pDevice == nullptr)
        return 0;
    const VWTRANSFORMKEY key = BoxTransformKey(*v);
    // With the key in use, one transform stays pushed on the device between drawings. A differing
    // key takes it off before the new one is pushed, so the device's stack does not grow with each
    // change.
    if ((v->bFlags & kVwFlagNoTransformKey) == 0 && v->fTransformKept) {
        if (BoxSameKey(key, v->transformKey))
            return 0;                                   // the transform in force still holds
        v->pDevice->PopTransform();
        v->fTransformKept = FALSE;
    }
    const double rx = BoxRatio(v->scaleH);
    const double ry = BoxRatio(v->scaleV);
    v->pDevice->PushTransform();
    // The offset is summed in document units and then brought to pixels. With originX 100,
    // pageLeft 50, scrollX 30 and a ratio of 2, the shift is (100 + 50 - 30) x 2 = 240.
    v->pDevice->Translate((key.originX + key.pageLeft - key.scrollX) * rx,
                          (key.originY + key.pageTop - key.paneOrigin) * ry);
    // The page angle is fixed point with 16 fraction bits, so 65536 is handed to the device as
    // 1.0.
    v->pDevice->Rotate(static_cast<double>(key.rotation) / 65536.0);
    v->pDevice->Scale(rx, ry);
    v->transformKey = key;
    v->fTransformKept = TRUE;
    return 0;
}

// Ends what BoxPushTransform began. A view that uses the key keeps its transform on the device for
// the next begin; a view with kVwFlagNoTransformKey has it taken off here.
int BoxPopTransform()
{
    VIEWSTATE* v = VwDrawingView();
    if (v == nullptr)
        return 0;
    if ((v->bFlags & kVwFlagNoTransformKey) == 0) {
        v->transformKey = BoxTransformKey(*v);         // kept for the next begin to compare
        return 0;
    }
    // The kept flag tells whether a push is outstanding, so an end without a begin does not pop a
    // transform that belongs to someone else.
    if (v->pDevice != nullptr && v->fTransformKept)
        v->pDevice->PopTransform();
    v->fTransformKept = FALSE;
    return 0;
}

int BoxShowCaret(VIEWSTATE* view)
{
    // The count stops at 0, so a show without a matching hide does not cancel a later hide.
    if (view != nullptr && view->wCaretHide > 0)
        --view->wCaretHide;
    return 0;
}

int BoxHideCaret(VIEWSTATE* view)
{
    // Hides nest: after two of them, two shows are needed to bring the count back to 0.
    if (view != nullptr)
        ++view->wCaretHide;
    return 0;
}

// Adds the offset turned by the drawing view's page angle to a point of its drawing state.
int BoxAddTurned(LONG VWDRAWSTATE::*pmX, LONG VWDRAWSTATE::*pmY, LONG dx, LONG dy)
{
    VIEWSTATE* v = VwDrawingView();
    if (v == nullptr)
        return 0;
    LONG a = 0;
    LONG b = 0;
    // The turned offset goes into locals first because it is added to the stored point, not
    // written over it.
    VwTurnOffset(v->draw.pageAngle, dx, dy, &a, &b);
    v->draw.*pmX += a;
    v->draw.*pmY += b;
    return 0;
}

int BoxMoveOrigin(LONG dx, LONG dy)
{
    return BoxAddTurned(&VWDRAWSTATE::pageX, &VWDRAWSTATE::pageY, dx, dy);
}

int BoxSetPageOrigin(LONG x, LONG y)
{
    VIEWSTATE* v = VwDrawingView();
    if (v == nullptr)
        return 0;
    // Unlike BoxMoveOrigin, the values are stored as given, without turning them by the page
    // angle.
    v->draw.pageLeft = x;
    v->draw.pageTop = y;
    return 0;
}

int BoxSetAttributes(UINT textFlags, UINT lineFlags)
{
    VIEWSTATE* v = VwDrawingView();
    if (v == nullptr)
        return 0;
    // Only the low 16 bits of each flag word are kept.
    v->draw.textFlags = static_cast<WORD>(textFlags);
    v->draw.lineFlags = static_cast<WORD>(lineFlags);
    return 0;
}

DWORD BoxPackColour(UINT r, UINT g, UINT b, UINT shade)
{
    // Red lies in the lowest byte and the shade in the highest: 1, 2, 3 and shade 4 give
    // 0x04030201. Each part is cut to 8 bits, so an oversized value cannot spill into its
    // neighbour.
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16) | ((shade & 0xFF) << 24);
}

int BoxSetTextColor(UINT r, UINT g, UINT b, UINT shade)
{
    if (VIEWSTATE* v = VwDrawingView())
        v->draw.textRgb = BoxPackColour(r, g, b, shade);
    return 0;
}

int BoxSetUnderlineColor(UINT r, UINT g, UINT b, UINT shade)
{
    // The underline colour lives in fillColor2 and the highlight colour in fillColor1; the two
    // must not be swapped.
    if (VIEWSTATE* v = VwDrawingView())
        v->draw.fillColor2 = BoxPackColour(r, g, b, shade);
    return 0;
}

int BoxSetHighlightColor(UINT r, UINT g, UINT b, UINT shade)
{
    if (VIEWSTATE* v = VwDrawingView())
        v->draw.fillColor1 = BoxPackColour(r, g, b, shade);
    return 0;
}

int BoxSetPenPosition(LONG x, LONG y)
{
    VIEWSTATE* v = VwDrawingView();
    if (v == nullptr)
        return 0;
    // The position is turned by the page angle and replaces the pen outright, where BoxMovePen
    // adds its turned offset to the pen.
    VwTurnOffset(v->draw.pageAngle, x, y, &v->draw.penX, &v->draw.penY);
    return 0;
}

int BoxMovePen(LONG dx, LONG dy)
{
    return BoxAddTurned(&VWDRAWSTATE::penX, &VWDRAWSTATE::penY, dx, dy);
}

int BoxPenToX(LONG x)
{
    // x is stored unturned and penY stays as it is, so this sets the pen's stored coordinate
    // itself, whatever the page angle.
    if (VIEWSTATE* v = VwDrawingView())
        v->draw.penX = x;
    return 0;
}

// The forwarding defaults hand the call to a slot of the engine's current view.
int BoxPenAdvance(LONG dx)
{
    // Going through the view's MovePen slot, not BoxMovePen directly, lets a view that replaces
    // that slot see the advance as well.
    const VIEWOPS* ops = VwCurrentOps();
    return ops != nullptr ? ops->MovePen(dx, 0) : 0;
}

int BoxTextOutWidths(UINT count, const BYTE* text, const WORD*, UINT)
{
    // The widths are dropped: the text goes out through TextOut with whatever advances that slot
    // uses.
    const VIEWOPS* ops = VwCurrentOps();
    return ops != nullptr ? ops->TextOut(count, text) : 0;
}

int BoxFillRect(LONG left, LONG top, LONG right, LONG bottom, DWORD)
{
    // FillRect takes edges while FillBackground takes a corner and a size, so left 10 and right 25
    // become a width of 15. The colour argument is not passed on.
    const VIEWOPS* ops = VwCurrentOps();
    return ops != nullptr ? ops->FillBackground(nullptr, left, top, right - left, bottom - top) : 0;
}

int BoxBeginDisplayLine(DRAWCTX* ctx, LONG x, LONG y, LONG width, LONG height, LONG baseline, UINT)
{
    // Only the strip from the baseline to the line's foot is filled: y 100, height 20 and baseline
    // 15 fill from 115 over a height of 5.
    const VIEWOPS* ops = VwCurrentOps();
    return ops != nullptr ? ops->FillBackground(ctx, x, y + baseline, width, height - baseline) : 0;
}

int BoxSetViewMode(VIEWSTATE* view, UINT mode)
{
    if (view == nullptr)
        return 0;
    view->wViewMode = static_cast<WORD>(mode);
    // Storing a mode also clears kVwFlagModeSet and leaves the view's other flags alone.
    view->bFlags &= static_cast<BYTE>(~kVwFlagModeSet);
    return 0;
}

int BoxEndGraphic(LONG, LONG, LONG, LONG, LONG advance)
{
    // Of the graphic's arguments only the advance matters here: the pen moves past it along the
    // line.
    const VIEWOPS* ops = VwCurrentOps();
    return ops != nullptr ? ops->MovePen(advance, 0) : 0;
}

// A code icon without pictures: a star on the line's foot, inside a saved drawing state.
int BoxDrawCodeIcon(LONG x, LONG y, LONG lineHeight, LONG, DWORD)
{
    const VIEWOPS* ops = VwCurrentOps();
    if (ops == nullptr)
        return 0;
    static constexpr BYTE kStar[] = {'*'};
    // The state is saved before the pen moves, so that the pop puts the caller's pen back after
    // the star; the push and the pop must stay paired.
    ops->PushDrawState();
    ops->SetPenPosition(x, y + lineHeight);
    ops->TextOut(1, kStar);
    ops->PopDrawState();
    return 0;
}

// Turns the page angle; the result wraps at 360 degrees and goes to the nearest quarter turn
// (halfway goes up), since pages only stand at quarter turns.
int BoxRotate(LONG angle)
{
    VIEWSTATE* v = VwDrawingView();
    if (v == nullptr)
        return 0;
    // The sum is made in 64 bits so that two large angles cannot overflow a LONG. The remainder
    // keeps the sign of the sum, so a negative one is raised by a full turn below.
    long long a = (static_cast<long long>(v->draw.pageAngle) + angle) % kVwAngle360;
    if (a < 0)
        a += kVwAngle360;
    // Adding half a quarter before dividing rounds to the nearest: 44 degrees gives quarter 0 and
    // 45 gives quarter 1. From 315 degrees up the result is quarter 4, which the remainder by 4
    // brings back to 0.
    const long long q = (a + kVwAngle90 / 2) / kVwAngle90;
    v->draw.pageAngle = static_cast<LONG>((q % 4) * kVwAngle90);
    return 0;
}

int BoxDrawButtonFrame(LONG x, LONG y, LONG width, LONG height, const FILLREC*)
{
    // The frame is a plain filled rectangle with colour 0; the fill record is not read.
    const VIEWOPS* ops = VwCurrentOps();
    return ops != nullptr ? ops->FillRect(x, y, x + width, y + height, 0) : 0;
}

}  // namespace

void BoxFillTemplateOps(VIEWOPS* pOps)
{
    // The forwarding bodies also call TextOut, FillBackground, PushDrawState and PopDrawState,
    // which are not set here. They must be filled from elsewhere before a view draws through the
    // table.
    pOps->PushTransform = BoxPushTransform;
    pOps->PopTransform = BoxPopTransform;
    pOps->ShowCaret = BoxShowCaret;
    pOps->HideCaret = BoxHideCaret;
    pOps->MoveOrigin = BoxMoveOrigin;
    pOps->SetPageOrigin = BoxSetPageOrigin;
    pOps->SetAttributes = BoxSetAttributes;
    pOps->SetTextColor = BoxSetTextColor;
    pOps->SetPenPosition = BoxSetPenPosition;
    pOps->MovePen = BoxMovePen;
    pOps->PenToX = BoxPenToX;
    // PenTo and SetPenPosition share one body, so a change to it alters both slots.
    pOps->PenTo = BoxSetPenPosition;
    pOps->PenAdvance = BoxPenAdvance;
    pOps->TextOutWidths = BoxTextOutWidths;
    pOps->FillRect = BoxFillRect;
    pOps->BeginDisplayLine = BoxBeginDisplayLine;
    pOps->SetViewMode = BoxSetViewMode;
    pOps->EndGraphic = BoxEndGraphic;
    pOps->DrawCodeIcon = BoxDrawCodeIcon;
    pOps->Rotate = BoxRotate;
    pOps->DrawButtonFrame = BoxDrawButtonFrame;
    pOps->SetUnderlineColor = BoxSetUnderlineColor;
    pOps->SetHighlightColor = BoxSetHighlightColor;
}
