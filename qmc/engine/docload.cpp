// docload.cpp: the document file loader. Open mode replaces the document's prefix area by the
// file's prefix; retrieve mode merges the file's packets into the area through an id map. The
// packet directory is checked whole by the prefix services; every other count, size and offset
// read from the file is checked here before use.
#include "engine/docload.h"
#include "cmdnumbers.h"

#include "engine/fontcacherec.h"
#include "core/charmap.h"
#include "core/token.h"
#include "engine/bitsets.h"
#include "engine/docdefaults.h"
#include "engine/docoptions.h"
#include "engine/pfxcache.h"
#include "engine/styletree.h"
#include "engine/textrepair.h"
#include "engine/textstore.h"
#include "engine/scancontext.h"
#include "display/viewstate.h"
#include "engine/notices.h"
#include "engine/docslots.h"
#include "engine/fontlists.h"
#include "engine/latenotices.h"
#include "engine/outlinepackets.h"
#include "engine/stepnumbers.h"
#include "engine/reformat.h"
#include "tools/proofhold.h"
#include "platform/maker/axctlkit/axctlkit.h"
#include "engine/adoption.h"
#include "engine/engstate.h"
#include "engine/enghooks.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "engine/pfximport.h"
#include "engine/readers.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr LONG kHeaderBytes = 28;
constexpr LONG kMajorAt = 10;
constexpr LONG kMinorAt = 11;
constexpr LONG kForeignMarkAt = 24;
constexpr std::array<BYTE, 4> kForeignMark = {0xFD, 0x45, 0x4E, 0x43};
constexpr BYTE kAnyType = 255;
constexpr BYTE kFlagOwnUse = 0x08;
constexpr BYTE kCurrentMajor = 2;
constexpr BYTE kTypeProofState = 29;
constexpr BYTE kTypeSgmlFont = 53;
constexpr BYTE kInitialFontFlags = 9;

constexpr LONG kSettingsBytes = 15;
constexpr LONG kSettingsFlagsAt = 14;
constexpr LONG kSettingsRedlineCharAt = 2;    // the redline character, a 16-bit word
constexpr LONG kSettingsRedlineBytes = 4;     // the options byte, one byte, the redline character
constexpr BYTE kSettingsRunControls = 0x20;   // the controls run: the list leaves design mode
constexpr BYTE kSettingsCompatSet = 0x04;     // the document has compatibility flags
constexpr WORD kFontPacketLeast = 24;
constexpr int kLateNoticeFont = 3;
enum : int {
    kModeDefault = 321,    // the program's own options (preset 0)
    kModeOlder = 322,      // preset 1
    kModeOther = 323,      // preset 2
    kModeOwn = 324,        // the document's own set
    kModeUser = 325,       // user defined
};

enum : BYTE {
    kTypeSettings1 = 1,
    kTypeSettings = 2,
    kTypePacket3 = 3,
    kTypeCharMap = 6,
    kTypeDocOnly10 = 10,
    kTypePacket18 = 18,
    kTypeInitialFont = 37,
    kTypePrinter = 35,
    kTypeMerge50 = 50,
    kTypeMerge51 = 51,
    kTypeValues = 52,
    kTypeStyled83 = 83,
    kTypeStyled84 = 84,
    kTypeMarker77 = 77,
    kTypeFont = 85,
    kTypeFileTime = 94,
    kTypeOptions = 127,
    kTypeStyled117 = 117,
    kTypeNumbered = 119,
    kTypeDroppable = 123,
    kTypeCounter = 16,
    kTypeSubfile = 9,
    kTypeText17 = 17,
    kTypeSgmlLayout = 22,
    kTypeStyle = 48,
    kTypeMacroProject = 61,
    kTypeSgmlProj = 72,
    kTypeSetting86 = 86,
    kTypeSetting89 = 89,
    kTypeStyleTree = 92,
    kTypeStyleTree93 = 93,
    kTypeTableNames1 = 102,
    kTypeTableNames2 = 103,
    kTypeTableNames3 = 104,
    kTypeSettings109 = 109,
};
constexpr LONG kSettings109Bytes = 17;
constexpr LONG kBaseStyleAt = 32;            // a style's name
constexpr BYTE kBaseStyleMark = 0xA1;
constexpr BYTE kCharMapMultiByte = 0x80;      // CHARMAP::bKind: a double-byte map
constexpr WORD kContextKind10 = 10;          // a sub-document kind a retrieved style tree skips
constexpr BYTE kLoadStateTree = 0x01;        // bLoadState: the file has a style-tree companion
constexpr BYTE kLoadStateSkipLead = 0x02;    // bLoadState: step over the leading codes

// Reads the header byte at lAt into *pb and returns to the former position in every case;
// false (and *pb 0) when the position cannot be had or moved or the file ends before the byte.
bool HeaderByte(WFILE* pFile, LONG lAt, BYTE* pb)
{
    *pb = 0;
    const LONG lPos = wtell(pFile);
    if (lPos < 0)
        return false;
    const bool bRead = wseek(pFile, lAt, 0) == lAt && wread(pFile, pb, 1) == 1;
    (void)wseek(pFile, lPos, 0);
    if (!bRead)
        *pb = 0;
    return bRead;
}

// Why a file has no usable packet directory: 18 for a header shorter than 28 bytes, 3 for any
// other (a foreign protection scheme, or a file of ours whose directory is damaged or missing).
int MissingDirectoryCode(WFILE* pFile)
{
    std::array<BYTE, kHeaderBytes> ab{};
    const LONG lPos = wtell(pFile);
    const bool bRead = wseek(pFile, 0, 0) >= 0 && wread(pFile, ab.data(), kHeaderBytes) == kHeaderBytes;
    (void)wseek(pFile, lPos, 0);
    if (!bRead)
        return kEngLoadErrShortHeader;
    return kEngLoadErrDamaged;
}

// Whether open mode keeps a file packet of this type.
bool Kept(int nType, int nFileFlags, DWORD dwFlags)
{
    switch (nType) {
    case kTypeSettings1:
    case kTypeSettings:
    case kTypePrinter:
    case kTypeMerge50:
    case kTypeMerge51:
    case kTypeValues:
    case kTypeNumbered:
        return (dwFlags & kEngLoadFromTemplate) == 0;
    case kTypeDocOnly10:
        return false;
    case kTypeStyled83:
    case kTypeStyled117:
        return (dwFlags & kEngLoadKeepStyled) != 0;
    case kTypeStyled84:
        return (dwFlags & kEngLoadKeepStyled) != 0 || (nFileFlags & (kPfxFlagChildList | kPfxFlagText)) != 0;
    default:
        return true;
    }
}

