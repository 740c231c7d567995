// jobformat.h: the print job file as the client writes it and the spool process reads it: the
// header, the record framing, the record types, the job record's offsets, the summary, and the
// in-memory records behind the device-call records (attribute block, font list entry, the
// callers' placement and name records). docs/formats/printjob.md describes every payload.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <memory>
#include <vector>

// --- The container --------------------------------------------------------------------------

// PRNJOBHDR: 28 bytes at offset 0, then 40 zero bytes, then the records from offset 68; the
// 24-byte job summary is the last bytes of the file, without a record header.
inline constexpr BYTE kPrnJobSignature[4] = {0xFF, 'Q', 'M', 'C'};
inline constexpr size_t kPrnJobHdrSize = 28;
inline constexpr size_t kPrnJobGapSize = 40;
inline constexpr DWORD kPrnJobFirstRecord = 68;     // kPrnJobHdrSize + kPrnJobGapSize
inline constexpr size_t kPrnJobHdrFirstRecord = 4;  // u32: 68
inline constexpr size_t kPrnJobHdrProduct = 8;      // byte: 1
inline constexpr size_t kPrnJobHdrKind = 9;         // byte: 28, the file kind of a print job
inline constexpr size_t kPrnJobHdrMajor = 10;       // byte: 1
inline constexpr size_t kPrnJobHdrMinor = 11;       // byte: 0
inline constexpr size_t kPrnJobHdrGapOffset = 14;   // u16: 28, where the 40-byte block starts
inline constexpr size_t kPrnJobHdrVersion = 16;     // byte: 5
inline constexpr size_t kPrnJobHdrFileSize = 20;    // u32: the whole file's size, written at close
inline constexpr BYTE kPrnJobProduct = 1;
inline constexpr BYTE kPrnJobFileKind = 28;
inline constexpr BYTE kPrnJobMajor = 1;
inline constexpr BYTE kPrnJobVersion = 5;
static_assert(kPrnJobFirstRecord == kPrnJobHdrSize + kPrnJobGapSize);

// Every record: a u16 type, a u32 payload length (never counting these 6 bytes), the payload.
inline constexpr DWORD kPrnRecordHdrSize = 6;

// PRNJOBSUMMARY: six u32 words.
inline constexpr size_t kPrnSumPages = 0;         // pages ended (record 71)
inline constexpr size_t kPrnSumRecords65 = 4;     // records 65 written
inline constexpr size_t kPrnSumRecords82 = 8;     // records 82 written
inline constexpr size_t kPrnSumFlags = 12;        // kPrnSumFlag* below
inline constexpr size_t kPrnSumPaperFirst = 16;   // largest first paper dimension (records 75)
inline constexpr size_t kPrnSumPaperSecond = 20;  // largest second paper dimension
inline constexpr DWORD kPrnSumFlagRecord72 = 0x01;
inline constexpr DWORD kPrnSumFlagRecord89 = 0x02;
inline constexpr DWORD kPrnSumFlagMode = 0x04;    // a record 67 carried mode bit 0x02 or 0x04
inline constexpr DWORD kPrnSumFlagColor = 0x08;   // a colour record 88, 97 or 101 with colour

// The write buffer in front of the file and the scratch buffer records are assembled in.
inline constexpr DWORD kPrnWriteBufferSize = 2944;
inline constexpr DWORD kPrnScratchStart = 3000;     // the scratch buffer's size when a job opens
inline constexpr DWORD kPrnScratchSeparate = 12000; // from this size on a record gets a block of its own

// A folder name this long or longer is not used: the system's temporary folder is.
inline constexpr size_t kPrnJobFolderMax = 247;
inline constexpr char kPrnJobFileExtension[] = ".qcg";

// --- Results of the job file and the record writers ------------------------------------------
inline constexpr int kPrnJobOk = 1;
inline constexpr int kPrnJobNoMemory = 4;
inline constexpr int kPrnJobCannotCreate = 5;
inline constexpr int kPrnJobWriteFailed = 6;
inline constexpr int kPrnJobNothingSaved = 256;    // an attribute block restored with none saved
inline constexpr int kPrnJobFontUnreadable = 257;  // a font file cannot be read
inline constexpr int kPrnJobFaceTooLong = 258;     // a face name of 128 characters or more
inline constexpr int kPrnJobFontUndefined = 259;   // a font selected that was never defined
inline constexpr int kPrnJobFontDefinedTwice = 260;

