// subdoclinks.cpp: master documents: including a subdocument, expanding and condensing one,
// MasterDocCondense and the queries about the subdocuments named.
#include "commands/subdoclinks.h"

#include "cmdnumbers.h"
#include "commands/clipinsert.h"
#include "commands/clipwrite.h"
#include "commands/cmdframe.h"
#include "commands/selection.h"
#include "commands/smallcodes.h"
#include "core/filname.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "docwnd/docchange.h"
#include "docwnd/windowlock.h"
#include "engine/codeat.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "files/samename.h"
#include "files/namesetter.h"
#include "files/docfiles.h"
#include "files/subdocfile.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr BYTE kSdFlagsLink = 0x80;
constexpr BYTE kSdFlagsBracket = 0x81;
constexpr UINT kSdEndIds = 3;          // the end code lists the name and two zero ids
constexpr UINT kSdLevelAt = 2;         // the level byte follows the data's 16-bit 0
// The master's document settings, carried into a saved subdocument's prefix, and the type its
// own name packet takes there.
constexpr BYTE kSdPktSettings = 109;
constexpr BYTE kSdPktOwnName = 18;
// How often one expansion follows a file found under yet another name.
constexpr int kSdMaxRenames = 8;

// A subdocument code after the cursor, read whole.
struct SDCODE {
    WORD wPacket;              // its file-name packet
    BYTE bLevel;               // start and end codes; 0 for a link
};

// The subdocument code wCode after the cursor: false for another code, a code that does not
// hold together, or one whose id list or level byte is missing.
bool SdRead(WORD wCode, SDCODE* pCode)
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || WORD(v.bGroup | (v.bSubgroup << 8)) != wCode)
        return false;
    const bool fBracket = wCode != kEdtCodeSubdocLink;
    const UINT nIds = wCode == kEdtCodeSubdocEnd ? kSdEndIds : 1;
    if (v.nIds < nIds || (fBracket && v.cbData <= kSdLevelAt))
        return false;
    pCode->wPacket = WdsGetU16(v.pIds);
    pCode->bLevel = fBracket ? v.pData[kSdLevelAt] : 0;
    return pCode->wPacket != 0;
}

// Writes a subdocument code of wPacket after the cursor, which stays before it; the code holds
// one use of the packet.
void SdPut(WORD wCode, WORD wPacket, BYTE bLevel)
{
    std::vector<BYTE> ab{wCode == kEdtCodeSubdocLink ? kSdFlagsLink : kSdFlagsBracket};
    const UINT nIds = wCode == kEdtCodeSubdocEnd ? kSdEndIds : 1;
    ab.push_back(BYTE(nIds));
    for (UINT i = 0; i < nIds; ++i) {
        const WORD w = i == 0 ? wPacket : 0;
        ab.push_back(BYTE(w));
        ab.push_back(BYTE(w >> 8));
    }
    ab.push_back(0);
    ab.push_back(0);
    if (wCode != kEdtCodeSubdocLink)
        ab.push_back(bLevel);
    // The writer's size argument is the code's total less 2: besides the buffer the code holds
    // group, subgroup and size word (4), the data-size word (2) and the trailer (3).
    constexpr UINT kVarFrame = 7;
    (void)EngWriteCodeImageAll(BYTE(wCode), BYTE(wCode >> 8), UINT(ab.size()) + kVarFrame, ab.data());
}

// Ends the selection as the SelectOff command does.
void SdSelectionOff()
{
    CQMToken tok(kCmdSelectOff);
    CmdEndCommand(&tok);
}

// From the cursor (after a start code) forward to the end code of wPacket, the cursor before
// it: 0 found; 1 none (the cursor at the end of the text); 2 an end code met on the way is
// damaged (the cursor before it).
int SdFindEnd(WORD wPacket)
{
    while (EngFindCodeForward(kEdtCodeSubdocEnd) == 0) {
        FmtCodeRetreat();
        SDCODE end{};
        if (!SdRead(kEdtCodeSubdocEnd, &end))
            return 2;
        if (end.wPacket == wPacket)
            return 0;
        FmtCodeAdvance();
    }
    return 1;
}

// The file name a packet keeps, into a constructed holder; false when it cannot be read.
bool SdLoadName(WORD wPacket, FILNAMEHOLDER* pHolder)
{
    FilNameConstruct(pHolder);
    return pHolder->pName != nullptr && FilNameLoadFromPacket(pHolder, g_eng.pfx.pArea, wPacket) &&
           pHolder->pName->pValue != nullptr;
}

