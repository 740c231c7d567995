// hyphmodule.h: the writing tools' hyphenation module on Linux: the in-process component that
// the hyphenation loader (core/optlibs.h) finds under a language's module file, answering its
// requests from libhyphen's pattern files, and its installation at start-up.
#pragma once

#include "core/optlibs.h"
#include "platform/maker/qstr/qstrtypes.h"

#include <cstddef>
#include <string>
#include <vector>

// Where the system keeps the hyphenation pattern files.
inline constexpr char kSysHyphenPatternFolder[] = "/usr/share/hyphen/";
// The folder under the per-user data folder that the installation makes the writing tools'
// "Location" when none is set.
inline constexpr char kSysHyphenToolsFolder[] = "proofing/";

// Results of the module's requests (0 is success).
enum : WORD {
    kSysHyphenBadRequest = 2,    // a request the module does not know, or an open that failed
    kSysHyphenNotOpen = 9,       // a word asked for while no patterns are open
};

// Whether this build has libhyphen: without it no module is installed, and the loader finds none.
[[nodiscard]] bool SysHyphenModuleBuilt();

// The module's request entry, exported as kSysHyphenEntry:
// 0: pWork gets the size of the work area the caller allocates for the module (a pointer);
// 1: opens the patterns the language's module file names (its first line, a path; a relative
//    one is taken from the module's folder) into the work area; a failure answers
//    kSysHyphenBadRequest with the module file's name in the caller's name buffer;
// 3: closes them;
// 9: hyphenates the zero-terminated 16-bit word pInput (lowercase, at most kHyphWordMax
//    characters) into the answer pOutput of wLanguage bytes: entries of a position (2 bytes
//    per character, the break after it) and a priority (the pattern's odd digit), ended by 0;
//    a word the patterns' character set cannot spell answers 0xFF, "not to be hyphenated".
void SysHyphenModuleRequest(HYREQUEST* pRequest);

// A break with a changed spelling that adds letters: the word breaks after cKept characters,
// with before written before the hyphen and after at the next line's start ("schiffahrt": 6
// kept, "" and "f": schiff-/fahrt).
struct SYSHYPHENREP {
    size_t cKept = 0;
    std::u16string before;
    std::u16string after;
};

// Writes the answer for a word of cChars characters whose breaks are given per character:
// aPriority[i] odd means a break after character i (0-based) with that priority; with pReps,
// a break whose (*pReps)[i] keeps characters is a replacement entry: the position after the
// kept characters, the priority, 0xFD, shift 0, the byte length and 16-bit text before the
// hyphen, the same after it. Breaks after the last character, positions of 0x80 or more and a
// replacement that keeps no character or the whole word are left out; the entries stop where the next one and the ending
// zero would not fit cbOut. Answers the bytes written before the zero.
size_t SysHyphenWriteAnswer(const BYTE* aPriority, size_t cChars, BYTE* pOut, size_t cbOut,
                            const std::vector<SYSHYPHENREP>* pReps = nullptr);

// The installation of the modules, run by start-up: for every language code whose pattern file
// stands in strPatternFolder, the module file kSysHyphenPrefix + code + ".dll" naming it is
// written into the writing tools' folder (the registry's "Location", set to the per-user data
// folder's kSysHyphenToolsFolder when missing), and the module is registered under that name.
// Answers the count of modules installed; 0 without libhyphen or without a folder.
int SysInstallHyphenModules(const std::string& strPatternFolder = kSysHyphenPatternFolder);

// The language defaults items of the hyphenation zones, whole percent of the line.
inline constexpr int kSysLocaleLeftHZone = 275;
inline constexpr int kSysLocaleRightHZone = 276;
// The zones a new text starts with (g_fmtHyphZoneDefaults), from the suite language's defaults
// "LeftHZone" and "RightHZone": a whole percent from 0 to 99 is taken, any other value or none
// leaves the zone as it is. Run by start-up. Answers how many zones were taken.
int SysLoadHyphenZoneDefaults();
