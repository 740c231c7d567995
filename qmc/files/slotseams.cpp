// slotseams.cpp: stand-ins for the file layer's part in opening a template slot. Each records
// its call.
#include "files/slotseams.h"

#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

FILSLOTSEAMS g_filSlotSeams;

namespace {
WFILE* s_pCurrentFile = nullptr;
}  // namespace

// SEAM: a plain pointer; the file layer will set it around its own loads and saves.
WFILE* FilCurrentFile()
{
    return s_pCurrentFile;
}

void FilSetCurrentFile(WFILE* pFile)
{
    s_pCurrentFile = pFile;
}

// SEAM: records what the save would write of the document's settings (its edit-context flags
// and its screen view's kind; the document is current), writes its prefix and answers the
// test's result in place of the prefix's; the file layer will write the settings packets and
// the document's codes as well.
int FilSaveToOpenFile(DOCSTATE* hDoc, WFILE* pFile)
{
    const bool bCurrent = hDoc != nullptr && hDoc == g_eng.hDocCurrent && pFile != nullptr;
    EngSeamRecord("FilSaveToOpenFile", bCurrent ? g_eng.pfx.bEditContext : -1);
    const VIEWSTATE* pView = bCurrent ? g_eng.doc.pScreenView : nullptr;
    EngSeamRecord("FilSaveToOpenFile.view", pView != nullptr ? pView->wKind : -1);
    if (!bCurrent)
        return kWioErrBadArg;
    if (g_filSlotSeams.nSaveResult != 0)
        return g_filSlotSeams.nSaveResult;
    return savePrefix(g_eng.pfx.pArea, pFile);
}

// SEAM: records the slot and the text id; the file layer will fill the new template from the
// resource text and mark it for saving.
void FilSlotFirstUse(int nSlot, int nTextId)
{
    EngSeamRecord("FilSlotFirstUse", nSlot);
    EngSeamRecord("FilSlotFirstUse.text", nTextId);
}

// SEAM: answers the test's value; the settings will hold the language the user chose.
int FilLanguageSetting()
{
    return g_filSlotSeams.nLanguage;
}