// Replaces the start code after the cursor and the end code right behind it (an expansion that
// brought no text) by a link of wLink; the codes' packet loses their uses. The cursor stays
// before the link.
void SdBracketsToLink(WORD wPacket, WORD wLink)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    // One more use first, so that the packet outlives the deletion of both codes.
    (void)incrementPrefixCount(pArea, wPacket);
    for (WORD wCode : {kEdtCodeSubdocStart, kEdtCodeSubdocEnd}) {
        if (EngCodePeek() == wCode)
            (void)EngDeleteCode();
    }
    SdPut(kEdtCodeSubdocLink, wLink, 0);
    (void)deletePrefix(pArea, wPacket);
}

// The subdocuments of the inserted text, between the markers, condensed without saving.
void SdCondenseNested(BYTE hFrom, BYTE hTo)
{
    EngMarkSeek(hFrom);
    while (EngFindCodeForward(kEdtCodeSubdocStart) == 0) {
        const int nWhere = EngMarkCompare(hTo);
        if (nWhere != 2 && nWhere != 4)
            break;
        FmtCodeRetreat();
        // One that cannot be condensed stays as it is.
        if (EdtCondenseSubdoc(/*nSave=*/0, /*nLevel=*/0) != 0)
            FmtCodeAdvance();
    }
}

// Inserts the subdocument file between the start code after the cursor and its end code: 0 with
// nested subdocuments condensed again and the cursor back before the start code; the file
// layer's answer otherwise, with nothing inserted.
int SdFillFrom(FILNAMEHOLDER* pName)
{
    const BYTE hStart = EngMarkSave();
    FmtCodeAdvance();
    const BYTE hFrom = EngMarkSave();         // stays before the inserted text
    const BYTE hTo = EngMarkSaveBefore();     // ends after it
    WFILE* pFile = nullptr;
    int nOpen = FilOpenSubdocFile(pName, kFilSubdocRead, &pFile);
    if (nOpen == kFilSubdocOpened) {
        const int nInsert = EdtInsertFile(pFile, kClipInsertSelect, kClipFilterAll, 0);
        (void)wclose(pFile);
        if (nInsert == 0) {
            SdSelectionOff();
            SdCondenseNested(hFrom, hTo);
        } else {
            nOpen = kFilSubdocFailed;
        }
    } else if (nOpen == kFilSubdocNewName && pFile != nullptr) {
        (void)wclose(pFile);
    }
    EngMarkFree(hFrom);
    EngMarkFree(hTo);
    EngMarkSeekFree(hStart);
    return nOpen;
}

// The action and the file-name filters (parameter index, action) of MasterDocCondense.
struct SDCONDENSE {
    int nAction = kEdtCondenseOnly;
    std::vector<std::pair<UINT, int>> filters;
};

bool SdParamIsName(const CQMToken& t, UINT i)
{
    return t.HasParam(i) && (t.ParamIsFileName(i) || t.ParamIsString(i));
}

bool SdParamIsInt(const CQMToken& t, UINT i)
{
    return t.HasParam(i) && !SdParamIsName(t, i);
}

SDCONDENSE SdCondenseParams(const CQMToken& t)
{
    SDCONDENSE c;
    const UINT n = t.m_cParams;
    if (n == 1 && SdParamIsInt(t, 0)) {
        c.nAction = int(t.ParamValue(0));
        return c;
    }
    if (n == 2 && !t.HasParam(0) && SdParamIsInt(t, 1)) {
        c.nAction = int(t.ParamValue(1));
        return c;
    }
    // From the last to the first: an integer is the action of the names before it.
    for (UINT i = n; i-- > 0;) {
        if (SdParamIsInt(t, i))
            c.nAction = int(t.ParamValue(i));
        else if (SdParamIsName(t, i))
            c.filters.emplace_back(i, c.nAction);
    }
    return c;
}

// The action for the subdocument of wPacket: the action of the first filter that names it, -1
// when there are filters and none does.
int SdActionFor(const SDCONDENSE& c, const CQMToken& t, WORD wPacket)
{
    if (c.filters.empty())
        return c.nAction;
    for (const auto& [iParam, nAction] : c.filters) {
        if (EngSubdocNamedBy(wPacket, t, iParam))
            return nAction;
    }
    return -1;
}

