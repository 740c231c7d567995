// viewops.h: VIEWOPS, the table of 78 view operations at the head of every view record,
// through which the engine, the formatter, the page display, printing and the box engine draw,
// move the caret and scroll.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

struct VIEWSTATE;     // the view record (docwnd)
struct DRAWCTX;       // the page drawer's context (display/driver/drawctx.h)
class CActualFont;    // an actual font of the font library
struct FILLREC;       // the box engine's fill record

// The operations in slot order: X(slot, Name, (arguments)). Every operation answers int; callers
// use the answer only of slots 4, 5, 10, 57 and 65. Units are document units (1/1200 inch) and
// page-relative unless a comment says otherwise; "turned" means turned by the view's page angle
// ((a, b) becomes (-b, a) at 90 degrees, (-a, -b) at 180, (b, -a) at 270, unchanged at any other
// angle). Operations without a view argument act on the drawing view (that of the last BeginDraw).
// Colours come as red, green, blue and a shade in percent, except the 32-bit colour words of
// slots 35 to 37. Only slot 73 may be null, and callers test it before calling.
//
// The argument lists are read by the recording table of the tests as well: a 32-bit word that
// is a colour, a code, the caret placement or a layer value is a DWORD; a count that says how
// many characters or widths follow is named count.
#define QM_VIEWOPS(X)                                                                              \
    /* Begin drawing over (x, y, width, height): hide the caret there, push the page transform; e1-e4 go to the print job. */ \
    X(0, PushTransform, (LONG x, LONG y, LONG width, LONG height, UINT e1, UINT e2, DWORD e3, DWORD e4)) \
    /* End that drawing: keep the transform for reuse, or pop it when transform caching is off. */ \
    X(1, PopTransform, ())                                                                         \
    /* Set both scroll bars of the view from its extent. */                                        \
    X(2, UpdateScrollBars, (VIEWSTATE* view))                                                      \
    /* Scroll by (dx, dy), rounded to whole pixels on screen. */                                   \
    X(3, ScrollView, (VIEWSTATE* view, LONG dx, LONG dy))                                          \
    /* Repaint a rectangle (0 width or height: the whole window); answers the drawing's result. */ \
    X(4, RedrawArea, (VIEWSTATE* view, LONG x, LONG y, LONG width, LONG height))                   \
    /* Create or move the caret to (x, y), y with the scroll; placement: height 0-15, slant 16-27, flags 28-31. Answers it. */ \
    X(5, PlaceCaret, (VIEWSTATE* view, LONG x, LONG y, DWORD placement))                           \
    /* Invert the one-pixel drop bar at a line top, erasing the previous one; height 0 erases. */  \
    X(6, DrawDropBar, (VIEWSTATE* view, LONG x, LONG y, LONG width, LONG height))                  \
    /* Lower the caret-hide count; the caret shows again at 0. */                                  \
    X(7, ShowCaret, (VIEWSTATE* view))                                                             \
    /* Raise the caret-hide count; the caret hides at the first hide. */                           \
    X(8, HideCaret, (VIEWSTATE* view))                                                             \
    /* Make the view the drawing view for a drawing pass. */                                       \
    X(9, BeginDraw, (VIEWSTATE* view))                                                             \
    /* End the pass: no drawing view any more; answers 0. */                                       \
    X(10, EndDraw, ())                                                                             \
    /* Begin a text pass: reset the drawing view's pen, font, colours, text flags and spacing. */  \
    X(11, PrepareDC, ())                                                                           \
    /* Push the drawing view's drawing state. */                                                   \
    X(12, PushDrawState, ())                                                                       \
    /* Pop the drawing state pushed last. */                                                       \
    X(13, PopDrawState, ())                                                                        \
    /* Move the origin (pageX, pageY) by the turned offset (dx, dy). */                            \
    X(14, MoveOrigin, (LONG dx, LONG dy))                                                          \
    /* Set the page offset (pageLeft, pageTop) to the page's absolute origin. */                   \
    X(15, SetPageOrigin, (LONG x, LONG y))                                                         \
    /* Store the 16-bit text attribute word and display-flag word of the text that follows. */ \
    X(16, SetAttributes, (UINT textFlags, UINT lineFlags))                                         \
    /* Make an actual font of the font library the current font. */                                \
    X(17, SetFont, (CActualFont* font))                                                            \
    /* Set the text colour, each part lightened by the shade (percent). */                         \
    X(18, SetTextColor, (UINT r, UINT g, UINT b, UINT shade))                                      \
    /* Put the pen at the turned point (x, y). */                                                  \
    X(19, SetPenPosition, (LONG x, LONG y))                                                        \
    /* Move the pen by the turned offset (dx, dy). */                                              \
    X(20, MovePen, (LONG dx, LONG dy))                                                             \
    /* Store the baseline shift of the text that follows (signed; above is superscript). */        \
    X(21, SetBaselineShift, (LONG shift))                                                          \
    /* Move the pen along the baseline to x, underlining and striking out the gap. */              \
    X(22, PenToX, (LONG x))                                                                        \
    /* Move the pen to (x, y), decorating the gap. */                                              \
    X(23, PenTo, (LONG x, LONG y))                                                                 \
    /* Move the pen along the baseline by dx, decorating the gap. */                               \
    X(24, PenAdvance, (LONG dx))                                                                   \
    /* Start a segment's alignment (kind 0 none, 1 full, 2 centre, 3 right); count 0xFFFF: a plain segment. */ \
    X(25, SetJustification, (UINT kind, LONG start, UINT count, LONG spacing, LONG extra))         \
    /* A printed line ended. */                                                                    \
    X(26, LineEnded, ())                                                                           \
    /* The segment now drawn: position, width, index in the line, leader kind; all 0: no leader. */ \
    X(27, SegmentMove, (LONG x, LONG width, UINT index, UINT leader))                              \
    /* The font's spacing above and below the baseline and the second device's value. */           \
    X(28, SetLineSpacing, (LONG above, LONG below, LONG third))                                    \
    /* Draw count characters at the pen in the current font (two bytes each, low first, on a two-byte view). */ \
    X(29, TextOut, (UINT count, const BYTE* text))                                                 \
    /* Draw a run with 16-bit advances (null: the font's own); final marks the run's last piece. */ \
    X(30, TextOutWidths, (UINT count, const BYTE* text, const WORD* widths, UINT final))           \
    /* Erase a rectangle to the page background (paper, image, border fill); ctx may be null. */   \
    X(31, FillBackground, (DRAWCTX* ctx, LONG x, LONG y, LONG width, LONG height))                 \
    /* Invert a selection rectangle; flags and kind say how in marking and drag modes. */          \
    X(32, InvertRect, (LONG x, LONG y, LONG width, LONG height, UINT flags, UINT kind))            \
    /* Invert the area inside four corners. */                                                     \
    X(33, InvertQuad, (const POINT* corners))                                                      \
    /* The L-shaped corner mark of a named region: kind 1 a bottom corner, else a top one; width the arm length. */ \
    X(34, CornerMark, (UINT kind, LONG x, LONG y, LONG width, LONG height))                        \
    /* Fill a rectangle by its edges: colour top byte 0 uses the fill pattern, else a palette-relative solid in pixels. */ \
    X(35, FillRect, (LONG left, LONG top, LONG right, LONG bottom, DWORD colour))                  \
    /* Draw sides 0x01 left, 0x02 right, 0x04 top, 0x08 bottom as bars one unit thick; colour 0 the guide colour. */ \
    X(36, DrawGuideLine, (UINT sides, LONG x, LONG y, LONG width, LONG height, DWORD colour))      \
    /* The sides of a rectangle skewed by (skewDx, skewDy) in a line style. */                     \
    X(37, DrawRectSides, (UINT sides, LONG x, LONG y, LONG width, LONG height, DWORD colour, LONG skewDx, LONG skewDy, UINT style)) \
    /* A page is finished: paint its surround, edge and shadow, or end the printed sheet. */       \
    X(38, DrawPageFrame, (LONG width, LONG height, LONG shadow, UINT pageKind))                    \
    /* Set drawing flag 0x01 of the drawing view: it draws into its window. */                     \
    X(39, MarkPartialDraw, ())                                                                     \
    /* Clear drawing flag 0x01. */                                                                 \
    X(40, ClearPartialDraw, ())                                                                    \
    /* Start one display line, off screen when it fits, and erase it below the baseline. */       \
    X(41, BeginDisplayLine, (DRAWCTX* ctx, LONG x, LONG y, LONG width, LONG height, LONG baseline, UINT mode)) \
    /* Finish the display line, copying an off-screen line to the window. */                       \
    X(42, EndDisplayLine, (DRAWCTX* ctx))                                                          \
    /* Set the zoom in percent. */                                                                 \
    X(43, SetZoom, (VIEWSTATE* view, UINT percent))                                                \
    /* Store the view mode. */                                                                     \
    X(44, SetViewMode, (VIEWSTATE* view, UINT mode))                                               \
    /* Paper of the pages that follow: form (255 none), length, width, orientation (1 landscape). */ \
    X(45, SelectForm, (UINT formIndex, LONG length, LONG width, UINT orientation))                 \
    /* Activate the view's frame when it is not the current one and tell its pane. */              \
    X(46, ActivateFrame, (VIEWSTATE* view))                                                        \
    /* The line drawer met a printer code. */                                                      \
    X(47, NotePrintCode, ())                                                                       \
    /* Raw printer data: kind 1 count bytes, kind 0 a file name of count bytes. */                 \
    X(48, RawOutput, (UINT kind, UINT count, const BYTE* data))                                    \
    /* Two-sided printing bits of the pages that follow. */                                       \
    X(49, SetDuplex, (UINT bits))                                                                  \
    /* Clip to the turned rectangle. */                                                            \
    X(50, SetClipRect, (LONG left, LONG top, LONG right, LONG bottom))                             \
    /* Remove the turned rectangle from the working clip region. */                                \
    X(51, ExcludeClipRect, (LONG left, LONG top, LONG right, LONG bottom))                         \
    /* Open a clip level. */                                                                       \
    X(52, PushClip, ())                                                                            \
    /* Close the clip level opened last. */                                                        \
    X(53, PopClip, ())                                                                             \
    /* Start a run of ExcludeClipRect calls. */                                                    \
    X(54, BeginExcludeClip, ())                                                                    \
    /* Select the working region as the clip. */                                                   \
    X(55, ApplyClip, ())                                                                           \
    /* Draw the symbol of a hidden code (code word, subgroup) at the pen. */                       \
    X(56, DrawSymbol, (DWORD code, UINT subgroup))                                                 \
    /* Answers 1 when the view draws the code as a symbol (slot 56) instead of handling it. */     \
    X(57, ShowsCodeAsSymbol, (DWORD code, UINT subgroup))                                          \
    /* Begin a nested graphic object. */                                                           \
    X(58, BeginGraphic, ())                                                                        \
    /* End it over its rectangle; the pen then moves on by advance. */                             \
    X(59, EndGraphic, (LONG x, LONG y, LONG width, LONG height, LONG advance))                     \
    /* Begin a plain object group. */                                                              \
    X(60, BeginGroup, ())                                                                          \
    /* End the group over its rectangle. */                                                        \
    X(61, EndGroup, (LONG x, LONG y, LONG width, LONG height))                                     \
    /* Move the page placement so that the pen stands at the turned offset, snapped to pixels. */  \
    X(62, ShiftOrigin, (LONG dx, LONG dy))                                                         \
    /* A code icon or margin marker; code: bits 0-15 the code word (group low, subgroup high), 16-31 extra data. */ \
    X(63, DrawCodeIcon, (LONG x, LONG y, LONG lineHeight, LONG iconHeight, DWORD code))            \
    /* Does nothing. */                                                                            \
    X(64, Unused64, ())                                                                            \
    /* Answers 0. */                                                                               \
    X(65, Unused65, ())                                                                            \
    /* Turn the page angle by angle (16.16 degrees). */                                            \
    X(66, Rotate, (LONG angle))                                                                    \
    /* Store the text angle in tenths of a degree. */                                              \
    X(67, SetTextRotation, (LONG angle))                                                           \
    /* A raised frame filled with the fill record's colour (null: the tool-tip colour). */         \
    X(68, DrawButtonFrame, (LONG x, LONG y, LONG width, LONG height, const FILLREC* fill))         \
    /* A solid fill of the turned rectangle given by its edges. */                                 \
    X(69, FillSolid, (LONG left, LONG top, LONG right, LONG bottom, UINT r, UINT g, UINT b))       \
    /* The page's background layer begins (value 0xFFFFFFFF). */                                   \
    X(70, BeginBackgroundLayer, (DWORD value))                                                     \
    /* The background layer ends. */                                                              \
    X(71, EndBackgroundLayer, ())                                                                  \
    /* Write the pen's offset from the origin, turned back, to *x and *y. */                       \
    X(72, GetPenOffset, (LONG* x, LONG* y))                                                        \
    /* The device draws a tab leader of a 16-bit character itself (may be null). */                \
    X(73, DrawLeader, (LONG left, LONG right, UINT character, UINT gapCount))                      \
    /* A comment printed in place begins. */                                                       \
    X(74, BeginPrintedComment, ())                                                                 \
    /* The printed comment ends. */                                                                \
    X(75, EndPrintedComment, ())                                                                   \
    /* Set the colour of decoration lines with their own colour, lightened by the shade. */        \
    X(76, SetUnderlineColor, (UINT r, UINT g, UINT b, UINT shade))                                 \
    /* Set the highlight fill colour, lightened by the shade. */                                   \
    X(77, SetHighlightColor, (UINT r, UINT g, UINT b, UINT shade))

