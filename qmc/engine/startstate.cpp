// startstate.cpp: the document's start state and the handler of its start code.
#include "engine/startstate.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"

#include <algorithm>

namespace {

// Positions of the formatter's font state (FMTSTATE::awFontState) that the start state keeps.
constexpr size_t kFontRecordId = 0;
constexpr size_t kInitialFontId = 1;
constexpr size_t kInitialFontSize = 2;
constexpr size_t kSgmlFontSize = 5;
constexpr size_t kFontFurtherWord = 6;
constexpr WORD kContextNote = 1;

}  // namespace

// Leaves awCodeData and dwNotePos alone, so the data words that the handler stores just before
// calling this survive the save.
void EngSaveStartState()
{
    ENGSTARTSTATE& st = g_eng.doc.start;
    st.awFontIds[0] = g_fmt.awFontState[kFontRecordId];
    st.awFontIds[1] = g_fmt.awFontState[kInitialFontId];
    st.awSizes[0] = g_fmt.awFontState[kInitialFontSize];
    st.awSizes[1] = g_fmt.awFontState[kSgmlFontSize];
    st.wFontWord = g_fmt.awFontState[kFontFurtherWord];
    std::copy(std::begin(g_fmt.abStartSettings), std::end(g_fmt.abStartSettings), st.abSettings);
    st.lPosition = g_fmt.alStartPos[0] + g_fmt.alStartPos[1];
}

int EngStartCodeHandler(const BYTE* pCode, size_t cbAvail)
{
    VARCODEVIEW v{};
    if (pCode == nullptr || !EngVarCodeParse(pCode, cbAvail, &v))
        return 1;
    if (v.bSubgroup < kEngStartCodeDataBelow) {
        // The loop below reads pData[0] to pData[17], so 18 bytes must be there; returning here
        // leaves the start state unchanged.
        if (v.cbData < 2 * kEngStartCodeWords)
            return 1;
        // Words are stored low byte first: bytes 0x34 0x12 become 0x1234.
        for (size_t i = 0; i < kEngStartCodeWords; ++i)
            g_eng.doc.start.awCodeData[i] = WORD(v.pData[2 * i] | (v.pData[2 * i + 1] << 8));
    }
    // This runs for every subgroup, including those whose data was not copied. In a note without
    // text dwNotePos keeps its earlier value, and other context kinds save nothing.
    if (g_eng.doc.wContextKind == 0)
        EngSaveStartState();
    else if (g_eng.doc.wContextKind == kContextNote && g_eng.pText != nullptr)
        g_eng.doc.start.dwNotePos = EngTextCursorOffset();
    // Subgroups 16 to 32 are neither copied nor marked. The flag is only set here, so a later code
    // outside the range does not clear it.
    if (v.bSubgroup >= kEngStartCodeMarkFirst && v.bSubgroup <= kEngStartCodeMarkLast)
        g_fmt.bStartCodeFlags |= kFmtStartCodeMarked;
    return 0;
}
