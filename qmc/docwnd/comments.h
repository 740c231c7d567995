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
    kVwCmdKeyType = 0x0002,
    kVwCmdSubstructureExit = 0x0103,
    kVwCmdEditObject = 0x0181,
    kVwCmdEngCommentCreate = 0x01EA,       // create a comment without an author
    kVwCmdEngCommentCreateWith = 0x01EB,   // create one with name, initials and colour
    kVwCmdEngCommentEdit = 0x01EC,         // enter the comment at the cursor
    kVwCmdCommentConvert = 0x01ED,
    kVwCmdExpandDlg = 0x8011,
    kVwCmdMasterDocCondenseDlg = 0x8040,
    kVwCmdCommentInformation = 0x8099,
    kVwCmdEndnotePlacementDlg = 0x80CB,
    kVwCmdEditCut = 0x8106,
    kVwCmdEditCopy = 0x8107,
    kVwCmdSoundClipPlayNext = 0x813F,
    kVwCmdPrefSave = 0x815A,
    kVwCmdCommentCreate = 0x81EA,
    kVwCmdDeleteComment = 0x81EB,
    kVwCmdEditComment = 0x81EC,
    kVwCmdCommentEdit = 0x81FF,
    kVwCmdCommentInsertTime = 0x820B,
    kVwCmdCommentInsertUserName = 0x820C,
    kVwCmdCommentInsertUserInitials = 0x820D,
    kVwCmdCommentCopy = 0x830F,
    kVwCmdCommentCut = 0x8310,
    kVwCmdCommentNext = 0x84CB,
    kVwCmdCommentPrevious = 0x84CC,
    kVwCmdCommentClose = 0x84CD,
    kVwCmdTabBarIconShow = 0x8547,
    kVwCmdShowMarginIcons = 0x864A,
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

// ShowMarginIcons (0x864A): -95 for more than one parameter or a parameter that is not an
// integer; the token's result (kind 129) is the setting before the call; an integer different
// from the setting is stored, no parameter inverts it. While the display settings are marked
// changed the current document window is invalidated and PrefSave sent; icons turned on in
// print preview ask message 4074 and Yes ends print preview. 0.
int ShowMarginIcons(CQMToken* pToken);
// TabBarIconShow (0x8547): ShowMarginIcons with the same parameters; its result and answer.
int TabBarIconShow(CQMToken* pToken);
