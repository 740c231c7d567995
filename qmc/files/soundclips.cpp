// soundclips.cpp: the clip packets and sound codes of a document, the clip commands and the
// sound dialogs' two queries.
#include "files/soundclips.h"
#include "cmdnumbers.h"

#include "commands/smallcodes.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/codeat.h"
#include "engine/deletion.h"
#include "engine/docoptions.h"
#include "engine/markers.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "files/namepacket.h"
#include "engine/notices.h"
#include "format/state/refresh.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// SndInsertCode writes this group and subgroup, and SoundClipDelete finds a clip's codes by the
// same pair, so the two must change together.
constexpr BYTE kSndSubgroup = 49;
constexpr BYTE kSndGroup = 0xD4;
constexpr BYTE kSndCodeFlags = 0x80;   // the code lists one packet id
constexpr BYTE kSndPktFlags = 1;
// Each command answers this for a null token or refused parameters, before it touches the
// document. Failures found later answer 0 and queue a notice instead.
constexpr int kTokBadParamAnswer = -95;

// A 16-bit text cell of 1 to 138 bytes.
bool SndDescriptionCell(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i) || !tok.ParamIsString(i))
        return false;
    const auto* pwz = static_cast<LPCWSTR16>(tok.ParamPointer(i));
    // The length is counted in bytes without the terminator, so 69 characters (138 bytes) pass and
    // 70 (140 bytes) are refused. A null pointer counts as 0 bytes and is refused like an empty
    // text.
    const size_t cb = pwz != nullptr ? 2 * size_t(wstrlen(pwz)) : 0;
    return cb >= 1 && cb <= size_t(kFilSndDescriptionMax);
}

// A missing volume cell passes, because SoundClipCreate then uses 0 and SoundClipSetAttributes
// keeps the stored volume. The bounds themselves, -20 and 20, are allowed.
bool SndVolumeOk(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return true;
    const LONG l = tok.ParamValue(i);
    return l >= kFilSndVolumeMin && l <= kFilSndVolumeMax;
}

// The clip packet's bytes, read within its size (at most the clip packet's 147 bytes).
std::vector<BYTE> SndReadClip(PFXAREA* pArea, DWORD dwId)
{
    // An empty vector is the one failure signal here: it stands for a packet shorter than the
    // fixed header and for a read that came back short. A result that is not empty therefore has
    // at least 7 bytes, and bytes 0 to 6 can be indexed without another test.
    const LONG lSize = std::min<LONG>(getPrefixSize(pArea, dwId), kEdtSoundReadMax);
    if (lSize < kFilSndHeaderBytes)
        return {};
    std::vector<BYTE> v(static_cast<size_t>(lSize));
    if (readPrefixData(pArea, dwId, 0, v.data(), lSize) != lSize)
        return {};
    return v;
}

// The write starts at byte 0 and succeeds only when the full image went in. The packet has to have
// the image's size beforehand: SoundClipCreate makes it that long and SoundClipSetDescription
// resizes it first.
bool SndWriteClip(PFXAREA* pArea, DWORD dwId, const std::vector<BYTE>& v)
{
    return writePrefixData(pArea, dwId, 0, v.data(), LONG(v.size())) == LONG(v.size());
}

// The clip packet's image: {1, sound packet, kind, left, right, description with terminator}.
std::vector<BYTE> SndMakeClip(WORD wSound, BYTE bKind, int nLeft, int nRight, LPCWSTR16 pwzDescription)
{
    const size_t cch = wstrlen(pwzDescription);
    // A description of 4 characters gives 7 + 2 * 5 = 17 bytes. The vector starts zeroed, so the
    // terminator is already in place and the loop below copies only the characters.
    std::vector<BYTE> v(size_t(kFilSndHeaderBytes) + 2 * (cch + 1), 0);
    WdsPutU16(v.data(), 1);
    WdsPutU16(v.data() + 2, wSound);
    v[4] = bKind;
    // Volumes are kept as signed bytes, so -20 is stored as 0xEC. Readers must cast back through
    // signed char, or they would see 236.
    v[5] = BYTE(static_cast<signed char>(nLeft));
    v[6] = BYTE(static_cast<signed char>(nRight));
    for (size_t i = 0; i < cch; ++i)
        WdsPutU16(v.data() + kFilSndHeaderBytes + 2 * i, pwzDescription[i]);
    return v;
}

