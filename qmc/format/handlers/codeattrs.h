// codeattrs.h: the items a table cell or row start carries behind its break data (0x80 to 0x8C,
// and its packet-id list), read and changed in place by the table commands.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// One item of a break code: its tag and its whole bytes, both tag bytes (and a stored size's
// words) included.
struct FMTCODEITEM {
    BYTE bTag;
    std::vector<BYTE> bytes;
};
// The break code before the cursor as the table layer sees it: its break index, packet ids and
// the items that stand behind its break data.
struct FMTCODEATTRS {
    UINT iBreak;
    bool fIds;                     // the code carries a packet-id list (possibly empty)
    std::vector<WORD> ids;
    std::vector<FMTCODEITEM> items;
};
// The edit tag of the packet-id list in an edit list: {1, 6, count, count ids, 6} replaces the
// list, {0, 6} empties it.
inline constexpr BYTE kFmtAttrIdsTag = 6;
inline constexpr BYTE kFmtAttrSet = 1;
inline constexpr BYTE kFmtAttrRemove = 0;
inline constexpr BYTE kFmtAttrListEnd = 0xFF;

// Reads the break code before the cursor: false when it is no break code or its group is
// damaged (its items are taken up to the first damaged one). The cursor does not move.
bool FmtReadCodeAttrs(FMTCODEATTRS* pAttrs);
// Reads the break code of cb bytes at p (a one-byte break or the group 0xD0) the same way: false
// when it is no break code or its group is damaged.
bool FmtParseCodeAttrs(const BYTE* p, DWORD cb, FMTCODEATTRS* pAttrs);
// The item of tag bTag, null when the code has none.
[[nodiscard]] const FMTCODEITEM* FmtFindCodeAttr(const FMTCODEATTRS& attrs, BYTE bTag);

// Whether the code after the cursor is one the running command wrote already: it stands right
// after the present-text mark of the command's step (the pending change notice is sent first, so
// that the step is the command's own). Such a code is changed in place, not kept again for undo.
[[nodiscard]] bool FmtCodeWrittenByThisStep();

// Modes of FmtApplyCodeAttrs.
inline constexpr int kFmtAttrsInPlace = 1;   // the code is rewritten where it stands, no undo kept
inline constexpr int kFmtAttrsUndoable = 2;  // the old code is kept for the running command's undo

// Changes the items of the break code before the cursor by the edit list at pList (cbList bytes,
// checked before reading): entries {1, tag, data, tag} set or replace the item of that tag (a
// stored-size item, 0x81, starts its data with the 16-bit item size), {0, tag} remove it (its
// default applies again); 0xFF ends the list. A new item goes in tag order. The code is stored
// as its single byte when neither ids, break data nor items are left, else as the group 0xD0 of
// its break index; the document is marked changed and the reformat flag set. The cursor ends after
// the code. 0; 1 when an entry is cut short or its tag has no known size (that entry and the rest
// left out, the others made); 2 with nothing changed when the code before the cursor is no break.
// With kFmtAttrsInPlace the code is rewritten in place. With kFmtAttrsUndoable the new code goes
// in front of the old one between the brackets of the running command's step, and the old one is
// deleted as the command's edit, kept for its undo alone in its kept run behind the new one (the
// positions right after it passing that run): Undo gives the old code back and hides the new one,
// Redo the other way round; a code the same command wrote already is rewritten in place.
int FmtApplyCodeAttrs(int nMode, const BYTE* pList, UINT cbList);
// The code after the cursor is a cell or row start (a table break) kept for undo: a code that a
// change replaced, or one an Undo took out. FmtApplyCodeAttrs (and each table structure edit)
// leaves it right after the opening bracket of its kept run. The formatter and the table walks
// pass it as no break: the cell or row it started is started by the code in force beside it.
[[nodiscard]] bool FmtTableBreakKept();
// The same for the code before the cursor; the cursor does not move.
[[nodiscard]] bool FmtTableBreakKeptBefore();
// The code after the cursor is a hard return inside deleted text kept for undo, in a table or
// not (a return a join put between the joined cells' texts, the row end a conversion to text
// wrote, hidden again by their Undo, or a return Backspace took out), read back from the text.
// The formatter passes it as no line end, as a kept space takes no room: the text about it is
// one line, as the text with the return taken out is. The cursor does not move.
[[nodiscard]] bool FmtHardReturnKept();
// The nearest bracket of a kept run before the cursor, back to the hard break before it (a cell's
// start among them), is an opening one: what follows stands in deleted text kept for undo. The
// text is read back; a run that began before that break is not seen. The cursor stays.
[[nodiscard]] bool FmtKeptRunOpenBefore();
// Right after FmtApplyCodeAttrs changed a table's cell or row start, called by a caller that
// stood there formatted (FmtApplyCodeAttrs moves raw only over the code and comes back after it):
// the line the break ends is laid out again (stepped back over and forward, the line end
// decided), so that the cell or row it starts takes the new items at once, and the row's own
// line ends are decided again (FmtDecideRowLineEnds). A later layout from the cursor's line
// starts after the code and would not read them. A table's first row start is not stepped over:
// its row takes its items again in place (FmtRetakeRowItems). Nothing when the code before the
// cursor is no table break.
void FmtLayOutBreakAgain();
