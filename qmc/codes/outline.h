// outline.h: the outline engine: the levels of paragraphs read from their codes, items and
// families found in the code stream, levels changed in place, items and body text hidden into
// packets behind hidden groups and shown again, and paragraph numbers inserted.
#pragma once

#include "platform/win/wintypes.h"

#include <functional>
#include <vector>

// Document codes of outlines (the 16-bit code word: group low, subgroup high).
inline constexpr WORD kStyOutlineDefCode = 0x0ED3;       // starts an outline; data byte 0: kind
inline constexpr WORD kStyParaNumberBegin = 0x32D4;
// The code that switches a style on.
inline constexpr WORD kStyStyleOnCode = 0x04DD;
inline constexpr WORD kStyParaNumberEnd = 0x33D4;
inline constexpr WORD kStyHiddenBegin = 0x10D4;
inline constexpr WORD kStyHiddenEnd = 0x11D4;
inline constexpr WORD kStyHiddenRef = 0x46D4;            // data {1, packet id}
inline constexpr BYTE kStyHiddenCodeFlags = 3;
inline constexpr BYTE kStyHiddenPacketType = 8;
inline constexpr BYTE kStyHiddenPacketFlags = 6;
// Data bytes of a paragraph number: the level, the flag byte (bit 0: the level is the stored one,
// else it follows the tabs before the number; bit 1: read by the line-break rule).
inline constexpr UINT kStyParaNumberLevelAt = 2;
inline constexpr UINT kStyParaNumberFlagsAt = 3;
inline constexpr UINT kStyParaNumberData = 4;
inline constexpr BYTE kStyParaNumberAuto = 2;
inline constexpr BYTE kStyParaNumberFixed = 3;
// Paragraph style flags the outline commands read.
inline constexpr DWORD kStyAllowsNumbering = 0x2000;
inline constexpr DWORD kStyNoNumbering = 0x10;
// Levels: 0 to 8 inside the engine; body text; no level.
inline constexpr BYTE kStyOutlineBody = 0x40;
inline constexpr BYTE kStyOutlineDeepest = 8;
inline constexpr int kStyOutlineAnyLevel = 9;
inline constexpr int kStyOutlineThisParagraph = -1;
// Classification of a paragraph.
inline constexpr int kStyParaHidden = 1;
inline constexpr int kStyParaVisible = 2;
inline constexpr int kStyParaBoundary = 4;
// Notices.
inline constexpr WORD kStyNoticeNotInOutline = 0x5034;
inline constexpr WORD kStyNoticeBusy = 20;
inline constexpr WORD kStyNoticeLevel = 21;
// Flags of the show/hide walk.
enum : BYTE {
    kStyShowFamily = 0x01,          // the first visible item fixes the family; its next peer ends it
    kStyShowBodyAfterHidden = 0x02, // hide body text that follows a hidden item
    kStyShowBodyAfterVisible = 0x04,// hide body text that follows a visible item (or starts the walk)
    kStyShowOnly = 0x08,            // never hide items
    kStyShowKeepBody = 0x10,        // leave body text as it is
    kStyShowLimited = 0x20,         // the walk ends at the limit
};
// The open-code buffer holds at most this many bytes.
inline constexpr size_t kStyOpenCodesMax = 0xFF00;

// The outline state of the program: the outline display and modes the commands set, the
// following style a return left pending, and the operation record of one hide.
struct STYOUTLINESTATE {
    BYTE bDisplay;          // 0x01 outline mode set up, 0x02 level icons shown
    BYTE bContext;          // 0x04 the outline property-bar context
    BYTE bMode;             // 0x01 paragraph numbers bear no level: only style codes count
    BYTE bQuiet;            // 0x02 the style commands queue no notices
    WORD wPendingStyle;     // the following style left pending by command 0x0395; 0 none
    BYTE fItemSeen;         // the show/hide walk passed a visible item
    BYTE bListBase;         // typed list markers: the base level and the last level
    BYTE bListLast;
    std::vector<BYTE> openCodes;   // the begin codes open in the text being hidden
    BYTE fTableStart;       // the open codes hold a table start
    BYTE fOpenCodesLost;    // the buffer could not hold the codes: they stay unbuffered
    BYTE cKeepHiddenText;   // raised while a walk is kept for undo: a group shown keeps its packet
};
extern STYOUTLINESTATE g_styOutline;
inline constexpr BYTE kStyOutlineModeSet = 0x01;
inline constexpr BYTE kStyOutlineContext = 0x04;
inline constexpr BYTE kStyOutlineModeStylesOnly = 0x01;

// ---- Levels ----------------------------------------------------------------------------------