// One member per slot, in slot order.
#define QM_VOP_MEMBER(slot, Name, Params) int(*Name) Params;
struct VIEWOPS {
    QM_VIEWOPS(QM_VOP_MEMBER)
};
#undef QM_VOP_MEMBER

// The slot numbers.
#define QM_VOP_ENUM(slot, Name, Params) kVop##Name = slot,
enum VIEWOPSLOT : UINT {
    QM_VIEWOPS(QM_VOP_ENUM)
};
#undef QM_VOP_ENUM

inline constexpr UINT kViewOpCount = 78;

// The member names and the argument lists as written above, in slot order (for logs and checks).
#define QM_VOP_NAME(slot, Name, Params) #Name,
inline constexpr const char* kViewOpNames[kViewOpCount] = {QM_VIEWOPS(QM_VOP_NAME)};
#undef QM_VOP_NAME
#define QM_VOP_PARAMS(slot, Name, Params) #Params,
inline constexpr const char* kViewOpParams[kViewOpCount] = {QM_VIEWOPS(QM_VOP_PARAMS)};
#undef QM_VOP_PARAMS

// Every slot at its number: callers and the tables index the record by slot.
static_assert(sizeof(VIEWOPS) == kViewOpCount * sizeof(void*), "one pointer per slot, no gaps");
#define QM_VOP_PLACE(slot, Name, Params)                                                           \
    static_assert(offsetof(VIEWOPS, Name) == (slot) * sizeof(void*), "slot " #slot " out of place");
QM_VIEWOPS(QM_VOP_PLACE)
#undef QM_VOP_PLACE

// A macro named like a slot (the platform API's TextOut, FillRect, InvertRect, ...) would rename
// a member silently, or rewrite calls through it. The platform layer defines only the explicit A
// and W forms; this refuses to compile when any such macro is defined before this header. The
// stringised name is never expanded, the second spelling is, and a function-like macro expands
// (or fails) on the "()" behind it.
namespace viewops_detail {
constexpr bool SameText(const char* a, const char* b)
{
    for (; *a != 0 && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}
}  // namespace viewops_detail
#define QM_VOP_TEXT2(...) #__VA_ARGS__
#define QM_VOP_TEXT(...) QM_VOP_TEXT2(__VA_ARGS__)
#define QM_VOP_UNHIDDEN(slot, Name, Params)                                                        \
    static_assert(viewops_detail::SameText(#Name "()", QM_VOP_TEXT(Name())),                       \
                  "a macro named like view operation " #Name " is defined; undefine it first");
QM_VIEWOPS(QM_VOP_UNHIDDEN)
#undef QM_VOP_UNHIDDEN
#undef QM_VOP_TEXT
#undef QM_VOP_TEXT2
