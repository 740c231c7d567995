// seams.h: stand-ins for the SGML editing layer's state and routines whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

#include <map>
#include <string>

class CQMToken;
struct DOCSTATE;
struct DOCPFXSTATE;

// What the stand-ins answer from; tests set it.
struct SGCSEAMS {
    BOOL fSgmlDocument;        // the current document is an SGML document
    BOOL fCommandEnabled;      // SgcCommandEnabled's answer
    BOOL fEditingActive;       // SGML editing is active
    WORD wPending;             // the SGML pending word: non-zero while an SGML change is pending
    BOOL fTreeShown;           // the document's element tree is shown
    BOOL fBreakRefused;        // SgmBreakTest refuses every break
    BYTE bSelFlags;            // the SGML layer's own selection flags; 0 none
    BOOL fNewElementHere;      // a new element may start at the insertion point
    BOOL fViewLocked;          // the SGML layer holds its view lock
    std::map<WORD, std::string> elementNames;   // the document's element table by number
};
extern SGCSEAMS g_sgcSeams;

// SEAM: the class of the element tree's window, which the SGML layer will register when it builds
// the tree inside its docker; the docking panes only look for it (compared without case).
inline constexpr char kSgmlTreeClassName[] = "QMSGMLTreeWindowClassQM";

[[nodiscard]] BOOL SgcIsSgmlDocument();
// SEAM: the name of element wNumber in the current SGML document's element table ("" when the
// table has none). The stand-in answers g_sgcSeams.elementNames; the SGML model reads its own
// element table.
[[nodiscard]] std::string SgmElementName(WORD wNumber);
// SEAM: the SGML layer's editing of an element's attributes, opened from an element code: the
// code's list count byte and its first listed packet. The stand-in records the packet number.
void SgcEditElementAttributes(BYTE bCount, WORD wPacket);
// SEAM: the SGML model's test of the break code wCode the formatter is about to end a line at:
// 1 when the break may stand, 0 when the model refuses it (it changed the text; the code is read
// again). The stand-in answers from g_sgcSeams.fBreakRefused and records the code word.
[[nodiscard]] int SgmBreakTest(WORD wCode);
// SEAM: at the end of an SGML document's text, the model closes the elements still open (the
// full routine writes their end tags). The stand-in records its call.
void SgmCloseOpenElements();
[[nodiscard]] BOOL SgcCommandEnabled(const CQMToken& tok);
// SEAM: whether the element model accepts a new element at the insertion point (EnterKey then
// starts one); answers g_sgcSeams.fNewElementHere and records its call.
[[nodiscard]] BOOL SgmNewElementHere();

// Whether SGML editing is active: the engine then keeps each document family's element tree
// and each document's SGML data in step with its own work.
[[nodiscard]] BOOL SgmEditingActive();
// Makes a document family's element tree current (null: none is).
void SgmSelectElementTree(DOCPFXSTATE* pPfx);
// Release a sub-document's, and a document family's, SGML data.
void SgmFreeDocData(DOCSTATE* hDoc, DOCPFXSTATE* pPfx);
void SgmFreeFamilyData(DOCPFXSTATE* pPfx);
// SEAM: the SGML layer's part when the engine keeps its insertion marker at the cursor: the
// full routine brings the element at the cursor up to date. Records its call.
void SgmKeepInsertionHook();

struct ENGDOCFLAGS;
// SEAM: the SGML document model's adjustment of a new SGML document's flags. Records its call
// and changes nothing.
void SgmNewDocumentFlags(ENGDOCFLAGS* pFlags);
// SEAM: whether the element tree of the SGML document is shown, and the tree's leaving and
// entering of its sub-document mode around a box code; the stand-ins answer g_sgcSeams and
// record their calls.
[[nodiscard]] BOOL SgmTreeShown();
void SgmTreeLeaveSubDoc();
void SgmTreeEnterSubDoc();
// SEAM: brings the shown element tree up to date with the cursor; records its call.
void SgmTreeUpdate();
// SEAM: whether the SGML layer holds its view lock (it is updating the element tree's view
// itself), so that others leave the view alone; answers g_sgcSeams.fViewLocked.
[[nodiscard]] BOOL SgmViewLocked();

// SEAM: the SGML model's part in the formatter's interpreter: the element tree told the text
// offset of a code that counts as its text (records the offset); the table tagger offered a
// break code's subgroup (takes nothing: 0; records the subgroup).
void SgmTreeNoteText(DWORD dwOffset);
// SEAM: the element tree told that a box code stands at text offset dwOffset, or (fGone) that the
// box code it was told of went; records fGone << 31 | the offset. The SGML model will keep its
// box elements.
void SgmTreeNoteBox(DWORD dwOffset, BOOL fGone);
[[nodiscard]] int SgmTableTagOffer(BYTE bSubgroup);
// SEAM: at the end of a selection the SGML layer drops its pending marker and raises its recheck
// flag; the stand-in records its call.
void SgmDropPendingMarker();

// SEAM: the SGML layer's own selection flags (a selection it made itself); the stand-in answers
// g_sgcSeams.bSelFlags.
[[nodiscard]] BYTE SgcSelectionFlags();
struct PFXAREA;
// SEAM: the SGML layer builds a clip's element packet (type 92) into pClipArea, for the whole
// document (fWhole) or for the text between dwStart and dwEnd; answers its id, 0 when none was
// made. The stand-in records the call with fWhole and answers 0.
[[nodiscard]] WORD SgmBuildClipElementPacket(PFXAREA* pClipArea, BOOL fWhole, DWORD dwStart, DWORD dwEnd);
// SEAM: tells the SGML layer that the whole document was selected, so that its element tree
// follows; the stand-in records the call.
void SgcNoteDocumentSelection();
