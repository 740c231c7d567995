// outlinecmds.h: the outline commands that move through items and families, show and hide
// levels and body text, promote and demote single items, select, move, copy and cut items and
// families, and the outline query of the paragraph level. Each is a short run of outline engine
// steps (codes/outline.h); failures are queued as notices and every handler answers 0.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// ---- Moving -----------------------------------------------------------------------------------

// OutlineUp (0x0248): to the start of the previous paragraph; the first item of an outline is as
// far up as it goes (a boundary definition code is not crossed).
int OutlineUp(CQMToken* pToken);
// OutlineDown (0x0249): to the next paragraph (the paragraph's own number is no stop).
int OutlineDown(CQMToken* pToken);
// The step of OutlineDown for the callers that need to know where it stopped: true when there was
// no next paragraph and an outline definition code lies between the start of the paragraph and
// the cursor (the paragraph is the first of a new outline).
bool StyOutlineDownStep();
// OutlineRight (0x024A): outside an item as OutlineDown; in an item the hidden children one level
// down are shown and the cursor goes to the next item of any level.
int OutlineRight(CQMToken* pToken);
// OutlineFamilyUp (0x024B) / OutlineFamilyLeft (0x024C): back to the previous item of the current
// level or higher / of any level; the cursor stays when there is none.
int OutlineFamilyUp(CQMToken* pToken);
int OutlineFamilyLeft(CQMToken* pToken);
// OutlineFamilyDown (0x024D) / OutlineFamilyRight (0x024E): on to the next item of the current
// level or higher / of any level; notice 0x5034 outside an item; the cursor stays when none.
int OutlineFamilyDown(CQMToken* pToken);
int OutlineFamilyRight(CQMToken* pToken);

// ---- Showing and hiding ----------------------------------------------------------------------

// OutlineShow (0x0258), Level, State: Level above 9 queues notice 21 and changes nothing; else
// the walk from the outline's start with threshold Level and flags 6 (State 0: all body text
// hidden) or 2 (only body text under hidden items hidden).
int OutlineShow(CQMToken* pToken);
// OutlineBodyText (0x0259), State: non-zero shows the body text under visible items (all body
// text when no item is visible); 0 or absent hides all body text.
int OutlineBodyText(CQMToken* pToken);
// OutlineHideShowingBodyText (0x025A): every item hidden, body text left as it is.
int OutlineHideShowingBodyText(CQMToken* pToken);

// ---- Levels of single items ------------------------------------------------------------------

// OutlineParagraphPromote (0x0260) / OutlineParagraphDemote (0x0261): without a selection an item
// moves one level up / down (an item at the edge stays), body text gets a paragraph number at the
// level of the item it follows (promote) or one deeper, at most level 9 (demote); with a selection
// every item in it (widened to whole items) moves.
int OutlineParagraphPromote(CQMToken* pToken);
int OutlineParagraphDemote(CQMToken* pToken);

// ---- Selecting, moving, copying and cutting --------------------------------------------------

// OutlineParagraphSelect (0x0262): the item at the cursor selected. OutlineFamilySelect (0x0264):
// the family at the cursor selected; notice 20 with a selection on, 0x5034 outside an item.
int OutlineParagraphSelect(CQMToken* pToken);
int OutlineFamilySelect(CQMToken* pToken);
// OutlineFamilyMove (0x0253) / OutlineFamilyCut (0x0255): the family selected and cut to the
// clipboard; OutlineFamilyCopy (0x0254): copied. Notice 20 with a selection on.
int OutlineFamilyMove(CQMToken* pToken);
int OutlineFamilyCopy(CQMToken* pToken);
int OutlineFamilyCut(CQMToken* pToken);
// OutlineParagraphMove (0x025D) / OutlineParagraphDelete (0x025F): the item selected and cut to
// the clipboard; OutlineParagraphCopy (0x025E): copied.
int OutlineParagraphMove(CQMToken* pToken);
int OutlineParagraphCopy(CQMToken* pToken);
int OutlineParagraphDelete(CQMToken* pToken);

// ---- Dragging and body text -------------------------------------------------------------------