// --- Record types -----------------------------------------------------------------------------
// Graphics records of the spooling device use types 1 to 52 and 98; the rest are these.
enum : WORD {
    kPrnRecSelectFontScaled = 56,
    kPrnRecPlacedText = 57,
    kPrnRecOp61 = 61,
    kPrnRecOp62 = 62,
    kPrnRecOp63 = 63,
    kPrnRecJobTitle = 64,
    kPrnRecOp65 = 65,
    kPrnRecOp67 = 67,
    kPrnRecOp68 = 68,
    kPrnRecResetAttributes = 69,
    kPrnRecOp70 = 70,
    kPrnRecEndPage = 71,
    kPrnRecOp72 = 72,
    kPrnRecOp73 = 73,
    kPrnRecOp74 = 74,
    kPrnRecPaper = 75,
    kPrnRecOp77 = 77,
    kPrnRecOp78 = 78,
    kPrnRecOp79 = 79,
    kPrnRecOp80 = 80,
    kPrnRecRotation = 81,
    kPrnRecOp82 = 82,
    kPrnRecOp87 = 87,
    kPrnRecOp88 = 88,
    kPrnRecOp89 = 89,
    kPrnRecOp90 = 90,
    kPrnRecOp91 = 91,
    kPrnRecOp93 = 93,
    kPrnRecOp94 = 94,
    kPrnRecOp95 = 95,
    kPrnRecOp96 = 96,
    kPrnRecOp97 = 97,
    kPrnRecPaperSetup = 99,
    kPrnRecOp100 = 100,
    kPrnRecOp101 = 101,
    kPrnRecPageDescription = 102,
    kPrnRecOp128 = 128,
    kPrnRecOp129 = 129,
    kPrnRecDeviceSettings = 130,
    kPrnRecPrinterNames = 135,
    kPrnRecResolution = 137,
    kPrnRecOp139 = 139,
    kPrnRecOp140 = 140,
    kPrnRecOp141 = 141,
    kPrnRecOp142 = 142,
    kPrnRecOp143 = 143,
    kPrnRecFontDefinition = 144,
    kPrnRecSelectFont = 146,
    kPrnRecPopAttributes = 147,
    kPrnRecOp148 = 148,
    kPrnRecPushAttributes = 149,
    kPrnRecOp153 = 153,
    kPrnRecOp154 = 154,
    kPrnRecRawMode = 156,
    kPrnRecStartFlags = 157,
    kPrnRecPaperSources = 158,
    kPrnRecColorMode = 159,
    kPrnRecOp163 = 163,
    kPrnRecOp167 = 167,
    kPrnRecOp168 = 168,
    kPrnRecOp169 = 169,
    kPrnRecOp170 = 170,
    kPrnRecOp171 = 171,
    kPrnRecOp173 = 173,
    kPrnRecJobRecord = 174,
    kPrnRecExtendedSettings = 176,
};

