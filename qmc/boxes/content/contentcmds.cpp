// contentcmds.cpp: the content family's commands, their checks and the content queries; the
// commands and queries of a content type go to that type's record.
#include "boxes/content/contentcmds.h"

#include "boxes/content/equation/eqncontent.h"
#include "boxes/content/image/imagecontent.h"
#include "boxes/edit/editcycle.h"
#include "boxes/families/families.h"
#include "boxes/model/boxlist.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "codes/boxtextattr.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "boxes/content/boxtexts.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"
#include "engine/textpackets.h"

namespace {

// Applies, checks and answers the commands and queries on a box's content record.
// BoxContentCommandValid judges a command, BoxContentApply carries it out, and BoxContentQuery
// reads the record back; each deals with type, position and aspect ratio itself and passes the
// number ranges of text, image and equation to the record of that type. Changes are noted in
// wSubMask, option changes also bit by bit in bChangeB, and commands that may alter a type's
// record mark the type and record groups together. Image or equation data can also arrive as
// bytes, which are read into the working content of the box under edit.
constexpr WORD kGroupsTypeAndRecord = kBoxContentGroupType | kBoxContentGroupRecord;

// The query and command number ranges of the content types.
bool IsImageCommand(WORD n) { return n >= kCmdBoxImageRetrieve && n <= kCmdBoxImageSave; }
bool IsTextCommand(WORD n) { return n >= kCmdBoxTextAngle && n <= kCmdBoxTextAngle + 2; }
bool IsEquationCommand(WORD n) { return n >= kCmdBoxEquationFontSize && n <= kCmdBoxEquationSaveAsGraphic; }

// Image queries lie in two separate number ranges, so a number between them is not taken for one.
bool IsImageQuery(WORD n)
{
    return (n >= kCmdEnvBoxImageFill && n <= kCmdEnvBoxImageHalftoneAngle3) || (n >= 0x419D && n <= 0x41A3);
}

bool IsEquationQuery(WORD n)
{
    return n >= kCmdEnvBoxEquationFontSize && n <= kCmdEnvBoxEquationFont;
}

// The hook is optional: with none set, the report is dropped and the type change goes on as usual.
void ReportBar(WORD wBar)
{
    if (g_engHooks.pfnReportFeatureBar != nullptr)
        g_engHooks.pfnReportFeatureBar(wBar);
}

// The old content's text open for editing goes with its content before the content gives its
// packets back: an equation being edited is closed, and a text box's text is left when it is
// the current text, or closed when the current text keeps it open behind it. A text left open
// would go on naming a packet the box no longer holds, which its leave could not save into.
void DropOpenText(BOXCONTENTATTR* pRec)
{
    // The branch follows the type still stored in the record, so this has to run before ApplyType
    // writes the new type byte.
    if (pRec->bType == kBoxCtEquation) {
        // EqnContentClose compares the record's text with the one in the editor and answers 1
        // without closing anything when they differ, so an equation that is not being edited
        // passes through here untouched.
        if (pRec->pEqn != nullptr)
            (void)EqnContentClose(pRec->pEqn);
        return;
    }
    if ((pRec->bType != kBoxCtText && pRec->bType != kBoxCtLinkedText) || pRec->pText == nullptr)
        return;
    const WORD wText = pRec->pText->wTextId;
    if (wText == 0 || g_eng.hDocCurrent == nullptr)
        return;
    // Leaving applies only when the box's text is the current one and has a parent to return to;
    // otherwise the text is looked up by its id and closed.
    if (EngCurrentParent() != nullptr && g_eng.doc.wTextId == wText) {
        EngSubDocLeave();
        return;
    }
    (void)EngSubDocCloseFor(wText);
}

// BoxContentType: 1 to 7 as such, 8 is external (0x80), 127 empty; other values keep the type.
void ApplyType(BOXCONTENTATTR* pRec, LONG lType)
{
    // Starting from the stored type makes an unlisted number, such as 9 or the -1 of a missing
    // parameter, end as no change.
    BYTE bType = pRec->bType;
    if (lType >= kBoxCtText && lType <= kBoxCtMacro)
        bType = BYTE(lType);
    else if (lType == 8)
        bType = kBoxCtExternal;
    else if (lType == 127)
        bType = kBoxCtEmpty;
    // The bar is reported before the test for an unchanged type, so choosing the type the box
    // already has still brings up its bar.
    if (bType == kBoxCtText)
        ReportBar(kBoxBarText);
    else if (bType == kBoxCtImage)
        ReportBar(kBoxBarImage);
    else if (bType == kBoxCtEquation)
        ReportBar(kBoxBarEquation);
    // The type group is marked even when the type stays the same; the record group follows only on
    // a real change, because only then is the content replaced.
    pRec->wSubMask |= kBoxContentGroupType;
    if (bType == pRec->bType)
        return;
    pRec->wSubMask |= kBoxContentGroupRecord;
    // The order matters from here: the open text is dropped while its packet is still held, the
    // held packet uses are released while the old type and record still name them, and only then
    // does the type change and the record get reset.
    DropOpenText(pRec);
    // The packets the box held for the old content are given back before its record goes.
    (void)BoxContentAdjustCounts(*pRec, /*fRaise=*/FALSE, /*fHeldOnly=*/TRUE);
    pRec->bType = bType;
    (void)BoxContentResetRecord(pRec, nullptr);
    // FIXME: the document's content state is refreshed once the content layout keeps one.
}

// BoxContentPosition: horizontal 0 left, 2 centre, 3 right; vertical 1 top, 2 centre, 4 bottom;
// any other value leaves that position.
void ApplyPosition(BOXCONTENTATTR* pRec, const CQMToken& tok)
{
    pRec->wSubMask |= kBoxContentGroupOption;
    // Both positions are marked as changed even if only one parameter carries a usable value; the
    // other is then recorded with the value it already had.
    pRec->bChangeB |= kBoxOptionHorzBits | kBoxOptionVertBits;
    BYTE bOption = pRec->bOption;
    const LONG lHorz = tok.HasParam(0) ? tok.ParamValue(0) : -1;
    if (lHorz == 0 || lHorz == 2 || lHorz == 3) {
        // The stored order is left, right, centre, unlike the command's numbers: 3 (right) is
        // stored as 1 and 2 (centre) stays 2. BoxContentQuery turns this back with kHorz, where
        // entry 1 is 3, so the two mappings must be changed together.
        const BYTE bHorz = lHorz == 0 ? 0 : (lHorz == 2 ? 2 : 1);
        bOption = BYTE((bOption & ~kBoxOptionHorzBits) | bHorz);
    }
    const LONG lVert = tok.HasParam(1) ? tok.ParamValue(1) : -1;
    if (lVert == 1 || lVert == 2 || lVert == 4) {
        // The vertical value sits two bits above the horizontal one. Bottom, 4 in the command,
        // becomes 1 and is stored as 1 << 2 = 4; with right (1) the two positions together give 5.
        // The query shifts down again and reads kVert[1], which is 4.
        const BYTE bVert = lVert == 1 ? 0 : (lVert == 2 ? 2 : 1);
        bOption = BYTE((bOption & ~kBoxOptionVertBits) | (bVert << 2));
    }
    pRec->bOption = bOption;
}

// The text content's handler: the box text commands on the text record.
int TextCommand(BOXCONTENTATTR* pRec, CQMToken* pToken)
{
    // Without a text record there is nothing to work on, and the answer is the same 1 that an
    // unknown command gets.
    if (pRec->pText == nullptr)
        return 1;
    return BoxTextCommand(pRec->pText, nullptr, pToken);
}

// The text content's queries: the angle in quarter turns, the default style (the style whose
// font the text starts in), and the content packet: the text file when the box names one, else
// the text stream, which the document always holds.
TOKENPARAM* TextQuery(const BOXCONTENTATTR& rec, WORD wNumber, int* pnCount)
{
    *pnCount = 0;
    if (rec.pText == nullptr)
        return nullptr;
    const BOXRECORD& t = *rec.pText;
    const BYTE bPresent = t.abChangeMask[1];
    // Both the presence bit and a non-zero packet id are needed before the box counts as naming a
    // file; the content queries below turn on this.
    const bool fFile = (bPresent & kBoxMaskFile) != 0 && t.wContentFile != 0;
    switch (wNumber) {
    case kCmdEnvBoxTextAngle:
        // The rotation bits lie two places up in the byte, so the shift gives the plain count of
        // quarter turns.
        return BoxAnswerInteger((t.bRotation & kBoxRotationBits) >> 2, pnCount);
    case kCmdEnvBoxTextDefaultStyle:
        return (bPresent & kBoxMaskStyle) != 0 ? BoxAnswerStyle(t.wStyleFont, pnCount) : nullptr;
    case kCmdEnvBoxContentInternal:
        // With a file, the answer comes from a flag test on the file name's packet; without one,
        // it is 1 if the box has a text stream, and otherwise there is no answer.
        if (fFile)
            return BoxAnswerInteger(EngPacketFlagsTest(g_eng.pfx.pArea, t.wContentFile), pnCount);
        return BoxTextHasStream(t) != 0 ? BoxAnswerInteger(1, pnCount) : nullptr;
    case kCmdEnvBoxContentFilename:
        return fFile ? BoxAnswerPacketName(t.wContentFile, pnCount) : nullptr;
    default:
        return nullptr;
    }
}

}  // namespace

