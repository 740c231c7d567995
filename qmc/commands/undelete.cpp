// undelete.cpp: undelete, the restore of a kept deletion group from the deletion buffer's ring
// of three slots, read from the last byte of its stream to the first.
#include "commands/undelete.h"

#include "commands/history.h"
#include "commands/selection.h"
#include "commands/undo.h"
#include "core/token.h"
#include "engine/afteredit.h"
#include "engine/codes.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "engine/undostep.h"
#include "engine/undostream.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "core/qmexception.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace {

constexpr BYTE kUdVarFirst = 0xD0;
constexpr BYTE kUdVarLast = 0xEF;
constexpr BYTE kUdFixedFirst = 0xF0;
constexpr UINT kUdLeastVarCode = 10;
constexpr BYTE kUdVarHasIds = 0x80;        // flags byte of a variable-length code: an id list follows
constexpr BYTE kUdAttrOn = 0xF2;
constexpr BYTE kUdAttrOff = 0xF3;
constexpr UINT kUdAttrBits = 16;

// Reads a slot's stream from its last byte towards its first: the page buffer's bytes, then the
// file's pages from the last. The slot itself is only read.
class CDelStreamBack {
public:
    explicit CDelStreamBack(const DELSLOT& slot)
        : m_pFile(slot.pFile), m_iPage(slot.pFile != nullptr ? slot.cPages : 0), m_iBuf(slot.iPagePos)
    {
        std::copy(slot.abPage, slot.abPage + kUndoPageSize, m_ab);
        m_lKeep = m_pFile != nullptr ? wtell(m_pFile) : -1;
    }
    ~CDelStreamBack()
    {
        if (m_pFile != nullptr && m_lKeep >= 0)
            (void)wseek(m_pFile, m_lKeep, 0);   // the recorder writes on where it stood
    }
    CDelStreamBack(const CDelStreamBack&) = delete;
    CDelStreamBack& operator=(const CDelStreamBack&) = delete;

    // The next byte back; false at the stream's first byte or when a page cannot be read.
    bool Prev(BYTE* pb)
    {
        if (m_iBuf == 0) {
            if (m_iPage == 0)
                return false;
            --m_iPage;
            const LONG lAt = LONG(kUndoFileHeaderSize + kUndoPageSize * m_iPage);
            if (wseek(m_pFile, lAt, 0) != lAt || wread(m_pFile, m_ab, kUndoPageSize) != LONG(kUndoPageSize))
                return false;
            m_iBuf = kUndoPageSize;
        }
        *pb = m_ab[--m_iBuf];
        return true;
    }

private:
    WFILE* m_pFile;
    UINT m_iPage;
    UINT m_iBuf;
    LONG m_lKeep = -1;
    BYTE m_ab[kUndoPageSize]{};
};

// The restore's state. The stream is read from its end, so every code goes in after the cursor,
// which stays before it: each code lands in front of the ones read before it, and the text comes
// back in its order.
struct UDRESTORE {
    const DELSLOT* pSlot;
    BYTE hEnd;                 // marker after everything restored (it keeps after inserted text)
    BYTE bSep;                 // the separator in force: kUndoSepStays or kUndoSepFollows
    WORD wAttrs;               // the attributes in force where the next code goes
    std::vector<BYTE> back;    // the code being read, last byte first
};

// The code's whole size as soon as its bytes read back so far tell it (0: not yet; -1 damaged).
int CodeSizeFromBack(const std::vector<BYTE>& back)
{
    const BYTE bLast = back[0];
    if (bLast < kUdVarFirst)
        return 1;
    if (bLast <= kUdVarLast) {
        if (back.size() < 3)
            return 0;
        const UINT cb = UINT(back[2]) | (UINT(back[1]) << 8);
        return cb < kUdLeastVarCode ? -1 : int(cb);
    }
    const BYTE cb = CrbctSize(bLast);
    return cb == 0 || cb == 0xFF ? -1 : int(cb);
}

bool SamePacket(PFXAREA* pFrom, PFXAREA* pTo, WORD wId)
{
    if (getPrefixType(pFrom, wId) != getPrefixType(pTo, wId))
        return false;
    const LONG cb = getPrefixSize(pFrom, wId);
    if (cb < 0 || cb != getPrefixSize(pTo, wId))
        return false;
    std::vector<BYTE> a(static_cast<size_t>(cb));
    std::vector<BYTE> b(static_cast<size_t>(cb));
    return readPrefixData(pFrom, wId, 0, a.data(), cb) == cb && readPrefixData(pTo, wId, 0, b.data(), cb) == cb &&
           a == b;
}

