// docwrite.h: writing the current document into an open file, the entry through which merges,
// the file commands and the engine's slots save a document.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// What EngWriteDocument answers without a file.
inline constexpr int kEngWriteNoFile = 12;

// Writes the current document into the open file from its position on, through the document
// writer (commands/docwriter.h): its option packets, prefix and text in reading order, the
// source file's unread blocks included, so no tail has to be read in first. fSigned writes the
// whole document, its signature packet included. fCompound asks for the compound layout, which
// is the ordinary one here (there is no structured storage); nMode is the caller's and changes
// nothing here. A protected file's record enciphers what is written. 0 on success, with the
// document's modified bits 0x01 and 0x02 cleared; else the writer's error, the bits left as
// they were. kEngWriteNoFile for a null file or without a current document.
[[nodiscard]] int EngWriteDocument(int nMode, WFILE* pFile, BOOL fCompound, BOOL fSigned);