// Inserts one sound code for the clip packet: the code holds one use of it.
void SndInsertCode(PFXAREA* pArea, DWORD dwId, bool bUseGiven)
{
    // The use count is taken before the insertion so that the code below can tell whether
    // inserting the code also counted a use. With bUseGiven, a new packet at 1 that rose to 2 is
    // set back to 1; without it, a packet whose count did not rise gets its use added here. Each
    // inserted code thus stands for exactly one use.
    const LONG cUsesBefore = getPrefixCount(pArea, dwId);
    const DWORD cbTextBefore = EngTextLength();
    // The body is the flags, the number of ids and the packet number with its low byte first:
    // packet 0x0123 gives 80 01 23 01. Only 16 bits fit, which is why SoundClipCreate refuses
    // larger packet numbers.
    const BYTE abBody[4] = {kSndCodeFlags, 1, BYTE(dwId), BYTE(dwId >> 8)};
    (void)EdtInsertVarCode(kSndGroup, kSndSubgroup, abBody, sizeof abBody);
    // Success is judged by the text having grown, not by the insert call's answer. When nothing
    // went in, the use count is left alone.
    const bool bInserted = EngTextLength() > cbTextBefore;
    const bool bCounted = getPrefixCount(pArea, dwId) > cUsesBefore;
    // A packet made for the code has its first use from its making.
    if (bInserted && bUseGiven && bCounted)
        (void)setPrefixCount(pArea, dwId, cUsesBefore);
    else if (bInserted && !bUseGiven && !bCounted)
        (void)incrementPrefixCount(pArea, dwId);
}

// The cell's type is not tested here: callers pass only cells that FilSndCheckParams or
// ParamIsString has already accepted as 16-bit text.
LPCWSTR16 SndText(const CQMToken& tok, UINT i)
{
    return static_cast<LPCWSTR16>(tok.ParamPointer(i));
}

// The 8-bit path of a file-name, 8-bit or 16-bit text cell; empty when there is none.
std::string SndPath(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return {};
    // Only a file name in the 8-bit form with a value is taken; any other form gives an empty
    // path, which SndStoreSound turns into a failure.
    if (tok.ParamIsFileName(i)) {
        const auto* pName = static_cast<const QMFNAME*>(tok.ParamPointer(i));
        return pName != nullptr && pName->wForm == kQmfnAnsi && pName->pValue != nullptr
                   ? std::string(static_cast<const char*>(pName->pValue))
                   : std::string();
    }
    if (tok.IsParamTypeN(i))
        return static_cast<const char*>(tok.ParamPointer(i));
    if (tok.ParamIsString(i)) {
        std::string s;
        // Characters from 0x80 up have no plain 8-bit equivalent here and each becomes '?', so the
        // path keeps its length but not those characters.
        for (LPCWSTR16 p = SndText(tok, i); p != nullptr && *p != 0; ++p)
            s += *p < 0x80 ? char(*p) : '?';
        return s;
    }
    return {};
}

// A new sound packet from the path: the file itself when bEmbed, else its name. 0 on failure.
DWORD SndStoreSound(PFXAREA* pArea, const std::string& strPath, bool bEmbed)
{
    if (strPath.empty())
        return 0;
    // The name record is given a writable buffer, so the constant path is copied first. The copy
    // lives until the store call has returned.
    std::string strCopy = strPath;
    const QMFNAME name{kQmfnAnsi, strCopy.data(), nullptr};
    return FilStoreNamePacket(pArea, kFilPktSoundFile, /*bFlags=*/0, bEmbed ? 1 : 0, &name, /*nMode=*/0);
}

// The clip the token's first parameter describes, with its packet's bytes when pClip is given;
// 0 (notice 12 queued) when there is no such clip or its packet cannot be read.
DWORD SndClipOfToken(const CQMToken& tok, std::vector<BYTE>* pClip)
{
    // A nonzero answer also proves that the packet area exists, and the commands that call this
    // use the area afterwards without testing it again. When pClip was given, it then holds at
    // least the 7 header bytes.
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwClip = pArea != nullptr ? EdtFindSoundClipPacket(pArea, SndText(tok, 0)) : 0;
    if (dwClip != 0 && pClip != nullptr)
        *pClip = SndReadClip(pArea, dwClip);
    if (dwClip == 0 || (pClip != nullptr && pClip->empty())) {
        (void)EngQueueNoticeCode(kFilSndNoticeMissing);
        return 0;
    }
    return dwClip;
}

}  // namespace

