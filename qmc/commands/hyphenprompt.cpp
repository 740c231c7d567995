// hyphenprompt.cpp: the hyphenation prompt and the rules of its hyphen field.
#include "commands/hyphenprompt.h"

#include "commands/apphooks.h"
#include "core/envsettings.h"
#include "core/inputflags.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"

#include <cstdlib>

EDTHYPHENSTATE g_edtHyphen{};

namespace {

constexpr WCHAR16 kHyphenChar = u'-';

// Whether break i begins a stop: a break joined to the one before belongs to that stop.
bool HpIsStop(const HYPHENPROMPT& p, size_t i)
{
    return i < p.breaks.size() && (i == 0 || !p.breaks[i - 1].fJoinedNext);
}

// The stop that break i belongs to.
size_t HpStopOf(const HYPHENPROMPT& p, size_t i)
{
    while (i > 0 && i < p.breaks.size() && !HpIsStop(p, i))
        --i;
    return i;
}

// The characters of the word before the hyphen (the break less what a spelling change replaces).
size_t HpPrefixLength(const HYPHENPROMPT& p, const HYPHENBREAK& b)
{
    const size_t cPos = std::min<size_t>(b.wPos, p.word.size());
    return cPos - std::min<size_t>(b.cRemoved, cPos);
}

bool HpMoveBy(HYPHENPROMPT* p, int nStep)
{
    size_t i = HpStopOf(*p, p->iChosen);
    if (nStep < 0) {
        if (i == 0)
            return false;
        p->iChosen = HpStopOf(*p, i - 1);
        return true;
    }
    for (size_t j = i + 1; j < p->breaks.size(); ++j) {
        if (HpIsStop(*p, j)) {
            p->iChosen = j;
            return true;
        }
    }
    return false;
}

// The word position (in characters) of an index of the field's text for the chosen break.
LONG HpWordPosAt(const HYPHENPROMPT& p, UINT uChar)
{
    const HYPHENBREAK& b = p.breaks[p.iChosen];
    const size_t cPrefix = HpPrefixLength(p, b);
    const size_t cInserted = b.inserted.size() + 1;   // the inserted text and the hyphen
    if (uChar <= cPrefix)
        return LONG(uChar);
    if (uChar <= cPrefix + cInserted)
        return LONG(b.wPos);
    return LONG(uChar - cPrefix - cInserted + std::min<size_t>(b.wPos, p.word.size()));
}

bool HpMoveNearest(HYPHENPROMPT* p, UINT uChar)
{
    const LONG lAt = HpWordPosAt(*p, uChar);
    size_t iBest = p->iChosen;
    LONG lBest = -1;
    for (size_t i = 0; i < p->breaks.size(); ++i) {
        if (!HpIsStop(*p, i))
            continue;
        const LONG lDistance = std::labs(LONG(p->breaks[i].wPos) - lAt);
        if (lBest < 0 || lDistance < lBest) {   // on a tie the earlier stop stays
            lBest = lDistance;
            iBest = i;
        }
    }
    const bool fMoved = iBest != p->iChosen;
    p->iChosen = iBest;
    return fMoved;
}

}  // namespace

std::vector<WCHAR16> EdtHyphenFieldText(const HYPHENPROMPT& prompt, UINT* puCaret)
{
    std::vector<WCHAR16> text;
    if (prompt.iChosen >= prompt.breaks.size()) {
        text = prompt.word;
        *puCaret = 0;
        return text;
    }
    const HYPHENBREAK& b = prompt.breaks[prompt.iChosen];
    const size_t cPrefix = HpPrefixLength(prompt, b);
    const size_t cPos = std::min<size_t>(b.wPos, prompt.word.size());
    text.assign(prompt.word.begin(), prompt.word.begin() + ptrdiff_t(cPrefix));
    text.insert(text.end(), b.inserted.begin(), b.inserted.end());
    text.push_back(kHyphenChar);
    *puCaret = UINT(text.size());
    text.insert(text.end(), prompt.word.begin() + ptrdiff_t(cPos), prompt.word.end());
    return text;
}

int EdtHyphenFieldMessage(HYPHENPROMPT* pPrompt, UINT uMsg, WPARAM wParam, UINT uClickChar)
{
    const bool fHasBreaks = pPrompt->iChosen < pPrompt->breaks.size();
    switch (uMsg) {
    case WM_CHAR:
    case WM_LBUTTONDBLCLK:
        return kHyphenFieldIgnore;
    case WM_KEYDOWN:
        if (wParam == VK_BACK || wParam == VK_DELETE)
            return kHyphenFieldIgnore;
        if (wParam != VK_LEFT && wParam != VK_RIGHT)
            return kHyphenFieldPass;
        if (!fHasBreaks)
            return kHyphenFieldIgnore;
        return HpMoveBy(pPrompt, wParam == VK_LEFT ? -1 : 1) ? kHyphenFieldMoved : kHyphenFieldIgnore;
    case WM_LBUTTONDOWN:
        if (!fHasBreaks)
            return kHyphenFieldIgnore;
        // The hyphen is put back in place even when the nearest stop is the chosen one: the
        // click must not leave the caret where it landed.
        (void)HpMoveNearest(pPrompt, uClickChar);
        return kHyphenFieldMoved;
    default:
        return kHyphenFieldPass;
    }
}

int EdtPromptHyphenation(HYPHENPROMPT* pPrompt)
{
    if ((CmdAppInputStateFlags() & kAppInputQuietMask) == kAppInputQuiet)
        return -1;
    if (pPrompt->breaks.empty())
        return -1;
    pPrompt->iChosen = HpStopOf(*pPrompt, std::min(pPrompt->iChosen, pPrompt->breaks.size() - 1));
    if (g_appEnvSettings.fBeepOnHyphenation != 0)
        (void)MessageBeep(0);
    (void)ReleaseCapture();
    const int nResult = int(CmdAppHyphenDialog(pPrompt));
    ++g_edtHyphen.cPrompts;
    // A dialog that left the choice on a break inside a pair answers the pair's first break.
    pPrompt->iChosen = HpStopOf(*pPrompt, std::min(pPrompt->iChosen, pPrompt->breaks.size() - 1));
    return nResult;
}
