// comments.h: the window-side comment commands (create, open, step, close, type the time, the
// user's name and initials into a comment; delete, edit, cut and copy a comment or another
// marked object), the object balloon that shows a comment's or a marked object's content, and
// the setting that shows or hides margin icons.
#pragma once

#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct BALLOON;

// Commands of the comment layer.
enum : WORD {
    kVwCmdEngCommentCreate = 0x01EA,       // create a comment without an author
    kVwCmdEngCommentCreateWith = 0x01EB,   // create one with name, initials and colour
    kVwCmdEngCommentEdit = 0x01EC,         // enter the comment at the cursor
    kVwCmdCommentCopy = 0x830F,
    kVwCmdCommentCut = 0x8310,
    kVwCmdCommentClose = 0x84CD,
};
// The actions of SubstructureExit that step to the next and the previous comment.
inline constexpr LONG kVwSubExitNext = 15;
inline constexpr LONG kVwSubExitPrevious = 1;

// Hit keys (code words: group low, subgroup high) of the objects a balloon or the comment
// commands act on.
enum : WORD {
    kVwKeyTabSet = 0x04D3,
    kVwKeyExpand = 0x09D4,          // a master document's subdocument link
    kVwKeyCondensed = 0x0ED4,
    kVwKeyCondensed2 = 0x0FD4,
    kVwKeyEndnotePlacement = 0x14D3,
    kVwKeyComment = 0x1DD4,
    kVwKeySoundClip = 0x31D4,
    kVwKeyMarked1 = 0x3AD4,
    kVwKeyMarked2 = 0x3BD4,
};
// Whether the current document is a web document.
[[nodiscard]] bool VwInWebDocument();
// Whether a key is one of the marked objects a text balloon shows.
[[nodiscard]] bool VwIsTextBalloonKey(WORD wKey);

// Texts.
inline constexpr UINT kVwStrCommentName = 2836;     // the comment's name: title suffix and ^0
inline constexpr UINT kVwMsgNoNextComment = 3819;
inline constexpr UINT kVwMsgNoPreviousComment = 3820;
inline constexpr UINT kVwMsgIconsEndPreview = 4074;
inline constexpr UINT kVwMsgNoCommentHere = 20506;

// The sub-document kind being edited, from the engine's query 0x4190 (envCurrentSubdoc): 1 to 8,
// 10, 11, 13, 14, 21 while a sub-document is edited, else 0 (also when the query answers no
// number).
[[nodiscard]] WORD VwSubdocKindForMenu();

// While print preview is on: asks with text uText (caption 5477, Yes and No) whether to leave it,
// and on Yes sends PrintPreview, which ends it. Nothing outside print preview.
void VwOfferToLeavePreview(UINT uText);
// Shows a message box of text uText whose ^0 takes text uArg, caption 5477; answers the button.
int VwMessageWithArg(UINT uText, UINT uArg, UINT uStyle);

// Marks the current document window as editing a comment: its sub-document kind becomes 13,
// the title gets the suffix of text 2836 and the comment bar (context bar 10) shows.
void VwCommentFeatureBarOn();
// Leaves the comment being edited in the current document window: the document map's list is
// refreshed, the title suffix 2836 removed, the window's sub-document kind cleared, the web bar
// (context bar 19) shown in a web document and the document's dispatcher entry dropped; with
// fExit SubstructureExit (0x0103) is sent without parameters.
void VwCommentLeave(BOOL fExit);

// CommentCreate (0x81EA): with the user's initials, 0x01EB with name, initials, red, green,
// blue and the incoming first parameter as a sixth; without, 0x01EA with the incoming first
// parameter when there is one. A comment then being edited gets VwCommentFeatureBarOn. 0.
int CommentCreate(CQMToken* pToken);
// CommentEdit (0x81FF): enters the comment at the cursor (0x01EC); the window title is put back
// as it was and given the suffix 2836, or message 20506 tells that no comment is there. 0.
int CommentEdit(CQMToken* pToken);
// The shared handler of CommentNext (0x84CB), CommentPrevious (0x84CC) and CommentClose
// (0x84CD): next and previous send SubstructureExit with 15 or 1 and show message 3819 or 3820
// when it fails; close is VwCommentLeave (TRUE). 0; -96 for another number.
int CommentSubstructure(CQMToken* pToken);
// CommentInsertTime (0x820B), CommentInsertUserName (0x820C), CommentInsertUserInitials
// (0x820D): type the local time (hours, minutes, seconds in the user's time format), the user's
// name or initials as one KeyType, the status notices held around it. 0; -96 for another number.
int CommentInsertText(CQMToken* pToken);