// The prefix of a saved subdocument: the master's settings packet and the subdocument's name
// packet as type 18. Null, with notice 27, when it cannot be built.
PFXAREA* SdSubdocPrefix(WORD wPacket)
{
    PFXAREA* pMaster = g_eng.pfx.pArea;
    PFXAREA* pArea = newPrefixArea();
    bool fBuilt = pArea != nullptr;
    if (fBuilt) {
        const DWORD dwSettings = getPrefix(pMaster, kSdPktSettings, 0);
        fBuilt = (dwSettings == 0 || copyPrefixPacket(pMaster, dwSettings, pArea, 0) == 0) &&
                 copyPrefixPacket(pMaster, wPacket, pArea, 0) == 0 && setPrefixType(pArea, wPacket, kSdPktOwnName) == 0;
    }
    if (fBuilt)
        return pArea;
    freePrefixArea(pArea);
    (void)EngQueueNoticeCode(kEdtNoticeSubdocPacket);
    return nullptr;
}

// Selects exactly the text from the cursor (after a start code) to the marker hEnd (before the
// end code) and writes it into pFile with the prefix area: a selection begun at a place takes
// in the codes before it, so the anchor is put there afterwards. An empty text still gets its
// prefix, so that it reads back as an empty document. 0, or 1 when the write fails.
int SdWriteText(WFILE* pFile, PFXAREA* pArea, BYTE hEnd)
{
    if (EngMarkCompare(hEnd) == 2)
        return savePrefix(pArea, pFile) == 0 ? 0 : 1;
    const BYTE hFrom = EngMarkSave();
    (void)EdtSelectOn(/*nCommand=*/3, kSelChar, /*lExtent=*/0, kSelOptExtent);
    EngMarkSeek(hFrom);
    EngMarkUpdate(g_eng.doc.hSelAnchor);
    EngMarkFree(hFrom);
    EngMarkSeek(hEnd);
    EdtRefreshCursor();
    EngMarkUpdate(g_eng.doc.hSavedInsertMark);
    const int nResult = EdtWriteSelectionToFile(pFile, pArea, kClipOptRaw);
    SdSelectionOff();
    return nResult;
}

// The saving half of a condense: the text between the cursor (after the start code) and the
// marker hEnd (before the end code) into the subdocument's file. The prefix is built before the
// file is opened, since opening it for writing empties it. 0, with *pwNew the id of a new
// file-name packet when the file was saved under a new name (else 0); 1 when nothing was saved.
int SdSaveText(WORD wPacket, BYTE hEnd, WORD* pwNew)
{
    *pwNew = 0;
    FILNAMEHOLDER name{};
    PFXAREA* pArea = nullptr;
    if (!SdLoadName(wPacket, &name) || (pArea = SdSubdocPrefix(wPacket)) == nullptr) {
        FilNameDestroy(&name);
        return 1;
    }
    WFILE* pFile = nullptr;
    const int nOpen = FilOpenSubdocFile(&name, kFilSubdocWrite, &pFile);
    int nResult = 1;
    if (pFile != nullptr && (nOpen == kFilSubdocOpened || nOpen == kFilSubdocNewName)) {
        nResult = SdWriteText(pFile, pArea, hEnd);
        const int nClose = FilCloseUpdatedFile(pFile);
        if (nResult == 0 && nClose != 0) {
            (void)EngQueueNoticeCode(WORD(nClose));
            nResult = 1;
        }
    }
    freePrefixArea(pArea);
    if (nResult == 0 && nOpen == kFilSubdocNewName) {
        *pwNew = WORD(FilNameStoreInPacket(&name, g_eng.pfx.pArea, 0, kEdtPktSubdocName));
        // The text is saved; without a packet for the new name the link keeps the old one.
        if (*pwNew == 0)
            (void)EngQueueNoticeCode(kEdtNoticeSubdocPacket);
    }
    FilNameDestroy(&name);
    return nResult;
}

// The id of the subdocument code after the cursor, any of the three; 0 for another code.
WORD SdPacketHere()
{
    SDCODE code{};
    for (WORD wCode : {kEdtCodeSubdocLink, kEdtCodeSubdocStart}) {
        if (SdRead(wCode, &code))
            return code.wPacket;
    }
    return 0;
}

}  // namespace

