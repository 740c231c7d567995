// oledrop.h: OLE drag and drop between the program's own windows: the drop effects, the data
// object a target reads, the drop target registered for a window (COleDropTarget), and the
// data source whose DoDragDrop runs the drag loop (oledrag.cpp).
#pragma once

#include "platform/afx/cmdtarget.h"
#include "platform/afx/geometry.h"
#include "platform/com/dataobj.h"

#include <functional>
#include <vector>

class CWnd;
class COleDataSource;

using DROPEFFECT = DWORD;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_LINK = 4;
inline constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

// What a drop target sees of the dragged data: the formats the source offers (at once or by
// delayed rendering) and, on request, a block in one of them.
class COleDataObject {
public:
    COleDataObject() = default;
    explicit COleDataObject(COleDataSource* pSource) : m_pSource(pSource) {}

    void Attach(COleDataSource* pSource) { m_pSource = pSource; }
    void Release() { m_pSource = nullptr; }
    [[nodiscard]] COleDataSource* GetSource() const { return m_pSource; }
    [[nodiscard]] BOOL IsDataAvailable(UINT uFormat) const;
    // The formats offered, in the order the source offered them.
    [[nodiscard]] std::vector<UINT> GetFormats() const;
    // A new global block holding the data in the format, which the caller frees; a delayed
    // format is rendered now. Null when the format is not offered or the source renders none.
    [[nodiscard]] HGLOBAL GetGlobalData(UINT uFormat);

private:
    COleDataSource* m_pSource = nullptr;
};

// The drop target of one window. Register makes the window a place where drags stop: the drag
// loop hands the window's target the enter, over, leave and drop of a drag, and asks it to scroll
// first on every over. The object belongs to its window's owner; Revoke (or the destructor)
// takes the registration back.
class COleDropTarget : public CCmdTarget {
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // FALSE when the window is null or already has a target.
    BOOL Register(CWnd* pWnd);
    void Revoke();
    // The target registered for the window, or null.
    [[nodiscard]] static COleDropTarget* FromHandle(HWND hWnd);

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // Asked before every over; an answer with DROPEFFECT_SCROLL takes the place of OnDragOver.
    // The base class scrolls nothing.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    CWnd* m_pWnd = nullptr;   // the window it serves, once registered

    // The framework's scrolling zone along a window's inner edges (pixels), the wait before
    // scrolling begins and the time between steps (milliseconds).
    static int nScrollInset;
    static UINT nScrollDelay;
    static UINT nScrollInterval;
};

// A source of dragged data: global blocks offered at once, formats rendered on request, and
// the drag itself. DoDragDrop runs a nested loop over the thread's queue until the button that
// started it is released (a drop on the registered target under the pointer, or none) or Esc
// is pressed (a cancel), and answers the effect the drop took (DROPEFFECT_NONE otherwise). A drag
// begun with no button held ends at once with DROPEFFECT_NONE.
class COleDataSource : public CCmdTarget {
public:
    COleDataSource() = default;
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source owns the block from now on.
    void CacheGlobalData(UINT uFormat, HGLOBAL hGlobal);
    void DelayRenderData(UINT uFormat);
    void Empty();
    [[nodiscard]] BOOL IsOffered(UINT uFormat) const;
    [[nodiscard]] std::vector<UINT> Formats() const;
    // A new global block of the format for a target (a copy of a cached block, or rendered).
    [[nodiscard]] HGLOBAL RenderFor(UINT uFormat);

    DROPEFFECT DoDragDrop(DROPEFFECT dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

protected:
    // Renders a delayed format into *phGlobal (a new block); FALSE when it cannot.
    virtual BOOL OnRenderGlobalData(UINT uFormat, HGLOBAL* phGlobal);

private:
    struct OFFER {
        UINT uFormat;
        HGLOBAL hGlobal;   // null for a delayed format
    };
    std::vector<OFFER> m_offers;
};

// The effect a drop takes for the key state (MK_*) among the allowed effects and the target's
// answer: Ctrl and Shift together link, Ctrl copies, Shift moves, no key moves when it may,
// else copies, else links. DROPEFFECT_NONE when the answer allows none of them.
[[nodiscard]] DROPEFFECT OleEffectForKeys(DWORD dwKeyState, DROPEFFECT dwAllowed, DROPEFFECT dwAnswer);

// A drop that another program has already finished (the desktop hands the presenter its data
// with the button up): the registered target under the screen point gets an enter and, when it
// answers an effect the source allows, the drop; otherwise a leave. Answers the effect taken.
DROPEFFECT OleDeliverDrop(COleDataSource& source, POINT ptScreen, DROPEFFECT dwAllowed);

// The drag loop's idle step, for tests and the screen presenter: called when the queue is
// empty; it feeds the next input and answers true, or answers false when it has none (the drag
// is then cancelled rather than waiting for input that never comes). Without it the loop waits
// for input.
using OLEDRAGIDLE = std::function<bool()>;
void OleSetDragIdleHook(OLEDRAGIDLE fn);
// Whether a drag loop runs on this thread.
[[nodiscard]] BOOL OleDragLoopRunning();

// A component's drop target (IDropTarget) for a window: the drag loop hands it the drags over the
// window as it hands them to a COleDropTarget, with the data as an IDataObject (valid until the
// drag leaves or drops), the point on the screen, the three effects offered and the key state.
// The registration holds one reference of the target until RevokeDragDrop. E_INVALIDARG for a
// null target, DRAGDROP_E_INVALIDHWND for a window that does not exist,
// DRAGDROP_E_ALREADYREGISTERED when the window has a target.
#define DRAGDROP_E_NOTREGISTERED QM_HR(0x80040100)
#define DRAGDROP_E_ALREADYREGISTERED QM_HR(0x80040101)
#define DRAGDROP_E_INVALIDHWND QM_HR(0x80040102)
HRESULT RegisterDragDrop(HWND hWnd, IDropTarget* pDropTarget);
// Takes the registration back and releases the target; DRAGDROP_E_NOTREGISTERED when the window
// has no target registered by RegisterDragDrop.
HRESULT RevokeDragDrop(HWND hWnd);
