// dspstate.h: DSPSTATE, the display's own record: the current view and its display lists, what
// the display drivers count and hold while they draw, the invalid rectangle they gather, the line
// drawer's pending run and settings, the page picture flags, how the view follows the cursor's
// line and the pending errors. The engine does not include it: it sets and reads the current
// view and lists, releases the lists it allocated, resets the record with its own
// (EngStateShutdown) and asks whether painting is held, all through its hooks record
// (engine/enghooks.h; the display fills the slots at start-up, display/driver/enginelink.h).
#pragma once

#include "engine/typingsnap.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

class CDIB;
struct DOCSTATE;
struct DSPLISTS;
struct VIEWSTATE;

struct DSPSTATE {
    VIEWSTATE* pView;          // the current view: the current document's screen view, or the
                               // view a drawing, printing or measuring pass draws into meanwhile
    DSPLISTS* pDspLists;       // the current view's display lists (hit-testing); null none
    // The display drivers' counts and the document being drawn (display/driver/update.h).
    BYTE paintSuppressCount;   // nesting count: nothing is drawn while non-zero
    WORD cPaintSuppress;       // while non-zero the document windows neither paint nor erase
                               // (docwnd/docclientwnd.h) and typing is not echoed
    BYTE drawHoldCount;        // non-zero: the update driver stops after the current pass
    DWORD missedDrawCount;     // passes the page drawer refused while painting was held
    DOCSTATE* drawingDocument; // the document of the update driver's pass; null outside one
    BYTE inputTestHold;        // while non-zero DspInputPending answers 0
    BYTE printPreview;         // the print preview is shown: outline markers are left alone
    BYTE caretBlinking;        // the caret blinks: long drawing passes keep it blinking
    DWORD caretToggleTime;     // GetTickCount of the last toggle made while drawing
    UINT charMessage;          // the registered "QM_CHAR" message number; 0 until first asked
    BYTE keepCaretInView;      // an edit was drawn: the command's end brings the caret's line in
    // The pending invalid rectangle, document units; empty is left and top 0x7FFFFFFF, right
    // and bottom 0.
    LONG invalidLeft = 0x7FFFFFFF;
    LONG invalidTop = 0x7FFFFFFF;
    LONG invalidRight;
    LONG invalidBottom;
    // The page drawer's picture caches (display/driver/picturecache.h).
    BYTE fKeepPagePicture = 1; // the page picture is kept from page to page; cleared, the next
                               // page drops it
    BYTE fPagePictureInUse;    // the page picture was made for drawing: the box picture exists
    BYTE fHighlightSuppress;   // 1: text range inversions show nothing (display/screen/invert.h)
    // The off-screen line DC (display/screen/offscreendc.h): lines are drawn into its bitmap
    // before they are copied to the window.
    HDC hdcOffscreen;          // null when there is none
    WORD offscreenBand = 0xFFFF;   // its bitmap's height in pixels; 0xFFFF when there is no DC
    CDIB* pOffscreenDib;       // the bitmap selected into it
    HGDIOBJ hOffscreenPrev;    // the bitmap it replaced
    // How the view follows the cursor's line (display/viewcaret.h), and the formatted height and
    // page count EngUpdateScrollRange (display/driver/drawformat.h) last handed to the view's
    // scroll range.
    BYTE bSubDocScroll;        // kEngSubScroll* bits: a sub-document's view scroll
    DWORD iScrollLine = 0xFFFFFFFF;   // the line record VwSyncScrollToLine last handled; none
    DWORD dwScrollLineNumber;  // and the line number it had
    BYTE cScrollResync;        // calls that still resynchronise though the line is the same
    LONG lScrollDepthSaved;
    DWORD cScrollPagesSaved;
    // The line drawer's pending text run and the flags it reads (display/lines/textrun.h).
    BYTE runText[258];         // 256 bytes of text and two terminating zero bytes
    WORD runLen;               // bytes in runText
    WORD runWidthCount;        // widths in runWidths (kept while the view asks for widths)
    WORD runWidths[256];       // document units, parallel to the characters of runText
    BYTE fLinkColour;          // one-shot: the view's text colour takes the link colour
    BYTE fNumberDrawn;         // a generated number was drawn from its current value
    BYTE fFontSubstOff;        // the font-substitution switch is off
    BYTE fPrintingPages;       // set while a print run's page loops draw pages (print/pageruns.h)
    BYTE bPrintOrigin;         // bit 0x01: vertical advances move the printed origin
    WORD wPrintOriginOffset;   // the baseline offset of the last such move
    BYTE reviewColour[4];      // the review default colour: red, green, blue, shade
    BYTE fHideHighlight;       // highlight codes are not shown (commands/highlight.h)
    BYTE bPlaceholderSettings; // display settings of placeholders: 0x80 hides those of files
    // The margin decorations' display settings (display/lines/margins.h). The drawing context's
    // set-up (DspInitDrawContext) takes the margin marks' three from the document's review
    // settings and resets the change bars' fonts to the document's first; redline text met by
    // the line drawer gives the bars its own fonts.
    WORD wMarginMarkerChar;    // the character of margin markers
    BYTE fMarginMarkers;       // margin markers are shown
    BYTE bMarginMarkerPlace;   // 0 left, 2 right, any other value alternating by page side
    WORD awChangeBarFonts[2];  // the change bars' font pair, used with font substitution on
    WORD wDocWideNumber;       // the document-wide number pair that page texts show (0xF926)
    BYTE bDocWideNumberStyle;  // and its numbering style
    DWORD dwDrawClipLow;       // the drawing clip limits a drawing into another view opens
    DWORD dwDrawClipHigh;

    // The typing-page snapshot (display/lines/typingpage.h) and the pending-error stack
    // (display/driver/errstack.h): DSPERRENTRY records, their count, and their texts' bytes.
    // The error and named-entry lists' blocks live on the engine heap: the engine's release of
    // its globals frees them through its hooks record (DspReleaseLists).
    DSPTYPINGSNAP typingPageSnap;
    DAMLIST errorList;
    WORD cErrors;
    // The named-entry list: ENGBLOCKREC records whose blocks hold names (display/driver/
    // services.h: DspAddDefaultListEntry); made on first use.
    DAMLIST namedEntries;
};

inline DSPSTATE g_dsp{};

// Puts the display's record back as it is at start-up; the engine's shutdown runs it (after
// its release of the engine-wide lists, DspReleaseLists).
inline void DspStateReset()
{
    g_dsp = DSPSTATE{};
}

// Frees the error and named-entry lists, whose blocks are on the engine heap: the engine's
// release of its globals runs it (EngReleaseGlobals, through g_engHooks.pfnReleaseDisplayLists),
// between the start list and the notice texts, as it released them itself before. The error
// count goes with its list, so that no pop after a clean-up reads an entry that is gone.
inline void DspReleaseLists()
{
    DAMreset(&g_dsp.errorList);
    g_dsp.cErrors = 0;
    DAMreset(&g_dsp.namedEntries);
}
