// viewtables.cpp: the three tables of view operations that docwnd builds: the read-only template
// of defaults, the screen table that every screen view shares and the reduced table of view kind
// 20; with the template bodies that docwnd supplies and the no-ops of the slots without one.
#include "docwnd/internal.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/viewturn.h"
#include "display/vwmodule.h"
#include "docwnd/viewtables.h"

#include "boxes/viewdefaults.h"
#include "display/viewopseams.h"
#include "engine/engstate.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/heap.h"

#include <cstring>

namespace {

// Changes only the stored scroll position: nothing is repainted here and the sums are not clamped
// to the document's extent.
int VwTplScrollView(VIEWSTATE* view, LONG dx, LONG dy)
{
    if (view == nullptr)
        return 0;
    view->lLeftPos += dx;
    view->lTopPos += dy;
    return 0;
}

// Adds the drawing view's current state as the last record of its stack. The answer is 1 only when
// the add fails; having no drawing view counts as success.
int VwTplPushDrawState()
{
    VIEWSTATE* v = VwDrawingView();
    if (v == nullptr)
        return 0;
    return DAMadd(&v->drawStack, &v->draw) != nullptr ? 0 : 1;
}

// Undoes the latest push. An empty stack leaves the current state as it is.
int VwTplPopDrawState()
{
    VIEWSTATE* v = VwDrawingView();
    if (v == nullptr || v->drawStack.cRecords == 0)
        return 0;
    // The newest record is the last one: with three on the stack, record 2 is copied back and the
    // stack is cut to two. The cut depends on the copy, so a failed copy loses no record.
    const DWORD iLast = v->drawStack.cRecords - 1;
    if (DAMcopy(&v->drawStack, iLast, &v->draw))
        DAMtrunc(&v->drawStack, iLast);
    return 0;
}

int VwTplSetFont(CActualFont* font)
{
    if (VIEWSTATE* v = VwDrawingView())
        v->draw.curFont = font;
    return 0;
}

// Only records the settings in the drawing state. The wide arguments are narrowed to the stored
// fields, kind to 8 bits and the rest to 16, so a spacing of 65537 is kept as 1.
int VwTplSetJustification(UINT kind, LONG start, UINT count, LONG spacing, LONG extra)
{
    if (VIEWSTATE* v = VwDrawingView())
        v->draw.justify = VWJUSTIFY{static_cast<BYTE>(kind), static_cast<WORD>(start),
                                    static_cast<WORD>(count), static_cast<WORD>(spacing),
                                    static_cast<WORD>(extra)};
    return 0;
}

int VwTplSegmentMove(LONG x, LONG width, UINT index, UINT leader)
{
    if (VIEWSTATE* v = VwDrawingView())
        v->draw.segment = VWSEGMENT{static_cast<WORD>(x), static_cast<WORD>(width),
                                    static_cast<WORD>(index), static_cast<BYTE>(leader), 0};
    return 0;
}

int VwTplAnswerZero()
{
    return 0;
}

int VwTplShowsCodeAsSymbol(DWORD, UINT)
{
    return 0;
}

int VwTplSetTextRotation(LONG angle)
{
    if (VIEWSTATE* v = VwDrawingView())
        v->draw.textAngle = static_cast<SHORT>(angle);
    return 0;
}

// Either pointer may be null when the caller wants just one coordinate.
int VwTplGetPenOffset(LONG* x, LONG* y)
{
    if (x != nullptr)
        *x = 0;
    if (y != nullptr)
        *y = 0;
    return 0;
}

// The no-op of a slot: does nothing and answers 0, whatever the arguments.
template <class R, class... A>
void VwSetNoop(R (*&pfn)(A...))
{
    // The lambda captures nothing, so it converts to a plain function pointer, and its signature
    // is deduced from the slot itself.
    pfn = [](A...) -> R { return 0; };
}

// The order matters: no-ops go into the listed slots first, then the bodies from here replace
// some, and the box and display fills run last, so what they set wins.
VIEWOPS VwBuildTemplate()
{
    VIEWOPS ops{};
#define QM_VW_NOOP(slot, Name, Params) VwSetNoop(ops.Name);
    QM_VIEWOPS(QM_VW_NOOP)
#undef QM_VW_NOOP
    ops.ScrollView = VwTplScrollView;
    ops.PushDrawState = VwTplPushDrawState;
    ops.PopDrawState = VwTplPopDrawState;
    ops.SetFont = VwTplSetFont;
    ops.SetJustification = VwTplSetJustification;
    ops.SegmentMove = VwTplSegmentMove;
    ops.ShowsCodeAsSymbol = VwTplShowsCodeAsSymbol;
    ops.Unused65 = VwTplAnswerZero;
    ops.SetTextRotation = VwTplSetTextRotation;
    ops.GetPenOffset = VwTplGetPenOffset;
    ops.DrawLeader = nullptr;   // only a printing device draws leaders itself
    BoxFillTemplateOps(&ops);
    DspFillTemplateOps(&ops);
    return ops;
}

// The block is not zeroed because the copy overwrites all of it. Null means memory was short.
VIEWOPS* VwAllocTable(const VIEWOPS& from)
{
    auto* p = static_cast<VIEWOPS*>(HeapAlloc(EngHeap(), 0, sizeof(VIEWOPS)));
    if (p != nullptr)
        std::memcpy(p, &from, sizeof(VIEWOPS));
    return p;
}

}  // namespace

