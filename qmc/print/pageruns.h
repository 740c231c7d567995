// pageruns.h: which pages of the document's page list a print run prints, in which order and on
// which physical sheets: contiguous page runs, range texts over the four page numberings with
// odd, even and backward order, and booklets of four pages to a folded sheet. The loops tell the
// print view (the engine's current view) when the paper, the orientation or the two-sided bits
// change and when a sheet side is finished; the engine's page drivers draw.
#pragma once

#include "display/driver/drivers.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <vector>

// Selection flags of a print run's page range (PRNJOBRANGE::wFlags).
enum : WORD {
    kPrnRangeSummary = 0x01,    // the document summary is printed (never by the page loops)
    kPrnRangeOdd = 0x02,        // odd pages only
    kPrnRangeEven = 0x04,       // even pages only
    kPrnRangeBooklet = 0x08,    // a booklet: four pages to a folded sheet
    kPrnRangeBackward = 0x10,   // last page first
};

// The codes the page loops throw as CQuillmarkException; the print run queues them as notices.
enum : int {
    kPrnErrPageLock = 1,            // a page record cannot be locked
    kPrnErrSummaryInRange = 20509,  // the summary flag reached the range loop
    kPrnErrNoPageMatches = 20620,   // no page matches the range texts
    kPrnErrBookletSides = 20621,    // a booklet over pages with different two-sided bits
    kPrnErrBookletSheet = 20622,    // a booklet page whose sheet edges are not as a booklet needs
};

// The resource text that, as a page range, means every page.
inline constexpr UINT kPrnAllPagesText = 3295;

// The four numberings a range text selects by, in this order.
enum : UINT {
    kPrnRangePages = 0,
    kPrnRangeSecondary = 1,
    kPrnRangeChapters = 2,
    kPrnRangeVolumes = 3,
    kPrnRangeKinds = 4,
};

// The page selection a print command hands to the print run. Page numbers are indexes into the
// document's page list. A range text that is null or empty is not given.
struct PRNJOBRANGE {
    WORD wFirst;                                   // first and last page index
    WORD wLast;
    WORD wFlags;                                   // kPrnRange* bits
    const WCHAR16* apszRanges[kPrnRangeKinds];     // pages, secondary pages, chapters, volumes
    const PRNCLIPRANGE* pClips;                    // one record per printed unit; null: whole pages
    UINT cClips;                                   // records at pClips
};

// The numbering families of a page number and of a bound in a range text (the page record's
// numbering style: 0 Arabic, 1 or 2 letters, 3 and above Roman).
enum : BYTE {
    kPrnFamilyArabic = 0,
    kPrnFamilyRoman = 1,
    kPrnFamilyLetters = 2,
    kPrnFamilies = 3,
};
[[nodiscard]] BYTE PrnNumberFamily(BYTE bStyle);

// Bits of PRNRANGEFIELD::bItemFlags: how the current item's bounds are written.
enum : BYTE {
    kPrnItemLowRoman = 0x01,
    kPrnItemLowLetters = 0x02,
    kPrnItemHighRoman = 0x04,
    kPrnItemHighLetters = 0x08,
    kPrnItemNoLow = 0x10,          // "-m": from the first page
    kPrnItemOccurrenceEnd = 0x20,  // the high bound is the end of occurrence bHighOcc ("k:", "n-j:")
    kPrnItemUsedUp = 0x40,         // the text has no further item
};
// Bits of PRNRANGEFIELD::bMatch.
enum : BYTE {
    kPrnMatchChanged = 0x01,       // this numbering changed on the current page
    kPrnMatchFinished = 0x02,      // the current page passed the item
    kPrnMatchInside = 0x04,        // the item's low bound has been reached
};
inline constexpr BYTE kPrnAnyOccurrence = 0xFF;     // an occurrence written as 0, or none written
inline constexpr BYTE kPrnMaxOccurrence = 0xFE;     // occurrences are counted up to this
inline constexpr WORD kPrnOpenBound = 0xFFFF;       // no high bound: to the end

// The cursor over one range text and the numbering of its kind on the pages walked so far.
struct PRNRANGEFIELD {
    const WCHAR16* pszStart;       // the text; null when it is not given
    const WCHAR16* pszPos;         // where the next item starts
    WORD wLow;                     // the current item's bounds
    WORD wHigh;                    // kPrnOpenBound: none
    BYTE bLowOcc;                  // their occurrences; kPrnAnyOccurrence: any
    BYTE bHighOcc;
    BYTE bItemFlags;               // kPrnItem* bits
    BYTE bMatch;                   // kPrnMatch* bits
    WORD wPage;                    // the current page's index; 0xFFFF before the first page
    WORD wNumber;                  // the current page's number of this kind
    WORD wPrevNumber;              // the previous page's
    BYTE bStyle;                   // the current page's numbering style
    BYTE bPrevStyle;
    BYTE abLastOcc[kPrnFamilies];  // the last occurrence counted per family (Arabic, Roman, letters)
    BYTE bOcc;                     // the current page's occurrence in its family
};

// The cursors of the four numberings and the current page's flags word.
struct PRNRANGESET {
    PRNRANGEFIELD fields[kPrnRangeKinds];
    WORD wPageFlags;
};

// One number of a range text and what follows it.
struct PRNRANGETOKEN {
    BOOL fNumber;                  // a number was read
    BOOL fBad;                     // the number is written wrongly: past 16 bits, or run into a letter or digit
    WORD wValue;
    BYTE bFamily;                  // kPrnFamily* of the way it is written
    WCHAR16 chSep;                 // ':' or '-'; ',' for any other separator; 0 at the end of the text
};

