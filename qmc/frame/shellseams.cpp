// shellseams.cpp: stand-ins for the frame parts that requests from outside the program reach.
// SEAM: every answer comes from g_frmShellSeams; the frame layer will walk its MDI client's
// document frames, keep each frame's document record and look prompts up in its own table.
#include "frame/shellseams.h"

#include "core/wndhelpers.h"
#include "engine/seamlog.h"

#include <algorithm>
#include <cstring>

FRMSHELLSEAMS g_frmShellSeams{};

namespace {

const FRMDOCFRAME* FrmSeamFrame(HWND hFrame)
{
    if (hFrame == nullptr)
        return nullptr;
    for (const FRMDOCFRAME& f : g_frmShellSeams.aFrames) {
        if (f.hFrame == hFrame)
            return &f;
    }
    return nullptr;
}

}  // namespace

void CDocFrameEnumerator::EnumerateAll()
{
    for (FRMDOCFRAME& f : g_frmShellSeams.aFrames) {
        if (f.hFrame == nullptr)
            break;
        if (!OnFrame(f.hFrame, f.pRecord))
            break;
    }
}

BOOL FrmFrameIsEmbedded(HWND hFrame)
{
    const FRMDOCFRAME* pFrame = FrmSeamFrame(hFrame);
    return pFrame != nullptr && pFrame->fEmbedded;
}

HWND FrmFrameToHide(HWND hFrame)
{
    const FRMDOCFRAME* pFrame = FrmSeamFrame(hFrame);
    if (pFrame == nullptr || pFrame->hHideInstead == nullptr)
        return hFrame;
    return pFrame->hHideInstead;
}

HWND FrmMdiClient()
{
    return g_hWndMDIClient;
}

