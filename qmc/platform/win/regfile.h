// regfile.h: the text form of one registry root on disk, and writing it so that a crash never
// leaves a half-written file. The format is described in docs/registry.md.
#pragma once

#include "platform/win/regtree.h"

#include <string>
#include <string_view>

// The first line of every registry file.
inline constexpr std::string_view kRegFileHeader = "QUILLMARK REGISTRY 1";
// Files larger than this are refused as damaged before they are read.
inline constexpr size_t kRegFileMaxBytes = 64u << 20;

// The whole text of a root's tree: every key (the empty ones too), depth first in enumeration
// order, each with its values in their order. strRootName goes into a comment line.
std::string RegFileFormat(const REGKEY& root, std::string_view strRootName);

// Reads a file's text into an empty root. False when anything is wrong (a line that does not
// parse, a bad escape, a name the store could not hold, a duplicate key section or value, a
// missing end line): *pstrError then says on which line, what, and quotes the start of that line
// ("line 4: ..., in \"[X%5C]\""), and the root is left empty. Whatever tree it accepts,
// RegFileFormat writes as a text that reads back to the same tree.
bool RegFileParse(std::string_view text, REGKEY& root, std::string* pstrError);

// Writes text to the file strName in strDir through a temporary file beside it (flushed to the
// disk, then renamed over the file, then the folder flushed), so the file holds either its old
// or its new text, never a mix. False with errno set when a step fails; the temporary file is
// then removed.
bool RegFileWriteAtomic(const std::string& strDir, const std::string& strName, std::string_view text);

// The name of the temporary file through which process nPid writes strName.
std::string RegFileTempName(const std::string& strName, long nPid);
// Removes temporary files of strName left in strDir by processes that no longer run.
void RegFileRemoveStaleTemps(const std::string& strDir, const std::string& strName);

// Called between the pieces of a write (see RegSetWriteHookForTest).
void RegFileSetWriteHook(void (*pfnHook)(size_t cbDone, size_t cbTotal));