// Brings the packet wId of the slot's area into the document and answers the id it has there
// (0 when it cannot be had).
WORD AdoptPacket(PFXAREA* pFrom, WORD wId)
{
    PFXAREA* pTo = g_eng.pfx.pArea;
    if (pFrom == nullptr || pTo == nullptr || getPrefixType(pFrom, wId) == 0)
        return 0;
    if (getPrefixType(pTo, wId) == 0)
        return copyPrefixPacket(pFrom, wId, pTo, 0) == 0 ? wId : 0;
    if (SamePacket(pFrom, pTo, wId))
        return incrementPrefixCount(pTo, wId) == 0 ? wId : 0;
    // The document uses the id for other data since the deletion: the copy takes a new one.
    const LONG cb = getPrefixSize(pFrom, wId);
    const DWORD dwNew = newPrefix(pTo, BYTE(getPrefixType(pFrom, wId)), BYTE(getPrefixFlags(pFrom, wId)), cb);
    if (dwNew == 0)
        return 0;
    std::vector<BYTE> data(size_t(std::max<LONG>(cb, 0)));
    if (cb > 0 && (readPrefixData(pFrom, wId, 0, data.data(), cb) != cb ||
                   writePrefixData(pTo, dwNew, 0, data.data(), cb) != cb)) {
        (void)deletePrefix(pTo, dwNew);
        return 0;
    }
    return WORD(dwNew);
}

// Inserts one whole code before the cursor (which ends after it) with its listed packets brought
// into the document. false when the code's list does not fit it or no room can be made.
bool InsertCode(UDRESTORE& r, std::vector<BYTE>& code)
{
    const BYTE bLead = code[0];
    std::vector<WORD> adopted;
    if (bLead >= kUdVarFirst && bLead <= kUdVarLast && (code[4] & kUdVarHasIds) != 0) {
        const UINT cIds = code[5];
        if (6 + 2 * cIds + 2 > code.size())
            return false;
        for (UINT i = 0; i < cIds; ++i) {
            BYTE* p = code.data() + 6 + 2 * i;
            const WORD wId = WORD(p[0] | (p[1] << 8));
            if (wId == 0)
                continue;
            const WORD wNew = AdoptPacket(r.pSlot->pArea, wId);
            p[0] = BYTE(wNew);
            p[1] = BYTE(wNew >> 8);
            if (wNew != 0)
                adopted.push_back(wNew);
        }
    }
    try {
        EngInsertBytes(code.data(), DWORD(code.size()), 0);
    } catch (const CQuillmarkException&) {
        for (WORD w : adopted)
            (void)deletePrefix(g_eng.pfx.pArea, w);
        return false;
    }
    const BYTE bSecond = bLead >= kUdVarFirst && code.size() > 1 ? code[1] : 0;
    EdtRedrawForCode(EngMakeCodeWord(bLead, bSecond));
    return true;
}

// An attribute code of bit iBit; an opening one is passed, so that the item's text goes after it.
bool InsertAttrCode(UDRESTORE& r, BYTE bCode, UINT iBit, bool bPass)
{
    std::vector<BYTE> code{bCode, BYTE(iBit), bCode};
    if (!InsertCode(r, code))
        return false;
    if (bPass)
        (void)EngTextMoveForward(DWORD(code.size()));
    return true;
}

// An item's attribute record: the text read after it (written before it) was deleted under
// wMask. Every bit that differs from the attributes in force gets an on and an off code around
// the place where the item's text goes, so the text gets its old attributes and what follows
// keeps the ones in force now.
bool ApplyAttributes(UDRESTORE& r, WORD wMask)
{
    const WORD wDiff = WORD(wMask ^ r.wAttrs);
    if (wDiff == 0)
        return true;
    // The closing run first, the cursor staying before it (each code lands in front of the one
    // before, so the bits close highest first); then the opening run, passed.
    for (UINT i = 0; i < kUdAttrBits; ++i) {
        if ((wDiff & (1u << i)) != 0 &&
            !InsertAttrCode(r, (wMask & (1u << i)) != 0 ? kUdAttrOff : kUdAttrOn, i, /*bPass=*/false))
            return false;
    }
    for (UINT i = 0; i < kUdAttrBits; ++i) {
        if ((wDiff & (1u << i)) != 0 &&
            !InsertAttrCode(r, (wMask & (1u << i)) != 0 ? kUdAttrOn : kUdAttrOff, i, /*bPass=*/true))
            return false;
    }
    r.wAttrs = wMask;
    return true;
}

