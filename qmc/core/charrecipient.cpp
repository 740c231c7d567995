// charrecipient.cpp: the recipient of the program's character sources.
#include "core/charrecipient.h"

namespace {
QMCHARRECIPIENT g_qmCharRecipient{};
}  // namespace

void QMCharSetRecipient(HWND hWnd, UINT uMsg)
{
    g_qmCharRecipient = QMCHARRECIPIENT{hWnd, hWnd != nullptr ? uMsg : 0};
}

QMCHARRECIPIENT QMCharRecipient() { return g_qmCharRecipient; }