// Deletes a packet whatever its uses: one use, no hidden use, deleted once.
void DeleteOutright(PFXAREA* pArea, DWORD dwId)
{
    (void)setPrefixCount(pArea, dwId, 1);
    (void)setHiddenPrefixCount(pArea, dwId, 0);
    (void)deletePrefix(pArea, dwId);
}

void DeleteType(PFXAREA* pArea, BYTE bType)
{
    for (DWORD dwId = getPrefix(pArea, bType, 1); dwId != 0; dwId = getPrefix(pArea, bType, dwId + 1))
        DeleteOutright(pArea, dwId);
}

// Every kept packet under its own id, with its flags, counts and data. 0, or the loader's code.
int LoadPacketByPacket(WFILE* pFile, PFXAREA* pArea, DWORD dwFlags)
{
    const LONG lBound = getFilePrefixCount(pFile, 0);
    if (lBound < 0)
        return MissingDirectoryCode(pFile);
    for (LONG lId = 1; lId < lBound; ++lId) {
        const DWORD dwId = DWORD(lId);
        const int nType = getFilePrefixType(pFile, dwId);
        if (nType == 0)
            continue;
        const int nFileFlags = getFilePrefixFlags(pFile, dwId);
        if (!Kept(nType, nFileFlags, dwFlags))
            continue;
        if (forceNewPrefix(pArea, dwId, BYTE(nType), BYTE(nFileFlags), 0) != dwId ||
            loadPrefixData(pFile, dwId, pArea, dwId) != 0)
            return kEngLoadErrMemory;
        if (setHiddenPrefixCount(pArea, dwId, getFileHiddenPrefixCount(pFile, dwId)) != 0 ||
            setPrefixCount(pArea, dwId, getFilePrefixCount(pFile, dwId)) != 0)
            return kEngLoadErrMemory;
    }
    if ((dwFlags & kEngLoadFromTemplate) != 0 && (dwFlags & kEngLoadKeepStyled) == 0)
        DeleteType(pArea, kTypeStyled84);
    return 0;
}

int LoadOnDemand(WFILE* pFile, PFXAREA* pArea, DWORD dwFlags)
{
    if (loadFilePrefixesOnDemand(pArea, pFile) != 0)
        return commonerr != 0 ? commonerr : kEngLoadErrDamaged;
    // Type 10 belongs to the file it was saved with: it never stays.
    DeleteType(pArea, kTypeDocOnly10);
    if ((dwFlags & kEngLoadFromTemplate) != 0) {
        for (BYTE b : {kTypeSettings, kTypeMerge50, kTypePrinter, kTypeMerge51, kTypeValues, kTypeNumbered,
                       kTypeSettings1})
            DeleteType(pArea, b);
    }
    if ((dwFlags & kEngLoadKeepStyled) == 0) {
        for (BYTE b : {kTypeStyled117, kTypeStyled83, kTypeStyled84})
            DeleteType(pArea, b);
    }
    return 0;
}

int LoadMapTypes(WFILE* pFile, PFXAREA* pArea)
{
    for (BYTE bType : {kTypeCharMap, kTypePacket3, kTypePacket18}) {
        const DWORD dwFileId = getFilePrefix(pFile, bType, 1);
        if (dwFileId == 0)
            continue;
        const DWORD dwId = newPrefix(pArea, bType, BYTE(getFilePrefixFlags(pFile, dwFileId)), 0);
        if (dwId == 0 || loadPrefixData(pFile, dwFileId, pArea, dwId) != 0)
            return kEngLoadErrMemory;
    }
    return 0;
}

// The two 32-bit values of a packet 52 (0 and 0 when it is shorter than 8 bytes).
void ReadValues52(PFXAREA* pArea, DWORD dwId)
{
    BYTE ab[8];
    if (getPrefixSize(pArea, dwId) < 8 || readPrefixData(pArea, dwId, 0, ab, 8) != 8) {
        g_eng.pfx.adwFileValues[0] = g_eng.pfx.adwFileValues[1] = 0;
        return;
    }
    g_eng.pfx.adwFileValues[0] = WdsGetU32(ab);
    g_eng.pfx.adwFileValues[1] = WdsGetU32(ab + 4);
}

void ReadFileTime(PFXAREA* pArea, DWORD dwId)
{
    BYTE ab[4];
    if (readPrefixData(pArea, dwId, 0, ab, 4) == 4)
        g_eng.doc.dwFileTime = WdsGetU32(ab);
}

// The compatibility flag set a load builds from packets 2, 77 and 127: bit n is option n.
struct LOADFLAGS {
    SYSBITSET set{};
    ~LOADFLAGS() { SysBitSetFree(&set); }
    // The set, made (all clear) when it was not yet; null when memory is short.
    SYSBITSET* Get()
    {
        if (set.pdw == nullptr && SysBitSetGrow(&set, kSysCompatBits, 0) == 0)
            return nullptr;
        return &set;
    }
};

// Packet 2, the document settings (15 bytes): the options byte (byte 0, which also gives the
// edit-context bit) and the redline character (bytes 2 and 3), which the writer puts back from
// the document's state; the control list's mode and the compatibility flag set of byte 14. The
// packet stays in the area, so the bytes the writer does not own go back to the file as read.
void ReadSettings(PFXAREA* pArea, DWORD dwId, LOADFLAGS* pFlags)
{
    BYTE ab[kSettingsBytes] = {};
    const LONG lSize = getPrefixSize(pArea, dwId);
    if (lSize >= kSettingsRedlineBytes &&
        readPrefixData(pArea, dwId, 0, ab, kSettingsRedlineBytes) == kSettingsRedlineBytes) {
        g_eng.doc.bRedlineFlags = ab[0];
        g_eng.doc.wRedlineChar = WdsGetU16(ab + kSettingsRedlineCharAt);
        g_eng.doc.fRedlineCharSet = 1;
    }
    if (lSize < kSettingsBytes || readPrefixData(pArea, dwId, 0, ab, kSettingsBytes) != kSettingsBytes)
        return;
    if ((ab[0] & 0x10) != 0)
        g_eng.pfx.bEditContext |= 0x04;
    const BYTE bSettings = ab[kSettingsFlagsAt];
    if (g_eng.pfx.pControls != nullptr)
        g_eng.pfx.pControls->m_fDesignMode = (bSettings & kSettingsRunControls) == 0;
    if ((bSettings & kSettingsCompatSet) != 0) {
        if (SYSBITSET* pSet = pFlags->Get())
            (void)SysBitSetAssign(pSet, 0, 1);
    }
}