int FilSndCheckParams(const CQMToken& tok)
{
    // Every command finds or names its clip by the first cell, so this test comes before the
    // switch. Commands without a case of their own need nothing more.
    if (!SndDescriptionCell(tok, 0))
        return 1;
    switch (tok.m_wNumber) {
    case kCmdSoundClipCreate:
        // Cells are indexed from 0 but answers count from 1, so a bad volume in cell 4 is reported
        // as 5.
        if (!SndVolumeOk(tok, 4))
            return 5;
        if (!SndVolumeOk(tok, 5))
            return 6;
        return 0;
    case kCmdSoundClipSetDescription:
        return SndDescriptionCell(tok, 1) ? 0 : 2;
    case kCmdSoundClipSetAttributes:
        if ((tok.IsParamTypeT(2) || tok.IsParamTypeU(2)) && !SndVolumeOk(tok, 2))
            return 3;
        if ((tok.IsParamTypeT(3) || tok.IsParamTypeU(3)) && !SndVolumeOk(tok, 3))
            return 4;
        return 0;
    default:
        return 0;
    }
}

// Builds the clip from the inside out: the sound packet first, because the clip packet stores its
// number, then the clip packet, because the code in the text stores that one's number. A refused
// or duplicate description stops it before any packet is made.
int SoundClipCreate(CQMToken* pToken)
{
    if (pToken == nullptr || FilSndCheckParams(*pToken) != 0)
        return kTokBadParamAnswer;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return kTokBadParamAnswer;
    // 1. A description names one clip.
    if (EdtFindSoundClipPacket(pArea, SndText(*pToken, 0)) != 0) {
        (void)EngQueueNoticeCode(kFilSndNoticeDuplicate);
        return 0;
    }
    // 2. The sound packet.
    const bool bEmbed = pToken->HasParam(2) && pToken->ParamValue(2) == 1;
    // An empty or unusable path comes back as 0, the same as a failed store, so both end in the
    // create notice below.
    const DWORD dwSound = SndStoreSound(pArea, SndPath(*pToken, 1), bEmbed);
    // The clip packet keeps the sound's number in two bytes, so a number above 0xFFFF cannot be
    // recorded.
    if (dwSound == 0 || dwSound > 0xFFFF) {
        (void)EngQueueNoticeCode(kFilSndNoticeCreate);
        return 0;
    }
    // 3. The clip packet.
    const BYTE bKind = pToken->HasParam(3) && pToken->ParamValue(3) == 1 ? 1 : 0;
    // Missing volumes become 0. Those present were checked against -20 to 20 above, so they fit
    // the signed byte SndMakeClip stores.
    const int nLeft = pToken->HasParam(4) ? int(pToken->ParamValue(4)) : 0;
    const int nRight = pToken->HasParam(5) ? int(pToken->ParamValue(5)) : 0;
    const std::vector<BYTE> clip = SndMakeClip(WORD(dwSound), bKind, nLeft, nRight, SndText(*pToken, 0));
    // The packet is made at the image's full length, so the write below needs no resizing.
    const DWORD dwClip = newPrefix(pArea, kEdtPktSoundClip, kSndPktFlags, LONG(clip.size()));
    if (dwClip == 0 || dwClip > 0xFFFF) {
        // A packet that was made but whose number does not fit a code's two bytes is taken out
        // again, and the sound packet goes too, since no clip will refer to it.
        if (dwClip != 0)
            (void)deleteSinglePrefix(pArea, dwClip);
        (void)deleteSinglePrefix(pArea, dwSound);
        (void)EngQueueNoticeCode(kFilSndNoticeCreate);
        return 0;
    }
    if (!SndWriteClip(pArea, dwClip, clip)) {
        (void)EngQueueNoticeCode(kFilSndNoticeWrite);
        return 0;
    }
    // 4. The code that offers it.
    SndInsertCode(pArea, dwClip, /*bUseGiven=*/true);
    return 0;
}