// Runs one command on the record. Apart from ContentEdit, commands of a content type are sent on
// by number range alone; whether the box holds that type is tested in BoxContentCommandValid, so
// that check belongs before this call. The option commands ignore values they do not know, yet
// still mark their bits as changed.
int BoxContentApply(BOXCONTENTATTR* pRec, BOXREF* /*pRef*/, CQMToken* pToken)
{
    const WORD n = pToken->m_wNumber;
    switch (n) {
    case kCmdBoxContentPosition:
        ApplyPosition(pRec, *pToken);
        return 0;
    case kCmdBoxContentPreserveAspectRatio: {
        pRec->wSubMask |= kBoxContentGroupOption;
        // The stored bit has the opposite sense of the command: state 1 (preserve) clears it and
        // state 0 sets it. The query inverts it again, so a cleared bit answers 1.
        pRec->bChangeB |= kBoxOptionFreeAspect;
        const LONG lState = pToken->HasParam(0) ? pToken->ParamValue(0) : -1;
        if (lState == 0)
            pRec->bOption |= kBoxOptionFreeAspect;
        else if (lState == 1)
            pRec->bOption = BYTE(pRec->bOption & ~kBoxOptionFreeAspect);
        return 0;
    }
    case kCmdBoxContentType:
        ApplyType(pRec, pToken->HasParam(0) ? pToken->ParamValue(0) : -1);
        return 0;
    case kCmdBoxContentEdit:
        // The groups are marked before the type is looked at, so they are set even for a type that
        // has nothing to open.
        pRec->wSubMask |= kGroupsTypeAndRecord;
        if (pRec->bType == kBoxCtText)
            return TextCommand(pRec, pToken);
        if (pRec->bType == kBoxCtImage)
            return BoxImageContentCommand(pRec, pToken);
        if (pRec->bType == kBoxCtEquation)
            return BoxEquationContentCommand(pRec, pToken);
        return 0;
    default:
        break;
    }
    if (IsImageCommand(n)) {
        // Saving the image leaves the record as it is, so it must not mark the content as changed.
        if (n != kCmdBoxImageSave)
            pRec->wSubMask |= kGroupsTypeAndRecord;
        return BoxImageContentCommand(pRec, pToken);
    }
    if (IsTextCommand(n)) {
        pRec->wSubMask |= kGroupsTypeAndRecord;
        return TextCommand(pRec, pToken);
    }
    if (IsEquationCommand(n)) {
        // Numbers below Redisplay set properties of the equation and mark the record; from
        // Redisplay on, the commands act on the editor or write the picture out, and leave the
        // marks alone.
        if (n < kCmdBoxEquationRedisplay)
            pRec->wSubMask |= kGroupsTypeAndRecord;
        return BoxEquationContentCommand(pRec, pToken);
    }
    return 1;
}