// Packet 127's first word: the options' bits.
bool ReadOptionsWord(PFXAREA* pArea, DWORD dwId, DWORD* pdw)
{
    BYTE ab[4];
    if (readPrefixData(pArea, dwId, 0, ab, 4) != 4)
        return false;
    *pdw = WdsGetU32(ab);
    return true;
}

void FeedOptions(SYSBITSET* pSet, DWORD dwBits)
{
    for (LONG i = 0; i < LONG(kSysCompatBits); ++i) {
        if ((dwBits & (1u << i)) != 0)
            (void)SysBitSetAssign(pSet, i, 1);
    }
}

// Whether a style's data holds the base style's name, A1 00 00 00, at byte 32.
bool IsBaseStyle(const BYTE (&ab)[4])
{
    return ab[0] == kBaseStyleMark && ab[1] == 0 && ab[2] == 0 && ab[3] == 0;
}

// The settings bytes of packet 109: 17 bytes behind its child list (at 2n + 2, n its first
// word), the web flags word and the 15 settings bytes, of which the settings are kept. The
// writer puts them back at the same place (EngWebSettingsOffset). Nothing when they lie outside
// the packet.
void ReadSettings109(PFXAREA* pArea, DWORD dwId)
{
    const LONG lSize = getPrefixSize(pArea, dwId);
    const LONG lAt = EngWebSettingsOffset(pArea, dwId);
    std::array<BYTE, kSettings109Bytes - 2> ab{};
    if (lAt < 0 || lAt + LONG(ab.size()) > lSize || readPrefixData(pArea, dwId, lAt, ab.data(), LONG(ab.size())) != LONG(ab.size()))
        return;
    std::copy(ab.begin(), ab.end(), g_eng.doc.abFileSettings);
}

// A 32-bit value at the start of a packet; false when it cannot be read whole.
bool ReadLong(PFXAREA* pArea, DWORD dwId, DWORD* pdw)
{
    BYTE ab[4];
    if (readPrefixData(pArea, dwId, 0, ab, 4) != 4)
        return false;
    *pdw = WdsGetU32(ab);
    return true;
}

// The packets whose state the load takes, in id order; the owners' set-ups and checks of their
// packets run here. *pdwTree takes the style-tree packet. 0, or the code that ends the load.
int WalkLoadedPackets(PFXAREA* pArea, LOADFLAGS* pFlags, BYTE bMinor, DWORD dwFlags, DWORD* pdwTree)
{
    static const BYTE kWalk[] = {kTypeCounter,  kTypeTableNames1, kTypeTableNames2, kTypeTableNames3, kTypeSubfile,
                                 kTypeText17,   kTypeSettings,    kTypePacket3,     kTypeFont,        kTypePrinter,
                                 kTypeMerge50,  kTypeMerge51,     kTypeValues,      kTypeNumbered,    kTypeStyle,
                                 kTypeSgmlProj, kTypeSgmlLayout,  kTypeSettings109, kTypeDroppable,   kTypeSetting86,
                                 kTypeMarker77, kTypeStyleTree,   kTypeStyleTree93, kTypeFileTime,    kTypeOptions,
                                 kTypeMacroProject};
    const bool bChecks = (dwFlags & kEngLoadNoSetUp) == 0;
    for (DWORD dwId = getPrefixList(pArea, kWalk, int(sizeof kWalk), 1); dwId != 0;
         dwId = getPrefixList(pArea, kWalk, int(sizeof kWalk), dwId + 1)) {
        const int nType = getPrefixType(pArea, dwId);
        int nCode = 0;
        switch (nType) {
        case kTypeValues:
            ReadValues52(pArea, dwId);
            break;
        case kTypeFileTime:
            ReadFileTime(pArea, dwId);
            break;
        case kTypeSettings:
            ReadSettings(pArea, dwId, pFlags);
            break;
        case kTypePacket3:
            g_eng.doc.fPacket3 = 1;
            break;
        case kTypeCounter: {
            BYTE ab[2];
            if (g_eng.fRetrieving == 0 && readPrefixData(pArea, dwId, 0, ab, 2) == 2)
                g_eng.pfx.wCounter = WdsGetU16(ab);
            break;
        }
        case kTypeSubfile: {
            BYTE bByte2 = 0;
            if (bChecks && readPrefixData(pArea, dwId, 2, &bByte2, 1) == 1)
                (void)EngCallHook(g_engHooks.pfnRefAcceptImportedPacket, 0, dwId, bByte2);
            break;
        }
        case kTypeText17:
            if (bChecks)
                (void)EngCallHook(g_engHooks.pfnAcceptImportedPacket, 0, dwId);
            break;
        case kTypeTableNames1:
        case kTypeTableNames2:
        case kTypeTableNames3:
            if (bChecks)
                (void)EngCallHook(g_engHooks.pfnAcceptImportedNames, 0, BYTE(nType), dwId);
            break;
        case kTypeFont: {
            // The font lists took every font packet; one that cannot be read ends the load.
            LONG lSize = 0;
            BYTE* p = PfxReadWholePacket(pArea, dwId, &lSize);
            if (p == nullptr && lSize != 0)
                nCode = kEngLoadErrMemory;
            EngHeapFree(p);
            break;
        }
        case kTypePrinter:
            nCode = EngCheckDocumentPrinter(pArea, dwId);
            break;
        case kTypeMerge50:
        case kTypeMerge51:
            // The merge form and data file the document is tied to: a packet whose file name
            // cannot be read fails the load as a packet that cannot be read.
            nCode = nType == kTypeMerge50 ? EngCallHook(g_engHooks.pfnFilCheckNamePacketA, 0, dwId)
                                           : EngCallHook(g_engHooks.pfnFilCheckNamePacketB, 0, dwId);
            break;
        case kTypeMacroProject:
            // A project that cannot be loaded stays empty; the document opens all the same.
            if (g_engHooks.pfnLoadProjectPacket != nullptr)
                (void)g_engHooks.pfnLoadProjectPacket(dwId);
            break;
        case kTypeNumbered:
            // The oldest layout's numbered entries are rebuilt from the text instead.
            if (bMinor != 0)
                (void)EngLoadPacket119(pArea, dwId);
            break;
        case kTypeSettings109:
            ReadSettings109(pArea, dwId);
            break;
        case kTypeSetting86: {
            BYTE ab[2];
            if (readPrefixData(pArea, dwId, 0, ab, 2) == 2) {
                const WORD w = WdsGetU16(ab);
                if (w == 1 || w == 2 || w == 4)
                    g_eng.doc.bFileSettings86 = BYTE(w);
            }
            break;
        }
        case kTypeMarker77:
            (void)ReadLong(pArea, dwId, &g_eng.pfx.dwValue77);
            // The set may not exist yet (no packet 127 before, or none at all): made first.
            if (SYSBITSET* pSet = pFlags->Get())
                (void)SysBitSetAssign(pSet, 4, 1);
            break;
        case kTypeStyleTree:
            *pdwTree = dwId;
            break;
        case kTypeStyleTree93:
            g_eng.doc.bLoadState |= kLoadStateTree;
            break;
        case kTypeOptions: {
            DWORD dwBits = 0;
            SYSBITSET* pSet = pFlags->Get();
            if (pSet != nullptr && ReadOptionsWord(pArea, dwId, &dwBits))
                FeedOptions(pSet, dwBits);
            break;
        }
        case kTypeDroppable:
            if (getPrefixCount(pArea, dwId) == 1 && getHiddenPrefixCount(pArea, dwId) == 0 &&
                (getPrefixFlags(pArea, dwId) & kFlagOwnUse) != 0)
                (void)deletePrefix(pArea, dwId);
            break;
        case kTypeStyle: {
            // FIXME: outside "US" a template's base style is rebuilt from the work buffer once
            // the style list keeps one.
            BYTE ab[4];
            if (g_eng.pfx.wBaseStyle == 0 && readPrefixData(pArea, dwId, kBaseStyleAt, ab, 4) == 4 && IsBaseStyle(ab))
                g_eng.pfx.wBaseStyle = WORD(dwId);
            break;
        }
        default:
            // FIXME: the SGML layout and project packets (22, 72) wait for the SGML layer.
            break;
        }
        if (nCode != 0)
            return nCode;
    }
    return 0;
}