// --- The job record (payload of record 174) ----------------------------------------------------
// Texts are zero-terminated in zero-filled fields of kPrnJobText bytes; numbers are u32.
inline constexpr DWORD kPrnJobRecordSize = 2571;
inline constexpr size_t kPrnJobText = 260;
inline constexpr size_t kPrnJobAppName = 0;
inline constexpr size_t kPrnJobClient = 260;
inline constexpr size_t kPrnJobExtended = 264;        // kPrnJobExtendedMarker when a record 176 precedes
inline constexpr size_t kPrnJobSharedFolder = 268;
inline constexpr size_t kPrnJobOutputFile = 528;      // getter 26
inline constexpr size_t kPrnJobPrinter = 788;         // getter 12
inline constexpr size_t kPrnJobDriver = 1048;         // getter 14, the second name
inline constexpr size_t kPrnJobDevice = 1308;         // getter 16, the third name
inline constexpr size_t kPrnJobPort = 1568;           // getter 15
inline constexpr size_t kPrnJobLanguage = 1828;       // getter 49, 3 bytes
inline constexpr size_t kPrnJobLanguageSize = 3;
inline constexpr size_t kPrnJobToFile = 1831;         // getter 25
inline constexpr size_t kPrnJobInColor = 1835;        // getter 40
inline constexpr size_t kPrnJobGraphically = 1839;    // getter 43
inline constexpr size_t kPrnJobDpiX = 1843;           // getter 28
inline constexpr size_t kPrnJobDpiY = 1847;           // getter 29
inline constexpr size_t kPrnJobSortOrder = 1851;      // getter 46
inline constexpr size_t kPrnJobCopies = 1855;         // getter 31
inline constexpr size_t kPrnJobRawPrinter = 1859;     // getter 23
inline constexpr size_t kPrnJobPassthrough = 1863;    // getter 24
inline constexpr size_t kPrnJobSourceFirst = 1867;    // getter 50 asked with 1
inline constexpr size_t kPrnJobSourceRest = 1871;     // getter 50 asked with 2
inline constexpr size_t kPrnJobTwoSided = 1875;       // getter 44
inline constexpr size_t kPrnJobPaperKind = 1879;      // getter 55
inline constexpr size_t kPrnJobPaperCountX = 1883;    // getter 62
inline constexpr size_t kPrnJobPaperCountY = 1887;    // getter 63
inline constexpr size_t kPrnJobPaperDescription = 1891;  // getter 64, 384 bytes
inline constexpr size_t kPrnJobPaperOption56 = 2275;  // getters 56 to 61 follow, 4 bytes apart
inline constexpr size_t kPrnJobFinishing66 = 2299;
inline constexpr size_t kPrnJobFinishingText = 2303;  // getter 67, 260 bytes
inline constexpr size_t kPrnJobFinishing68 = 2563;
inline constexpr size_t kPrnJobStatusOption = 2567;   // getter 47
inline constexpr DWORD kPrnJobExtendedMarker = 2;
static_assert(kPrnJobStatusOption + 4 == kPrnJobRecordSize);

// Flags of record 157.
inline constexpr DWORD kPrnStartToFile = 0x8;
inline constexpr DWORD kPrnStartGraphically = 0x20;
inline constexpr DWORD kPrnStartLongEdge = 0x100;
inline constexpr DWORD kPrnStartShortEdge = 0x300;
inline constexpr DWORD kPrnStartCollated = 0x80000;
inline constexpr DWORD kPrnStartGrouped = 0x40000;
inline constexpr DWORD kPrnStartColor = 0x10000000;
inline constexpr DWORD kPrnRawModeOn = 64;            // record 156 when the printer's own language is sent
inline constexpr BYTE kPrnColorModeColor = 2;         // record 159
inline constexpr BYTE kPrnColorModeMono = 1;
inline constexpr char kPrnFilePort[] = "FILE:";
inline constexpr char kPrnCannotRunServer[] = "Can not run Spoolhost100.exe";

// --- The paper description and the paper block of record 75 -----------------------------------
// Offsets in the 384-byte paper description the settings object gives (getter 64).
inline constexpr size_t kPrnPaperDescValue4 = 4;      // record 99's four words: 4, 12, 8, 16
inline constexpr size_t kPrnPaperDescValue8 = 8;
inline constexpr size_t kPrnPaperDescValue12 = 12;
inline constexpr size_t kPrnPaperDescValue16 = 16;
inline constexpr size_t kPrnPaperDescName = 44;       // the paper's name, 8-bit text
inline constexpr size_t kPrnPaperDescNameMax = 89;    // characters of it that are used
inline constexpr size_t kPrnPaperDescHeight = 304;    // the paper block's third value
inline constexpr size_t kPrnPaperDescWidth = 308;     // the paper block's second value
inline constexpr size_t kPrnPaperDescMarginY = 312;
inline constexpr size_t kPrnPaperDescMarginX = 316;
inline constexpr size_t kPrnPaperDescValue320 = 320;
inline constexpr size_t kPrnPaperDescValue324 = 324;
inline constexpr size_t kPrnPaperDescByte328 = 328;
inline constexpr size_t kPrnPaperDescOrientation = 332;  // 1 or 2
inline constexpr size_t kPrnPaperDescValue340 = 340;
inline constexpr size_t kPrnPaperDescWord344 = 344;   // a 16-bit word
inline constexpr BYTE kPrnTextUtf16 = 1;              // the encoding byte of a UTF-16 text
inline constexpr BYTE kPrnTextUtf16Pairs = 2;         // UTF-16 text and a second 16-bit array
inline constexpr DWORD kPrnOrientPortrait = 0x10;
inline constexpr DWORD kPrnOrientLandscape = 0x20;
inline constexpr DWORD kPrnOrientTurned = 128;        // a second code that swaps the dimensions

