// subdoclinks.h: master documents: the link, start and end codes of subdocuments, including a
// subdocument, expanding a link into its file's text and condensing it again (saving the text
// back to its file first when asked), and the two queries about the subdocuments named.
//
// A condensed subdocument is one link code; an expanded one is its start code, the file's text
// and its end code. Each of these codes lists the id of a file-name packet (type 12) first and
// holds one use of it, so several links may share a packet.
#pragma once

#include "commands/masterdoc.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// The codes (group 0xD4): link {flags 0x80, ids {name}, data {16-bit 0}}, start {flags 0x81,
// ids {name}, data {16-bit 0, level}}, end {flags 0x81, ids {name, 0, 0}, data {16-bit 0,
// level}}. A start or end code with fewer ids, or without its level byte, is damaged.
inline constexpr WORD kEdtCodeSubdocLink = kEngCodeSubdocLink;
inline constexpr WORD kEdtCodeSubdocStart = 0x0FD4;
inline constexpr WORD kEdtCodeSubdocEnd = kEngCodeSubdocEnd;
// The file-name packet of a subdocument.
inline constexpr BYTE kEdtPktSubdocName = 12;
// Notices: no file-name packet could be made or read; an expanded subdocument has no end code.
inline constexpr WORD kEdtNoticeSubdocPacket = 27;
inline constexpr WORD kEdtNoticeSubdocNoEnd = 20510;
// MasterDocCondense's actions: condense only, or save the subdocument's text first.
enum : int { kEdtCondenseOnly = 0, kEdtCondenseSave = 2 };

// SubdocInclude (0x00B8, DocumentName 'V' or a text): stores the name in a new file-name packet
// and inserts a link code for it at the insertion point, which ends after it. A missing name,
// or a packet that cannot be made, queues notice 27 and inserts nothing. 0.
int SubdocInclude(CQMToken* pToken);

// MasterDocCondense (0x0107): condenses the expanded subdocuments from the top. One integer
// parameter (or parameter 0 absent and parameter 1 an integer) is the action for all of them;
// otherwise the parameters are read from the last to the first, an integer setting the action
// of the file names before it (0 until one is read) and a file name ('V' or a text) selecting the
// subdocuments of that name, the others passed over. The wait cursor shows while it runs. A
// failing condense ends the run with its answer: the cursor back at its place and the display
// refreshed. Otherwise the cursor comes back too, the document is marked modified, the whole
// window redrawn (redraw request 4) and the window's change flush run; 0.
int MasterDocCondense(CQMToken* pToken);

// Expands the link code after the cursor: the link is replaced by a start and an end code with
// the level byte, and the subdocument's file (its file-name packet's name, opened through the
// file layer) is inserted between them as a clip, its header and codes checked by the clip
// insert. Subdocuments expanded in the file's text are condensed again without saving. When the
// file layer found the file under a new name, that name goes into a new packet, the link names
// it and the expansion runs again. Answers 0 with the cursor before the start code; 1 with the
// link as it was (the cursor before it) when the code there is no whole link, its name cannot
// be read, the open was cancelled or failed, or the file could not be inserted.
[[nodiscard]] int EdtExpandSubdoc(int nLevel);
// Condenses the expanded subdocument whose start code is after the cursor: its text and both
// codes are replaced by a link (with a level given, a start code of another level is only
// stepped over: 0). With nSave non-zero the text between the codes is first written to the
// subdocument's file as a clip (the master's packet 109 and the name packet, as type 18, in
// its prefix) and the file's header given its size; a file saved under a new name gets a new
// file-name packet, which the link names. Answers 0 with the cursor after the link; 1 with the
// text as it was when the start code is damaged or its end code, or (saving) its name, its
// prefix, its file or its write fails: a missing end queues notice 20510 and ends the
// selection, a prefix that cannot be built notice 27.
[[nodiscard]] int EdtCondenseSubdoc(int nSave, int nLevel);

// Query 0x409C: one 16-bit text cell per file-name packet, its name in macro form (empty when
// it cannot be read), the packet with the lowest id in the last cell. No cell without a packet.
TOKENPARAM* EdtSubdocNamesQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// Query 0x419C: one enumeration cell, 1 when two subdocuments of the text (links or expanded
// ones) name the same file, through one packet or two packets of the same name; else 0.
TOKENPARAM* EdtSubdocSharedQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
