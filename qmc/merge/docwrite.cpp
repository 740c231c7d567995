// docwrite.cpp: EngWriteDocument, the one entry that writes the current document into an open
// file, over the document writer.
#include "merge/docwrite.h"

#include "commands/docwriter.h"
#include "engine/engstate.h"

namespace {
// The document-modified bits a finished write clears: the change since the last save and the
// sub-document's own change; bits 0x04 and 0x08 stay for the writer's modified pair.
constexpr BYTE kModifiedSaved = 0x03;
}  // namespace

int EngWriteDocument(int /*nMode*/, WFILE* pFile, BOOL /*fCompound*/, BOOL fSigned)
{
    if (pFile == nullptr || g_eng.hDocCurrent == nullptr)
        return kEngWriteNoFile;
    const int nResult = EdtWriteCurrentDocument(pFile, fSigned);
    if (nResult == 0)
        g_eng.doc.bModified &= BYTE(~kModifiedSaved);
    return nResult;
}
