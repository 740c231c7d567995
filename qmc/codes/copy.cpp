// copy.cpp: the copy handler of Copy, ClipboardSaveTo and CopyAndPaste.
#include "codes/copy.h"

#include "cmdnumbers.h"
#include "commands/clipboard.h"
#include "commands/clipwrite.h"
#include "commands/cmdframe.h"
#include "commands/selection.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/selkinds.h"
#include "tables/tblclip.h"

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
    // Selected cells go to the clipboard as a table clip (the clip kind is then the cells' kind),
    // which a paste outside a table makes a table of; any other selection as its codes.
    if ((wSelection & kSelGroupTable) != 0)
        (void)TblClipCopySelection();
    else if (wSelection != 0 && EdtWriteSelectionToFile(nullptr, nullptr, kCopyWriteOptions) == 0)
        g_edtClip.bKind = EdtClipKindFor(wSelection);
    if (wNumber == kCmdCopyAndPaste || bMadeSelection) {
        CQMToken end(kCmdSelectOff);
        CmdEndCommand(&end);
    }
    return 0;
}