// Gives the check's answer without touching the record. The number tells which parameter is at
// fault for the position: horizontal 1 with vertical 3 answers 2, while a bad horizontal value
// answers 1 whatever the vertical one is.
int BoxContentCommandValid(const BOXCONTENTATTR& rec, const CQMToken& tok)
{
    const WORD n = tok.m_wNumber;
    // A missing first parameter becomes -1, which none of the accepted ranges below contains, so
    // it is refused like a wrong value.
    const LONG l0 = tok.HasParam(0) ? tok.ParamValue(0) : -1;
    switch (n) {
    case kCmdBoxContentEdit:
        // Editing needs a box under edit, whatever its content type.
        return BoxUnderEdit() != nullptr ? 0 : 1;
    case kCmdBoxContentPosition: {
        if (l0 != 0 && l0 != 2 && l0 != 3)
            return 1;
        const LONG l1 = tok.HasParam(1) ? tok.ParamValue(1) : -1;
        return l1 == 1 || l1 == 2 || l1 == 4 ? 0 : 2;
    }
    case kCmdBoxContentPreserveAspectRatio:
        return l0 == 0 || l0 == 1 ? 0 : 1;
    case kCmdBoxContentType:
        return (l0 >= 1 && l0 <= 8) || l0 == 127 ? 0 : 1;
    default:
        break;
    }
    if (IsImageCommand(n))
        return rec.bType == kBoxCtImage ? BoxImageContentValid(rec, tok) : 1;
    if (IsTextCommand(n))
        return rec.bType == kBoxCtText && rec.pText != nullptr ? BoxTextCheckCommand(*rec.pText, tok) : 1;
    if (IsEquationCommand(n))
        return rec.bType == kBoxCtEquation ? BoxEquationContentValid(rec, tok) : 1;
    return 1;
}