// Over-long outline definition names are shortened and, for a file of another minor version
// than the current one, the level-style codes of outline definitions' styles are removed.
// 0, or the first failure's code.
int TidyOutlines(BYTE bMinor)
{
    if (const int n = PfxShortenOutlineNames(); n != 0)
        return n;
    return PfxOutlineStripLevelCode(bMinor);
}

// Packet 37 names the initial font: its font packet is listed and made current at the record's
// size (600 written back for a size of 0). False, with late notice 3, for a record that is not
// 6 bytes, a font packet shorter than 24 bytes or one that cannot be listed.
bool LoadInitialFont(PFXAREA* pArea, DWORD dwRef)
{
    ENGFONTREF ref{};
    bool bGood = getPrefixSize(pArea, dwRef) == kEngInitialFontBytes && EngFontRefRead(pArea, dwRef, &ref) == 0
                 && getPrefixType(pArea, ref.wPacketId) == kTypeFont
                 && getPrefixSize(pArea, ref.wPacketId) >= kFontPacketLeast;
    WORD iEntry = 0;
    if (bGood)
        bGood = PfxLoadTypeUPacket(ref.wPacketId, ref.wSize, &iEntry, &g_eng.pfx.fonts, pArea) == 0;
    if (!bGood)
        (void)EngQueueLateNoticeCode(kLateNoticeFont);
    return bGood;
}

// The index (0 to 2) of the first preset equal to the set in the option bits, 3 when none is.
int PresetIndex(const SYSBITSET* pSet)
{
    SYSBITSET presets[kSysCompatSets] = {};
    if (SysCompatibilityDefaults(presets) == 0)
        return 3;
    int iFound = 3;
    for (int i = 0; i < 3 && iFound == 3; ++i) {
        bool bEqual = true;
        for (LONG b = 0; b < LONG(kSysCompatBits); ++b)
            bEqual = bEqual && SysBitSetTest(pSet, b) == SysBitSetTest(&presets[i], b);
        if (bEqual)
            iFound = i;
    }
    SysBitSetArrayFree(presets);
    return iFound;
}

// The mode of a flag set; the document takes a set equal to no preset as its own options.
int ModeOfSet(const SYSBITSET* pSet)
{
    const int i = PresetIndex(pSet);
    if (i == 3) {
        DWORD dw = 0;
        for (LONG b = 0; b < LONG(kSysCompatBits); ++b)
            dw |= SysBitSetTest(pSet, b) != 0 ? 1u << b : 0u;
        g_eng.doc.dwCompatOptions = dw;
    }
    return kModeDefault + i;
}

// The program's own options, or the default template's packet 127 compared as a flag set.
int ModeOfDefaultTemplate()
{
    PFXAREA* pDefault = EngDocSlotTable()[kEngSlotDefault].pArea;
    const DWORD dwId = pDefault != nullptr ? getPrefix(pDefault, kTypeOptions, 1) : 0;
    DWORD dwBits = 0;
    if (dwId == 0 || !ReadOptionsWord(pDefault, dwId, &dwBits))
        return kModeDefault;
    LOADFLAGS flags;
    SYSBITSET* pSet = flags.Get();
    if (pSet == nullptr)
        return kModeDefault;
    FeedOptions(pSet, dwBits);
    return ModeOfSet(pSet);
}

// The compatibility mode of the loaded document, sent to the options command.
void SendCompatibilityMode(WFILE* pFile, LOADFLAGS* pFlags)
{
    int nMode = kModeUser;
    if (pFlags->set.pdw != nullptr) {
        nMode = ModeOfSet(&pFlags->set);
    } else if (EngCallHook(g_engHooks.pfnFilIsTemplateFile, FALSE, pFile) != FALSE) {
        nMode = ModeOfDefaultTemplate();
    } else {
        switch (EngCallHook(g_engHooks.pfnFilSourceFormatCode, 0, pFile)) {
        case 4:
        case 6:
            nMode = ModeOfDefaultTemplate();
            break;
        case 2:
        case 3:
            nMode = kModeOlder;
            break;
        case 67:
        case 69:
        case 150:
            nMode = kModeOther;
            break;
        default:
            break;
        }
    }
    CQMToken token(kCmdPrefCompatibilityOptions);
    if (token.SetParamCount(2) == 0)
        return;
    (void)token.SetParamInteger(0, 1);
    (void)token.SetParamInteger(1, nMode);
    (void)token.Send();
}

// The document's font lists start again on the loaded area: the fonts of the old one are
// dropped and every font packet of the file is listed; no font is in effect until the initial
// font is set up.
void RebindFontLists(PFXAREA* pArea)
{
    FONTCACHE cache = EngCallHook(g_engHooks.pfnCacheOfLists, FONTCACHE{}, &g_eng.pfx.fonts);
    if (cache.widthList != nullptr)
        EngCallHook(g_engHooks.pfnResetFontLists, &cache);
    g_eng.pfx.fonts.pArea = pArea;
    g_eng.curFont.iEntry = 0xFFFF;
    g_eng.curFont2.iEntry = 0xFFFF;
    (void)EngCallHook(g_engHooks.pfnReloadFontPackets, 0, &g_eng.pfx.fonts);
}

