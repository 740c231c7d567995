// inplacedraw.h: the pages drawn while a box's text is typed in place.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSTATE;
struct DRAWREQ;
struct FMTSTATE;

// While the current document is a box text typed in place, draws the parent's pages instead of
// the text's own: the area the request asks for, or the box (a request for a range of the
// text's lines). True when it drew (*pnResult the page drawer's answer); false when the current
// document is no such text and the caller draws as asked.
[[nodiscard]] bool DspDrawInPlaceParent(const DRAWREQ& req, int* pnResult);
// The box of the text typed in place drawn again on the parent's page (the text changed); false
// when the current document is no such text or its box is on no laid-out page.
bool DspRedrawInPlaceBox();
// The parent's page laid out again at the box of the text typed in place (the text's height
// changed: the box takes it) and the view's area drawn; false when the current document is no
// such text.
bool DspRelayInPlaceBox();
// Keeps the formatter's state of the current document, from which a box's text is about to be
// entered in place: the parent's pages are drawn in it while the text is typed.
void DspInPlaceKeepParentFormat();
// Gives the formatter the state kept for the parent back (typing in place ended: the text's own
// width and margins do not stay for the parent's formatting) and drops it.
void DspInPlaceGiveBackParentFormat();
// Drops the state kept for the parent (the text was not entered in place after all).
void DspInPlaceDropParentFormat();
// While the parent is drawn for the text typed in place, and hDoc is that text: the text's own
// formatter state, in which its lines are drawn inside the box (the parent's is in force around
// them); null otherwise.
[[nodiscard]] FMTSTATE* DspInPlaceTextFormat(const DOCSTATE* hDoc);
