// copy.cpp: the copy handler of Copy, ClipboardSaveTo and CopyAndPaste.
#include "codes/copy.h"

#include "cmdnumbers.h"
#include "commands/clipboard.h"
#include "commands/clipwrite.h"
#include "commands/cmdframe.h"
#include "commands/selection.h"
#include "core/token.h"
#include "engine/engstate.h"

namespace {

constexpr int kCopyWriteOptions = kClipOptHeader | kClipOptCleanup;

}  // namespace

int Copy(CQMToken* pToken)
{
    const WORD wNumber = pToken != nullptr ? pToken->m_wNumber : 0;
    bool bMadeSelection = false;
    if (wNumber == kCmdClipboardSaveTo && g_eng.doc.wSelection == 0) {
        (void)EdtSelectOn(kCmdSelectOn, kSelDocument, /*lExtent=*/0, kSelOptWordAnchor);
        bMadeSelection = true;
    }
    const WORD wSelection = g_eng.doc.wSelection;
    if (wSelection != 0 && EdtWriteSelectionToFile(nullptr, nullptr, kCopyWriteOptions) == 0)
        g_edtClip.bKind = EdtClipKindFor(wSelection);
    if (wNumber == kCmdCopyAndPaste || bMadeSelection) {
        CQMToken end(kCmdSelectOff);
        CmdEndCommand(&end);
    }
    return 0;
}