// OutlineFamilyDragUp (0x024F) / OutlineFamilyDragDown (0x0250): the family is taken out through
// a clip file and put back before the previous item of its level or higher / past the next
// family (at the outline's end a hard return ends a last line with content first); where there is
// no such place it goes back where it was. Levels stay. Notice 20 with a selection on, 0x5034
// outside an item; nothing when the clip cannot be had.
int OutlineFamilyDragUp(CQMToken* pToken);
int OutlineFamilyDragDown(CQMToken* pToken);
// OutlineParagraphDragUp (0x025B) / OutlineParagraphDragDown (0x025C): the item at the cursor
// moves up a paragraph (OutlineUp) / down one (OutlineDown, a hard return ending a line with
// content first). With a selection on at the start the moved item ends selected, else the cursor
// stands where it went in.
int OutlineParagraphDragUp(CQMToken* pToken);
int OutlineParagraphDragDown(CQMToken* pToken);
// The outline family drag of the margin icons. A token without parameters starts it: the family
// selected at the press is the one that moves, and the current document is the drag's source.
// The drop token (first cell 2: cancelled, nothing moves) names the drop point from its third
// cell on, as PositionMove takes it. The drop point moves before a style that starts there and
// after the style a continued outline's definition code stands in; the family goes there
// through a clip file (into another document when the drop is there) and the cursor ends at the
// moved family. Levels stay.
void StyOutlineDrag(CQMToken* pToken);
// Command 0x040A (first marker, second marker, mode): from the first marker's paragraph up to the
// second marker every body-text paragraph becomes an item whose level is the count of tabs
// before its first word character (at most level 9): that level's style of the outline goes on
// at its start; with mode 1 those tabs are deleted. Items and hidden groups are passed over; a
// paragraph without a word character stays.
int OutlineBulletConvert(CQMToken* pToken);
// OutlineChangeToBodyText (0x0246): the paragraph number of the paragraph at the cursor (of every
// paragraph of the selection, which is made again over the same range) is deleted.
int OutlineChangeToBodyText(CQMToken* pToken);

// ---- Starting and ending outlines -------------------------------------------------------------

// OutlineBeginNew (0x0242), Style (a name, or a system definition's number): the definition is
// found (a missing system one made; else notice 0x5002 and nothing more). Without a selection a
// line with content is ended by a hard return and the definition code goes in; with one, the code
// goes in at the start of its first whole item and the range is selected again, the cursor at its
// start. Then the paragraph number is set to 1 and the paragraph numbered.
int OutlineBeginNew(CQMToken* pToken);
// OutlineEnd (0x0245): the current outline definition (without one, system definition 45, or 51
// in a web document) goes in after a hard return that ends a line with content, the paragraph
// number is set to 1, and a level style in force ends (StyleSystemOn with an empty style).
int OutlineEnd(CQMToken* pToken);

// ---- Display and the property bar ------------------------------------------------------------

// OutlineIconsDisplay (0x0340), State: 1 shows the level icons (bit 0x02 of the outline display),
// 4 sets the outline property-bar context, 8 clears it, any other value hides the icons.
int OutlineIconsDisplay(CQMToken* pToken);
// The property bar's outline buttons: PropOutlShowFam (0x85FF) sends OutlineFamilyShow 0,
// PropOutlHideFam (0x8600) OutlineFamilyHide 1, PropOutlShowHideBody (0x8601) toggles the body
// text setting and sends OutlineBodyText with it, PropOutlShowIcons (0x8605) toggles the icons.
// The body-text setting PropOutlShowHideBody toggles (0 hidden, 1 shown).
extern BYTE g_bBodyShown;
int PropOutlShowFam(CQMToken* pToken);
int PropOutlHideFam(CQMToken* pToken);
int PropOutlShowHideBody(CQMToken* pToken);
int PropOutlShowIcons(CQMToken* pToken);

// envCurrentParagraphLevel (0x4161): one integer cell, the 1-based level of the paragraph at the
// cursor, 0 for body text or outside an outline.
TOKENPARAM* StyCurrentParagraphLevelQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