// Puts another code for an existing clip at the cursor. The clip's bytes are not needed, so none
// are read, and the new code has to add a use of its own because the packet's present uses belong
// to earlier codes.
int SoundClipAddInstance(CQMToken* pToken)
{
    if (pToken == nullptr || FilSndCheckParams(*pToken) != 0)
        return kTokBadParamAnswer;
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwClip = SndClipOfToken(*pToken, nullptr);
    if (dwClip == 0)
        return 0;
    SndInsertCode(pArea, dwClip, /*bUseGiven=*/false);
    return 0;
}

// Rebuilds the whole image around the new text, since the description is the packet's variable
// tail. The sound number, kind and volumes are carried over unchanged.
int SoundClipSetDescription(CQMToken* pToken)
{
    if (pToken == nullptr || FilSndCheckParams(*pToken) != 0)
        return kTokBadParamAnswer;
    PFXAREA* pArea = g_eng.pfx.pArea;
    std::vector<BYTE> clip;
    const DWORD dwClip = SndClipOfToken(*pToken, &clip);
    if (dwClip == 0)
        return 0;
    // The casts restore the sign of the stored volumes: 0xEC becomes -20 again before SndMakeClip
    // packs it.
    const std::vector<BYTE> renamed = SndMakeClip(WdsGetU16(clip.data() + 2), clip[4], static_cast<signed char>(clip[5]), static_cast<signed char>(clip[6]),
                                                  SndText(*pToken, 1));
    // The size changes before the write because the two texts may differ in length: going from 4
    // to 6 characters takes the packet from 17 to 21 bytes. If resizing fails, the write is not
    // tried.
    if (setPrefixSize(pArea, dwClip, LONG(renamed.size())) != 0 || !SndWriteClip(pArea, dwClip, renamed))
        (void)EngQueueNoticeCode(kFilSndNoticeWrite);
    return 0;
}

int SoundClipSetAttributes(CQMToken* pToken)
{
    if (pToken == nullptr || FilSndCheckParams(*pToken) != 0)
        return kTokBadParamAnswer;
    PFXAREA* pArea = g_eng.pfx.pArea;
    std::vector<BYTE> clip;
    const DWORD dwClip = SndClipOfToken(*pToken, &clip);
    if (dwClip == 0)
        return 0;
    // A missing kind cell sets the kind to 0, whereas a missing volume cell leaves the stored
    // volume as it is.
    clip[4] = pToken->HasParam(1) && pToken->ParamValue(1) == 1 ? 1 : 0;
    if (pToken->HasParam(2))
        clip[5] = BYTE(static_cast<signed char>(pToken->ParamValue(2)));
    if (pToken->HasParam(3))
        clip[6] = BYTE(static_cast<signed char>(pToken->ParamValue(3)));
    // Only header bytes were changed, so the image has the length that was read and the packet is
    // not resized.
    if (!SndWriteClip(pArea, dwClip, clip))
        (void)EngQueueNoticeCode(kFilSndNoticeWrite);
    return 0;
}

int SoundClipSetFilename(CQMToken* pToken)
{
    if (pToken == nullptr || FilSndCheckParams(*pToken) != 0)
        return kTokBadParamAnswer;
    PFXAREA* pArea = g_eng.pfx.pArea;
    std::vector<BYTE> clip;
    const DWORD dwClip = SndClipOfToken(*pToken, &clip);
    if (dwClip == 0)
        return 0;
    // The new sound is written and tied to the clip first: until then the old one stays.
    const bool bEmbed = pToken->HasParam(2) && pToken->ParamValue(2) == 1;
    const DWORD dwSound = SndStoreSound(pArea, SndPath(*pToken, 1), bEmbed);
    if (dwSound == 0 || dwSound > 0xFFFF) {
        // A packet whose number is too large for the clip's two-byte field is removed here; the
        // clip still names its old sound.
        if (dwSound != 0)
            (void)deleteSinglePrefix(pArea, dwSound);
        (void)EngQueueNoticeCode(kFilSndNoticeWrite);
        return 0;
    }
    // The old number has to be read before the next line overwrites it in the buffer, as it is
    // needed for the deletion at the end.
    const DWORD dwOld = WdsGetU16(clip.data() + 2);
    WdsPutU16(clip.data() + 2, WORD(dwSound));
    // When the write fails the clip is not taken as tied to the new sound, so it is the new packet
    // that is deleted and the old one stays.
    if (!SndWriteClip(pArea, dwClip, clip)) {
        (void)deleteSinglePrefix(pArea, dwSound);
        (void)EngQueueNoticeCode(kFilSndNoticeWrite);
        return 0;
    }
    // The old packet goes only if its number still names a sound packet, so a packet of another
    // type is never deleted through it. A failure here queues a notice but does not undo the
    // change, as the clip already names the new sound.
    if (dwOld != 0 && getPrefixType(pArea, dwOld) == kFilPktSoundFile && deleteSinglePrefix(pArea, dwOld) != 0)
        (void)EngQueueNoticeCode(kFilSndNoticeMissing);
    return 0;
}