// The launcher of CommentInformation (0x8099): the comment information dialog runs modally
// with the token (the balloon's comment under the information-from-balloon switch); 1.
int VwCommentInfoDlgLaunch(CQMToken* pToken);

// ---- The object balloon and the object commands (objballoon.cpp) ----------------------------

// The one object balloon: the balloon, the document window it was opened for, the hit record of
// the object it shows (three cells) and the comment's packet (0 for a text balloon).
struct VWOBJBALLOON {
    BALLOON* pBalloon;
    HWND hWnd;
    TOKENPARAM cells[3];
    WORD wPacket;
};
extern VWOBJBALLOON g_vwObjBalloon;

// Set by the context menu for one command: the comment commands act on the sound clip (0x31D4)
// or the tab-set code (0x04D3) of the hit list; the information dialog takes the balloon's object.
struct VWCOMMENTSWITCHES {
    bool fSoundClip;
    bool fTabSet;
    bool fInfoFromBalloon;
};
extern VWCOMMENTSWITCHES g_vwCommentSwitch;

// Sends EditObject (0x0181) with the three cells of a hit record, which places the cursor before
// the object's code; answers its result (0 placed, -96 without room for the cells).
int VwSendEditObject(const TOKENPARAM* pCells);

// The fields of the comment code after the cursor.
struct VWCOMMENTFIELDS {
    WORD wPacket;              // the comment's text packet: the code's first id
    LONG lHeight;              // document units: the first word of the formatter's area
    LONG lWidth;               // the fourth word of that area (the final width)
};
// Reads them through the checked code reader; false (fields 0) when the code after the cursor
// is not a whole comment code with an id and the formatter's four words.
bool VwReadCommentFields(VWCOMMENTFIELDS* pFields);

// Opens the balloon for the object of a hit record in hWnd (any open one is closed first): the
// cursor is placed before the object's code (EditObject) and comes back afterwards. A comment
// gets a balloon of its width and height in pixels plus 10 at the cursor's place, bound to its
// packet, its text drawn 5 pixels in; a marked object (VwIsTextBalloonKey) a balloon with its
// code's text; a tab-set code opens the ruler's tab window at its line; a sound clip plays
// (SoundClipPlayNext) and answers 2. A shown balloon hides the caret and adds one to the
// view's hide count. The record is kept as the balloon's object. 1; 0 without a view.
int VwOpenObjectBalloon(HWND hWnd, const TOKENPARAM* pCells);
// Destroys the balloon and takes its hide count off the view again; nothing when none is open.
void VwCloseObjectBalloon();
// Draws the open balloon again after its window was painted (a comment's text drawn anew).
void VwPaintObjectBalloon();
// Whether the window point lies in the open balloon.
[[nodiscard]] BOOL VwPointInObjectBalloon(int x, int y);
// The packet bound to the open balloon, 0 when none is open or it shows a text.
[[nodiscard]] WORD VwBalloonPacket();
// The balloon's comment selected again: the record of the open balloon, else of the icon
// strip's chosen icon (index below the count); when it is a comment, EditObject places the
// cursor before its code and the cursor is refreshed. 1 when that was done, 0 when neither shows
// a comment or EditObject failed.
int VwReselectBalloonComment();
// VwReselectBalloonComment, then the cursor steps over the comment's code and is refreshed.
int VwStepOverBalloonComment();
// EditObject with the balloon's object, then a cursor refresh; answers EditObject's result.
int VwSelectBalloonObject();
// Opens an object's editing by its kind: the selection ends, EditObject places the cursor, then
// 0x09D4 ExpandDlg, 0x0ED4 and 0x0FD4 MasterDocCondenseDlg, 0x14D3 EndnotePlacementDlg, 0x1DD4
// steps over the code and sends CommentEdit, 0x31D4 SoundClipPlayNext.
void VwEditObjectByKind(HWND hWnd, const TOKENPARAM* pCells);

// DeleteComment (0x81EB), EditComment (0x81EC), CommentCut (0x8310), CommentCopy (0x830F): act
// on the open balloon's comment, else the icon strip's chosen icon (no switch set), else the
// last record of the token's hit list with the wanted key (0x1DD4; 0x31D4 or 0x04D3 under their
// switch). Without such a record nothing happens. DeleteComment removes the target's code at the
// cursor; CutComment and CommentCopy select the code and send EditCut or EditCopy. 1.
int DeleteComment(CQMToken* pToken);
int EditComment(CQMToken* pToken);
int CommentCut(CQMToken* pToken);
int CommentCopy(CQMToken* pToken);
