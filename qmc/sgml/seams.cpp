// seams.cpp: stand-ins for the SGML editing layer's state and routines not built yet.
// SEAM: the answers come from g_sgcSeams; the full layer reads the document's SGML packets and
// asks the element tree whether the command fits where the cursor is.
#include "sgml/seams.h"

#include "engine/seamlog.h"

SGCSEAMS g_sgcSeams{};

BOOL SgcIsSgmlDocument() { return g_sgcSeams.fSgmlDocument; }

// SEAM: see seams.h.
std::string SgmElementName(WORD wNumber)
{
    const auto it = g_sgcSeams.elementNames.find(wNumber);
    return it != g_sgcSeams.elementNames.end() ? it->second : std::string();
}

// SEAM: see seams.h.
void SgcEditElementAttributes(BYTE /*bCount*/, WORD wPacket)
{
    EngSeamRecord("SgcEditElementAttributes", wPacket);
}
BOOL SgcCommandEnabled(const CQMToken& /*tok*/) { return g_sgcSeams.fCommandEnabled; }

BOOL SgmEditingActive() { return g_sgcSeams.fEditingActive; }

BOOL SgmNewElementHere()
{
    EngSeamRecord("SgmNewElementHere");
    return g_sgcSeams.fNewElementHere;
}

// SEAM: the element trees and the SGML data of documents come with the SGML document model;
// until then these record their calls.
void SgmSelectElementTree(DOCPFXSTATE* /*pPfx*/) { EngSeamRecord("SgmSelectElementTree"); }
void SgmFreeDocData(DOCSTATE* /*hDoc*/, DOCPFXSTATE* /*pPfx*/) { EngSeamRecord("SgmFreeDocData"); }
void SgmFreeFamilyData(DOCPFXSTATE* /*pPfx*/) { EngSeamRecord("SgmFreeFamilyData"); }

void SgmKeepInsertionHook()
{
    EngSeamRecord("SgmKeepInsertionHook");
}

// SEAM: see seams.h.
void SgmNewDocumentFlags(ENGDOCFLAGS* /*pFlags*/)
{
    EngSeamRecord("SgmNewDocumentFlags");
}

// SEAM: see seams.h.
BOOL SgmTreeShown() { return g_sgcSeams.fTreeShown; }
BOOL SgmViewLocked() { return g_sgcSeams.fViewLocked; }
void SgmTreeLeaveSubDoc() { EngSeamRecord("SgmTreeLeaveSubDoc"); }
void SgmTreeEnterSubDoc() { EngSeamRecord("SgmTreeEnterSubDoc"); }

// SEAM: see seams.h.
void SgmTreeUpdate()
{
    EngSeamRecord("SgmTreeUpdate");
}

void SgmTreeNoteText(DWORD dwOffset)
{
    EngSeamRecord("SgmTreeNoteText", LONG(dwOffset));
}

void SgmTreeNoteBox(DWORD dwOffset, BOOL fGone)
{
    EngSeamRecord("SgmTreeNoteBox", LONG((fGone ? 0x80000000u : 0u) | (dwOffset & 0x7FFFFFFFu)));
}

int SgmTableTagOffer(BYTE bSubgroup)
{
    EngSeamRecord("SgmTableTagOffer", bSubgroup);
    return 0;
}

int SgmBreakTest(WORD wCode)
{
    EngSeamRecord("SgmBreakTest", wCode);
    return g_sgcSeams.fBreakRefused ? 0 : 1;
}

void SgmCloseOpenElements()
{
    EngSeamRecord("SgmCloseOpenElements");
}

void SgmDropPendingMarker()
{
    EngSeamRecord("SgmDropPendingMarker");
}

// SEAM: see seams.h.
BYTE SgcSelectionFlags()
{
    return g_sgcSeams.bSelFlags;
}

// SEAM: see seams.h.
// SEAM: see seams.h.
WORD SgmBuildClipElementPacket(PFXAREA* /*pClipArea*/, BOOL fWhole, DWORD /*dwStart*/, DWORD /*dwEnd*/)
{
    EngSeamRecord("SgmBuildClipElementPacket", fWhole);
    return 0;
}

void SgcNoteDocumentSelection()
{
    EngSeamRecord("SgcNoteDocumentSelection");
}