// Reads one number at pField->pszPos, with the spaces before it, and the separator after it
// (spaces and then ':' or '-' belong to the number; the end of the text is not consumed). A
// number is decimal digits, else Roman numerals in either case (i v x l c d m q w y: 1, 5, 10, 50,
// 100, 500, 1000, 5000, 10000, 50000, a smaller one before a larger one subtracting), else a
// letter repeated (a = 1 ... z = 26, each repetition adding 26). Without a number, the
// character there is the separator. Answers pTok->fNumber.
BOOL PrnReadRangeToken(PRNRANGEFIELD* pField, PRNRANGETOKEN* pTok);
// Reads the next item of the field's text into its bounds: n, n-m, -m, n-, k:n, k:n-j:m, k:
// (all of the k-th occurrence of Arabic numbering), n-j: (to the end of occurrence j). A badly
// written item (a number past 16 bits, an occurrence past 254, a bound run into a letter, a third
// bound) is skipped. Answers 1, or 0 with kPrnItemUsedUp set when the text has no further item.
int PrnReadRangeItem(PRNRANGEFIELD* pField);

// A contiguous run of selected pages (indexes into the page list).
struct PRNPAGERUN {
    WORD wLow;
    WORD wHigh;
};
using PRNPAGERUNS = std::vector<PRNPAGERUN>;

// The index of the last page of the document's page list; throws kPrnErrNoPageMatches when
// there is none.
[[nodiscard]] WORD PrnLastPage();

// Fills runs with the pages that every given range text accepts, walking the page list from its
// first page. Without any text: with any of the flags odd, even, booklet or backward, the whole
// document is one run; otherwise the list stays empty. With the booklet flag every selected page
// must have the first one's two-sided bits (kPrnErrBookletSides) and exactly three of its four
// sheet edges (kPrnErrBookletSheet). Throws kPrnErrPageLock for a page that cannot be locked.
// Answers 1.
int PrnBuildPageList(const WCHAR16* const apszRanges[kPrnRangeKinds], WORD wFlags, PRNPAGERUNS* pRuns);

// Where PrnNextRangeUnit stands in a run list; zero before the first unit.
struct PRNRUNCURSOR {
    size_t iRun;
    WORD wPage;
    BOOL fStarted;
};
// The next unit (first and last page) of the run list: forward, each run whole; backward, one
// page at a time from the last page down; with the odd or even flag, one page at a time in
// either direction, skipping the pages whose odd-page bit does not agree. Answers 0 at the end.
int PrnNextRangeUnit(const PRNPAGERUNS& runs, PRNRUNCURSOR* pCursor, WORD wFlags, WORD* pwFirst, WORD* pwLast);

// Draws pages wFirst to wLast in units that end with a sheet (forward: a page with the bottom and
// right edges; with wBackward kPrnRangeBackward, each page alone, one with the top and left edges
// ending its sheet), telling the view of a new form (operation 45: forced, or another form index
// or orientation) and of new two-sided bits (operation 49, in two-sided mode 1 only, not from the
// unknown state to bits without bit 0), and ending every finished sheet (operation 38). A unit
// begun while *pfSheetComplete is set starts a sheet side and raises *pdwSheets; the caller sets
// the flag before its first call. With pBase the units go through the clipped driver, taking the
// next of the cClips records at pClips for each unit while fClip is set. Sets the engine's
// printing-pages flag for its duration. Throws kPrnErrPageLock for a page that cannot be locked.
// The run state (the form, orientation and two-sided bits last sent, 255 unknown; the sheet flag;
// the sheet counter) is the caller's, kept across calls. Answers 0.
int PrnPrintPageRun(WORD wFirst, WORD wLast, BOOL* pfSheetComplete, const PRNCLIPRANGE* pClips, UINT cClips,
                    BOOL fClip, BOOL fForceForm, const PRNCLIPRANGE* pBase, WORD wBackward, BYTE* pbLastForm,
                    BYTE* pbLastTwoSided, DWORD* pdwSheets, BYTE* pbLastOrientation);

// Prints the pages that the range texts and the flags select: nothing without a text or a flag;
// a page text equal to resource text kPrnAllPagesText, or missing beside other texts, is "-".
// "-" alone formats the document to its end and prints it as one run; otherwise the run list is
// built (kPrnErrNoPageMatches when empty) and printed unit by unit, or as a booklet. Throws
// kPrnErrSummaryInRange with the summary flag.
void PrnPrintAdvancedRanges(const WCHAR16* const apszRanges[kPrnRangeKinds], WORD wFlags, DWORD* pdwSheets);

// Prints the sheets of a booklet of pages 0 to wLastPage that hold a page of the run list: each
// folded sheet i carries the page slots high - 2i and 2i on its front, 2i + 1 and high - 2i - 1
// on its back (high = 4 x sheets - 1; slots past the last page stay blank). Both sides in one pass
// when the printer prints both sides or page 0 asks for two sides in two-sided mode 1; otherwise
// the fronts (unless only even pages are asked), then the backs (unless only odd pages are asked),
// each back preceded by the job's turn-over record with the sheet's number from 1 when the fronts
// were printed too. Throws kPrnErrPageLock when page 0 cannot be locked.
void PrnPrintBooklet(const PRNPAGERUNS& runs, WORD wLastPage, WORD wFlags, DWORD* pdwSheets);
