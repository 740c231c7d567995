// fieldsets_test.cpp: the field sets of the drawing request, the drawing context, the redraw
// request and the document-window records, checked at compile time: every field by name and type,
// no field more or less (a structured binding needs exactly one name per member), and the field
// order of the records that are standard-layout, on which aggregate initialisers rely.
#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "engine/redrawflags.h"
#include "display/lines/dspborder.h"
#include "display/lines/dsptables.h"
#include "frame/docwndinfo.h"

#include <cstddef>
#include <type_traits>

namespace {

// Each record's fields as X(field, type), in declaration order.
#define QM_DRAWREQ_FIELDS(X)                                                                       \
    X(document, DOCSTATE*)                                                                         \
    X(mode, WORD)                                                                                  \
    X(left, LONG)                                                                                  \
    X(top, LONG)                                                                                   \
    X(width, LONG)                                                                                 \
    X(height, LONG)                                                                                \
    X(firstPage, DWORD)                                                                            \
    X(lastPage, DWORD)                                                                             \
    X(devRect, WORD[4])                                                                            \
    X(areaTop, WORD)                                                                               \
    X(subDoc, WORD)                                                                                \
    X(areaBorder, const DSPBORDERREF*)                                                             \
    X(devParam, void*)                                                                             \
    X(firstLine, DWORD)                                                                            \
    X(lastLine, DWORD)                                                                             \
    X(firstState, LINESTATE*)                                                                      \
    X(areaColumn, BYTE)                                                                            \
    X(areaColSet, DWORD)                                                                           \
    X(areaWord, WORD)                                                                              \
    X(areaKind, BYTE)

// redrawFirstState and carryList are held by value, so LINESTATE and DAMLIST are part of this
// record's own layout. Both must be complete types here, and both must stay standard-layout,
// because a record with a member that is not standard-layout is not standard-layout itself and the
// assertion on DSPREDRAW below would fail.
#define QM_DSPREDRAW_FIELDS(X)                                                                     \
    X(flags, DSPREDRAWFLAGS)                                                                       \
    X(redrawFirstLine, DWORD)                                                                      \
    X(redrawLastLine, DWORD)                                                                       \
    X(redrawFirstState, LINESTATE)                                                                 \
    X(redrawStopPage, WORD)                                                                        \
    X(carryList, DAMLIST)

// The pointer rows are compared exactly, so the void* rows are as strict as the MRGLINK* one.
// Giving inPlaceContainer or links a typed pointer in the header fails the type check here, even
// where assignments to the field would still compile, and the row has to change with it.
#define QM_DOCWNDLINKS_FIELDS(X)                                                                   \
    X(featureContext, DWORD)                                                                       \
    X(slot, DWORD)                                                                                 \
    X(docListEntry, DWORD)                                                                         \
    X(templateStore, WORD)                                                                         \
    X(markerWord, WORD)                                                                            \
    X(inPlaceContainer, void*)                                                                     \
    X(mergeLink, MRGLINK*)                                                                         \
    X(links, void*)                                                                                \
    X(mergeKind, BYTE)

// All three fields are BYTE, so the type check alone cannot notice two of them changing places;
// only the offset check does. If the header put printHighlight before reserved, the offsets taken
// in this list's order would be 0, 2, 1, and FirstOutOfOrder would return 2 instead of -1.
#define QM_DOCWNDFLAGS_FIELDS(X)                                                                   \
    X(highlighterMode, BYTE)                                                                       \
    X(reserved, BYTE)                                                                              \
    X(printHighlight, BYTE)

// Keep these rows in the header's order by hand. No offset check is made for this record, the type
// check looks each field up by name, and the binding only counts members, so two exchanged rows
// would still compile. Array bounds are part of the type: lineTable is matched as WORD[30], and a
// header with WORD[31] fails. An array still counts as one member and takes one row.
#define QM_DRAWCTX_FIELDS(X)                                                                       \
    X(subDoc, WORD)                                                                                \
    X(lineRec, DSPLINE*)                                                                           \
    X(pageRec, DSPPAGE*)                                                                           \
    X(line, DSPLINE*)                                                                              \
    X(devParam, void*)                                                                             \
    X(boxRange, WORD[2])                                                                           \
    X(lineCursor, DSPLISTCURSOR)                                                                   \
    X(pageOriginY, WORD)                                                                           \
    X(shiftX, WORD)                                                                                \
    X(clipTop, WORD)                                                                               \
    X(clipBottom, WORD)                                                                            \
    X(clipLeft, WORD)                                                                              \
    X(clipRight, WORD)                                                                             \
    X(lineIndex, DWORD)                                                                            \
    X(runFirst, DWORD)                                                                             \
    X(runLast, DWORD)                                                                              \
    X(textAreaMark, DWORD)                                                                         \
    X(runCount, WORD)                                                                              \
    X(pageEndMark, WORD)                                                                           \
    X(rowMark, WORD)                                                                               \
    X(rowLinesDrawn, BYTE)                                                                         \
    X(mode, WORD)                                                                                  \
    X(flags, WORD)                                                                                 \
    X(pass, BYTE)                                                                                  \
    X(redo, BYTE)                                                                                  \
    X(unitDivisor, WORD)                                                                           \
    X(shadowWidth, WORD)                                                                           \
    X(lists, DSPLISTS*)                                                                            \
    X(savedListSet, DSPLISTS*)                                                                     \
    X(state, LINESTATE)                                                                            \
    X(slots, DSPLISTSLOT[10])                                                                      \
    X(rects, DAMLIST)                                                                              \
    X(areaKind, BYTE)                                                                              \
    X(bodyTop, WORD)                                                                               \
    X(areaBorder, const DSPBORDERREF*)                                                             \
    X(areaColSet, DWORD)                                                                           \
    X(areaWord, WORD)                                                                              \
    X(printSettings, BYTE)                                                                         \
    X(drawResources, void*)                                                                        \
    X(lineTable, WORD[30])                                                                         \
    X(textState, LINEATTRREC)                                                                      \
    X(fontSlot, WORD)                                                                              \
    X(fontSlot2, WORD)                                                                             \
    X(fontCharSet, BYTE)                                                                           \
    X(sentFontSlot, WORD)                                                                          \
    X(sentAttributes, WORD)                                                                        \
    X(sentSize, WORD)                                                                              \
    X(sentDisplayFlags, WORD)                                                                      \
    X(spaceWidth, WORD)                                                                            \
    X(wideWidth, WORD)                                                                             \
    X(widthTable, DWORD)                                                                           \
    X(charSetRec, const void*)                                                                     \
    X(runOffset, DWORD)                                                                            \
    X(segmentX, WORD)                                                                              \
    X(baselineY, WORD)                                                                             \
    X(boxLeft, WORD)                                                                               \
    X(boxTop, WORD)                                                                                \
    X(boxWidth, WORD)                                                                              \
    X(boxHeight, WORD)                                                                             \
    X(inkTop, WORD)                                                                                \
    X(segmentBreaks, WORD)                                                                         \
    X(segmentIndex, WORD)                                                                          \
    X(attributes, WORD)                                                                            \
    X(displayFlags, WORD)                                                                          \
    X(forcedAttributes, WORD)                                                                      \
    X(fontId, WORD)                                                                                \
    X(fontId2, WORD)                                                                               \
    X(textColor, BYTE[4])                                                                          \
    X(underlineColor, BYTE[4])                                                                     \
    X(highlightColor, BYTE[4])                                                                     \
    X(wordSpacing, WORD)                                                                           \
    X(letterSpacing, WORD)                                                                         \
    X(charSet, BYTE)                                                                               \
    X(marginFlags, BYTE)                                                                           \
    X(markerPending, BYTE)                                                                         \
    X(markerLevel, BYTE)                                                                           \
    X(markerLine, DWORD)                                                                           \
    X(markerX, WORD)                                                                               \
    X(markerY, WORD)                                                                               \
    X(markerHeight, WORD)                                                                          \
    X(markerWidth, WORD)                                                                           \
    X(reader, CODEREADER)                                                                          \
    X(resumeLine, DWORD)                                                                           \
    X(resumeOffset, DWORD)                                                                         \
    X(resumeSubDoc, WORD)                                                                          \
    X(nestedDepth, BYTE)                                                                           \
    X(iconCode, WORD)                                                                              \
    X(iconParam, DWORD)                                                                            \
    X(fillCount, WORD)                                                                             \
    X(overlapRedraw, BYTE)                                                                         \
    X(curBox, DSPBOX*)                                                                             \
    X(curRow, DWORD)                                                                               \
    X(curCell, DWORD)                                                                              \
    X(lineOffset, void*)                                                                           \
    X(areaRequest, DRAWREQ*)                                                                       \
    X(stretchFirst, DWORD)                                                                         \
    X(stretchLast, DWORD)

// The rows tell signed from unsigned and wide from narrow: toggleZoom must be SHORT while the zoom
// fields around it are WORD, and ownsBinding must be BOOL while the other owns fields are BYTE.
// Two typedef names for the same underlying type compare as equal, however, so exchanging such
// names in the header is not noticed. As with the context's list, nothing checks the order of the
// rows.
#define QM_DOCWNDINFO_FIELDS(X)                                                                    \
    X(ownsBinding, BOOL)                                                                           \
    X(binding, DOCWNDLINKS*)                                                                       \
    X(fileName, CString)                                                                           \
    X(managementName, CString)                                                                     \
    X(documentKind, int)                                                                           \
    X(rulerFrame, HWND)                                                                            \
    X(rowIndicator, HWND)                                                                          \
    X(columnIndicator, HWND)                                                                       \
    X(featureBarArea, HWND)                                                                        \
    X(groupView, HWND)                                                                             \
    X(hBar, HWND)                                                                                  \
    X(vBar, HWND)                                                                                  \
    X(frameWnd, HWND)                                                                              \
    X(hostFrame, HWND)                                                                             \
    X(paneWnd, HWND)                                                                               \
    X(documentNumber, WORD)                                                                        \
    X(numberTable, BYTE)                                                                           \
    X(subdocKind, WORD)                                                                            \
    X(zoomPercent, WORD)                                                                           \
    X(toggleZoom, SHORT)                                                                           \
    X(toggleDisplayMode, WORD)                                                                     \
    X(fitZoom, WORD)                                                                               \
    X(fileFormat, WORD)                                                                            \
    X(viewMode, WORD)                                                                              \
    X(openFile, WFILE*)                                                                            \
    X(keptFile, WFILE*)                                                                            \
    X(assistantDoc, DWORD)                                                                         \
    X(indicatorState, DWORD)                                                                       \
    X(switchLock, DWORD)                                                                           \
    X(ownsMacro, BYTE)                                                                             \
    X(macroRecord, DOCWNDMACRO*)                                                                   \
    X(ownsFeatureBars, BYTE)                                                                       \
    X(featureBars, FEATUREBARLIST*)                                                                \
    X(ownsSound, BYTE)                                                                             \
    X(sound, DOCWNDSOUND*)                                                                         \
    X(ownsFlags, BYTE)                                                                             \
    X(flags, DOCWNDFLAGS*)                                                                         \
    X(view, VIEWSTATE*)                                                                            \
    X(dockingList, DftList*)                                                                       \
    X(internetSettings, CWebDocSettings*)                                                          \
    X(facingPages, FACINGSTATE*)                                                                   \
    X(graphicsEdit, GFXIMAGEEDIT*)                                                                 \
    X(figurePalette, HWND)                                                                         \
    X(toolApp, void*)                                                                              \
    X(frameObject, CWnd*)                                                                          \
    X(inPlaceFrame, CInPlaceFrame*)                                                                \
    X(rulerShown, BYTE)                                                                            \
    X(secondDisplayFlag, BYTE)                                                                     \
    X(showCodes, BYTE)                                                                             \
    X(showSymbols, BYTE)                                                                           \
    X(selectionDisplay, BYTE)                                                                      \
    X(keepRedraw, BYTE)                                                                            \
    X(paneTracking, BYTE)                                                                          \
    X(inPlace, BYTE)                                                                               \
    X(titleLength, DWORD)                                                                          \
    X(signatureHold, DWORD)                                                                        \
    X(readingMode, BYTE)                                                                           \
    X(zoomDragMode, BYTE)                                                                          \
    X(lineEditing, BYTE)                                                                           \
    X(insertMode, WORD)                                                                            \
    X(changed, BYTE)                                                                               \
    X(browseControl, HWND)

// QM_TAIL drops the first item of a list, so that rows emitting ", item" form a list.
#define QM_TAIL(...) QM_TAIL_(__VA_ARGS__)
// A list expanded with a row macro that emits ", item" begins with a comma, so first takes the
// empty argument before it and the rest is a well-formed list. For DOCWNDFLAGS, ",
// highlighterMode, reserved, printHighlight" becomes "highlighterMode, reserved, printHighlight".
// The second macro is needed because QM_TAIL's argument has to be fully expanded before its commas
// can separate arguments; called directly, QM_TAIL_ would take the whole unexpanded list as first
// and return nothing.
#define QM_TAIL_(first, ...) __VA_ARGS__

// Every field has its type (QM_REC names the record being checked).
#define QM_FIELD_TYPE(field, type)                                                                 \
    static_assert(std::is_same_v<decltype(QM_REC::field), type>, "field " #field " is not of type " #type);
// The names of every field, for a structured binding over the record.
#define QM_FIELD_NAME(field, type) , field
// The fields' offsets, for the records whose layout offsetof may read.
#define QM_FIELD_OFFSET(field, type) , offsetof(QM_REC, field)

// The index of the first field that does not lie after the one before it, -1 when all do.
template <size_t N>
constexpr int FirstOutOfOrder(const size_t (&offsets)[N])
{
    // N is deduced from the braced list at the call, so the caller never states a count. The loop
    // starts at 1 because each step looks back at offsets[i - 1]; a list of one offset skips the
    // loop and counts as ordered.
    for (size_t i = 1; i < N; ++i) {
        // Equal offsets count as out of order too, so two rows that name the same place, such as
        // members of an anonymous union, are reported. For {0, 8, 8} the result is 2, and for {0,
        // 8, 4} it is also 2. Gaps are accepted: {0, 8, 16} passes whether the bytes between are
        // fields or padding.
        if (offsets[i] <= offsets[i - 1])
            return int(i);
    }
    // -1 cannot be mistaken for a position, since the smallest index the loop can return is 1. The
    // assertions compare with -1 for that reason; testing the result for zero or non-zero would
    // not work.
    return -1;
}

// offsetof is only guaranteed for standard-layout types, so these four assertions come before the
// offset checks that depend on them. A virtual function, a mix of public and private data, or data
// split between a base and the derived record would make them fail.
static_assert(std::is_standard_layout_v<DRAWREQ>);
// This also constrains the embedded LINESTATE and DAMLIST: a virtual function added to either one
// shows up here, although DSPREDRAW itself has not changed.
static_assert(std::is_standard_layout_v<DSPREDRAW>);
// Only the pointers count here, not what they point to, so MRGLINK may have any layout or be
// merely declared.
static_assert(std::is_standard_layout_v<DOCWNDLINKS>);
// An initialiser that lists the three bytes by position relies on this record staying a plain
// aggregate in the listed order; the offset check below covers the order.
static_assert(std::is_standard_layout_v<DOCWNDFLAGS>);

// The row macros mention QM_REC without defining it, and the name is replaced only where a list is
// expanded. It must therefore be defined before the first check of a record and undefined after
// the last, since defining it again with another record's name while it is still set is an error.
#define QM_REC DRAWREQ
// Each row turns into one assertion. The first becomes
// static_assert(std::is_same_v<decltype(DRAWREQ::document), DOCSTATE*>, ...). decltype of a plain
// member name gives the declared type, so devRect is compared as WORD[4] and does not decay to a
// pointer. A row whose field does not exist in the record fails to compile as well. The message
// names the field but not the record, so the failing line tells which list is meant.
QM_DRAWREQ_FIELDS(QM_FIELD_TYPE)
static_assert(FirstOutOfOrder({QM_TAIL(QM_DRAWREQ_FIELDS(QM_FIELD_OFFSET))}) == -1);
// Nothing calls this function, and nothing has to: it is not a template, so the compiler checks
// its body in any case. The attribute keeps an unused function in the unnamed namespace from
// raising a warning.
[[maybe_unused]] void DrawReqHasNoOtherField(DRAWREQ& r)
{
    // The binding matches names to members by position and fails to compile when the counts
    // differ, which catches a field added to the header without a row here. It does not compare
    // names or types; the rows above do that. The names are local to the function, so records may
    // share field names, but a field called r would clash with the parameter.
    [[maybe_unused]] auto& [QM_TAIL(QM_DRAWREQ_FIELDS(QM_FIELD_NAME))] = r;
}
#undef QM_REC

// From here on the same three checks run against DSPREDRAW: types by name, offsets in list order,
// then the member count.
#define QM_REC DSPREDRAW
// DSPREDRAWFLAGS is compared as its own type, so replacing it in the header with a plain integer
// of the same size is reported.
QM_DSPREDRAW_FIELDS(QM_FIELD_TYPE)
static_assert(FirstOutOfOrder({QM_TAIL(QM_DSPREDRAW_FIELDS(QM_FIELD_OFFSET))}) == -1);
// The parameter is a reference, so the check needs no way to construct or copy a DSPREDRAW.
[[maybe_unused]] void RedrawHasNoOtherField(DSPREDRAW& r)
{
    // redrawFirstState and carryList each take a single name, however many members they have
    // inside; a field added within LINESTATE or DAMLIST is not noticed here.
    [[maybe_unused]] auto& [QM_TAIL(QM_DSPREDRAW_FIELDS(QM_FIELD_NAME))] = r;
}
#undef QM_REC

#define QM_REC DOCWNDLINKS
// slot, docListEntry and featureContext share the type DWORD, as templateStore and markerWord
// share WORD. Exchanging two of them in the header passes these rows and is caught by the offset
// check that follows.
QM_DOCWNDLINKS_FIELDS(QM_FIELD_TYPE)
static_assert(FirstOutOfOrder({QM_TAIL(QM_DOCWNDLINKS_FIELDS(QM_FIELD_OFFSET))}) == -1);
// Static members and ordinary methods may be added to the record freely, since a structured
// binding counts only non-static data members.
[[maybe_unused]] void LinksHaveNoOtherField(DOCWNDLINKS& r)
{
    // To add a field, put it in the header and add its row at the same position in the list. Doing
    // only the first breaks this binding, and doing only the second breaks the type check.
    [[maybe_unused]] auto& [QM_TAIL(QM_DOCWNDLINKS_FIELDS(QM_FIELD_NAME))] = r;
}
#undef QM_REC

#define QM_REC DOCWNDFLAGS
// BYTE is unsigned, so a field changed to a signed char or to bool fails here although its size
// stays the same.
QM_DOCWNDFLAGS_FIELDS(QM_FIELD_TYPE)
static_assert(FirstOutOfOrder({QM_TAIL(QM_DOCWNDFLAGS_FIELDS(QM_FIELD_OFFSET))}) == -1);
// This guards the constant checked at the end of the file as well: that assertion reads three
// named bytes and would not notice a fourth one.
[[maybe_unused]] void FlagsHaveNoOtherField(DOCWNDFLAGS& r)
{
    // The three names come from the same list as the offsets, so the count and the order cannot be
    // checked against different sets of fields.
    [[maybe_unused]] auto& [QM_TAIL(QM_DOCWNDFLAGS_FIELDS(QM_FIELD_NAME))] = r;
}
#undef QM_REC

// The border reference record of list 17: two pointers and a byte, packed, in this order.
#define QM_DSPBORDERREF_FIELDS(X)                                                                  \
    X(style, BOXBORDERSTYLE*)                                                                      \
    X(fill, BOXFILL*)                                                                              \
    X(flags, BYTE)
// This record has no standard-layout assertion of its own; its exact size and the place of its
// last field are fixed below instead.
#define QM_REC DSPBORDERREF
// style and fill must keep their pointer types, since the size formula below counts each of them
// as one void*.
QM_DSPBORDERREF_FIELDS(QM_FIELD_TYPE)
static_assert(FirstOutOfOrder({QM_TAIL(QM_DSPBORDERREF_FIELDS(QM_FIELD_OFFSET))}) == -1);
// With 8-byte pointers flags must be at 16 and the size 17; with 4-byte pointers, 8 and 9.
// Together with the order check this puts style at 0 and fill right after it. Without packing,
// alignment would round the size up to 24 or 12, and code that steps through such records by their
// size would land on the wrong bytes. The pointers in a run of these records are therefore not
// generally aligned.
static_assert(offsetof(DSPBORDERREF, flags) == 2 * sizeof(void*) && sizeof(DSPBORDERREF) == 2 * sizeof(void*) + 1);
// An added field would also break the size assertion, but this check fails in its own right and
// points to the field list.
[[maybe_unused]] void BorderRefHasNoOtherField(DSPBORDERREF& r)
{
    // The references are bound but never read or written, so no access to a packed field takes
    // place.
    [[maybe_unused]] auto& [QM_TAIL(QM_DSPBORDERREF_FIELDS(QM_FIELD_NAME))] = r;
}
#undef QM_REC

// What the table drawing reads of a table and its cells: the alternating fills and the border
// settings whole, and the drawing's own fields of the two records.
#define QM_DSPALTFILL_FIELDS(X)                                                                    \
    X(first, const void*)                                                                          \
    X(second, const void*)                                                                         \
    X(kind, BYTE)                                                                                  \
    X(firstCount, BYTE)                                                                            \
    X(secondCount, BYTE)
// DSPALTFILL is checked whole here because DSPTABLE embeds it by value as altFill, so a change to
// it also moves what follows altFill in the table.
#define QM_REC DSPALTFILL
// The const in the first two rows counts: a field declared as plain void* is a different type and
// fails.
QM_DSPALTFILL_FIELDS(QM_FIELD_TYPE)
static_assert(FirstOutOfOrder({QM_TAIL(QM_DSPALTFILL_FIELDS(QM_FIELD_OFFSET))}) == -1);
// Unlike the two partial lists further down, this one has to name the complete record, which is
// what makes the count meaningful.
[[maybe_unused]] void AltFillHasNoOtherField(DSPALTFILL& r)
{
    // Five names for five members: the two pointers, then the three bytes.
    [[maybe_unused]] auto& [QM_TAIL(QM_DSPALTFILL_FIELDS(QM_FIELD_NAME))] = r;
}
#undef QM_REC

// "void* [4]" is an array of four pointers held inside the record, not a pointer to an array. Its
// bound and that of sideNumbers are part of the compared types, so a change in the number of sides
// in either array is reported.
#define QM_BORDERSETTINGS_FIELDS(X)                                                                \
    X(outerLeft, WORD)                                                                             \
    X(outerRight, WORD)                                                                            \
    X(outerTop, WORD)                                                                              \
    X(outerBottom, WORD)                                                                           \
    X(definition, const BORDERDEF*)                                                                \
    X(styles, void* [4])                                                                           \
    X(sideNumbers, WORD[4])
#define QM_REC BORDERSETTINGS
// All four outer fields are WORD, so an exchange of left and right or of top and bottom passes
// this check and is found only by the offsets.
QM_BORDERSETTINGS_FIELDS(QM_FIELD_TYPE)
static_assert(FirstOutOfOrder({QM_TAIL(QM_BORDERSETTINGS_FIELDS(QM_FIELD_OFFSET))}) == -1);
// The binding needs BORDERDEF only as a pointer target, so the type does not have to be complete
// for this check.
[[maybe_unused]] void BorderSettingsHaveNoOtherField(BORDERSETTINGS& r)
{
    // styles and sideNumbers count as one member each, which gives seven names and not thirteen.
    [[maybe_unused]] auto& [QM_TAIL(QM_BORDERSETTINGS_FIELDS(QM_FIELD_NAME))] = r;
}
#undef QM_REC

// This list is partial, so no structured binding follows it: the binding would demand a name for
// every member of DSPTABLE. A listed field that is removed or retyped is still reported, while
// fields outside the list may come and go without any change here.
#define QM_TABLE_DRAW_FIELDS(X)                                                                    \
    X(gapBelow, WORD)                                                                              \
    X(altFill, DSPALTFILL)                                                                         \
    X(borders, void*)                                                                              \
    X(skewOffset, WORD)                                                                            \
    X(skewDepth, WORD)
#define QM_REC DSPTABLE
// altFill is compared as an embedded DSPALTFILL, not as a pointer to one. Of the order, only
// gapBelow before altFill is fixed by the next assertion; the places of borders, skewOffset and
// skewDepth are left open.
QM_TABLE_DRAW_FIELDS(QM_FIELD_TYPE)
static_assert(offsetof(DSPTABLE, altFill) > offsetof(DSPTABLE, gapBelow));
#undef QM_REC

// A partial list again, with no binding for the same reason as the table's. It can grow row by row
// without naming the rest of DSPCELL.
#define QM_CELL_DRAW_FIELDS(X)                                                                     \
    X(alignKind, BYTE)                                                                             \
    X(alignOffset, WORD)                                                                           \
    X(appliedOffset, WORD)                                                                         \
    X(topSpacing, WORD)                                                                            \
    X(indent, WORD)                                                                                \
    X(drawnHeight, WORD)                                                                           \
    X(drawnFlags, BYTE)                                                                            \
    X(rotationAngle, WORD)
#define QM_REC DSPCELL
// The next assertion also uses DSPCELL's borders, which has no row: the field must exist, but its
// type is not checked here.
QM_CELL_DRAW_FIELDS(QM_FIELD_TYPE)
static_assert(offsetof(DSPCELL, alignKind) > offsetof(DSPCELL, borders));
// The offsets are written out instead of taken from the list, because rotationAngle is not part of
// this order and may be anywhere in the record. Since alignKind already lies after borders, the
// seven fields named here all lie after it too. Other fields may stand between them, as only
// rising offsets are required.
static_assert(FirstOutOfOrder({offsetof(DSPCELL, alignKind), offsetof(DSPCELL, alignOffset),
                               offsetof(DSPCELL, appliedOffset), offsetof(DSPCELL, topSpacing),
                               offsetof(DSPCELL, indent), offsetof(DSPCELL, drawnHeight),
                               offsetof(DSPCELL, drawnFlags)}) == -1);
#undef QM_REC

// The context and the window record are not standard-layout (they embed the code reader and
// CString), so only their names and types are checked; no code depends on their offsets.
#define QM_REC DRAWCTX
// decltype on a member name needs no object and no particular layout, so this check works for a
// record on which offsetof is not guaranteed.
QM_DRAWCTX_FIELDS(QM_FIELD_TYPE)
[[maybe_unused]] void DrawCtxHasNoOtherField(DRAWCTX& r)
{
    // All the data must be declared in one class for this to compile. Moving some of the fields
    // into a base while others stay in DRAWCTX breaks the binding even if the total number is
    // unchanged, and so does a private member, which this function cannot reach.
    [[maybe_unused]] auto& [QM_TAIL(QM_DRAWCTX_FIELDS(QM_FIELD_NAME))] = r;
}
#undef QM_REC

#define QM_REC DOCWNDINFO
// The CString rows require the string class itself; a raw character pointer or another string type
// in its place fails.
QM_DOCWNDINFO_FIELDS(QM_FIELD_TYPE)
[[maybe_unused]] void DocWndInfoHasNoOtherField(DOCWNDINFO& r)
{
    // The & matters here: plain auto would bind to a copy of the whole record, including its
    // CString members, and would need DOCWNDINFO to be copyable.
    [[maybe_unused]] auto& [QM_TAIL(QM_DOCWNDINFO_FIELDS(QM_FIELD_NAME))] = r;
}
#undef QM_REC

// The context's ten record caches, indexed 0 to 9 in this order.
static_assert(std::extent_v<decltype(DRAWCTX::slots)> == 10 && kDrawSlots == 10);
// Each index is fixed by its value, not only kept below the limit, so exchanging two constants
// fails although the ten would still be distinct. A new cache needs a larger slots array, a new
// kDrawSlots, the changed bound in the DRAWCTX list and an index assertion of its own.
static_assert(kSlotTable == 0 && kSlotRow == 1 && kSlotCell == 2 && kSlotColSet == 3);
static_assert(kSlotColumn == 4 && kSlotBorderRef == 5 && kSlotLineNumDef == 6);
// kSlotLineObj is 9, the last valid index of a ten-element array; together the assertions use each
// index from 0 to 9 once, with no gap and no overlap.
static_assert(kSlotRowPos == 7 && kSlotColPos == 8 && kSlotLineObj == 9);

// The three flag bytes a new window starts with.
static_assert(kDocWndFlagsAtCreation.highlighterMode == 0 && kDocWndFlagsAtCreation.reserved == 0 &&
              kDocWndFlagsAtCreation.printHighlight == 1);

}  // namespace