int SoundClipDelete(CQMToken* pToken)
{
    if (pToken == nullptr || FilSndCheckParams(*pToken) != 0)
        return kTokBadParamAnswer;
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwClip = SndClipOfToken(*pToken, nullptr);
    if (dwClip == 0)
        return 0;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    // The walk below moves the cursor through the text from its start, so its place is marked
    // first and restored at the end.
    const BYTE hMark = EngMarkSave();
    // Every code that offers the clip goes, each taking one use of the packet with it, so no
    // code is left pointing at a deleted clip.
    EngTextMoveRawTo(0);
    while (!EngTextCursorAtEnd()) {
        VARCODEVIEW v{};
        // The id count is tested before the id is read, so a code that lists no packet is passed
        // over. The id comparison keeps the codes of other clips.
        if (EngVarCodeAtCursor(&v) && v.bGroup == kSndGroup && v.bSubgroup == kSndSubgroup && v.nIds >= 1 &&
            WdsGetU16(v.pIds) == dwClip) {
            // The offset and length before the deletion show whether it had an effect. If the text
            // shrank or the cursor moved, the loop looks again from the present position without
            // skipping, so two adjacent codes of the clip are both found. If neither happened, the
            // skip below moves on and the same code is not tried forever.
            const DWORD dwAt = EngTextCursorOffset();
            const DWORD cbBefore = EngTextLength();
            if (EngDeleteCode() != 0 && (EngTextLength() < cbBefore || EngTextCursorOffset() != dwAt))
                continue;   // taken out, or kept for undo and passed
        }
        // A skip that cannot move ends the walk; otherwise the loop would stay at this place.
        if (EngTextSkipCode() == 0)
            break;
    }
    // The packet itself, when its last code did not take it along.
    if (getPrefixType(pArea, dwClip) == kEdtPktSoundClip && setPrefixType(pArea, dwClip, kFilPktDeleted) != 0)
        (void)EngQueueNoticeCode(kFilSndNoticeMissing);
    FmtMarkDocumentChanged();
    EngMarkReturn(hMark);
    return 0;
}

TOKENPARAM* FilSndClipInfo(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (pArgs == nullptr || nArgs < 1 || pArgs[0].dwType != kTpString || pArgs[0].GetPointer() == nullptr) {
        (void)EngQueueNoticeCode(kFilSndNoticeBadQuery);
        return nullptr;
    }
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwClip =
        pArea != nullptr ? EdtFindSoundClipPacket(pArea, static_cast<LPCWSTR16>(pArgs[0].GetPointer())) : 0;
    const std::vector<BYTE> clip = dwClip != 0 ? SndReadClip(pArea, dwClip) : std::vector<BYTE>{};
    // An empty vector covers three cases at once: no packet area, no clip of that description and
    // a packet that could not be read.
    if (clip.empty()) {
        (void)EngQueueNoticeCode(kFilSndNoticeMissing);
        return nullptr;
    }
    // The cells are requested only after every check has passed, so the refusals above leave the
    // count at 0.
    TOKENPARAM* pCells = EngParamCells(5, pnCount);
    if (pCells == nullptr)
        return nullptr;
    (void)pCells[0].SetPointer(g_eng.hDocCurrent, kTpfBorrowed);
    (void)pCells[1].SetTypeU(WdsGetU16(clip.data() + 2), 0);
    (void)pCells[2].SetInteger(clip[4] != 0 ? 1 : 0, 0);
    (void)pCells[3].SetByte(static_cast<signed char>(clip[5]), 0);
    (void)pCells[4].SetByte(static_cast<signed char>(clip[6]), 0);
    return pCells;
}

