// fontdoc.h: each document's print view bound to the printer (its font document, the print
// engine's printer object and the recent faces; the records are format/fonts/fontdoc.h's), the
// selection of a document's fonts when it becomes current, and the loading of a document's
// embedded faces.
#pragma once

#include "format/fonts/fontdoc.h"

struct DOCSTATE;
struct VIEWSTATE;

// The FNTDOCREC of the view's document: for the current document the live pointer of the
// engine state, else the one saved in its DOCSTATE; null when the view has no document or the
// document has no record. A view without a document is the current document's while that is
// being created.
[[nodiscard]] FNTDOCREC* FntGetDocumentFonts(VIEWSTATE* pView);
// Makes the view's document's record current: printer, its name, and (when the font document
// changes or none was current) the record, its font document and a copy of its recent faces;
// sets fontsSelected and repaints status boxes 0 and 10 when the application bar exists.
// FALSE when the document has no record.
[[nodiscard]] BOOL FntSelectDocumentFonts(VIEWSTATE* pView);
// The same for the current document's print view, without copying the faces, setting
// fontsSelected or repainting; FALSE when there is no record.
BOOL FntSelectViewFonts();
// Sets the current font document's orientation from the current printer record.
void FntSetOrientation();
// 1 when the current document's font document (its print view's, else the one selected for
// drawing) is in portrait orientation, 0 in landscape; 1 without a font document. The drop-cap
// font dialog's flags follow it.
[[nodiscard]] int FntDocumentPortrait();

// Binds a print view to the printer (see the file's notes): the record, a shared copy of
// pOther's record while a printer object exists, or a new font document on the printer
// object, which the first set-up creates. FALSE with the view's printer null on failure;
// whatever the failing set-up took is given back.
BOOL FntSetupPrintDevice(VIEWSTATE* pView, VIEWSTATE* pOther);
// Sets the font document's print quality from the printer object.
void FntApplyPrintQuality(COFTDocument* pFontDoc, CPrinterObject* pPrinter);
// The "dm" switch's value when it reads as an integer from 1 to 199, else 100.
[[nodiscard]] int FntGetPercentReduction();
// Puts the print view-operations table (made from the template with the printer's slots once)
// at the head of the view.
void FntInstallPrintViewOps(VIEWSTATE* pView);
// Gives the view its graphics-record hooks: the printer's record player and its passthrough
// chooser when the settings' printer takes passthrough data, else its plain chooser.
void FntInstallPrintImageOps(VIEWSTATE* pView);
// Store c, d, a and b into the four fields of the first (second) printable-area record.
void FntSetPrintArea(WORD a, WORD b, WORD c, WORD d);
void FntSetPrintArea2(WORD a, WORD b, WORD c, WORD d);
// Sets or clears device flag 0x08; the four flags 0x10 to 0x80 by a to d (nonzero sets).
void FntSetFormatFlag08(BOOL fOn);
void FntSetFormatFlags(BOOL a, BOOL b, BOOL c, BOOL d);

// A print view made and set up through the engine's view set-up: null (the view freed) when
// memory is short or the set-up gave it no printer.
[[nodiscard]] VIEWSTATE* FntCreatePrintView(WORD wKind, LONG lPageWidth, LONG lPageHeight, VIEWSTATE* pParent,
                                            WORD wDevice, VIEWSTATE* pOther);
// Releases the document's record (FntReleaseDocumentFonts), pops and deletes the graphics base
// and frees the view record.
void FntFreePrintView(VIEWSTATE* pView);
// Binds a print view again to the current printer (after a change of printer): its graphics
// base and record go, then FntSetupPrintDevice makes new ones at the printer's resolution and
// the current scales take the new base scales. FALSE, the view's printer null, when the set-up
// fails.
BOOL FntRebindPrintView(VIEWSTATE* pView);
// Releases the record of the view's document: saves its recent faces when changed, drops its
// holds on the font document and on the printer object with its block (the last holder
// destroys them and clears the selection fields that point at them; the printer's name
// stays), frees the record and clears the document's pointer. While g_prnRelease (prnobject.h)
// says to keep it, the current printer object survives its last record; a copy gives up only
// its holds, and a record that is no copy always gives up its font document. This is the
// release of a view's printer record that the engine calls when a view goes.
void FntReleaseDocumentFonts(VIEWSTATE* pView);

// 1 when the current document's prefix holds a packet of type 57.
[[nodiscard]] int FntHasEmbeddedFonts();
// Loads every type-57 packet of the current prefix into the current font document, in prefix
// order, with the loading flag set meanwhile; the loader is made by the first load and kept.
void FntLoadEmbeddedFonts();
// A released document's part in the embedded-font loader: nothing to free. The loader is the
// run's and holds nothing of a document; the faces it registered belong to the document's font
// document, which goes with the last record that holds it (FntReleaseDocumentFonts).
void FntFreeDocumentFontLoader(DOCSTATE* hDoc);
// The embedded-font loader of the run (null until the first load); FntFreeDocumentFontLoader
// leaves it, since other documents' faces were loaded through it.
[[nodiscard]] COFTLoadEmbeddedFonts* FntEmbeddedFontLoader();
