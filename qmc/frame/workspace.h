// workspace.h: the workspace record written at exit: one registry value per open document with
// a path, which the next start reads back (AppRestoreWorkspace, core/startdocs.*) to reopen the
// documents in their windows. The key and record constants are in exitseams.h and
// core/startdocs.h, one set shared with the reader.
#pragma once

#include "frame/enumerators.h"
#include "platform/win/wintypes.h"

class CSysRegKey;
struct DOCWNDINFO;

// The workspace key's access: read, write, create and delete below it.
inline constexpr DWORD kFrmWorkspaceAccess = 0x2001F;
// The view mode recorded when the window's query gives no answer.
inline constexpr LONG kFrmWorkspaceNoViewMode = 2;

// Fills the 352-byte record of one document window, little-endian field by field: the path
// (cut to 259 bytes, zero-terminated) at 0, 40 reserved bytes at 260, the view mode at 300, the
// insertion point's offset at 304 and the frame's WINDOWPLACEMENT (length 44) at 308.
void FrmFillWorkspaceRecord(const DOCWNDINFO& info, HWND hFrame, BYTE* pRecord);

// Walks the document frames, hidden ones included, and writes a record "Document<n>" (n from 1)
// for each whose document has a path, skipping macro documents (kind 2) that have a document
// number. m_wCount counts the records written.
class CWriteWorkspaceEnumerator : public CDocFrameEnumerator {
    DECLARE_DYNAMIC(CWriteWorkspaceEnumerator)
public:
    explicit CWriteWorkspaceEnumerator(CSysRegKey* pKey) : m_pKey(pKey) {}
    BOOL OnDocFrame(CDocFrame* pFrame) override;

    CSysRegKey* m_pKey;   // the workspace key, open for writing; not owned
    WORD m_wCount = 0;
};

// Writes the workspace afresh: "Workspace" under the product key is deleted with everything
// below it and made again, gets a record per document window (CWriteWorkspaceEnumerator) and
// "DocFiles", the 16-bit count (0 when no document has a path). FALSE when the product key or
// the workspace key cannot be opened or made.
BOOL FrmWriteWorkspace();

// Deletes the workspace key under the product key with everything below it; answers 1, also
// when the key does not exist.
int AppDeleteWorkspaceKey();