// The level byte a hidden group stores for an in-memory level (0-15, or 0x40 body text), and
// back: bits 0-2 stay, bit 3 moves to bit 4; body text is stored with bit 3 set. 0xFF and values
// with bit 7 pass unchanged both ways.
[[nodiscard]] BYTE StyOutlineEncodeLevel(BYTE bLevel);
[[nodiscard]] BYTE StyOutlineDecodeLevel(BYTE bStored);
// 0 with *pbLevel when a level-bearing code stands after the cursor: a paragraph number (unless
// g_styOutline.bMode has 0x01) or a style code 0x00DD, 0x04DD, 0x0ADD whose level byte is below
// 16; levels capped at 8. 1 otherwise.
[[nodiscard]] int StyOutlineLevelHere(BYTE* pbLevel);
// For an outline definition code before (fAfter 0) or after the cursor: mode 0 kind 6, mode 1
// kind 7, mode 2 kind 6 or 7; false for any other code.
[[nodiscard]] bool StyOutlineKindIs(int fAfter, int nMode);
// Classifies the paragraph after the cursor (which comes back): kStyParaHidden (a hidden group
// first: *pbLevel its decoded level, *pbExtra its raw byte), kStyParaVisible (*pbLevel 0-8, or
// 0x40 body text) or kStyParaBoundary (a boundary outline definition code, or the end of the text
// with nothing but skip codes before it). Definition codes of kinds 6 and 7 are crossed.
[[nodiscard]] int StyOutlineClassifyParagraph(BYTE* pbLevel, BYTE* pbExtra, bool fIgnoreBoundaries);

// ---- Moving through items --------------------------------------------------------------------

// Moves back to the start of the paragraph at the cursor: just after a break, a boundary
// definition code or at the top.
void StyOutlineGotoItemStart();
// Moves to the next paragraph: just after the next break or to a paragraph number begin (the
// first one passed is no stop with fSkipOwn). 1, in front of it, at a boundary definition code
// (unless fIgnoreBoundaries) or at the end of the text; else 0. Codes kept for undo are passed:
// no break or number among them is a stop.
int StyOutlineNextParagraph(bool fSkipOwn, bool fIgnoreBoundaries);
// Searches forward for the first level-bearing code of level iMax or less (any with 9); 0 with
// the cursor in front of it. With -1 only the rest of this paragraph is searched (its break ends
// it with 1, the cursor after the break). dwLimit (0xFFFFFFFF none) ends the search with 1 when
// reached and makes hidden groups count with their stored level; otherwise they are passed over.
// A boundary definition code or the end of the text answers 1.
int StyOutlineFindNextItem(int iMax, DWORD dwLimit = 0xFFFFFFFF);
// Searches backward for a level-bearing code of level iMax or less: 0 with the cursor just after
// it; 1 at an outline definition code of a boundary kind (the cursor after it) or the top.
int StyOutlineFindPrevItem(int iMax);
// 0x5034 when neither the rest of the paragraph nor the text back to the outline's start holds a
// level-bearing code; else 0. The cursor comes back.
[[nodiscard]] WORD StyOutlineCheckIn();
// Moves to just after the definition code that starts the outline (kinds 6 and 7 are crossed);
// 1 at the top when there is none.
int StyOutlineGotoOutlineStart();
// The 1-based level of the paragraph at the cursor, 0 for body text or outside an outline.
[[nodiscard]] int StyOutlineLevelAtCursor();

// ---- Changing levels -------------------------------------------------------------------------

// Changes the level of the level-bearing code at the cursor by iDelta: written only when the new
// level stays in 0 to 8. A paragraph number whose level follows tabs (numbers-only outlines)
// loses one tab code at its line start per step up, or gains one 0x01E0 for a step down. A
// level style's on code that carries no level byte (its style gives the level) gives way to the
// new level's style: the old on code, the codes it brought, its off code and the codes before
// that are deleted as the Delete key deletes a style (kept for Undo, their uses given back), and
// the new level's on code with its codes (the level's number among them) and, where the old one
// was ended, its off code go in their place; the cursor ends in front of the new on code. 0 when
// changed, 1 when nothing changed.
int StyOutlineChangeLevelCode(int iDelta);
// The paragraph at the cursor, when its level rides on its level style (the first level-bearing
// code of its item is a style code): it takes level iLevel (0 to 8) by that style giving way to
// the level's own (StyOutlineChangeLevelCode), its lines laid out again
// (StyOutlineRelaidItemChange); true. False, nothing changed, for any other paragraph. The
// cursor stays where it was.
bool StyOutlineSetStyledItemLevel(UINT iLevel);
// Runs fnChange, which changes the level codes of the item whose paragraph the cursor is in
// (the cursor at the item's start when it runs), and lays the item's lines out again from its
// paragraph's start, as the undo replay lays out the lines of a style code that came back or
// went: the formatter walks back to that start first, and after the change the text is dirty
// from there, the lines from the line before are laid out anew and those after the insertion
// point too. The cursor comes back where it was, the formatter with it.
void StyOutlineRelaidItemChange(const std::function<void()>& fnChange);
// Applies StyOutlineChangeLevelCode(iDelta) to every item from the cursor to dwEnd (hidden groups
// with their stored level). The smallest level met (0 when none).
int StyOutlineShiftLevels(int iDelta, DWORD dwEnd);
// The selection widened to whole items: from the start of the item it begins in to the start of
// the paragraph after the one it ends in (a selection ending at a line's start after a break
// ends there). false without a selection. The cursor stays.
[[nodiscard]] bool StyOutlineSelectionItems(DWORD* pdwStart, DWORD* pdwEnd);
// The family at the cursor: 20 with a selection active, 0x5034 outside an item. 0 with the
// family's level, its range [*pdwStart, *pdwEnd) and the level of the item that ends it (0 when
// the outline ends first) in *pbEndLevel; the cursor at the family's start.
WORD StyOutlineFamilyRange(BYTE* pbLevel, DWORD* pdwStart, DWORD* pdwEnd, BYTE* pbEndLevel);

