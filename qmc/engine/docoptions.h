// docoptions.h: engine routines between the command layer and a document's stored settings:
// the printer check of a loaded document and a set of small services of the engine base.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;

// Strings of the printer check's message: the document's printer goes between the first two,
// the printer in force between the last two.
inline constexpr UINT kEngStrPrinterCheck1 = 4776;
inline constexpr UINT kEngStrPrinterCheck2 = 4777;
inline constexpr UINT kEngStrPrinterCheck3 = 4778;
// The product command that selects the printer (a file name and a 'U' value), sent by the check.
inline constexpr WORD kEngCmdSelectPrinter = 0x00FA;
// The macro state bits that, as kEngMacQuietState, keep the check's message from showing.
inline constexpr WORD kEngMacQuietMask = 0x1A;
inline constexpr WORD kEngMacQuietState = 0x0A;

// The printer check of a document being loaded, for its printer packet dwId of the area (type
// 35). With the check of loading off, or a packet that is empty or reads short, nothing happens.
// Otherwise the document's printer name (DOCSTATE::szPrinterName) is cleared and becomes the
// packet's (its 16-bit name from byte 2, cut at the packet's end) when the packet begins with
// 0x9800 and the current printer is not kept; the printer selection command is sent; and when
// the printer in force has a name that differs, case ignored, from the packet's, the
// printer-preparation dialog shows the message (unless started for embedding or a macro runs
// quietly) and the document's printer packet is written anew from the printer in force.
// Answers 0.
int EngCheckDocumentPrinter(PFXAREA* pArea, DWORD dwId);