int SubdocInclude(CQMToken* pToken)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (g_eng.pText == nullptr || pArea == nullptr)
        return 0;
    FILNAMEHOLDER name{};
    FilNameConstruct(&name);
    const CQMToken& t = *pToken;
    if (t.m_cParams > 0 && t.HasParam(0) && t.ParamPointer(0) != nullptr) {
        if (t.ParamIsFileName(0)) {
            // The token's record, borrowed for the call: any form the writer can store.
            (void)FilNameAttach(&name, static_cast<QMFNAME*>(t.ParamPointer(0)));
        } else if (t.ParamIsString(0)) {
            FilNameSet(&name, kQmfnWide, t.ParamPointer(0));
        }
    }
    const bool fNamed = name.pName != nullptr && name.pName->pValue != nullptr &&
                        (name.pName->wForm == kQmfnWide ? *static_cast<const WCHAR16*>(name.pName->pValue) != 0
                                                        : *static_cast<const char*>(name.pName->pValue) != 0);
    const DWORD dwId = fNamed ? FilNameStoreInPacket(&name, pArea, 0, kEdtPktSubdocName) : 0;
    FilNameDestroy(&name);
    if (dwId == 0 || dwId > 0xFFFF) {
        if (dwId != 0)
            (void)deleteSinglePrefix(pArea, dwId);
        (void)EngQueueNoticeCode(kEdtNoticeSubdocPacket);
        return 0;
    }
    // The packet's one use is the code's: the writer gives it another, which is dropped again.
    SdPut(kEdtCodeSubdocLink, WORD(dwId), 0);
    (void)deletePrefix(pArea, dwId);
    FmtCodeAdvance();
    return 0;
}

int EdtExpandSubdoc(int nLevel)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    SDCODE link{};
    if (g_eng.pText == nullptr || pArea == nullptr || !SdRead(kEdtCodeSubdocLink, &link))
        return 1;
    FILNAMEHOLDER name{};
    if (!SdLoadName(link.wPacket, &name)) {
        FilNameDestroy(&name);
        return 1;
    }
    WORD wPacket = link.wPacket;
    const BYTE bLevel = BYTE(nLevel);
    int nResult = 1;
    for (int nRename = 0; nRename <= kSdMaxRenames; ++nRename) {
        // 1. and 2. The link becomes a start and an end code; the extra use keeps the packet
        // through the deletion.
        if (incrementPrefixCount(pArea, wPacket) != 0)
            break;
        (void)EngDeleteCode();
        SdPut(kEdtCodeSubdocEnd, wPacket, bLevel);
        SdPut(kEdtCodeSubdocStart, wPacket, bLevel);
        (void)deletePrefix(pArea, wPacket);
        // 3. and 4.
        const int nOpen = SdFillFrom(&name);
        if (nOpen == kFilSubdocOpened) {
            nResult = 0;
            break;
        }
        // 5. Not expanded: the link comes back, naming the file's new name when it has one.
        const WORD wNew = nOpen == kFilSubdocNewName && nRename < kSdMaxRenames
                              ? WORD(FilNameStoreInPacket(&name, pArea, 0, kEdtPktSubdocName))
                              : 0;
        SdBracketsToLink(wPacket, wNew != 0 ? wNew : wPacket);
        if (wNew == 0) {
            if (nOpen == kFilSubdocNewName)
                (void)EngQueueNoticeCode(kEdtNoticeSubdocPacket);
            break;
        }
        (void)deletePrefix(pArea, wNew);   // its first use passed to the link
        wPacket = wNew;
    }
    FilNameDestroy(&name);
    return nResult;
}

int EdtCondenseSubdoc(int nSave, int nLevel)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    SDCODE start{};
    if (g_eng.pText == nullptr || pArea == nullptr || !SdRead(kEdtCodeSubdocStart, &start))
        return 1;
    // 1.
    if (nLevel != 0 && start.bLevel != BYTE(nLevel)) {
        FmtCodeAdvance();
        return 0;
    }
    const BYTE hStart = EngMarkSave();
    FmtCodeAdvance();
    const int nFound = SdFindEnd(start.wPacket);
    if (nFound != 0) {
        if (nFound == 1) {
            (void)EngQueueNoticeCode(kEdtNoticeSubdocNoEnd);
            SdSelectionOff();
        }
        EngMarkSeekFree(hStart);
        return 1;
    }
    const BYTE hEnd = EngMarkSave();
    // 4. The text saved first; the document is only changed once it is.
    WORD wNew = 0;
    if (nSave != 0) {
        EngMarkSeek(hStart);
        FmtCodeAdvance();
        if (SdSaveText(start.wPacket, hEnd, &wNew) != 0) {
            EngMarkFree(hEnd);
            EngMarkSeekFree(hStart);
            return 1;
        }
    }
    // 2. and 3. One more use keeps the packet through the deletion of both codes.
    EngMarkSeek(hEnd);
    FmtCodeAdvance();
    EngMarkUpdate(hEnd);
    (void)incrementPrefixCount(pArea, start.wPacket);
    EngDeleteToMark(hStart, hEnd);
    EngMarkFree(hEnd);
    EngMarkSeekFree(hStart);
    SdPut(kEdtCodeSubdocLink, wNew != 0 ? wNew : start.wPacket, 0);
    (void)deletePrefix(pArea, start.wPacket);
    if (wNew != 0)
        (void)deletePrefix(pArea, wNew);   // its first use passed to the link
    FmtCodeAdvance();
    return 0;
}