// ---- Hiding and showing ----------------------------------------------------------------------

// Hides the paragraph at the cursor (an item of bLevel; body text and the body paragraphs after
// it with 0x40) into a type-8 packet behind a hidden group, the begin codes still open at its end
// copied after the reference. 0 with the cursor after the group; 1 (notice) with the paragraph as
// it was when the packet cannot be made.
int StyOutlineHideItem(BYTE bLevel);
int StyOutlineHideBody(BYTE bLevel);
// Moves over the hidden group at the cursor (nested groups counted).
void StyOutlineSkipHiddenGroup();
// Shows the hidden group at the cursor: the buffered codes inside it go, the hidden text comes
// back in place of each reference (nested groups shown too), and when bLevel (8 or less) differs
// from bRaw every level inside is changed by bLevel - bRaw. 0, or the notice when a reference's
// packet cannot be read (that part stays hidden).
WORD StyOutlineUnhideGroup(BYTE bLevel, BYTE bRaw);
// The show/hide walk from the cursor (which comes back) with threshold iThreshold and the flags
// above; with kStyShowLimited it ends at dwLimit, which also takes the place of a family's end,
// and it crosses into a following outline while dwLimit lies beyond its definition code. A walk that leaves nothing visible inserts a
// hard return at the cursor unless the cursor is at the end of the text.
void StyOutlineShowHide(int iThreshold, BYTE bFlags, DWORD dwLimit = 0xFFFFFFFF);
// StyOutlineShowHide as an edit of the undo step of the running command: the part of the text
// the walk changed is put back in front of what the walk made of it, as a run kept for undo,
// and what it made goes between the step's own brackets. Undo then brings the paragraphs back
// and takes their hidden groups out; Redo the other way round. A group the walk shows keeps its
// packet, which an undone walk's group still names. With no step to record into (undo off) the
// walk stands as it is.
void StyOutlineShowHideAsStep(int iThreshold, BYTE bFlags, DWORD dwLimit = 0xFFFFFFFF);

// ---- Paragraph numbers -----------------------------------------------------------------------

// Inserts a paragraph number (begin and end codes) for level iLevel (0 to 8, larger taken as 8)
// with the flags (kStyParaNumberAuto or kStyParaNumberFixed) at the cursor, which ends after it.
// 0, or 1 when it cannot be written.
int StyOutlineInsertNumber(UINT iLevel, BYTE bFlags);
// Whether paragraphs are numbered here: the current outline numbers only, or a flagged paragraph
// entry precedes the cursor.
[[nodiscard]] BOOL StyOutlineNumberingActive();
// The level style of level iLevel of the current outline: its own, or the system style of the
// level found in the document; 0 for a numbers-only outline or when there is none.
[[nodiscard]] WORD StyOutlineLevelStyle(UINT iLevel);
// Switches the level style of level iLevel on at the cursor (nothing for 0), after the setting codes that stand
// there (groups 0xD1 to 0xD3: page, line and paragraph settings, outline definitions), passing
// the edits' marks and the deletion brackets between them and the closing marks behind the last
// one: they are then in force for the number the style brings, and no number stands in the line
// before a setting (which would break the line in front of it). Deleted setting codes do not
// count. The level's system style of the current outline's kind whose codes hold no paragraph
// number (the heading styles) is followed by the level's number and tab (StyLevelNumberCodes). The cursor ends after
// what the style brought.
void StyOutlineApplyStyle(WORD wStyle, UINT iLevel);
// A style just switched on at the cursor (the cursor right after its codes) that is the system
// style a level of the current outline stands for and brings no number (a heading turned on by
// its key or the style box where the Headings outline is in effect) gets that level's number and
// tab there, as the outline's own road gives them. Whether the number went in.
bool StyOutlineNumberLevelStyle(WORD wStyle);
// A paragraph that opens (after its setting codes, from the cursor) with such a level style and
// no number after its codes (a heading made before the outline was applied) gets the number and
// tab after those codes; the cursor ends after them. False, the cursor where it was, otherwise.
bool StyOutlineNumberStyledParagraph();
// The numbering flags of the paragraph at the cursor: kStyAllowsNumbering, with kStyNoNumbering
// when its style is a level style of the current outline (the style carries the level).
[[nodiscard]] DWORD StyParagraphStyleFlags();