// cClips must be the number of records actually allocated, since each slot below it is freed
// before the array itself.
void FilSndFreeClipList(void* pArray, LONG cClips)
{
    auto** pp = static_cast<BYTE**>(pArray);
    for (LONG i = 0; pp != nullptr && i < cClips; ++i)
        EngHeapFree(pp[i]);
    EngHeapFree(pp);
}

TOKENPARAM* FilSndClipList(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    // The mask must be a number, so empty, text, file-name and pointer cells are refused by type
    // before the value is read.
    if (pArgs == nullptr || nArgs < 1 || pArgs[0].dwType == kTpEmpty || pArgs[0].dwType == kTpString ||
        pArgs[0].dwType == kTpAnsiString || pArgs[0].dwType == kTpFileName || pArgs[0].dwType == kTpPointer) {
        (void)EngQueueNoticeCode(kFilSndNoticeBadQuery);
        return nullptr;
    }
    const WORD wMask = WORD(pArgs[0].GetValue());
    PFXAREA* pArea = g_eng.pfx.pArea;
    // Each record: the packet from byte 4 on, the kind made 1 or 0.
    std::vector<std::vector<BYTE>> records;
    // Each search starts one past the packet just handled, so none is visited twice, and 0 ends
    // the walk. A packet skipped by continue still advances.
    for (DWORD dwId = pArea != nullptr ? getPrefix(pArea, kEdtPktSoundClip, 0) : 0; dwId != 0;
         dwId = getPrefix(pArea, kEdtPktSoundClip, dwId + 1)) {
        std::vector<BYTE> clip = SndReadClip(pArea, dwId);
        // A record needs the 7 header bytes and at least one 16-bit character cell, so packets
        // under 9 bytes are left out of the list.
        if (clip.size() < size_t(kFilSndHeaderBytes) + 2)
            continue;
        // With the kind reduced to 0 or 1, the shift below can only give bit 1 or bit 2: a mask of
        // 2 lists just the clips of kind 1, and a mask of 3 lists both.
        clip[4] = clip[4] != 0 ? 1 : 0;
        if (wMask != 0 && (wMask & (1u << clip[4])) == 0)
            continue;
        // A description without its terminator within the packet is ended there.
        clip.push_back(0);
        clip.push_back(0);
        // Dropping the first 4 bytes puts the kind at 0, the volumes at 1 and 2 and the
        // description at 3, which is where the sort below starts reading.
        records.emplace_back(clip.begin() + 4, clip.end());
    }
    const auto text = [](const std::vector<BYTE>& r) {
        std::u16string s;
        for (size_t i = 3; i + 1 < r.size(); i += 2) {
            const WCHAR16 ch = WdsGetU16(r.data() + i);
            if (ch == 0)
                break;
            s += char16_t(ch);
        }
        return s;
    };
    // Descriptions are compared by 16-bit code value, so capitals sort before small letters.
    // Records with equal descriptions keep the order in which they were found.
    std::stable_sort(records.begin(), records.end(),
                     [&](const std::vector<BYTE>& a, const std::vector<BYTE>& b) { return text(a) < text(b); });
    // The array starts with room for 100 and grows by 100, as the dialogs expect of it.
    const size_t cSlots = std::max<size_t>(100, (records.size() + 99) / 100 * 100);
    auto** pp = static_cast<BYTE**>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cSlots * sizeof(BYTE*)));
    if (pp == nullptr)
        return nullptr;
    for (size_t i = 0; i < records.size(); ++i) {
        pp[i] = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, records[i].size()));
        if (pp[i] == nullptr) {
            // Only the first i records exist at this point, so that count is passed and the slot
            // that failed is not touched.
            FilSndFreeClipList(pp, LONG(i));
            return nullptr;
        }
        std::memcpy(pp[i], records[i].data(), records[i].size());
    }
    TOKENPARAM* pCells = EngParamCells(2, pnCount);
    if (pCells == nullptr) {
        // Until the cells exist nobody else holds the array, so it is freed here with all its
        // records. On success the caller takes it over.
        FilSndFreeClipList(pp, LONG(records.size()));
        return nullptr;
    }
    (void)pCells[0].SetInteger(LONG(records.size()), 0);
    (void)pCells[1].SetPointer(pp, kTpfBorrowed);
    return pCells;
}