// The code upgrade of an SGML document saved without packet 53: in every text packet the
// reference codes of subgroups 26 and 27 become 78 and 79, each giving its packets one more use
// (a hidden one inside hidden text). The walk works in place, so no part has to fit a buffer.
WORD UpgradeUse(WORD wId, bool bHidden, void* pContext)
{
    auto* pArea = static_cast<PFXAREA*>(pContext);
    if (wId != 0) {
        if (bHidden)
            (void)addHiddenPrefixCount(pArea, wId, 1);
        else
            (void)incrementPrefixCount(pArea, wId);
    }
    return wId;
}

void UpgradeSgmlCodes(PFXAREA* pArea)
{
    std::vector<DWORD> texts;
    for (DWORD dwId = getPrefix(pArea, kAnyType, 1); dwId != 0; dwId = getPrefix(pArea, kAnyType, dwId + 1)) {
        if ((getPrefixFlags(pArea, dwId) & kPfxFlagText) != 0)
            texts.push_back(dwId);
    }
    ENGCODEWALK walk{UpgradeUse, pArea, /*bClearSerials=*/false, /*bWriteIds=*/false, 0};
    walk.bUpgradeRefs = true;
    for (const DWORD dwId : texts)
        (void)EngWalkCodeIds(WORD(dwId), kEngWalkWholeText, walk);
}

// The scan contexts of the document's screen and printer views, freed (before the area goes)
// or opened again over the new prefix context; a context that cannot be opened queues notice 1
// and the load goes on without it.
void FreeViewScanContexts()
{
    for (VIEWSTATE* pView : {g_eng.doc.pScreenView, g_eng.doc.pPrinterView}) {
        if (pView != nullptr)
            EngFreeScanContext(&pView->pScan);
    }
}