// Reads the selected slot's stream back and inserts it; stops at the stream's beginning, a read
// error or a damaged byte.
void RestoreStream(UDRESTORE& r)
{
    CDelStreamBack in(*r.pSlot);
    BYTE c = 0;
    while (in.Prev(&c)) {
        if (c == kUndoSkip)
            continue;
        if (c == kUndoStepEnd) {
            BYTE bHigh = 0;
            BYTE bLow = 0;
            if (!in.Prev(&bHigh) || !in.Prev(&bLow) || !r.back.empty())
                return;
            if (!ApplyAttributes(r, WORD(bLow | (bHigh << 8))))
                return;
            continue;
        }
        if (c == kUndoPairedCode) {
            // The paired code's record (flags, group, subgroup, value): the group recorded
            // with it follows in the stream and comes back whole as its own codes.
            BYTE ab[5];
            for (BYTE& b : ab) {
                if (!in.Prev(&b))
                    return;
            }
            continue;
        }
        if (c != kUndoSepStays && c != kUndoSepFollows)
            return;   // a data byte without its separator: the stream is damaged
        BYTE b = 0;
        if (!in.Prev(&b))
            return;
        if (b == kUndoEscape) {
            if (!in.Prev(&b))
                return;
        } else if (b > kUndoEscape) {
            return;   // a control byte where a data byte belongs
        }
        r.bSep = c;
        r.back.push_back(b);
        const int cbCode = CodeSizeFromBack(r.back);
        if (cbCode < 0)
            return;
        if (cbCode == 0 || r.back.size() < size_t(cbCode))
            continue;
        if (r.back.size() > size_t(cbCode))
            return;
        std::vector<BYTE> code(r.back.rbegin(), r.back.rend());
        r.back.clear();
        if (code[0] >= kUdFixedFirst && code.back() != code[0])
            return;
        if (!InsertCode(r, code))
            return;
    }
}

}  // namespace

bool EdtDeletionSlotEmpty(UINT iSlot)
{
    assert(iSlot < kUndoSlots && "deletion slot out of range");
    const DELSLOT& s = g_eng.undo.aSlots[iSlot];
    return s.cPages == 0 && s.iPagePos == 0;
}

int EdtSelectDeletionSlot(UINT iSlot)
{
    if (iSlot >= kUndoSlots || EdtDeletionSlotEmpty(iSlot))
        return 1;
    g_eng.undo.iSelected = BYTE(iSlot);
    g_eng.undo.pSelected = &g_eng.undo.aSlots[iSlot];
    return 0;
}

void EdtSelectOlderDeletion()
{
    UINT i = g_eng.undo.iSelected;
    for (UINT n = 1; n < kUndoSlots; ++n) {
        i = (i + kUndoSlots - 1) % kUndoSlots;
        if (EdtSelectDeletionSlot(i) == 0)
            return;
    }
}

TOKENPARAM* EdtEnvDeletionCount(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    LONG n = 0;
    for (UINT i = 0; i < kUndoSlots; ++i)
        n += EdtDeletionSlotEmpty(i) ? 0 : 1;
    return EngParamCellInt(n, pnCount);
}

int EdtRestoreDeletion()
{
    const DELSLOT* pSlot = g_eng.undo.pSelected;
    if (pSlot == nullptr || g_eng.pText == nullptr) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 1;
    }
    EngAfterEditUpdate();
    UDRESTORE r{pSlot, EngMarkSaveBefore(), kUndoSepFollows, g_fmt.wAttrMask, {}};
    if (r.hEnd == kEngMarkNone) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 1;
    }
    // The recorder must not take the restored codes for new deletions.
    EngRecorderRaise();
    RestoreStream(r);
    EngRecorderLower();
    // The separator of the stream's first byte tells where the insertion point ends: after the
    // restored text (255) or where the restore began (254).
    if (r.bSep == kUndoSepFollows)
        EngMarkSeek(r.hEnd);
    EngMarkFree(r.hEnd);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    g_eng.doc.bModified = 1;
    EngMarkUpdate(g_eng.doc.hSavedInsertMark);
    return 0;
}

int Undelete(CQMToken* pToken)
{
    const LONG lWhich = pToken != nullptr && pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    if (lWhich < 1 || lWhich > LONG(kUndoSlots)) {
        (void)EngQueueNoticeCode(kEdtNoticeBadUndelete);
        return 0;
    }
    EngUndoStepClose();
    const UINT iLast = (g_eng.undo.iRing + kUndoSlots - 1) % kUndoSlots;
    if (EdtSelectDeletionSlot(iLast) != 0)
        return 1;
    EdtRecordCursorHistory(kEdtHistoryCursor);
    for (LONG i = 1; i < lWhich; ++i)
        EdtSelectOlderDeletion();
    (void)EdtRestoreDeletion();
    g_eng.doc.bSelFlags |= kEngSelFlagRecount;
    return 0;
}