// The paper block before it is written: the values in payload order.
struct PRNPAPERBLOCK {
    LONG alFirst[6];       // the description's words at 340, 308, 304, 320, 324, and 0
    WORD wValue;           // the word at 344
    BYTE abBytes[4];       // the byte at 328 and three zeros
    WORD wReserved;        // 0
    LONG alSecond[5];      // 0, the words at 316 and 312, 0, the orientation code
    WCHAR szName[kPrnPaperDescNameMax + 1];   // UTF-16, zero-terminated
};

// --- Device-call records ----------------------------------------------------------------------
// The record 87 value keeps only these bits; a change outside them is no change.
inline constexpr DWORD kPrnOp87Mask = 0x1E17FFFF;
inline constexpr BYTE kPrnOp67ModeBits = 0x06;        // mode bits 0x02 and 0x04 of record 67
inline constexpr BYTE kPrnNamesFollow = 0x80;          // records 62 and 93: a name record was given
inline constexpr BYTE kPrnOp93Flag1 = 0x01;
inline constexpr BYTE kPrnOp93Flag2 = 0x02;
inline constexpr DWORD kPrnPageDescriptionSize = 340;  // record 102

// The name record a caller may hand records 62 and 93: six zero-terminated 8-bit texts in
// fields at these offsets and of these widths (1,152 bytes in all).
inline constexpr size_t kPrnNameRecordSize = 1152;
inline constexpr size_t kPrnNameFields = 6;
inline constexpr size_t kPrnNameFieldOffset[kPrnNameFields] = {0, 64, 128, 384, 640, 896};
inline constexpr size_t kPrnNameFieldSize[kPrnNameFields] = {64, 64, 256, 256, 256, 256};

// The placement values of a record 57, in payload order; what each means is the print view's.
struct PRNTEXTPLACEMENT {
    WORD awValue[2];
    LONG alValue[3];
    float fValue;
};

// The job's current device attributes. Push copies the block and chains the copy; pop brings
// the saved block back. Kept in memory only.
struct PRNATTRBLOCK {
    float fRotation = 0;          // last value of record 81, degrees
    DWORD dwFont = 0;             // the selected font; kPrnNoFont when none
    DWORD adwLast167[3] = {};
    DWORD dwLast87 = 0;
    DWORD adwLast88[4] = {};
    DWORD dwLast163 = 0;
    BYTE bMode = 0;               // kPrnAttrModeReset when reset
    std::unique_ptr<PRNATTRBLOCK> pSaved;   // the block saved by the last push, or none
};
inline constexpr DWORD kPrnNoFont = 0xFFFF;
inline constexpr BYTE kPrnAttrModeReset = 64;

// --- Fonts (record 144) ---------------------------------------------------------------------
inline constexpr size_t kPrnFaceChars = 127;          // face name characters a definition holds
inline constexpr DWORD kPrnFontHeadSize = 284;        // record 144 up to the first descriptor
inline constexpr size_t kPrnFontFaceBytes = 256;      // the face name's zero-filled field
inline constexpr DWORD kPrnFontDescriptorSize = 10;   // u16 kind, u32 size, u32 offset
inline constexpr WORD kPrnFontBlockLogFont = 3;       // a 60-byte logical font
inline constexpr DWORD kPrnLogFontSize = 60;

// The values of a font definition, in payload order.
struct PRNFONTVALUES {
    WORD awValue[8];
    BYTE abFirst[2];
    WORD wValue;
    BYTE abSecond[3];
};

// One data block of a font definition.
struct PRNFONTBLOCK {
    WORD wKind = 0;
    std::vector<BYTE> bytes;
};

// One font of the job's list, newest first.
struct PRNFONTNODE {
    DWORD dwFont = 0;
    PRNFONTVALUES values{};
    WCHAR szFace[kPrnFaceChars + 1] = {};
    DWORD cbData = 0;                  // the blocks' bytes together
    std::vector<PRNFONTBLOCK> blocks;
    std::unique_ptr<PRNFONTNODE> pNext;
};