void OpenViewScanContexts()
{
    const std::pair<VIEWSTATE*, int> views[] = {{g_eng.doc.pScreenView, kEngScanScreen},
                                                {g_eng.doc.pPrinterView, kEngScanPrinter}};
    for (const auto& [pView, nKind] : views) {
        if (pView == nullptr)
            continue;
        EngFreeScanContext(&pView->pScan);
        if (EngOpenScanContext(&pView->pScan, pView->pScanData, &g_eng.pfx.context, nKind, pView) != 0) {
            EngFreeScanContext(&pView->pScan);
            (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        }
    }
}

// A file packet under its own id in the area, with its type and flags, unless the area has it
// there already. False when the id is taken by another type or the data cannot be loaded.
bool TakeUnderOwnId(WFILE* pFile, PFXAREA* pArea, DWORD dwId)
{
    const int nType = getFilePrefixType(pFile, dwId);
    if (nType == 0)
        return false;
    if (getPrefixType(pArea, dwId) == nType)
        return true;
    if (forceNewPrefix(pArea, dwId, BYTE(nType), BYTE(getFilePrefixFlags(pFile, dwId)), 0) != dwId)
        return false;
    if (loadPrefixData(pFile, dwId, pArea, dwId) != 0) {
        DeleteOutright(pArea, dwId);
        return false;
    }
    return true;
}

// From the default template: the file's first packet 127, and under the initial-font switch its
// initial-font records (37, and 53 for an SGML document) with the font packets they name, each
// under its own id; a record not taken so leaves the area without one. The printer packet is
// then written. 0, or 1 when packet 127 cannot be loaded.
int TakeDefaultTemplatePackets(WFILE* pFile, PFXAREA* pArea, bool bSgml)
{
    if (const DWORD dw127 = getFilePrefix(pFile, kTypeOptions, 1); dw127 != 0 && getPrefix(pArea, kTypeOptions, 1) == 0) {
        const DWORD dwId = newPrefix(pArea, kTypeOptions, BYTE(getFilePrefixFlags(pFile, dw127)), 0);
        if (dwId == 0 || loadPrefixData(pFile, dw127, pArea, dwId) != 0)
            return kEngLoadErrMemory;
    }
    const bool bSwitch = EngCallHook(g_engHooks.pfnInitialFontSwitch, FALSE) != FALSE;
    for (const BYTE bType : {BYTE(kTypeInitialFont), kTypeSgmlFont}) {
        if (bType == kTypeSgmlFont && !bSgml)
            continue;
        const DWORD dwRef = bSwitch ? getFilePrefix(pFile, bType, 1) : 0;
        BYTE ab[kEngInitialFontBytes];
        bool bTaken = dwRef != 0 && getFilePrefixSize(pFile, dwRef) == kEngInitialFontBytes &&
                      readFilePrefixData(pFile, dwRef, 0, ab, kEngInitialFontBytes) == kEngInitialFontBytes;
        if (bTaken) {
            const DWORD dwFont = WdsGetU16(ab + 2);
            bTaken = getFilePrefixType(pFile, dwFont) == kTypeFont && TakeUnderOwnId(pFile, pArea, dwFont) &&
                     TakeUnderOwnId(pFile, pArea, dwRef);
        }
        if (!bTaken)
            DeleteType(pArea, bType);
    }
    (void)EngWritePrinterPacket(pArea);
    return 0;
}

// A document whose map is a multi-byte one takes the program's built-in map, and the area's
// texts are converted from the file's map to it. 0, or 1 when that fails.
int ReplaceMultiByteMap()
{
    auto* pDocMap = const_cast<CHARMAP*>(g_eng.doc.pDocCharMap);
    if (pDocMap == nullptr || (pDocMap->bKind & kCharMapMultiByte) == 0)
        return 0;
    CHARMAP* pBuiltIn = SysCharMapNewDefault();
    if (pBuiltIn == nullptr)
        return kEngLoadErrMemory;
    const CHARMAP fileMap = *pDocMap;
    *pDocMap = *pBuiltIn;
    SysCharMapFree(pBuiltIn);
    return EngCallHook(g_engHooks.pfnConvertAreaText, 1, &fileMap) == 0 ? 0 : kEngLoadErrMemory;
}

int LoadOpen(WFILE* pFile, DWORD dwFlags, BYTE bMinor)
{
    g_eng.pfx.adwFileValues[0] = g_eng.pfx.adwFileValues[1] = 0;
    g_eng.doc.bLoadState = 0;
    g_eng.doc.fPacket3 = 0;
    g_eng.pfx.wBaseStyle = 0;
    if ((dwFlags & kEngLoadFromTemplate) == 0)
        FreeViewScanContexts();
    PfxBindCacheReaders(nullptr);
    freePrefixArea(g_eng.pfx.pArea);
    g_eng.pfx.pArea = newPrefixArea();
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return kEngLoadErrMemory;
    if (g_eng.doc.pDocCharMap != nullptr)
        (void)SysCharMapRead(pFile, const_cast<CHARMAP*>(g_eng.doc.pDocCharMap));
    int nCode = 0;
    if ((dwFlags & kEngLoadMapOnly) != 0)
        nCode = LoadMapTypes(pFile, pArea);
    else if ((dwFlags & kEngLoadOnDemand) != 0)
        nCode = LoadOnDemand(pFile, pArea, dwFlags);
    else
        nCode = LoadPacketByPacket(pFile, pArea, dwFlags);
    if (nCode != 0)
        return EngLoadFail(nCode);
    PfxBindCacheReaders(pArea);
    // Packet 53 is looked for before the initial fonts' set-up can make one.
    const bool bMissing53 = EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != FALSE && getPrefix(pArea, kTypeSgmlFont, 1) == 0;
    if ((dwFlags & kEngLoadDefaultTemplate) != 0) {
        if (const int n = TakeDefaultTemplatePackets(pFile, pArea, EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != FALSE); n != 0)
            return EngLoadFail(n);
    } else if (getPrefix(pArea, kTypePrinter, 1) == 0) {
        (void)EngWritePrinterPacket(pArea);
    }
    RebindFontLists(pArea);
    // Without a second initial font of its own the document's default second font takes the
    // main font's size.
    g_eng.doc.fSecondSizeFromMain = getPrefix(pArea, kTypeSgmlFont, 1) == 0 ? 1 : 0;
    const DWORD dwFontRef = getPrefix(pArea, kTypeInitialFont, 1);
    if (dwFontRef == 0 || !LoadInitialFont(pArea, dwFontRef)) {
        if (EngCallHook(g_engHooks.pfnFontSetupDefault, 0) == 0)
            return EngLoadFail(kEngLoadErrMemory);
    } else {
        // The file's second font, or the default one when its packet 53 is missing or damaged.
        (void)EngCallHook(g_engHooks.pfnSetupInitialFont2, 0, &g_eng.pfx.fonts, TRUE);
    }
    // FIXME: the SGML layout and project (packets 22 and 72, resource 0x840F) wait for the SGML
    // layer.
    OpenViewScanContexts();
    if ((dwFlags & kEngLoadMapOnly) != 0) {
        const LONG lBound = getFilePrefixCount(pFile, 0);
        PfxIdMapFree(&g_eng.pImportMap);
        g_eng.pImportMap = EngSmallTableAlloc(WORD(std::clamp<LONG>(lBound, 0, 0xFFFF)));
        if (g_eng.pImportMap == nullptr)
            return EngLoadFail(kEngLoadErrMemory);
    }
    LOADFLAGS flags;
    DWORD dwTree = 0;
    if (const int nWalk = WalkLoadedPackets(pArea, &flags, bMinor, dwFlags, &dwTree); nWalk != 0)
        return EngLoadFail(nWalk);
    if (g_eng.doc.dwFileTime == 0 && (g_eng.doc.bLoadState & kLoadStateTree) != 0)
        g_eng.doc.bLoadState |= kLoadStateSkipLead;
    EngLoadStyleTree(dwTree);
    if ((dwFlags & kEngLoadMapOnly) == 0)
        EngCallHook(g_engHooks.pfnFreeTempBlock);
    SendCompatibilityMode(pFile, &flags);
    if (const int nMap = ReplaceMultiByteMap(); nMap != 0)
        return EngLoadFail(nMap);
    if (bMissing53)
        UpgradeSgmlCodes(pArea);
    EngCallHook(g_engHooks.pfnPurgeStaleNameLinks, pArea);
    const int nOutlines = TidyOutlines(bMinor);
    return nOutlines == 0 ? 0 : EngLoadFail(nOutlines);
}

// A retrieved initial-font record (packet 37, or 53 for the SGML initial font): the file's
// font packet it names is found in or added to the document's font list, and a new 6-byte record
// (flags 9) of the font's id and size (600 for 0) replaces the area's packet of that type; the
// font is then made current. A record that is not 6 bytes or a font packet under 24 bytes
// queues late notice 3 and changes nothing.
void RetrieveInitialFont(WFILE* pFile, DWORD dwId, BYTE bType)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    BYTE ab[kEngInitialFontBytes];
    ENGFONTREF ref{};
    bool bGood = getFilePrefixSize(pFile, dwId) == kEngInitialFontBytes &&
                 readFilePrefixData(pFile, dwId, 0, ab, kEngInitialFontBytes) == kEngInitialFontBytes;
    if (bGood) {
        EngFontRefCopy(&ref, ab);
        bGood = getFilePrefixSize(pFile, ref.wPacketId) >= LONG(kFontPacketLeast);
    }
    if (!bGood) {
        (void)EngQueueLateNoticeCode(kLateNoticeFont);
        return;
    }
    const LONG cbFont = getFilePrefixSize(pFile, ref.wPacketId);
    std::vector<BYTE> font(static_cast<size_t>(cbFont));
    FONTENTRY entry{};
    if (readFilePrefixData(pFile, ref.wPacketId, 0, font.data(), cbFont) != cbFont ||
        EngFontEntryFromPacket(&entry, font.data(), cbFont) != 0) {
        (void)EngQueueLateNoticeCode(kLateNoticeFont);
        return;
    }
    WORD iEntry = 0;
    const int nGot = EngFontPacketGetOrAdd(&entry, &iEntry, g_eng.pfx.fonts.apLists[0], pArea);
    if (nGot == 2)
        return;
    const WORD wSize = ref.wSize == 0 ? kEngDefaultFontSize : ref.wSize;
    const BYTE abNew[kEngInitialFontBytes] = {BYTE(ref.wFirst), BYTE(ref.wFirst >> 8), BYTE(entry.wPacketId),
                                               BYTE(entry.wPacketId >> 8), BYTE(wSize), BYTE(wSize >> 8)};
    DeleteType(pArea, bType);
    const DWORD dwNew = newPrefix(pArea, bType, kInitialFontFlags, 0);
    if (dwNew == 0 || writePrefixData(pArea, dwNew, 0, abNew, kEngInitialFontBytes) != kEngInitialFontBytes) {
        if (dwNew != 0)
            DeleteOutright(pArea, dwNew);
        return;
    }
    // A font packet listed before gains the record's use; a new one's first use is the record's.
    if (nGot == 0)
        (void)incrementPrefixCount(pArea, entry.wPacketId);
    (void)EngFontMakeCurrent(&g_eng.pfx.fonts, iEntry, wSize);
}

