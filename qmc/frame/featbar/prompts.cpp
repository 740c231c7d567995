// prompts.cpp: command prompts by identifier range: which identifiers are looked up, in which
// document slot, and the two completion steps every found text goes through.
#include "frame/featbar/prompts.h"

#include "bars/menus.h"
#include "frame/appbar/appbar.h"
#include "commands/promptseams.h"
#include "format/cmdseams.h"
#include "platform/maker/qmid/qmidprompt.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/maker/wsh/wshtask.h"

#include <vector>

namespace {

// Turns a command identifier into its prompt text. A table of identifier ranges decides where the
// text comes from; the lookup fills a scratch buffer, and only an accepted result is copied to the
// caller and completed by BarMenuItemPrompt, then CmdFinishPromptText. The 16-bit version and the
// status-line request both go through FrmGetPromptText, so a change to the table or to the
// completion order reaches them too.
enum class PROMPTKIND { None, Fixed, Empty, Slot, SlotZero };
struct PROMPTRANGE {
    UINT uFirst;
    UINT uLast;
    PROMPTKIND kind;
    UINT uPrompt;      // Fixed: the prompt shown for the whole range
    bool fEmptyOk;     // Fixed: a missing prompt gives an empty text, not 0
};
// The first row that holds an identifier decides.
constexpr PROMPTRANGE kRanges[] = {
    {0, 0, PROMPTKIND::None, 0, false},
    {29440, 29487, PROMPTKIND::None, 0, false},
    {29696, 30207, PROMPTKIND::None, 0, false},
    {31360, 31375, PROMPTKIND::None, 0, false},
    {65280, 65296, PROMPTKIND::None, 0, false},
    {61440, 61776, PROMPTKIND::None, 0, false},
    {61188, 61188, PROMPTKIND::Fixed, 42524, true},
    {61190, 61190, PROMPTKIND::Fixed, 42533, true},
    {61189, 61189, PROMPTKIND::Empty, 0, false},
    {33344, 33393, PROMPTKIND::Fixed, 33344, false},
    {42496, 42751, PROMPTKIND::SlotZero, 0, false},
    {1, 36815, PROMPTKIND::Slot, 0, false},
    {36864, 42495, PROMPTKIND::Slot, 0, false},
    {45056, 49151, PROMPTKIND::Slot, 0, false},
    {53248, 61183, PROMPTKIND::Slot, 0, false},
};

int Lookup(DWORD dwSlot, UINT uPrompt, char* pszText, int cchText)
{
    return QmidThetaGetPromptText(WshGetTaskResource(), dwSlot, uPrompt, pszText, cchText);
}

}  // namespace

int FrmGetPromptText(UINT uId, char* pszText, int cchText)
{
    if (pszText == nullptr || cchText <= 0)
        return 0;
    const PROMPTRANGE* pRange = nullptr;
    for (const PROMPTRANGE& r : kRanges) {
        // Narrow rows must stay above the wide ones they overlap: 33350 matches 33344 to 33393 and
        // shares prompt 33344, though 1 to 36815 would take it as well. An identifier in a gap,
        // such as 36820, matches no row and gives 0.
        if (uId >= r.uFirst && uId <= r.uLast) {
            pRange = &r;
            break;
        }
    }
    if (pRange == nullptr)
        return 0;
    // The lookup writes only when it finds a prompt; the text starts empty for the rest.
    std::vector<char> found(static_cast<size_t>(cchText), 0);
    switch (pRange->kind) {
    case PROMPTKIND::None:
    case PROMPTKIND::Empty:
        break;
    case PROMPTKIND::Fixed:
        // 61188 goes on with an empty text when prompt 42524 is missing, so the completion steps
        // still run; 33350 returns 0 in the same case.
        if (Lookup(FmtCurrentWindowDocSlot(), pRange->uPrompt, found.data(), cchText) == 0 && !pRange->fEmptyOk)
            return 0;
        break;
    case PROMPTKIND::Slot:
        if (Lookup(FmtCurrentWindowDocSlot(), uId, found.data(), cchText) == 0)
            return 0;
        break;
    case PROMPTKIND::SlotZero:
        if (Lookup(0, uId, found.data(), cchText) == 0)
            return 0;
        break;
    }
    found.back() = 0;
    // Nothing reaches the caller's buffer before this copy, which is why the failure returns above
    // leave it untouched.
    for (int i = 0; i < cchText; ++i)
        pszText[i] = found[static_cast<size_t>(i)];
    (void)BarMenuItemPrompt(WORD(uId), pszText, cchText);
    CmdFinishPromptText(uId, pszText, cchText);
    // Both completion steps were handed the caller's buffer, so its end is set once more.
    pszText[cchText - 1] = 0;
    return 1;
}

int FrmCommandPromptText(UINT uId, WCHAR16* pszText, int cchText)
{
    if (pszText == nullptr || cchText <= 0)
        return 0;
    std::vector<char> narrow(static_cast<size_t>(cchText), 0);
    const int nResult = FrmGetPromptText(uId, narrow.data(), cchText);
    if (nResult == 0)
        return 0;
    int i = 0;
    // The cast through unsigned char keeps bytes above 127 positive: 0xE9 becomes 0x00E9, not
    // 0xFFE9. Stopping at cchText - 1 leaves room for the final zero.
    for (; i < cchText - 1 && narrow[static_cast<size_t>(i)] != 0; ++i)
        pszText[i] = static_cast<unsigned char>(narrow[static_cast<size_t>(i)]);
    pszText[i] = 0;
    return nResult;
}

int FrmShowMenuItemPrompt(const WMTPROMPTREQ* pReq)
{
    if (pReq == nullptr || pReq->cbSize < sizeof(WMTPROMPTREQ))
        return 0;
    constexpr int kItemPromptMax = 128;
    char szPrompt[kItemPromptMax + 1] = "";
    // An empty prompt counts as none here, although FrmGetPromptText answers 1 for it.
    if (pReq->dwId != 0 && FrmGetPromptText(pReq->dwId, szPrompt, sizeof szPrompt) != 0 && szPrompt[0] != '\0') {
        FrmShowStatusText(szPrompt);
        return 1;
    }
    FrmShowStatusText(nullptr);
    return 0;
}
