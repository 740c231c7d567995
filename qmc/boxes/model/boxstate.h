// boxstate.h: the box engine's state outside the box lists (the current box number is the
// document's, in its lists): the placement's pending box, and the box dialog, table line and box-creation values that
// the graphics editing layer will take over.
#pragma once

#include "boxes/model/placeentry.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the edit cycle and the placement keep.
struct BOXEDITSTATE {
    BYTE boxPending;           // non-zero while a box waits to be placed
    BYTE bEditMode;            // kBoxEditMode* bits
    BYTE bContentMode;         // the engine's edit mode as the box commands see it: 0 the main
                               // text, kBoxContentEditMode while a box's content is edited in a
                               // sub-document (7, 8, 21: other sub-documents)
    WORD wSelPass;             // the executor's multiple-selection pass flag, set only while one
                               // command is replayed over the selection
    BOXPLACEENTRY place;       // the placement entry of the box placed last
    BYTE fUndoCopy;            // non-zero while a Save's copy of the box's old code stands shown
                               // in the text on its way to the undo history: the lookups list
                               // no box for a code that no node holds (the formatter passing the
                               // copy, or the box's own code behind it, would list a box twice)
    BYTE fStylesChanged;       // non-zero once a box style was deleted or made (BoxStylesChanged)
    int nEditNesting;          // open box edits: creation and edit begin raise it, the commit
                               // lowers it (BoxEditNesting)
};
inline constexpr BYTE kBoxContentEditMode = 12;
extern BOXEDITSTATE g_boxEdit;
// Bits of BOXEDITSTATE::bEditMode.
inline constexpr BYTE kBoxEditModeLinkedFiles = 0x01;   // boxes show linked files: a box needs a file name
inline constexpr BYTE kBoxEditModeBlocked = 0x02;       // box editing is blocked

// The characters of the box-style name buffer, its terminator included.
inline constexpr UINT kBoxStyleNameChars = 64;

// The box dialog, the table box's line object and the globals of the box-creation commands: the
// box kind to create (a box style number, negative: the style named in the buffer), the style
// name buffer and the creation flag (1 while a selection moves into a new box).
struct BOXUISTATE {
    BOOL fBoxDialogOpen;
    LONG lTableLineKind;
    LONG lCreateKind;
    WCHAR16 awzCreateStyle[kBoxStyleNameChars];
    DWORD fCreatingFromSelection;
};
extern BOXUISTATE g_boxUi;
