// codeprops.cpp: the insertion properties of code words as constant lists, one per class and
// group, each ended by its default record of word 0xFFFF.
#include "engine/codeprops.h"

#include "engine/codes.h"
#include "engine/inshandlers.h"
#include "engine/pagetext.h"
#include "engine/sgmlactive.h"

namespace {

// Maps a code word to its constant insertion properties. EngCodePropsList picks a list by the
// code's class and, for variable-length codes, by its lead byte; EngCodeProps then scans that list
// for the word and falls back on the end record. EngPropsLevel settles the level of the record
// found, which for some rows depends on whether SGML is active, and EngCodeLevel runs the whole
// path for a code word. The tables never change, so the SGML state is the one outside input.
constexpr CODEPROPS Row(WORD wCode, BYTE bFlags, BYTE bLevel, BYTE bOrder, PFNINSERTHANDLER pfnInsert = nullptr,
                        PFNAPPLYHANDLER pfnApply = nullptr, PFNMATCHHANDLER pfnMatch = nullptr, BYTE bLevelNoSgml = 0)
{
    return CODEPROPS{wCode, bFlags, bLevel, bLevelNoSgml, pfnInsert, pfnApply, pfnMatch, nullptr, bOrder};
}
// Must be the last row of each list: the scan has no length to go by and stops only here, so a row
// placed after it would never be found.
constexpr WORD E = kCodePropsEnd;

const CODEPROPS kSingle[] = {
    Row(E, 0x00, 1, 3),
};
// Keys have a zero high byte because EngCodeProps looks fixed-length codes up by lead byte alone.
const CODEPROPS kFixed[] = {
    Row(0x00F3, 0x00, 1, 3, EngInsertAttribute, EngApplyAttribute),
    Row(0x00F2, 0x00, 1, 3, EngInsertAttribute, EngApplyAttribute),
    Row(0x00FB, 0x00, 1, 3, EngInsertValuePair, EngApplyValuePair),
    Row(0x00FC, 0x00, 1, 3, EngInsertValuePair, EngApplyValuePair),
    Row(E, 0x00, 1, 3),
};
// A listed row stands alone and inherits nothing from the end record. 0x15D1 has flags 0x06, so it
// keeps the cursor and is never applied over a selection; an unlisted 0x02D1 gets level 4 and rank
// 3 from the last row.
const CODEPROPS kD1[] = {
    Row(0x15D1, 0x06, 4, 3, EngPageTextInsert, nullptr, EngMatchPageText),
    Row(0x00D1, 0x00, 4, 2),
    Row(0x01D1, 0x00, 4, 2),
    Row(0x12D1, 0x00, 5, 2),
    Row(0x11D1, 0x00, 5, 0),
    Row(0x14D1, 0x00, 5, 3),
    Row(E, 0x00, 4, 3),
};
const CODEPROPS kD2[] = {
    Row(0x00D2, 0x00, 3, 2),
    Row(0x01D2, 0x00, 3, 2),
    Row(0x02D2, 0x00, 3, 3, EngInsert02D2),
    Row(E, 0x00, 3, 3),
};
// 0x08D3 is the exception here: it takes effect at the cursor, the rest of the group at the
// paragraph.
const CODEPROPS kD3[] = {
    Row(0x0ED3, 0x00, 2, 0),
    Row(0x16D3, 0x06, 2, 0, nullptr, nullptr, EngMatch16D3),
    Row(0x08D3, 0x04, 1, 3, EngInsNotifyStyles, EngApply08D3),
    Row(E, 0x00, 2, 3),
};
// One record serves the whole group: level 1 while SGML is active, otherwise level 2.
const CODEPROPS kD6[] = {
    Row(E, 0x02, 1, 3, EngInsertD6, nullptr, nullptr, 2),
};
// Flags 0x07 combine three bits: no search for superseded codes, cursor kept, never over a
// selection.
const CODEPROPS kD7[] = {
    Row(E, 0x07, 1, 3, EngInsertNote),
};
const CODEPROPS kD8[] = {
    Row(0x05D8, 0x00, 4, 2),
    Row(0x04D8, 0x00, 4, 2),
    Row(0x02D8, 0x00, 4, 2),
    Row(0x03D8, 0x00, 4, 2),
    Row(0x06D8, 0x00, 2, 0),
    Row(0x09D8, 0x00, 2, 3),
    Row(E, 0x00, 1, 3),
};
// Lists the same subgroups as kD8 with the same levels, but each row, the default included, has
// its own match handler. Subgroup 0x06 also differs in rank: 3 here, 0 there.
const CODEPROPS kD9[] = {
    Row(0x05D9, 0x00, 4, 2, nullptr, nullptr, EngMatchD9),
    Row(0x04D9, 0x00, 4, 2, nullptr, nullptr, EngMatchD9),
    Row(0x02D9, 0x00, 4, 2, nullptr, nullptr, EngMatchD9),
    Row(0x03D9, 0x00, 4, 2, nullptr, nullptr, EngMatchD9),
    Row(0x06D9, 0x00, 2, 3, nullptr, nullptr, EngMatchD9),
    Row(0x09D9, 0x00, 2, 3, nullptr, nullptr, EngMatchD9),
    Row(E, 0x00, 1, 3, nullptr, nullptr, EngMatchD9),
};
// The two annotation rows share handlers and level but rank 1 and 5, which keeps them apart from
// the links at rank 3.
const CODEPROPS kDD[] = {
    Row(0x00DD, 0x00, 1, 3, EngInsertLink, EngApplyLink, EngMatchLink),
    Row(0x02DD, 0x00, 1, 3, EngInsertLink, EngApplyLink, EngMatchLink),
    Row(0x04DD, 0x08, 2, 1, EngInsertAnnotation, EngApplyAnnotation),
    Row(0x06DD, 0x08, 2, 5, EngInsertAnnotation, EngApplyAnnotation),
    Row(E, 0x01, 1, 3),
};
const CODEPROPS kDE[] = {
    Row(E, 0x01, 1, 3),
};
// Box codes carry the box's anchor kind as their subgroup (0 page, 1 paragraph, 2 character):
// a paragraph box goes in at its paragraph's start, a character box where it is put.
const CODEPROPS kDF[] = {
    Row(0x02DF, 0x01, 1, 4, EngInsertDF),
    Row(0x01DF, 0x01, 1, 4, EngInsertDF, nullptr, nullptr, 2),
    Row(0x00DF, 0x01, 1, 4, EngInsertDF),
    Row(E, 0x01, 1, 3),
};
const CODEPROPS kE1[] = {
    Row(0x00E1, 0x01, 1, 6),
    Row(0x2EE1, 0x01, 1, 6),
    Row(0x20E1, 0x01, 1, 3, EngInsert20E1, EngApplyE1),
    Row(0x28E1, 0x00, 1, 3),
    Row(0x2AE1, 0x01, 1, 3, nullptr, EngApplyE1),
    Row(0x2CE1, 0x00, 1, 3, nullptr, EngApplyE1),
    Row(E, 0x01, 1, 3),
};
// Also the list for variable-length lead bytes without one of their own. Since the rows all end in
// 0xD4, any other lead byte runs through to the default.
const CODEPROPS kOther[] = {
    Row(0x06D4, 0x04, 1, 3),
    Row(0x07D4, 0x04, 1, 3),
    Row(0x30D4, 0x04, 1, 3),
    Row(0x3CD4, 0x04, 1, 3),
    Row(0x2AD4, 0x04, 1, 3),
    Row(0x1DD4, 0x06, 1, 3, EngInsNotifyStyles),
    Row(0x60D4, 0x00, 1, 0, EngInsNotifyStyles),
    Row(0x34D4, 0x00, 1, 3, EngInsertStyleCodes, EngApplyStyleCodes),
    Row(0x0AD4, 0x00, 1, 3, EngInsertNamed0AD4, EngApplyNamed0AD4),
    Row(0x0CD4, 0x00, 1, 3, EngInsertNamed0CD4, EngApplyNamed0CD4),
    Row(0x25D4, 0x00, 1, 0),
    Row(0x10D4, 0x00, 1, 0),
    Row(0x42D4, 0x00, 1, 0, nullptr, nullptr, EngMatchKindThree),
    Row(0x43D4, 0x00, 1, 0, nullptr, nullptr, EngMatchKindThree),
    Row(0x50D4, 0x01, 1, 3),
    Row(0x51D4, 0x01, 1, 3),
    Row(0x14D4, 0x01, 1, 3),
    Row(0x5ED4, 0x00, 1, 3),
    Row(0x5CD4, 0x00, 1, 3),
    Row(0x5DD4, 0x00, 1, 3),
    Row(0x64D4, 0x00, 1, 3),
    Row(0x65D4, 0x00, 1, 3),
    Row(E, 0x00, 1, 3),
};

}  // namespace