const VIEWOPS& VwViewOpsTemplate()
{
    // Built once, on the first call; later calls share the same read-only table.
    static const VIEWOPS s_ops = VwBuildTemplate();
    return s_ops;
}

const VIEWOPS* VwScreenOps()
{
    return g_vw.pScreenOps;
}

const VIEWOPS* VwReducedOps()
{
    return g_vw.pReducedOps;
}

// Does nothing once the table exists. The pointer is published only after both fills, so a
// half-filled table is never seen through it, and a failed allocation leaves it null for a later
// try.
BOOL VwMakeScreenOps()
{
    if (g_vw.pScreenOps != nullptr)
        return TRUE;
    VIEWOPS* p = VwAllocTable(VwViewOpsTemplate());
    if (p == nullptr)
        return FALSE;
    // The display's fill comes second and so prevails in a slot that both set.
    VwFillDocWndScreenOps(p);
    DspFillScreenOps(p);
    g_vw.pScreenOps = p;
    return TRUE;
}

// Needs the screen table first and answers FALSE without it, since the copy starts from that
// table. Slots not replaced below keep their screen bodies.
BOOL VwMakeReducedOps()
{
    if (g_vw.pReducedOps != nullptr)
        return TRUE;
    if (g_vw.pScreenOps == nullptr)
        return FALSE;
    VIEWOPS* p = VwAllocTable(*g_vw.pScreenOps);
    if (p == nullptr)
        return FALSE;
    // A reduced view has no window: no scroll bars, caret, drop bar, frame or code symbols, and
    // its caret and icons are the template's.
    const VIEWOPS* t = &VwViewOpsTemplate();
    VwSetNoop(p->UpdateScrollBars);
    VwSetNoop(p->PlaceCaret);
    VwSetNoop(p->DrawDropBar);
    VwSetNoop(p->ActivateFrame);
    VwSetNoop(p->DrawSymbol);
    p->ShowCaret = t->ShowCaret;
    p->HideCaret = t->HideCaret;
    p->ShowsCodeAsSymbol = t->ShowsCodeAsSymbol;
    p->DrawCodeIcon = t->DrawCodeIcon;
    g_vw.pReducedOps = p;
    return TRUE;
}

// Resetting the whole state after the frees matters: a stale table pointer would make the next
// set-up answer TRUE without building anything.
void VwModuleShutdown()
{
    if (g_vw.pScreenOps != nullptr)
        HeapFree(EngHeap(), 0, g_vw.pScreenOps);
    if (g_vw.pReducedOps != nullptr)
        HeapFree(EngHeap(), 0, g_vw.pReducedOps);
    if (g_vw.pObjCallbacks != nullptr)
        HeapFree(EngHeap(), 0, g_vw.pObjCallbacks);
    g_vw = VWMODULE{};
}