int MasterDocCondense(CQMToken* pToken)
{
    if (g_eng.pText == nullptr || g_eng.pfx.pArea == nullptr)
        return 0;
    const SDCONDENSE c = SdCondenseParams(*pToken);
    CmdBeginWaitCursor();
    const BYTE hMark = EngMarkSave();
    (void)EngGotoTop();
    int nResult = 0;
    while (EngFindCodeForward(kEdtCodeSubdocStart) == 0) {
        FmtCodeRetreat();
        const int nAction = SdActionFor(c, *pToken, SdPacketHere());
        if (nAction < 0) {
            FmtCodeAdvance();
            continue;
        }
        nResult = EdtCondenseSubdoc(nAction, /*nLevel=*/0);
        if (nResult != 0)
            break;
    }
    EngMarkReturn(hMark);
    (void)FmtRefreshAtCursor(0);
    CmdEndWaitCursor();
    if (nResult != 0)
        return nResult;
    g_eng.doc.bModified = 1;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    (void)VwFlushDocumentChanged();
    return 0;
}

TOKENPARAM* EdtSubdocNamesQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return nullptr;
    std::vector<DWORD> ids;
    for (DWORD dwId = getPrefix(pArea, kEdtPktSubdocName, 0); dwId != 0; dwId = getPrefix(pArea, kEdtPktSubdocName, dwId + 1))
        ids.push_back(dwId);
    if (ids.empty())
        return nullptr;
    TOKENPARAM* pCells = EngParamCells(ids.size(), pnCount);
    if (pCells == nullptr)
        return nullptr;
    for (size_t i = 0; i < ids.size(); ++i) {
        FILNAMEHOLDER name{};
        std::vector<WCHAR16> text;
        if (!SdLoadName(WORD(ids[i]), &name) || !FilNameMacroForm(&name, &text))
            text.assign(1, 0);
        FilNameDestroy(&name);
        // The first packet goes into the last cell.
        if (pCells[ids.size() - 1 - i].SetString(text.data(), 0) == 0) {
            EngParamArrayFree(pCells);
            *pnCount = 0;
            (void)EngQueueNoticeCode(kEngNoticeNoMemory);
            return nullptr;
        }
    }
    return pCells;
}

TOKENPARAM* EdtSubdocSharedQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr || g_eng.pfx.pArea == nullptr)
        return nullptr;
    // The packets the subdocuments of the text name, one entry per link or expanded subdocument.
    std::vector<WORD> named;
    const BYTE hMark = EngMarkSave();
    (void)EngGotoTop();
    const WORD awCodes[] = {kEdtCodeSubdocLink, kEdtCodeSubdocStart};
    while (EngFindCodeInListForward(awCodes, UINT(std::size(awCodes))) == 0) {
        FmtCodeRetreat();
        if (const WORD wPacket = SdPacketHere(); wPacket != 0)
            named.push_back(wPacket);
        FmtCodeAdvance();
    }
    EngMarkReturn(hMark);
    bool fShared = false;
    for (size_t i = 0; i < named.size() && !fShared; ++i) {
        FILNAMEHOLDER a{};
        const bool fNameA = SdLoadName(named[i], &a);
        for (size_t j = i + 1; j < named.size() && !fShared; ++j) {
            if (named[j] == named[i]) {
                fShared = true;
                continue;
            }
            FILNAMEHOLDER b{};
            fShared = fNameA && SdLoadName(named[j], &b) && FilSameFileName(a.pName, b.pName) != FALSE;
            FilNameDestroy(&b);
        }
        FilNameDestroy(&a);
    }
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr)
        (void)pCells[0].SetEnum(fShared ? 1 : 0, 0);
    return pCells;
}