// Whether retrieve mode imports a file packet, by its type; the packets it takes state from
// are read here.
bool RetrieveImports(WFILE* pFile, DWORD dwId, int nType, DWORD dwFlags, bool bEngineRetrieve,
                     const CHARMAP* pFileMap)
{
    switch (nType) {
    case kTypeSettings1:
    case kTypeSettings:
    case kTypePacket3:
    case 4:
    case 5:
    case kTypeDocOnly10:
    case 16:
    case kTypePacket18:
    case 32:
    case 33:
    case 34:
    case 41:
    case 93:
    case 109:
    case kTypeNumbered:
    case kTypePrinter:          // checked by the walk itself, never merged
        return false;
    case kTypeInitialFont:
    case kTypeSgmlFont:
        if (!bEngineRetrieve)
            RetrieveInitialFont(pFile, dwId, BYTE(nType));
        return false;
    case kTypeCharMap:
        if (!bEngineRetrieve && pFileMap != nullptr && g_eng.doc.pDocCharMap != nullptr)
            *const_cast<CHARMAP*>(g_eng.doc.pDocCharMap) = *pFileMap;
        return false;
    case kTypeValues: {
        BYTE ab[8];
        if (readFilePrefixData(pFile, dwId, 0, ab, 8) == 8) {
            g_eng.pfx.adwFileValues[0] = WdsGetU32(ab);
            g_eng.pfx.adwFileValues[1] = WdsGetU32(ab + 4);
        }
        return false;
    }
    case kTypeFileTime: {
        BYTE ab[4];
        if (readFilePrefixData(pFile, dwId, 0, ab, 4) == 4)
            g_eng.doc.dwFileTime = WdsGetU32(ab);
        return false;
    }
    case kTypeMerge50:
    case kTypeMerge51:
        return (dwFlags & kEngLoadNoMerge) == 0 && !bEngineRetrieve;
    case kTypeStyled83:
    case kTypeStyled117:
        return (dwFlags & kEngLoadKeepStyled) != 0;
    case kTypeDroppable:
        if (getFilePrefixCount(pFile, dwId) == 1 && getFileHiddenPrefixCount(pFile, dwId) == 0 &&
            (getFilePrefixFlags(pFile, dwId) & kFlagOwnUse) != 0)
            return false;
        return (getFilePrefixFlags(pFile, dwId) & kFlagOwnUse) != 0;
    case '0':
        return true;
    case kTypeSetting86:
    case kTypeSetting89:
        return (dwFlags & kEngLoadRetrieve) == 0 && (getFilePrefixFlags(pFile, dwId) & kFlagOwnUse) != 0;
    case kTypeTableNames3: {
        // Kept out of a merge only where the file's packet 86 says the names are not used.
        BYTE ab[2];
        const DWORD dw86 = getFilePrefix(pFile, kTypeSetting86, 1);
        return (dwFlags & kEngLoadNoMerge) == 0 || dw86 == 0 || readFilePrefixData(pFile, dw86, 0, ab, 2) != 2 ||
               WdsGetU16(ab) != 2;
    }
    case kTypeStyleTree:
        return false;   // merged into the style tree by the walk itself
    default:
        return (getFilePrefixFlags(pFile, dwId) & kFlagOwnUse) != 0;
    }
}

// A retrieved printer packet selects the document's printer as at an open: it is checked from
// a scratch area and not merged. 0, the check's code, or 1 when the scratch copy cannot be made.
int RetrievePrinter(WFILE* pFile, DWORD dwId)
{
    PFXAREA* pScratch = newPrefixArea();
    if (pScratch == nullptr)
        return kEngLoadErrMemory;
    int nCode = kEngLoadErrMemory;
    if (forceNewPrefix(pScratch, dwId, kTypePrinter, BYTE(getFilePrefixFlags(pFile, dwId)), 0) == dwId &&
        loadPrefixData(pFile, dwId, pScratch, dwId) == 0)
        nCode = EngCheckDocumentPrinter(pScratch, dwId);
    freePrefixArea(pScratch);
    return nCode;
}

// A retrieved style tree is merged into the document's (copied, merged, deleted again, the id
// map as it was) while the document itself is not being retrieved into, nothing is selected,
// it is not a kind-10 sub-document and it has a tree companion. 0, or 3 when the copy fails.
int RetrieveStyleTree(WFILE* pFile, DWORD dwId, DWORD* pdwOptions, const CHARMAP* pFileMap)
{
    if (g_eng.fRetrieving != 0 || g_eng.doc.wSelection != 0 || g_eng.doc.wContextKind == kContextKind10 ||
        (g_eng.doc.bLoadState & kLoadStateTree) == 0)
        return 0;
    const WORD wUsed = g_eng.pImportMap != nullptr ? g_eng.pImportMap->wUsed : 0;
    const WORD wId = PfxImportFilePacket(pFile, WORD(dwId), 1, &g_eng.pImportMap, pdwOptions, FALSE, pFileMap);
    if (wId == 0)
        return kEngLoadErrDamaged;
    EngCallHook(g_engHooks.pfnMergeStyleTree, wId);
    DeleteOutright(g_eng.pfx.pArea, wId);
    if (g_eng.pImportMap != nullptr)
        g_eng.pImportMap->wUsed = wUsed;
    return 0;
}

int LoadRetrieve(WFILE* pFile, DWORD dwFlags, const CHARMAP* pFileMap)
{
    const bool bEngineRetrieve = g_eng.fRetrieving != 0;
    const LONG lBound = getFilePrefixCount(pFile, 0);
    if (lBound < 0)
        return MissingDirectoryCode(pFile);
    PfxIdMapFree(&g_eng.pImportMap);
    g_eng.pImportMap = EngSmallTableAlloc(WORD(lBound > 0xFFFF ? 0xFFFF : lBound));
    if (g_eng.pImportMap == nullptr)
        return kEngLoadErrMemory;
    DWORD dwOptions = 0;
    int nCode = 0;
    bool bBaseMarked = false;
    for (DWORD dwId = getFilePrefix(pFile, kAnyType, 1); dwId != 0 && nCode == 0;
         dwId = getFilePrefix(pFile, kAnyType, dwId + 1)) {
        const int nType = getFilePrefixType(pFile, dwId);
        if (nType == kTypeStyleTree) {
            nCode = RetrieveStyleTree(pFile, dwId, &dwOptions, pFileMap);
            continue;
        }
        if (nType == kTypePrinter) {
            nCode = bEngineRetrieve ? 0 : RetrievePrinter(pFile, dwId);
            continue;
        }
        if (!RetrieveImports(pFile, dwId, nType, dwFlags, bEngineRetrieve, pFileMap))
            continue;
        // The packet's first use is its own; its contents are adopted after the walk, once every
        // packet that holds a use of its own is mapped.
        const WORD wNew = PfxImportFilePacket(pFile, WORD(dwId), 1, &g_eng.pImportMap, &dwOptions, FALSE, pFileMap);
        if (wNew == 0)
            nCode = kEngLoadErrDamaged;
        BYTE ab[4];
        if (wNew != 0 && nType == kTypeStyle && !bEngineRetrieve && !bBaseMarked &&
            readFilePrefixData(pFile, dwId, kBaseStyleAt, ab, 4) == 4 && IsBaseStyle(ab)) {
            g_eng.pfx.wBaseStyle = wNew;
            bBaseMarked = true;
        }
    }
    for (LONG i = g_eng.pImportMap != nullptr ? LONG(g_eng.pImportMap->wUsed) - 1 : -1; i >= 0 && nCode == 0; --i) {
        const PFXIDMAPENTRY entry = PfxIdMapEntries(g_eng.pImportMap)[i];
        if ((entry.wFlags & (kPfxFlagChildList | kPfxFlagText)) == 0)
            continue;
        if (EngAdoptPacketText(pFile, entry.wTo, pFileMap, &g_eng.pImportMap, &dwOptions) == 0)
            nCode = kEngLoadErrDamaged;
    }
    if ((dwFlags & kEngLoadRetrieve) != 0)
        PfxIdMapFree(&g_eng.pImportMap);
    if (nCode == 0 && g_eng.doc.dwFileTime == 0)
        g_eng.doc.bLoadState |= kLoadStateSkipLead;
    return nCode;
}

}  // namespace

