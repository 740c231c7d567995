// goto.h: the jumps of the insertion point to targets (notes, headings, comments, marks and
// definitions of the generated lists, bookmarks, redline and strikeout runs, boxes,
// subdocuments, numbered lines), the question which kinds of target a document holds, and the
// search for a substructure's anchor code that the note commands share.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The anchor codes of the notes (code words: lead byte low, subgroup high).
inline constexpr WORD kEdtCodeFootnote = 0x00D7;
inline constexpr WORD kEdtCodeEndnote = 0x02D7;
// The lead byte of the header, footer, watermark and page-border anchors.
inline constexpr BYTE kEdtGroupHeaderFamily = 0xD6;

// The targets of EdtFindSubstructureCode that are no note number.
inline constexpr LONG kEdtFindNextSub = -1;
inline constexpr LONG kEdtFindPreviousSub = -2;

// Finds a substructure's anchor code. With a note number (lTarget 0 and up) and a note code
// (kEdtCodeFootnote or kEdtCodeEndnote), dwRunning is the running number of those notes at the
// cursor (how many stand before it): when lTarget lies above it the search goes forward over
// the note codes, the number rising by one at each, until it equals lTarget; otherwise it goes
// back, the number falling by one at each note code passed, until the note before the cursor is
// note lTarget. 0 with the insertion point just before note lTarget's code. 1 with the cursor
// back where it started when the text ends (or the top comes) first, for a number below 1, for a
// header-family code (numbers are not searched for those) and for any other code. With the
// targets kEdtFindNextSub and kEdtFindPreviousSub it finds the next or previous live anchor of the
// code's kind (EdtFindNextSubstructure): 0 in front of it, 1 with the cursor back.
[[nodiscard]] int EdtFindSubstructureCode(LONG lTarget, WORD wCode, DWORD dwRunning);

// The go-to target kinds that EdtGotoTargetPresent answers for (0 to 18).
inline constexpr int kEdtGotoKinds = 19;
// The text put in front of a subdocument's name when its file name is compared.
inline constexpr UINT kEdtStrSubdocPrefix = 5634;
// The notice of a note, or a substructure, that is not there.
inline constexpr WORD kEdtNoticeNoSubstructure = 0x501F;

// Brings the insertion point's line into view: the view's caret band (caret y to caret y plus
// its height) is handed to the display (DspShowRange). Nothing without a current view.
void EdtShowCursorLine();
// Whether the document holds a target of kind iKind (0 to 18): 1 yes, 0 no; 1 for a kind
// outside 0 to 18 and when the document's CHANGEREC cannot be had. The record is filled from the
// document's packets while its valid word is 0; kinds 7, 17 and 18 are looked up in the text on
// each call with raw steps that leave the insertion point, the view and the selection as they
// were; kinds 13 to 15 walk the boxes from the one edited and edit it (or the text) again.
[[nodiscard]] int EdtGotoTargetPresent(int iKind);
// 1 when the text holds a table-of-contents mark (0x0AD4); the cursor and everything the user
// sees stay as they were.
[[nodiscard]] int EdtHasTocMarks();
// The document-contents query: 1 when the current document's text holds footnotes (kind 2) or
// endnotes (kind 3), read as EdtHasTocMarks reads it; 0 without them and for any other kind.
[[nodiscard]] int EdtDocumentHasContent(int iKind);

// The go-to handlers; each answers 0 and leaves the navigation found flag (g_eng.fNavFound) set
// when the target was reached, clear when not.
int PosLine(CQMToken* pToken);            // 0x438
// 0x439 to 0x43E: the current (at or before the cursor), the next and the numbered (parameter
// 0; without it or 0 the next) footnote, then the same for endnotes.
int PosNote(CQMToken* pToken);
int PosPrevHeading(CQMToken* pToken);     // 0x43F
int PosNextHeading(CQMToken* pToken);     // 0x440
// 0x442, 0x443, 0x447 to 0x44C: the previous and next comment, TOC mark (level: parameter 0),
// TOA mark and index mark.
int PosListMark(CQMToken* pToken);
int PosTOC(CQMToken* pToken);             // 0x444
int PosTOA(CQMToken* pToken);             // 0x445
int PosIndex(CQMToken* pToken);           // 0x446
int PosPrevSubdocument(CQMToken* pToken);   // 0x47C: name (optional)
int PosNextSubdocument(CQMToken* pToken);   // 0x47D: name (optional)
int PosPrevBookmark(CQMToken* pToken);      // 0x463
int PosNextBookmark(CQMToken* pToken);      // 0x464
// 0x46F to 0x472: select the previous or next redline run, the previous or next strikeout run.
int PosAttributeRun(CQMToken* pToken);
inline constexpr WORD kEdtCmdNextRedline = 0x0470;

// The find engine's codes of an attribute's on and off codes: these plus the attribute.
inline constexpr WCHAR16 kEdtFindAttrOn = 0xFC66;
inline constexpr WCHAR16 kEdtFindAttrOff = 0xFC76;
// 0x473 to 0x47B: the previous, next and numbered (parameter 0) image box, equation box and
// text box, in that order.
int PosBox(CQMToken* pToken);
inline constexpr WORD kEdtCmdPrevImageBox = 0x0473;

// Whether the box being edited holds content of go-to kind iKind: 13 text (content type 1), 14 an
// image (type 3 whose object is no equation), 15 an equation (type 4, or 3 with an equation
// object: its equation flag, or "Equation" in its class name).
[[nodiscard]] bool EdtBoxIsOfKind(int iKind);