// Reverses the mapping of ApplyType, so that a queried type can be given back to the type command:
// 8 is stored as the external byte and answered as 8 again.
LONG BoxContentTypeNumber(BYTE bType)
{
    if (bType == kBoxCtEmpty)
        return 127;
    if (bType == kBoxCtExternal)
        return 8;
    return bType <= kBoxCtMacro ? LONG(bType) : 0;
}

TOKENPARAM* BoxContentQuery(const BOXCONTENTATTR& rec, WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    switch (wNumber) {
    case kCmdEnvBoxContentHorizontalPosition: {
        static constexpr LONG kHorz[3] = {0, 3, 2};   // left, right, centre
        const BYTE b = BYTE(rec.bOption & kBoxOptionHorzBits);
        // Two bits can hold 3, which has no entry in the table; the bound keeps such a value from
        // reading past its end.
        return b < 3 ? BoxAnswerInteger(kHorz[b], pnCount) : nullptr;
    }
    case kCmdEnvBoxContentVerticalPosition: {
        static constexpr LONG kVert[3] = {1, 4, 2};   // top, bottom, centre
        const BYTE b = BYTE((rec.bOption & kBoxOptionVertBits) >> 2);
        return b < 3 ? BoxAnswerInteger(kVert[b], pnCount) : nullptr;
    }
    case kCmdEnvBoxContentPreserveAspectRatio:
        return BoxAnswerInteger((rec.bOption & kBoxOptionFreeAspect) == 0 ? 1 : 0, pnCount);
    case kCmdEnvBoxContentType: {
        const LONG lType = BoxContentTypeNumber(rec.bType);
        // A type number of 0 stands for an unknown byte and is turned into no answer rather than
        // reported as a type.
        return lType != 0 ? BoxAnswerInteger(lType, pnCount) : nullptr;
    }
    case kCmdEnvBoxContentInternal:
    case kCmdEnvBoxContentFilename:
        if (rec.bType == kBoxCtText)
            return TextQuery(rec, wNumber, pnCount);
        if (rec.bType == kBoxCtImage || rec.bType == kBoxCtEquation)
            return BoxTypeContentQuery(rec, wNumber, pArgs, nArgs, pnCount);
        return nullptr;
    // The type byte is not tested here: TextQuery answers whenever the text record exists and
    // gives null when it does not.
    case kCmdEnvBoxTextAngle:
    case kCmdEnvBoxTextDefaultStyle:
        return TextQuery(rec, wNumber, pnCount);
    default:
        break;
    }
    if (IsImageQuery(wNumber) || IsEquationQuery(wNumber))
        return BoxTypeContentQuery(rec, wNumber, pArgs, nArgs, pnCount);
    return nullptr;
}

// ---- The image content ----

int BoxImageContentCommand(BOXCONTENTATTR* pRec, CQMToken* pToken)
{
    // An image has nothing to open for editing.
    if (pToken->m_wNumber == kCmdBoxContentEdit)
        return 0;
    // The record is made on demand, because ImageContentApply works directly on the pointer passed
    // to it.
    if (pRec->pImage == nullptr)
        (void)BoxContentResetRecord(pRec, nullptr);
    const BOXINST* pBox = BoxUnderEdit();
    // With no box under edit the flag counts as not set.
    const BOOL fFromCode = pBox != nullptr && (pBox->wFlags & kBoxInstFromCode) != 0 ? TRUE : FALSE;
    return ImageContentApply(pRec->pImage, pToken, fFromCode);
}

int BoxImageContentValid(const BOXCONTENTATTR& rec, const CQMToken& tok)
{
    // The record is const and may be absent, so the check then runs against a default one instead
    // of creating it.
    const IMAGECONTENT none{};
    return ImageContentValidate(rec.pImage != nullptr ? *rec.pImage : none, tok);
}

// ---- The equation content ----

int BoxEquationContentCommand(BOXCONTENTATTR* pRec, CQMToken* pToken)
{
    if (pRec->pEqn == nullptr)
        (void)BoxContentResetRecord(pRec, nullptr);
    return EqnContentApply(pRec->pEqn, BoxUnderEdit(), pToken);
}