const CODEPROPS* EngCodePropsList(BYTE bLead)
{
    // The class is decided first, so the lead byte switch below is reached only by variable-length
    // codes.
    switch (EngCodeClass(bLead)) {
    case kCodeClassFixed: return kFixed;
    case kCodeClassVar: break;
    default: return kSingle;
    }
    switch (bLead) {
    case 0xD1: return kD1;
    case 0xD2: return kD2;
    case 0xD3: return kD3;
    case 0xD6: return kD6;
    case 0xD7: return kD7;
    case 0xD8: return kD8;
    case 0xD9: return kD9;
    case 0xDD: return kDD;
    case 0xDE: return kDE;
    case 0xDF: return kDF;
    case 0xE1: return kE1;
    default: return kOther;
    }
}

const CODEPROPS* EngCodeProps(BYTE bLead, BYTE bSubgroup)
{
    const int nClass = EngCodeClass(bLead);
    // For single-byte codes and characters the subgroup is replaced by 0, so whatever the caller
    // passes there has no effect.
    const WORD wCode = EngMakeCodeWord(bLead, nClass == kCodeClassVar || nClass == kCodeClassFixed ? bSubgroup : 0);
    const CODEPROPS* p = EngCodePropsList(bLead);
    // Fixed-length codes are listed by their lead byte alone.
    const WORD wKey = nClass == kCodeClassFixed ? WORD(bLead) : wCode;
    // On a miss p rests on the end record, so the answer is never null, but its wCode is then
    // 0xFFFF and not the word asked for. Lead 0xF3 with subgroup 5 searches for 0x00F3 and hits
    // the first row of kFixed.
    while (p->wCode != kCodePropsEnd && p->wCode != wKey)
        ++p;
    return p;
}

BYTE EngPropsLevel(const CODEPROPS* pProps)
{
    // A zero bLevelNoSgml settles the matter without asking for the SGML state. For 0x01DF the
    // answer is 1 when active and 2 when not.
    if (pProps->bLevelNoSgml != 0 && EngSgmlActive() == 0)
        return pProps->bLevelNoSgml;
    return pProps->bLevel;
}

BYTE EngCodeLevel(WORD wCode)
{
    const BYTE bLead = BYTE(wCode);
    // Characters skip the tables, and their high byte is ignored. The soft space needs its own
    // test because the range check alone does not cover it.
    if (bLead < kCodeSingleFirst || bLead == kCodeSoftSpace)
        return kLevelCursor;
    return EngPropsLevel(EngCodeProps(bLead, BYTE(wCode >> 8)));
}
