// featprev.h: the real-time feature preview: the one preview object, its state bits and pause
// timer, the apply step every previewing control wraps around its command, the end of a preview
// and its revert through a selection.
#pragma once

#include "core/undoback.h"
#include "engine/markers.h"
#include "platform/win/wintypes.h"

// The preview object. One global instance (g_featurePreview), all zero at load; the document
// window, the ruler, the property bar's lists and palettes and the dispatcher share it.
class CFeaturePreview {
public:
    enum : DWORD {
        kFlagSettingProbe = 0x01,   // never stored: StateTest(1) answers the enabling display setting
        kStateShowing = 0x02,       // a preview is open (EngUndoBegin)
        kStateTimer = 0x04,         // the pause timer runs
        kStateDragApply = 0x08,     // the document window applies a drag preview
        kFlagEndsNow = 0x10,        // the dispatcher's mark: a command ran while the preview was open
        kOpenBarList = 0x20,        // opened by a property-bar list or palette
        kStateApplying = 0x40,      // an apply step is under way: pointer moves are ignored
        kStateBoxContext = 0x80,    // opened with a current graphics box: nothing is reverted
        kOpenColorButton = 0x100,   // opened by a colour button: the selection is outlined, not inverted
        kApplyPalette = 0x200,      // apply tags of the palettes
        kApplyDropList = 0x400,     // apply tag of the drop lists: leaving the item is pending input
        kApplyPaletteEnd = 0x800,
    };
    // The pause timer: its identifier on the owner window and its period.
    static constexpr UINT_PTR kTimerId = 10;
    static constexpr UINT kTimerPeriodMs = 222;

    // flags |= bits; bits equal to 1 is a programming error: an assertion reports it and nothing
    // changes. The answer (bits - 1) is not used by callers.
    DWORD SetFlag(DWORD dwBits);
    // flags &= ~bits, with the same guard.
    DWORD ClearFlag(DWORD dwBits);
    // 1 answers the enabling display setting (EngStateTest(1)); any other value whether the flags
    // share a bit with it.
    [[nodiscard]] BOOL StateTest(DWORD dwBits) const;

    // While a preview is open: stops a running pause timer and starts timer 10 (222 ms) again on
    // the owner window (kStateTimer set), so that it fires only after the pointer rested on one
    // choice. Nothing without a preview; no new timer without an owner window.
    void RestartTimer();
    // While a preview is open and a timer is held: stops the pause timer on the owner window and
    // clears the handle and kStateTimer.
    void VwKillTimer();

    // The apply step's opening: 0 with nothing done unless a preview is open. Otherwise stops the
    // timer, takes back the choice applied before without redrawing (the engine's edit-mode byte
    // kept across it, the deferred-refresh count raised until EndApply), sets dwBits | 0x40 and
    // keeps nChoice as the applied choice, which it answers.
    LONG BeginApply(LONG nChoice, DWORD dwBits);
    // The apply step's close: nothing unless 0x40 is set. Releases the refresh hold (reformatting
    // at the cursor), updates the display, clears dwBits | 0x40 and the item rectangle.
    void EndApply(DWORD dwBits);
    // The revert EngUndoBackTo takes while text is selected: Undo (243) of the steps above undo
    // step wMarkStep (one step when the list no longer holds it) run straight through its handler, then the selection made again from the old
    // anchor to the old insertion point in its old kind (table cells, rows, columns or the
    // table through TableSelectOn, characters through SelectOn). Tokens are destroyed also when
    // a handler throws.
    void RevertWithSelection(WORD wMarkStep);

    // The choice applied by the last apply step; -1 when none (also after every revert).
    [[nodiscard]] LONG AppliedChoice() const;

    DWORD m_dwState = 0;         // the state bits above
    DWORD m_dwFlags = 0;         // kFlagEndsNow, which the dispatcher sets
    // The undo mark the preview is taken back to: its flag byte mirrors kStateShowing and
    // kStateBoxContext, wStep is the newest undo step when the preview opened, wState the applied
    // choice (kEdtUndoStepSpent: none). EngUndoBackTo reads and spends it.
    EDTUNDOSTEP m_mark{};
    POINT m_ptDrag{-1, 0};       // where the document window last applied a drag preview; x -1 none
    POINT m_ptDragStart{};       // where it opened the drag preview
    UINT_PTR m_uTimer = 0;       // what WtimSetTimer answered; 0 while no timer runs
    HWND m_hOwner = nullptr;     // the window that hears the pause timer; set when a preview opens
    WORD m_wSelSnapshot = 0;     // the low 12 bits of the selection word when the preview opened
    RECT m_rcItem{};             // the previewed list item, client coordinates; cleared by EndApply
    // A marker at the insertion point as the preview opened (kEngMarkNone: none), in the document
    // m_pCursorDoc: a revert puts the insertion point back there.
    BYTE m_hCursor = kEngMarkNone;
    const void* m_pCursorDoc = nullptr;
    // Back to that marker (it stays for the next revert); nothing in another document.
    void ReturnToOpeningCursor();
    // Frees the marker (in its own document only).
    void ForgetOpeningCursor();

    // Copies kStateShowing and kStateBoxContext into the undo mark's flag byte; every writer of
    // m_dwState calls it.
    void SyncMark();
};

// The application's preview object.
extern CFeaturePreview g_featurePreview;
// The preview object the program works on: &g_featurePreview (tests may point it elsewhere or
// clear it).
extern CFeaturePreview* g_pFeaturePreview;

// Ends the preview: 0 at once unless one is open. Takes the previewed steps back without
// redrawing, sends the closing status notice, drops the undone steps so that nothing can be
// redone, stops the timer, keeps only bit 0x40 of the flags, asks for a whole redraw while text
// is selected, shows the box frame and the caret again, lowers the hold count with the idle
// refresh allowed again, and reformats at the saved position. Always 0.
BOOL BarEndFeaturePreview();