int BoxEquationContentValid(const BOXCONTENTATTR& rec, const CQMToken& tok)
{
    const EQNCONTENT none{};
    return EqnContentValidate(rec.pEqn != nullptr ? *rec.pEqn : none, tok);
}

TOKENPARAM* BoxTypeContentQuery(const BOXCONTENTATTR& rec, WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/,
                                int* pnCount)
{
    *pnCount = 0;
    if (rec.bType == kBoxCtImage) {
        // The other type's numbers are turned away here, so an image box gives no answer to an
        // equation query; the equation branch below does the same for image queries.
        if (rec.pImage == nullptr || IsEquationQuery(wNumber))
            return nullptr;
        return ImageContentQuery(*rec.pImage, wNumber, pnCount);
    }
    if (rec.bType != kBoxCtEquation || rec.pEqn == nullptr || IsImageQuery(wNumber))
        return nullptr;
    return EqnContentQuery(*rec.pEqn, wNumber, pnCount);
}

// Works on the working content of the box under edit, not its stored copy. Even after these tests
// EqnContentClose still answers 1 if the record's text is not the one in the editor.
int BoxEquationExit()
{
    if (EqnEditorIsCurrent() == 0)
        return 1;
    BOXINST* pBox = BoxUnderEdit();
    if (pBox == nullptr || pBox->working.content.bType != kBoxCtEquation || pBox->working.content.pEqn == nullptr)
        return 1;
    return EqnContentClose(pBox->working.content.pEqn);
}

// Replaces the content's record from bytes, all or nothing: a refusal or a failed read leaves its
// former values and the change marks as they were. The type byte is never changed here, so the box
// must already hold the type.
int BoxContentTakeData(BOXCONTENTATTR* pRec, BYTE bType, const BYTE* pData, DWORD cbData)
{
    if (pRec->bType != bType || (bType != kBoxCtImage && bType != kBoxCtEquation) || pData == nullptr)
        return 1;
    if ((bType == kBoxCtImage && pRec->pImage == nullptr) || (bType == kBoxCtEquation && pRec->pEqn == nullptr))
        (void)BoxContentResetRecord(pRec, nullptr);
    BOXREADER r{pData, pData + cbData};
    // The list of ids is empty, since the data cannot name packets of this document.
    BOXIDLIST ids{nullptr, 0, 0};
    try {
        if (bType == kBoxCtImage) {
            // Reading goes into a copy that is assigned back only once complete; the reader may
            // throw half way through, and the record would otherwise keep a mix of old and new
            // fields.
            IMAGECONTENT rec = *pRec->pImage;
            ImageContentReadFull(&rec, r, ids);
            *pRec->pImage = rec;
        } else {
            EQNCONTENT rec = *pRec->pEqn;
            EqnContentReadFull(&rec, r, ids);
            *pRec->pEqn = rec;
        }
    } catch (const CQuillmarkException& e) {
        // The exception stops here and its code becomes the answer, so callers see a number and
        // need no handler for damaged data.
        return e.GetCode();
    }
    pRec->wSubMask |= kGroupsTypeAndRecord;
    return 0;
}

namespace {

// Feeds the data to the working content, so the stored content stays as it was, and flags the
// instance as changed only after a successful read. Answers 1 when no box is under edit.
int TakeForBoxUnderEdit(BYTE bType, const BYTE* pData, DWORD cbData)
{
    BOXINST* pBox = BoxUnderEdit();
    if (pBox == nullptr)
        return 1;
    const int r = BoxContentTakeData(&pBox->working.content, bType, pData, cbData);
    if (r == 0)
        pBox->wFlags |= kBoxInstChanged;
    return r;
}

}  // namespace

// Accepts data only while the box under edit already holds an image; for another type
// BoxContentTakeData answers 1.
int BoxTakeLinkedFileData(const BYTE* pData, DWORD cbData)
{
    return TakeForBoxUnderEdit(kBoxCtImage, pData, cbData);
}

int BoxTakeEquationData(const BYTE* pData, DWORD cbData)
{
    return TakeForBoxUnderEdit(kBoxCtEquation, pData, cbData);
}

// Reads the working content of the current instance, so changes not yet stored show in the answer.
// With no current instance it gives null and a count of 0, just as for a query without an answer.
TOKENPARAM* BoxCurrentContentQuery(WORD wNumber, int* pnCount)
{
    *pnCount = 0;
    const BOXINST* pBox = BoxCurrentInstance();
    if (pBox == nullptr)
        return nullptr;
    return BoxContentQuery(pBox->working.content, wNumber, nullptr, 0, pnCount);
}
