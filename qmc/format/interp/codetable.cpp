// codetable.cpp: the formatter's code table of saved-area lengths. Each length is the sum of
// the values the backward step takes back for the code (a byte 1, a word 2, a doubleword 4);
// where the forward step writes further than that, its write sets the length. Codes whose
// handler sizes its own area (borders, column and table definitions, styles with a level,
// outline definitions, tab sets, date formats, file names, headers, notes, boxes, merge codes,
// SGML element ends, line numbering, paragraph numbers 0xD4/0x32) have no entry, nor have the style, link and marker codes
// of group 0xDD, which size their own areas.
#include "format/interp/codetable.h"

namespace {

constexpr int kSavedNone = kFmtNoSavedArea;

struct SAVEDROW {
    BYTE bSubgroup;
    BYTE cbSaved;
};

// 0xD1: page-level settings. 0x0E keeps the 32-bit separator value it replaced; 0x11 the page
// definition, whose forward write reaches the word at offset 246.
constexpr SAVEDROW kSavedD1[] = {
    {0x00, 2}, {0x01, 2}, {0x02, 1}, {0x04, 1}, {0x05, 1}, {0x06, 1}, {0x07, 2}, {0x08, 2},
    {0x09, 2}, {0x0A, 2}, {0x0B, 1}, {0x0C, 1}, {0x0D, 1}, {0x0E, 4}, {0x0F, 3}, {0x11, 248},
    {0x13, 1}, {0x14, 4}, {0x1A, 2}, {0x1B, 2}, {0x1E, 2}, {0x1F, 2},
};
constexpr SAVEDROW kSavedD2[] = {{0x00, 2}, {0x01, 2}};
// 0xD3: 0x10 keeps its style packet word and the 24-byte style block.
constexpr SAVEDROW kSavedD3[] = {
    {0x00, 4}, {0x01, 6}, {0x02, 1}, {0x03, 1}, {0x07, 2}, {0x0A, 8}, {0x0B, 2},
    {0x0C, 2}, {0x0D, 2}, {0x10, 26}, {0x11, 1}, {0x16, 2},
};
constexpr SAVEDROW kSavedD4[] = {
    {0x00, 2}, {0x01, 2}, {0x02, 1}, {0x03, 1}, {0x0B, 1}, {0x0C, 1}, {0x0D, 2}, {0x16, 1},
    {0x18, 3}, {0x19, 1}, {0x1C, 6}, {0x1E, 3}, {0x23, 4}, {0x24, 4}, {0x27, 5}, {0x29, 6},
    {0x2D, 1}, {0x36, 1}, {0x57, 4}, {0x59, 2}, {0x5B, 2}, {0x60, 2},
    {0x61, 2}, {0x62, 1}, {0x63, 4},
};
// 0xE2: the soft-hyphen state 0x0C keeps one byte. (The page event 0xE2/0x00 is deleted
// wherever the interpreter may change the text, so it is never given an area.)
constexpr SAVEDROW kSavedE2[] = {{0x0A, 2}, {0x0C, 1}};

template <size_t N>
int SavedLengthIn(const SAVEDROW (&rows)[N], BYTE bSubgroup)
{
    for (const SAVEDROW& r : rows) {
        if (r.bSubgroup == bSubgroup)
            return r.cbSaved;
    }
    return kSavedNone;
}

} // namespace

int FmtCodeTableSavedLength(BYTE bGroup, BYTE bSubgroup)
{
    switch (bGroup) {
    case 0xD1: return SavedLengthIn(kSavedD1, bSubgroup);
    case 0xD2: return SavedLengthIn(kSavedD2, bSubgroup);
    case 0xD3: return SavedLengthIn(kSavedD3, bSubgroup);
    case 0xD4: return SavedLengthIn(kSavedD4, bSubgroup);
    case 0xE2: return SavedLengthIn(kSavedE2, bSubgroup);
    default: return kSavedNone;
    }
}
