// copy.h: the copy handler of the clipboard commands Copy (0x000C), ClipboardSaveTo (0x000D)
// and CopyAndPaste (0x001E).
#pragma once

class CQMToken;

// Writes the selection into a new current clip file (EdtWriteSelectionToFile with cleanup
// markers and no header) and, when that succeeded, sets the clip kind from the selection's kind.
// ClipboardSaveTo without a selection first selects the whole document and ends that selection
// afterwards; CopyAndPaste ends the selection. Answers 0.
int Copy(CQMToken* pToken);