int EngLoadDocumentText(WFILE* pFile)
{
    const LONG lSize = wfsize(pFile);
    if (lSize < 0 || !WioHasQMCHeader(pFile))
        return kEngLoadErrDamaged;
    BYTE ab[4];
    const LONG lPos = wtell(pFile);
    const bool bRead = wseek(pFile, kQmcOffDocArea, 0) >= 0 && wread(pFile, ab, 4) == 4;
    (void)wseek(pFile, lPos, 0);
    if (!bRead)
        return kEngLoadErrDamaged;
    const DWORD dwArea = WdsGetU32(ab);
    if (dwArea < DWORD(kQmcHeaderSize) || dwArea > DWORD(lSize))
        return kEngLoadErrDamaged;
    const DWORD cbText = DWORD(lSize) - dwArea;
    if (cbText == 0)
        return 0;
    if (EngInsertFileTail(pFile, cbText) != 0)
        return kEngLoadErrMemory;
    (void)EngRemoveDamagedCodes();
    return 0;
}

LONG EngWebSettingsOffset(PFXAREA* pArea, DWORD dwId)
{
    BYTE abCount[2];
    if (getPrefixSize(pArea, dwId) < 2 || readPrefixData(pArea, dwId, 0, abCount, 2) != 2)
        return -1;
    return 2 * LONG(WdsGetU16(abCount)) + 4;
}

bool EngFileMajorVersion(WFILE* pFile, BYTE* pbMajor)
{
    return HeaderByte(pFile, kMajorAt, pbMajor);
}

bool EngFileMinorVersion(WFILE* pFile, BYTE* pbMinor)
{
    return HeaderByte(pFile, kMinorAt, pbMinor);
}

int EngLoadFail(int nCode)
{
    if ((g_eng.fRetrieving != 0))
        return nCode;
    PfxBindCacheReaders(nullptr);
    freePrefixArea(g_eng.pfx.pArea);
    g_eng.pfx.pArea = newPrefixArea();
    PfxBindCacheReaders(g_eng.pfx.pArea);
    return nCode;
}

int EngLoadFilePrefix(WFILE* pFile, CHARMAP** ppCharMap, DWORD* pdwFlags, BYTE* pbVersion)
{
    g_eng.doc.dwFileTime = 0;
    const bool bRetrieve = (*pdwFlags & kEngLoadRetrieve) != 0 || g_eng.fRetrieving != 0;
    // A header that ends before its version byte is a short header, not a version.
    if (!EngFileMinorVersion(pFile, pbVersion))
        return bRetrieve ? kEngLoadErrShortHeader : EngLoadFail(kEngLoadErrShortHeader);
    CHARMAP* pFileMap = nullptr;
    if (ppCharMap != nullptr) {
        *ppCharMap = nullptr;
        pFileMap = SysCharMapAlloc(ppCharMap);
        if (pFileMap == nullptr)
            return kEngLoadErrMemory;
        (void)SysCharMapRead(pFile, pFileMap);
    }
    if (!bRetrieve)
        return LoadOpen(pFile, *pdwFlags, *pbVersion);
    const int nCode = LoadRetrieve(pFile, *pdwFlags, pFileMap);
    return nCode != 0 ? nCode : TidyOutlines(*pbVersion);
}

int EngLoadDocumentFile(WFILE* pFile, CHARMAP** ppCharMap, DWORD* pdwFlags)
{
    BYTE bVersion = 0;
    const int nCode = EngLoadFilePrefix(pFile, ppCharMap, pdwFlags, &bVersion);
    if (nCode == 0) {
        // A file saved with its proofing state (a file time of the current major version), a
        // document from a template and proofing already under way need no new pass.
        BYTE bMajor = 0;
        const bool bCurrent = EngFileMajorVersion(pFile, &bMajor) && bMajor == kCurrentMajor;
        const bool bNotNeeded = EngCallHook(g_engHooks.pfnPrfHasPendingWork, FALSE) != FALSE || (bCurrent && g_eng.doc.dwFileTime != 0) ||
                                (*pdwFlags & kEngLoadFromTemplate) != 0;
        EngCallHook(g_engHooks.pfnPrfSetAsYouGoNeeded, bNotNeeded ? 0 : 1);
        PFXAREA* pArea = g_eng.pfx.pArea;
        // A file inserted under the insertion flags (a pasted object's) keeps its proofing state.
        const bool bKeepState = PrfHoldRecord()->wClearedByPushB != 0;
        if (!bNotNeeded && !bKeepState && pArea != nullptr) {
            if (const DWORD dwId = getPrefix(pArea, kTypeProofState, 1); dwId != 0)
                DeleteOutright(pArea, dwId);
        }
        return 0;
    }
    // FIXME: the key index's pending record joins the clean-up when the key index keeps one.
    EngCallHook(g_engHooks.pfnFreeTempBlock);
    if ((*pdwFlags & kEngLoadResetEdit) != 0)
        EngCallHook(g_engHooks.pfnResetAfterLoad);
    if (ppCharMap != nullptr) {
        SysCharMapFree(*ppCharMap);
        *ppCharMap = nullptr;
    }
    (void)EngMarkDirtyHere();
    return nCode;
}
