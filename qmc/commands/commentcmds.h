// commentcmds.h: the comment commands over the engine's comments (engine/comments.h).
#pragma once

class CQMToken;

// The command handlers and the validator of the comment commands.
int CommentCreateHere(CQMToken* pToken);
int CommentCreateWith(CQMToken* pToken);
int CommentEditHere(CQMToken* pToken);
int CommentConvert(CQMToken* pToken);
int CommentsDisplaySetup(CQMToken* pToken);
// 0 to allow: everything in sub-documents of kinds 12 and 18; 0x01EC and 0x01ED only in the main
// text with no file name pending, nothing selected and edit-context bits 0x03 clear (else 1).
int CommentCommandAllowed(CQMToken* pToken);
