// outlineapply.cpp: the OutlineApply command.
#include "commands/outlineapply.h"

#include "cmdnumbers.h"
#include "commands/formatcodes.h"
#include "commands/outlineseams.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/namedpackets.h"
#include "engine/markers.h"
#include "engine/outlinepackets.h"
#include "engine/textstore.h"

#include <string>

namespace {

inline constexpr LONG kTabStopLimit = 0xFFFF;
// The kind PfxFontGetOrAdd answers for an outline definition.
inline constexpr BYTE kOutlineKind = 255;
inline constexpr int kCreateAtCursor = 2;
// A variable-length code's size argument (its total less 2) is its flags byte and data and
// seven bytes more.
inline constexpr UINT kTabSetSizeExtra = 7;

// Inserts before the cursor a tab-set code of stops every wStep: its flags byte (0, no list)
// and its data; the size argument counts the code's group, subgroup, sizes and data-size word.
void InsertTabsEvery(WORD wStep)
{
    std::vector<BYTE> buffer = {0};
    const std::vector<BYTE> data = EngTabSetEvery(wStep);
    buffer.insert(buffer.end(), data.begin(), data.end());
    (void)EngInsertCode(kTabSetGroup, kTabSetSubgroup, UINT(buffer.size() + kTabSetSizeExtra), buffer.data(), nullptr,
                        nullptr);
}

}   // namespace

std::vector<LONG> EngTabStopsEvery(LONG lStep, LONG lLimit)
{
    std::vector<LONG> stops;
    for (LONG l = lStep; lStep > 0 && l < lLimit && stops.size() < kTabSetMaxStops; l += lStep)
        stops.push_back(l);
    return stops;
}

std::vector<BYTE> EngTabSetEvery(WORD wStep)
{
    std::vector<BYTE> b = {0, kTabSetRelative, 0, 0, 0};
    const std::vector<LONG> stops = EngTabStopsEvery(wStep, kTabStopLimit);
    for (LONG l : stops) {
        b.push_back(0);
        b.push_back(BYTE(l));
        b.push_back(BYTE(l >> 8));
    }
    b[4] = BYTE(stops.size());
    return b;
}

namespace {

// The name of the outline the token asks for: a system definition's packed number, else the
// name given; empty for none.
std::u16string OutlineApplyName(CQMToken* pToken)
{
    std::u16string name;
    const bool bByNumber = pToken->HasParam(kOutlineApplySysOrUser) && pToken->ParamValue(kOutlineApplySysOrUser) != 0;
    if (bByNumber && pToken->HasParam(kOutlineApplySystemStyle)) {
        WCHAR16 wz[2] = {};
        PfxPackedName(UINT(pToken->ParamValue(kOutlineApplySystemStyle)), wz);
        name.assign(1, char16_t(wz[0]));
    } else if (pToken->ParamIsString(kOutlineApplyName)) {
        for (auto* p = static_cast<const WCHAR16*>(pToken->ParamPointer(kOutlineApplyName)); p != nullptr && *p != 0; ++p)
            name.push_back(char16_t(*p));
    }
    if (!name.empty() && name[0] == 0)
        name.clear();
    return name;
}

}  // namespace

int EdtOutlineResolve(CQMToken* pToken)
{
    const std::u16string name = OutlineApplyName(pToken);
    if (name.empty())
        return 0;
    const auto* pwzName = reinterpret_cast<LPCWSTR16>(name.c_str());
    const WORD wBefore = PfxFindFontByName(pwzName);
    WORD wId = 0;
    BYTE bKind = 0;
    if (PfxFontGetOrAdd(pwzName, &wId, &bKind) != 0 || wId == 0 || bKind != kOutlineKind)
        return 0;
    return kEdtOutlineFound | (wBefore == 0 ? kEdtOutlineChanged : 0);
}

void EngSendOutlineStyleSelect(CQMToken* pToken)
{
    CQMToken select(kCmdOutlineStyleSelect);
    if (select.SetParamCount(1) == 0)
        return;
    const bool bByNumber = pToken->HasParam(kOutlineApplySysOrUser) && pToken->ParamValue(kOutlineApplySysOrUser) != 0;
    if (bByNumber && pToken->HasParam(kOutlineApplySystemStyle))
        select.SetParamInteger(0, pToken->ParamValue(kOutlineApplySystemStyle));
    else if (pToken->ParamIsString(kOutlineApplyName))
        select.SetParamString(0, static_cast<LPCWSTR16>(pToken->ParamPointer(kOutlineApplyName)));
    (void)select.Send();
}

int OutlineApply(CQMToken* pToken)
{
    const int nResolved = EdtOutlineResolve(pToken);
    if (nResolved == 0)
        return kTokFailed;
    if ((nResolved & kEdtOutlineChanged) != 0)
        g_eng.doc.bPfxChange |= kEngPfxStylesChanged;
    const LONG lCreate = pToken->HasParam(kOutlineApplyCreateOrResume) ? pToken->ParamValue(kOutlineApplyCreateOrResume) : 0;
    if (g_eng.doc.wSelection == 0 || lCreate == kCreateAtCursor) {
        const BYTE hAfter = EdtMarkInsertionPoint();
        if (pToken->HasParam(kOutlineApplyTabEvery)) {
            // 32-bit measures as they are, the 16-bit ones ('W', 'X') through the cut reader.
            LONG lStep = pToken->GetParamMeasureLong(kOutlineApplyTabEvery);
            if (lStep == 0)
                lStep = pToken->GetParamMeasure(kOutlineApplyTabEvery);
            if (lStep > 0 && lStep < kTabStopLimit)
                InsertTabsEvery(WORD(lStep));
        }
        EngSendOutlineStyleSelect(pToken);
        // The outline just put at the paragraph is the one in effect there, whether or not the
        // formatter has passed its code yet (at the very start of a text it has not): its levels
        // and level styles number the paragraph.
        const std::u16string name = OutlineApplyName(pToken);
        if (const WORD wId = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(name.c_str())); wId != 0)
            (void)EngSetCurrentOutline(wId);
        CQMToken number(kCmdOutlineParagraphNumber);
        (void)number.Send();
        // What went in where the cursor stood (the definition, the level style and its number)
        // starts the paragraph: the text typed next follows it.
        EdtPassInsertedCodes(hAfter);
        return 0;
    }
    // Over the selection: its ends in text order, kept in place while the outline goes in.
    const BYTE hCursor = EngMarkSave();
    const BYTE hAnchor = EngMarkCopy(g_eng.doc.hSelAnchor);
    const bool bAnchorFirst = EngMarkCompare(hAnchor) == 1;
    const BYTE hStart = bAnchorFirst ? hAnchor : hCursor;
    const BYTE hEnd = bAnchorFirst ? hCursor : hAnchor;
    EngMarkSetGravity(hStart);
    EngMarkSetGravity(hEnd);
    EdtApplyStyleBetweenMarks(pToken, hStart, hEnd, 0);
    EngMarkFree(hStart);
    EngMarkFree(hEnd);
    return 0;
}
