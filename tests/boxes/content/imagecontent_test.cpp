// imagecontent_test.cpp: the image content of a box: its stored forms (and the linked picture's
// size that is never trusted), the image commands as stored fields and query answers, the check
// of the halftone options, the size from pixels, the fitting into a rectangle, the retrieve that
// loads or reuses an image packet, and the picture drawn in the box's content frame.
#include "boxes/boxfixture.h"

#include "boxes/content/contentcmds.h"
#include "boxes/content/image/imagecontent.h"
#include "boxes/content/measureseams.h"
#include "boxes/draw/boxdraw.h"
#include "boxes/draw/boxwork.h"
#include "core/token.h"
#include "core/valtest.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/textpackets.h"
#include "engine/tokenparam.h"
#include "files/namepacket.h"
#include "graphics/imagelayer.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "boxes/qmg2/qmg2read.h"
#include "support/qmg2writer.h"
#include "display/dspstate.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One in 16.16 fixed point, the form in which scales, offsets, angles, brightness and contrast are
// stored and answered: 30.5 degrees is 30 * kOne + kOne / 2, or 0x1E8000.
constexpr LONG kOne = 0x10000;

// Writes real picture files for the tests and loads them as image packets. The paths are kept so
// that the files outlive the whole test body: a linked packet only names its file, so the file
// must still be there when the picture is measured or drawn.
class ImageContent : public BoxTest {
protected:
    void TearDown() override
    {
        // A path is listed even when its file could not be opened, so removing may fail here; the
        // result is ignored on purpose.
        for (const std::string& path : m_files)
            std::remove(path.c_str());
        BoxTest::TearDown();
    }
    // A file of the bytes under a name of this test's own.
    std::string File(const std::string& leaf, const std::vector<BYTE>& bytes)
    {
        // The process id keeps test programs running at the same time apart. Within one process
        // only the leaf tells files apart, so two calls with the same leaf write over each other.
        const std::string path = "/tmp/qm-imagecontent-" + std::to_string(getpid()) + "-" + leaf;
        FILE* f = std::fopen(path.c_str(), "wb");
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand
        // in a function that returns one. The null check below does the work of leaving early.
        EXPECT_NE(f, nullptr);
        if (f != nullptr) {
            EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
            std::fclose(f);
        }
        m_files.push_back(path);
        return path;
    }
    // A PNG of cx x cy pixels, all opaque red.
    std::string Png(const std::string& leaf, UINT cx, UINT cy)
    {
        // The cast makes the product a size_t from the start, so it is not computed in UINT. The
        // vector starts as zeros, so the loop needs to set only the red and the alpha byte of each
        // pixel.
        std::vector<BYTE> rgba(size_t(cx) * cy * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 255;
            rgba[i + 3] = 255;
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = cx;
        image.height = cy;
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t cb = 0;
        // With no memory given, libpng only reports in cb how many bytes are needed; the second
        // call writes them. The final resize cuts the buffer to the count the second call reports.
        EXPECT_NE(png_image_write_to_memory(&image, nullptr, &cb, 0, rgba.data(), 0, nullptr), 0);
        std::vector<BYTE> bytes(cb);
        EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &cb, 0, rgba.data(), 0, nullptr), 0);
        bytes.resize(cb);
        return File(leaf, bytes);
    }
    // A QMG2 picture of 2,400 x 1,200 units at 1,200 units per inch holding one rectangle.
    static std::vector<BYTE> Qmg2Bytes()
    {
        using namespace qmg2w;
        const Bytes rect = Rec(kQmg2Rectangle, Body().U16(0x8000).C16(10).C16(20).C16(30).C16(40).C16(0).C16(0));
        // The bounds are what the loader measures: the retrieve test expects exactly 2400 and 1200
        // as the native size of this picture.
        return qmg2w::File(0, RECT{0, 0, 2400, 1200}, {rect});
    }
    std::string Qmg2(const std::string& leaf) { return File(leaf, Qmg2Bytes()); }
    // The content drawn, transformed, into the device as the current view's.
    static int Paint(CGIBASE* pGi, BOXCONTENTREC* pContent)
    {
        VIEWSTATE view{};
        view.gfxBase = pGi;
        // Drawing takes its device from the global view, so a view holding pGi stands in for the
        // length of the call. The earlier pointer must be put back before returning, since view is
        // a local object and g_dsp would otherwise keep a dangling pointer.
        VIEWSTATE* pWas = g_dsp.pView;
        g_dsp.pView = &view;
        const int r = BoxPaintContent(pContent, nullptr, nullptr, kBoxDrawTransformed);
        g_dsp.pView = pWas;
        return r;
    }
    // An image packet of the layer naming the file, internal or linked.
    WORD Picture(const std::string& path, BOOL fInternal)
    {
        // The name record wants a non-const pointer and points straight into path, so it may be
        // used only while path lives.
        QMFNAME name{kQmfnAnsi, const_cast<char*>(path.c_str()), nullptr};
        WORD wId = 0;
        // Returns the packet's id. When the load fails and sets nothing, the id is 0, which the
        // records treat as no picture; tests that depend on a packet assert that it is not 0.
        EXPECT_EQ(GfxImageLoadFile(&name, fInternal, 0, &wId), 0);
        return wId;
    }
    std::vector<std::string> m_files;
};

// Runs one command on the record as a token with the given cells, and returns the command's own
// code, where 0 is success. The token lives only for this call. Commands with a file name cell are
// built by hand in the tests instead.
int Apply(IMAGECONTENT* pRec, WORD wNumber, std::initializer_list<TESTCELL> cells, BOOL fFromCode = TRUE)
{
    CQMToken tok(wNumber);
    FillToken(tok, cells);
    return ImageContentApply(pRec, &tok, fFromCode);
}

// Returns the raw value of the query's first cell, or -1 when the query gives no cell. Reals come
// back in fixed point, so 3.0 is 3 * kOne. A genuine answer of -1 would look the same as no cell.
LONG Ask(const IMAGECONTENT& rec, WORD wQuery)
{
    // Starts at -1 so that a query which forgets to write the count is caught: a null array must
    // come with a count of exactly 0.
    int n = -1;
    TOKENPARAM* p = ImageContentQuery(rec, wQuery, &n);
    EXPECT_EQ(p == nullptr, n == 0);
    const LONG l = p != nullptr ? p[0].GetValue() : -1;
    EngParamArrayFree(p);
    return l;
}

// The override form of the record as bytes. Packet ids do not stand in the bytes but in a list of
// their own, handed out through pIds when a test has to read the form back.
std::vector<BYTE> Override(const IMAGECONTENT& rec, std::vector<WORD>* pIds = nullptr)
{
    BOXWRITER w;
    ImageContentWriteOverride(rec, w);
    if (pIds != nullptr)
        *pIds = w.ids;
    return w.bytes;
}

// Reads the bytes as a full section or an override form and turns the exception into its code; 0
// means that the read went through. The reader's end is the real end of the vector, so a stored
// length can be made to disagree with it.
int DamageCode(const std::vector<BYTE>& bytes, bool fFull)
{
    IMAGECONTENT rec;
    BOXREADER r{bytes.data(), bytes.data() + bytes.size()};
    BOXIDLIST ids{nullptr, 0, 0};
    try {
        if (fFull)
            ImageContentReadFull(&rec, r, ids);
        else
            ImageContentReadOverride(&rec, r, ids);
    } catch (const CQuillmarkException& e) {
        return e.GetCode();
    }
    return 0;
}

// ---- Stored forms ----

TEST_F(ImageContent, FullSectionIsFiftySixBytesWithTheIdInTheList)
{
    const std::string path = Png("full.png", 4, 2);
    const WORD wId = Picture(path, TRUE);
    IMAGECONTENT rec;
    ImageContentReset(&rec, FALSE);
    ImageContentSetPacket(&rec, wId);
    rec.wNativeWidth = 300;
    rec.wNativeHeight = 150;
    ASSERT_EQ(Apply(&rec, kCmdBoxImageRotate, {CI(45)}), 0);
    BOXWRITER w;
    ImageContentWriteFull(rec, w);
    // Two length bytes and 56 bytes of fields. The length is stored low byte first and does not
    // count itself, hence 56, 0 at the front of 58 bytes.
    ASSERT_EQ(w.bytes.size(), 58u);
    EXPECT_EQ(w.bytes[0], 56);
    EXPECT_EQ(w.bytes[1], 0);
    EXPECT_EQ(w.ids, std::vector<WORD>{wId});

    IMAGECONTENT back;
    // Filled with values a fresh record would not have, so that the checks below prove the read
    // clears them and does not merely leave them at 0.
    back.wSubMask = 0xFFFF;
    back.bRefChange = 1;
    BOXREADER r{w.bytes.data(), w.bytes.data() + w.bytes.size()};
    BOXIDLIST ids{w.ids.data(), w.ids.size(), 0};
    ImageContentReadFull(&back, r, ids);
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_EQ(back.wSubMask, 0) << "reading clears the sub-mask";
    EXPECT_EQ(back.bRefChange, 0) << "and the box's own reference";
    EXPECT_EQ(back.wImageId, wId);
    EXPECT_EQ(back.wNativeWidth, 300) << "an internal picture keeps its stored size";
    EXPECT_EQ(back.lRotation, 45 * kOne);
    // The halftone was never set, so its default has to survive the trip through the section too.
    EXPECT_EQ(back.alHalftone[4], kImageHalftoneDefault);

    // A section shorter than its fields, or one whose length passes the bytes, is damage.
    std::vector<BYTE> shorter = w.bytes;
    // Length and buffer are shortened together, 55 and 2 + 55 = 57 bytes, so they agree with each
    // other and only the section being smaller than its fields can be the complaint.
    shorter[0] = 55;
    shorter.resize(57);
    EXPECT_EQ(DamageCode(shorter, true), kBoxErrDamaged);
    std::vector<BYTE> cut = w.bytes;
    // The opposite case: the length still says 56, but only 38 bytes follow it.
    cut.resize(40);
    EXPECT_EQ(DamageCode(cut, true), kBoxErrDamaged);
}

TEST_F(ImageContent, OverrideFormsRoundTripAndTheReferenceCarriesTheSize)
{
    const WORD wId = Picture(Png("over.png", 4, 2), TRUE);
    IMAGECONTENT referenced;
    ImageContentSetPacket(&referenced, wId);
    referenced.wNativeWidth = 48;
    referenced.wNativeHeight = 24;
    std::vector<WORD> ids;
    const std::vector<BYTE> b = Override(referenced, &ids);
    EXPECT_EQ(ids, std::vector<WORD>{wId});
    // Length 8, then the mask 0xC000 low byte first, two single bytes for the reference, and the
    // size 48 by 24 as two words: 2 + 2 + 4 = 8. The id itself is in the list, not here.
    EXPECT_EQ(b, (std::vector<BYTE>{8, 0, 0x00, 0xC0, 1, 1, 48, 0, 24, 0}))
        << "group 0x8000 with an id writes the native size too";

    // Takes a command for each rendering group and no picture, so the reference bits 0x8000 and
    // 0x4000 must stay clear. Ten commands give the nine bits of 0x3FE0, because fill and
    // monochrome are both flags of one group.
    IMAGECONTENT every;
    for (WORD n : {kCmdBoxImageFill, kCmdBoxImageMonochrome})
        ASSERT_EQ(Apply(&every, n, {CI(1)}), 0);
    ASSERT_EQ(Apply(&every, kCmdBoxImageScaling, {CI(2), CI(3)}), 0);
    ASSERT_EQ(Apply(&every, kCmdBoxImageMove, {CI(1), CI(-1)}), 0);
    ASSERT_EQ(Apply(&every, kCmdBoxImageRotate, {CI(90)}), 0);
    ASSERT_EQ(Apply(&every, kCmdBoxImageBlackWhiteThreshold, {CI(200)}), 0);
    ASSERT_EQ(Apply(&every, kCmdBoxImageBrightness, {CI(1)}), 0);
    ASSERT_EQ(Apply(&every, kCmdBoxImageContrast, {CI(-1)}), 0);
    ASSERT_EQ(Apply(&every, kCmdBoxImageDitherMethod, {CI(3), CI(8)}), 0);
    ASSERT_EQ(Apply(&every, kCmdBoxImageHalfToneOptions, {CI(1), CI(60), CI(15), CI(75), CI(0), CI(45)}), 0);
    EXPECT_EQ(every.wSubMask, 0x3FE0);

    struct ROW {
        const char* name;
        IMAGECONTENT rec;
    } rows[] = {{"reference and size", referenced}, {"every rendering group", every}, {"nothing", IMAGECONTENT{}}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<WORD> written;
        const std::vector<BYTE> bytes = Override(row.rec, &written);
        // Read into a fresh record, so whatever the form leaves out stays at its default; writing
        // that record again must then give the same bytes.
        IMAGECONTENT back;
        BOXREADER r{bytes.data(), bytes.data() + bytes.size()};
        BOXIDLIST list{written.data(), written.size(), 0};
        ImageContentReadOverride(&back, r, list);
        EXPECT_EQ(r.Left(), 0u);
        // Bytes and ids are read from two separate streams, and both must be used up; an id left
        // over would mean that the reader and the writer disagree about which groups carry one.
        EXPECT_TRUE(list.Exhausted());
        EXPECT_EQ(Override(back), bytes) << "written again, the form is the same";
        EXPECT_EQ(back.bFlags, row.rec.bFlags);
        EXPECT_EQ(back.bDither, row.rec.bDither);
        EXPECT_EQ(back.alHalftone[1], row.rec.alHalftone[1]);
    }
    EXPECT_EQ(Override(IMAGECONTENT{}), (std::vector<BYTE>{0, 0})) << "an empty form is a single 0";
    // A form whose groups run past its length is damage.
    EXPECT_EQ(DamageCode({4, 0, 0x00, 0x10, 1, 2}, false), kBoxErrDamaged);
}

// A linked file can change after the box was stored, so its stored size is dropped on reading and
// taken from the file when asked for. An internal picture travels with its packet and keeps the
// stored size.
TEST_F(ImageContent, ALinkedPicturesStoredSizeIsMeasuredAgain)
{
    const std::string path = Png("linked.png", 300, 150);
    const WORD wLinked = Picture(path, FALSE);
    const WORD wInternal = Picture(path, TRUE);
    EXPECT_EQ(EngPacketFlagsTest(m_pArea, wLinked), 0);
    EXPECT_EQ(EngPacketFlagsTest(m_pArea, wInternal), 1);
    for (WORD wId : {wLinked, wInternal}) {
        SCOPED_TRACE(wId == wLinked ? "linked" : "internal");
        IMAGECONTENT rec;
        ImageContentSetPacket(&rec, wId);
        // A size that is plainly wrong for a 300 x 150 picture, so the result shows whether it
        // came from the stored fields or from a new measurement.
        rec.wNativeWidth = 7;
        rec.wNativeHeight = 7;
        BOXWRITER w;
        ImageContentWriteFull(rec, w);
        IMAGECONTENT back;
        BOXREADER r{w.bytes.data(), w.bytes.data() + w.bytes.size()};
        BOXIDLIST ids{w.ids.data(), w.ids.size(), 0};
        ImageContentReadFull(&back, r, ids);
        const bool fLinked = wId == wLinked;
        // The full read only sets a linked picture's size to 0; the measuring happens in
        // ImageContentNativeSize, which gives 300 * 1200 / 96 = 3750 and 150 * 1200 / 96 = 1875.
        EXPECT_EQ(back.wNativeWidth, fLinked ? 0 : 7);
        WORD cx = 0;
        WORD cy = 0;
        ASSERT_TRUE(ImageContentNativeSize(&back, &cx, &cy));
        // 300 x 150 pixels at the 96 dots per inch of a PNG that names none.
        EXPECT_EQ(cx, fLinked ? 3750 : 7);
        EXPECT_EQ(cy, fLinked ? 1875 : 7);
        EXPECT_EQ(Ask(back, kCmdEnvBoxContentInternal), fLinked ? 0 : 1);
    }
    IMAGECONTENT none;
    EXPECT_EQ(Ask(none, kCmdEnvBoxContentInternal), -1) << "no cell without a picture";
}

// ---- Commands and queries ----

TEST_F(ImageContent, CommandsStoreTheirFieldsAndTheQueriesReadThem)
{
    // Each row runs its commands in order on one freshly reset record and then asks a single
    // query. Order matters in the rows with two commands. A rotation of 30 on a picture flipped
    // across is answered as 360 - 30 = 330.
    struct ROW {
        const char* name;
        std::vector<std::pair<WORD, std::vector<TESTCELL>>> commands;
        WORD wQuery;
        LONG lAnswer;
    } rows[] = {
        {"rotation of a picture flipped across", {{kCmdBoxImageFlipX, {CI(1)}}, {kCmdBoxImageRotate, {CI(30)}}},
         kCmdEnvBoxImageRotation, 330 * kOne},
        {"rotation unflipped, a real", {{kCmdBoxImageRotate, {CJ(30.5)}}}, kCmdEnvBoxImageRotation, 30 * kOne + kOne / 2},
        {"flip across", {{kCmdBoxImageFlipX, {CI(1)}}}, kCmdEnvBoxImageFlipX, 1},
        {"flip down", {{kCmdBoxImageFlipY, {CI(1)}}}, kCmdEnvBoxImageFlipY, 1},
        {"transparent", {{kCmdBoxImageFill, {CI(1)}}}, kCmdEnvBoxImageFill, 1},
        {"white", {{kCmdBoxImageFill, {CI(2)}}}, kCmdEnvBoxImageFill, 2},
        {"background off", {{kCmdBoxImageShowBackground, {CI(0)}}}, kCmdEnvBoxImagePageBackground, 0},
        {"background by default", {}, kCmdEnvBoxImagePageBackground, 1},
        {"inverted", {{kCmdBoxImageInvertColors, {CI(1)}}}, kCmdEnvBoxImageInvertColors, 1},
        {"threshold", {{kCmdBoxImageBlackWhiteThreshold, {CI(99)}}}, kCmdEnvBoxImageBlackWhiteThreshold, 99},
        {"threshold by default", {}, kCmdEnvBoxImageBlackWhiteThreshold, 127},
        {"scale y", {{kCmdBoxImageScaling, {CI(2), CI(3)}}}, kCmdEnvBoxImageScalingY, 3 * kOne},
        {"offset x", {{kCmdBoxImageMove, {CI(-2), CI(1)}}}, kCmdEnvBoxImageTranslationX, -2 * kOne},
        {"contrast", {{kCmdBoxImageContrast, {CJ(-0.25)}}}, kCmdEnvBoxImageContrast, -kOne / 4},
        {"default method answers 6", {}, kCmdEnvBoxImageDitherMethod, 6},
        {"default source answers 6", {}, kCmdEnvBoxImageDitherSource, 6},
        {"ordered dither", {{kCmdBoxImageDitherMethod, {CI(2), CI(1)}}}, kCmdEnvBoxImageDitherMethod, 2},
        {"the printer's source", {{kCmdBoxImageDitherMethod, {CI(2), CI(1)}}}, kCmdEnvBoxImageDitherSource, 1},
        {"external source", {{kCmdBoxImageDitherMethod, {CI(1), CI(8)}}}, kCmdEnvBoxImageDitherSource, 8},
        {"method 6 is the default again",
         {{kCmdBoxImageDitherMethod, {CI(3), CI(0)}}, {kCmdBoxImageDitherMethod, {CI(6), CI(6)}}},
         kCmdEnvBoxImageDitherMethod, 6},
        {"another method leaves the nibble",
         {{kCmdBoxImageDitherMethod, {CI(3), CI(0)}}, {kCmdBoxImageDitherMethod, {CI(5), CI(4)}}},
         kCmdEnvBoxImageDitherSource, 0},
        {"halftone screen", {{kCmdBoxImageHalfToneOptions, {CI(1), CI(85), CI(15), CI(75), CI(0), CI(45)}}},
         kCmdEnvBoxImageHalftoneAngle3, 45 * kOne},
        {"halftone off resets the five",
         {{kCmdBoxImageHalfToneOptions, {CI(1), CI(85), CI(15), CI(75), CI(0), CI(45)}},
          {kCmdBoxImageHalfToneOptions, {CI(0)}}},
         kCmdEnvBoxImageHalftoneScreenLPI, kImageHalftoneDefault},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        IMAGECONTENT rec;
        // The reset gives the defaults that the rows without commands ask for, such as threshold
        // 127 and a shown background. FALSE asks for an ordinary picture, TRUE for a watermark's.
        ImageContentReset(&rec, FALSE);
        for (const auto& [wNumber, cells] : row.commands) {
            CQMToken tok(wNumber);
            FillToken(tok, cells);
            ASSERT_EQ(ImageContentApply(&rec, &tok, TRUE), 0);
        }
        EXPECT_EQ(Ask(rec, row.wQuery), row.lAnswer);
    }
    // Normal after transparent clears both fill bits and marks both, so the form carries it.
    IMAGECONTENT fill;
    ASSERT_EQ(Apply(&fill, kCmdBoxImageFill, {CI(1)}), 0);
    ASSERT_EQ(Apply(&fill, kCmdBoxImageFill, {CI(0)}), 0);
    EXPECT_EQ(fill.bFlags & kImageFillBits, 0);
    // The change mask is what tells "set to normal" from "never set": the fill bits are 0 in both
    // cases, but only here are they marked as changed.
    EXPECT_EQ(fill.bFlagChange, kImageFillBits);
    IMAGECONTENT styled;
    styled.bFlags = BYTE(styled.bFlags | 1);   // a style's transparent picture
    std::vector<BYTE> b = Override(fill);
    BOXREADER r{b.data(), b.data() + b.size()};
    BOXIDLIST ids{nullptr, 0, 0};
    // Read over a record that already holds a style's values. The form names both fill bits as
    // changed and holds them as 0, so the style's transparent bit is cleared; without the mask it
    // would remain.
    ImageContentReadOverride(&styled, r, ids);
    EXPECT_EQ(styled.bFlags & kImageFillBits, 0) << "the box's normal fill over the style's";
    // A watermark's picture starts at brightness 0.75.
    IMAGECONTENT mark;
    ImageContentReset(&mark, TRUE);
    EXPECT_EQ(Ask(mark, kCmdEnvBoxImageBrightness), 0xC000);
}

// The first cell decides how many must follow: 0 stands alone, 1 needs five more, and another
// value is refused even with six cells. Here 0 means accepted and 1 refused.
TEST_F(ImageContent, HalftoneOptionsNeedTheirParameterCount)
{
    struct ROW {
        const char* name;
        std::vector<TESTCELL> cells;
        int nValid;
    } rows[] = {
        {"off with one", {CI(0)}, 0},
        {"on with six", {CI(1), CI(60), CI(1), CI(2), CI(3), CI(4)}, 0},
        {"off with two", {CI(0), CI(60)}, 1},
        {"on with five", {CI(1), CI(60), CI(1), CI(2), CI(3)}, 1},
        {"two with six", {CI(2), CI(60), CI(1), CI(2), CI(3), CI(4)}, 1},
        {"nothing", {}, 1},
    };
    const IMAGECONTENT rec;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(kCmdBoxImageHalfToneOptions);
        FillToken(tok, row.cells);
        EXPECT_EQ(ImageContentValidate(rec, tok), row.nValid);
    }
    // This token gets no cells at all and still passes, so the count is checked only for the
    // halftone command.
    CQMToken other(kCmdBoxImageMove);
    EXPECT_EQ(ImageContentValidate(rec, other), 0) << "the other commands are accepted";
}

// ---- Measures ----

TEST_F(ImageContent, SizeFromPixelsDoublesTheResolutionUntilItFits)
{
    // The size is pixels * 1200 / resolution, so 4,000 pixels at 300 give 16,000. For 20,000
    // pixels that is 80,000, then 40,000 at 600, and 20,000 at 1200, the first that fits; the
    // height follows the same doubling and ends at 300 * 1200 / 1200 = 300. One pixel at 2400
    // comes to half a unit, cut to 0, and is refused.
    struct ROW {
        const char* name;
        RECT rc;
        LONG lResX, lResY;
        int nAnswer;
        LONG cx, cy;
    } rows[] = {
        {"4,000 pixels at 300 dpi", {0, 0, 4000, 300}, 300, 300, 0, 16000, 1200},
        {"20,000 pixels double twice", {0, 0, 20000, 300}, 300, 300, 0, 20000, 300},
        {"from an origin", {100, 100, 400, 700}, 300, 150, 0, 1200, 4800},
        {"empty", {5, 5, 5, 9}, 300, 300, 1, 0, 0},
        {"too wide", {0, 0, 0x8000, 10}, 300, 300, 1, 0, 0},
        {"no x resolution", {0, 0, 10, 10}, 0, 300, 1, 0, 0},
        {"no y resolution", {0, 0, 10, 10}, 300, 0, 1, 0, 0},
        {"a size of 0", {0, 0, 1, 1}, 2400, 2400, 1, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Not 0 at the start, because a refused size must set both results to 0 and not leave them
        // as they were.
        LONG cx = -1;
        LONG cy = -1;
        EXPECT_EQ(ImageSizeFromPixels(row.rc, row.lResX, row.lResY, &cx, &cy), row.nAnswer);
        EXPECT_EQ(cx, row.cx);
        EXPECT_EQ(cy, row.cy);
    }
}

// In these rectangles right and bottom hold a width and a height, not edges. The 200 x 100 picture
// in the area at 10, 20 of 400 x 400 becomes 400 x 200, with its top at 20 + (400 - 200) / 2 =
// 120.
TEST_F(ImageContent, FitRectKeepsTheAspectAndCentresTheOtherAxis)
{
    struct ROW {
        const char* name;
        WORD cx, cy;
        RECT area;
        RECT out;
    } rows[] = {
        {"wide picture in a square", 200, 100, {10, 20, 400, 400}, {10, 120, 400, 200}},
        {"tall picture in a square", 100, 200, {10, 20, 400, 400}, {110, 20, 200, 400}},
        {"no native height", 100, 0, {0, 0, 400, 400}, {0, 200, 400, 0}},
        {"no native width", 0, 100, {0, 0, 400, 400}, {200, 0, 0, 400}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        IMAGECONTENT rec;
        // A native size of 0 on one axis must not lead to a division by zero: the fitted extent on
        // that axis is 0 and its position is the middle of the area, 200 of 400.
        rec.wNativeWidth = row.cx;
        rec.wNativeHeight = row.cy;
        RECT out{};
        LONG lHeight = -1;
        ImageFitRect(&rec, row.area, &out, &lHeight);
        EXPECT_EQ(out.left, row.out.left);
        EXPECT_EQ(out.top, row.out.top);
        EXPECT_EQ(out.right, row.out.right);
        EXPECT_EQ(out.bottom, row.out.bottom);
        // The height is also handed out by itself and must equal the one in the rectangle,
        // including the 0 of a picture without native height.
        EXPECT_EQ(lHeight, row.out.bottom);
    }
}

// The smaller of the two ratios decides. For 1200 x 600 in a room of 3600 x 9000 the width allows
// 3 times, giving 3600 x 1800; in 3600 x 900 the height allows only 1.5 times, giving 1800 x 900.
// The picture is enlarged as readily as it is reduced.
TEST_F(ImageContent, TheLayoutsContentSizeIsThePictureFittedIntoTheRoom)
{
    // 96 x 48 pixels at 96 dots per inch: 1,200 x 600 units.
    const WORD wId = Picture(Png("size.png", 96, 48), TRUE);
    ASSERT_NE(wId, 0);
    struct ROW {
        const char* name;
        bool fPicture;
        BYTE bOption;
        WORD wRoom, hRoom;
        WORD wOut, hOut;
    } rows[] = {
        {"a box's width and the page's height", true, 0, 3600, 9000, 3600, 1800},
        {"a room lower than the picture", true, 0, 3600, 900, 1800, 900},
        {"a smaller room", true, 0, 600, 600, 600, 300},
        {"proportions let go keep the room", true, kBoxOptionFreeAspect, 3600, 9000, 3600, 9000},
        {"no picture keeps the room", false, 0, 3600, 9000, 3600, 9000},
    };
    IMAGECONTENT withPicture;
    ImageContentSetPacket(&withPicture, wId);
    IMAGECONTENT empty;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXCONTENTATTR content{};
        content.bType = kBoxCtImage;
        content.bOption = row.bOption;
        content.pImage = row.fPicture ? &withPicture : &empty;
        // Both go in as the room and come out as the size, so they are copied from the row; when
        // nothing is fitted they come back unchanged.
        WORD w = row.wRoom, h = row.hRoom;
        BoxImageContentSize(content, &w, &h);
        EXPECT_EQ(w, row.wOut);
        EXPECT_EQ(h, row.hOut);
        content.pImage = nullptr;   // the records are the test's, not the content's to free
    }
    ImageContentSetPacket(&withPicture, 0);
}

// The method is the low nibble of the dither byte, so 0x13 counts as method 3 just as 3 does.
// Modes 0 and 4 are left alone even under error diffusion.
TEST_F(ImageContent, ColourEnhancementTurnsOnErrorDiffusion)
{
    struct ROW {
        const char* name;
        int nMode;
        BYTE bDither;
        int nAfter;
    } rows[] = {
        {"mode 0 unchanged", 0, 3, 0},
        {"mode 4 unchanged", 4, 3, 4},
        {"error diffusion sets mode 3", 1, 0x13, 3},
        {"ordered dither keeps the mode", 1, 2, 1},
        {"the default method takes the screen's class (1)", 2, 0, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A new device for each row, since the call changes the device's mode and the next row
        // would otherwise start from it.
        CGIBASE dev{0};
        (void)dev.BmColorEnhanceSet(row.nMode);
        // The return value is the mode from before the change, which a caller can use to put the
        // device back after drawing.
        EXPECT_EQ(ImageColorEnhance(&dev, row.bDither), row.nMode) << "the mode first reported";
        EXPECT_EQ(dev.BmColorEnhanceQuery(), row.nAfter);
    }
}

// ---- Retrieve and save ----

// The render operations change how the picture is drawn, never which picture it is; the use
// counts follow the reference the box holds.
TEST_F(ImageContent, RenderOperationsKeepThePictureAndUsesFollowTheHeldReference)
{
    const WORD wOwn = Picture(Qmg2("own.qmg"), TRUE);
    const WORD wOther = Picture(Qmg2("other.qmg"), TRUE);
    ASSERT_NE(wOwn, 0);
    ASSERT_NE(wOther, 0);
    IMAGECONTENT rec;
    ImageContentSetPacket(&rec, wOwn);
    rec.wNativeWidth = 2400;
    rec.wNativeHeight = 1200;
    // The size was assigned directly and not through a command, so its group has to be marked by
    // hand; the reset below must then leave this bit standing.
    rec.wSubMask |= kImageGroupNativeSize;
    ASSERT_EQ(Apply(&rec, kCmdBoxImageFlipX, {CI(1)}), 0);
    ASSERT_EQ(Apply(&rec, kCmdBoxImageBrightness, {CI(1)}), 0);

    // Reset of the rendering: the options go back to their defaults, the picture stays.
    IMAGECONTENT reset = rec;
    ImageContentResetRender(&reset);
    EXPECT_EQ(reset.wImageId, wOwn);
    EXPECT_EQ(reset.wNativeWidth, 2400);
    // An exact comparison: the bits of the flag and brightness groups must be gone, so the record
    // no longer overrides a style's rendering, while reference and size stay.
    EXPECT_EQ(reset.wSubMask, kImageGroupReference | kImageGroupNativeSize);
    EXPECT_EQ(reset.bFlags, kImageShowBackground);
    EXPECT_EQ(reset.lBrightness, 0);
    EXPECT_TRUE(ImageContentHasPacket(reset));

    // Copying the rendering onto another picture: that box keeps its picture and size.
    IMAGECONTENT other;
    ImageContentSetPacket(&other, wOther);
    other.wNativeWidth = 600;
    ImageContentCopyRender(&other, rec);
    EXPECT_EQ(other.wImageId, wOther);
    EXPECT_EQ(other.wNativeWidth, 600);
    EXPECT_EQ(other.bFlags & kImageFlipX, kImageFlipX);
    EXPECT_EQ(other.lBrightness, kOne);
    // The group bits are copied along with the values; without them the copied rendering would not
    // be written in the other box's override form.
    EXPECT_EQ(other.wSubMask & (kImageGroupFlags | kImageGroupBrightness), kImageGroupFlags | kImageGroupBrightness);
    EXPECT_EQ(other.wSubMask & kImageGroupReference, kImageGroupReference) << "its own reference group stays";

    // An overlay of flags merges only the bits its change mask names.
    IMAGECONTENT over;
    over.wSubMask = kImageGroupFlags;
    over.bFlagChange = kImageInverted;
    over.bFlags = kImageInverted;   // and no flip: not named, so not taken
    IMAGECONTENT merged = rec;
    ImageContentOverlay(&merged, over);
    // The inversion comes from the overlay and the flip from rec. Taking the overlay's flag byte
    // as a whole would have lost the flip, as that bit is 0 there.
    EXPECT_EQ(merged.bFlags & (kImageInverted | kImageFlipX), kImageInverted | kImageFlipX);
    EXPECT_EQ(merged.wImageId, wOwn) << "no reference group: the picture stays";

    // Use counts: the held reference, or every present id.
    struct ROW {
        // The expected number serves twice: as the call's return value and as the change in the
        // packet's use count. With fHeldOnly set, a reference counts only if the change byte marks
        // it as the box's own.
        const char* name;
        BYTE bChange;
        BOOL fHeldOnly;
        int nChanged;
    } rows[] = {
        {"a held reference counts", kImageHasPacket, TRUE, 1},
        {"a style's reference is not the box's", 0, TRUE, 0},
        {"all references count", 0, FALSE, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        IMAGECONTENT r = rec;
        r.bRefChange = row.bChange;
        const LONG lBefore = Uses(wOwn);
        EXPECT_EQ(ImageContentAdjustCount(r, TRUE, row.fHeldOnly), row.nChanged);
        EXPECT_EQ(Uses(wOwn), lBefore + row.nChanged);
        // Takes back what the call before added, so the count is at its starting value again and
        // the rows do not depend on each other.
        EXPECT_EQ(ImageContentAdjustCount(r, FALSE, row.fHeldOnly), row.nChanged);
        EXPECT_EQ(Uses(wOwn), lBefore);
    }
    ImageContentSetPacket(&rec, 0);
    ImageContentSetPacket(&other, 0);
}

// The first cell picks the way: 0 leaves the file external, 1 takes it into a new packet, 2 looks
// for a packet that already records the file. The steps build on each other, since the third needs
// the packet the second made.
TEST_F(ImageContent, RetrieveLoadsOrReusesAnImagePacket)
{
    const std::string a = Qmg2("a.qmg");
    const std::string b = Png("b.png", 600, 300);
    QMFNAME nameA{kQmfnAnsi, const_cast<char*>(a.c_str()), nullptr};
    QMFNAME nameB{kQmfnAnsi, const_cast<char*>(b.c_str()), nullptr};

    // Make internal: a new packet holding the file, measured from its start record.
    IMAGECONTENT rec;
    CQMToken load(kCmdBoxImageRetrieve);
    load.SetParamCount(2);
    load.SetParamInteger(0, 1);
    load.SetParamFileName(1, &nameA);
    ASSERT_EQ(ImageContentApply(&rec, &load, TRUE), 0);
    const WORD wA = rec.wImageId;
    ASSERT_NE(wA, 0);
    EXPECT_EQ(getPrefixType(m_pArea, wA), kImagePacketType);
    EXPECT_EQ(EngPacketFlagsTest(m_pArea, wA), 1);
    EXPECT_EQ(rec.wNativeWidth, 2400);
    EXPECT_EQ(rec.wNativeHeight, 1200);
    EXPECT_EQ(rec.wSubMask & kImageGroupReference, kImageGroupReference);

    // Leave external: the second picture's packet only names it.
    IMAGECONTENT other;
    ASSERT_EQ(Apply(&other, kCmdBoxImageRetrieve, {CI(0)}), 0) << "no file name: an empty reference";
    CQMToken link(kCmdBoxImageRetrieve);
    link.SetParamCount(2);
    link.SetParamInteger(0, 0);
    link.SetParamFileName(1, &nameB);
    ASSERT_EQ(ImageContentApply(&other, &link, TRUE), 0);
    const WORD wB = other.wImageId;
    EXPECT_EQ(EngPacketFlagsTest(m_pArea, wB), 0);
    EXPECT_EQ(other.wNativeWidth, 7500);   // 600 pixels at 96 dpi

    // Use internal: the first packet recording the same file is taken with a use of its own.
    const LONG lUses = Uses(wB);
    IMAGECONTENT reuse;
    CQMToken use(kCmdBoxImageRetrieve);
    use.SetParamCount(2);
    use.SetParamInteger(0, 2);
    use.SetParamFileName(1, &nameB);
    ASSERT_EQ(ImageContentApply(&reuse, &use, TRUE), 0);
    // The packet found is the linked one: "use internal" matches on the recorded file name and
    // does not ask whether the packet holds the picture's bytes.
    EXPECT_EQ(reuse.wImageId, wB);
    EXPECT_EQ(Uses(wB), lUses + 1);
    EXPECT_EQ(reuse.wNativeWidth, 7500);
    {
        int n = 0;
        TOKENPARAM* p = ImageContentQuery(reuse, kCmdEnvBoxContentFilename, &n);
        ASSERT_EQ(n, 1);
        char sz[512] = {};
        EXPECT_GT(WioQMFNameToAnsi(static_cast<const QMFNAME*>(p[0].GetPointer()), sz, sizeof sz), 0);
        EXPECT_EQ(std::string(sz), b) << "the file the packet records";
        EngParamArrayFree(p);
    }
    // No packet records the file: the reference stays empty with its bits set.
    const std::string c = Png("c.png", 2, 2);
    QMFNAME nameC{kQmfnAnsi, const_cast<char*>(c.c_str()), nullptr};
    // Only the file name is replaced; the count of two cells and the mode 2 remain from the step
    // before.
    use.SetParamFileName(1, &nameC);
    ASSERT_EQ(ImageContentApply(&reuse, &use, FALSE), 0);
    EXPECT_EQ(reuse.wImageId, 0);
    // Finding nothing is a success, not an error. The bit is set in both the change and the
    // presence byte, so the box states an empty reference of its own in place of the picture it
    // had.
    EXPECT_EQ(reuse.bRefChange & reuse.bRefPresence & kImageHasPacket, kImageHasPacket);
    EXPECT_EQ(Uses(wB), lUses) << "the picture the box brought itself was given back";
    EXPECT_EQ(Ask(reuse, kCmdEnvBoxContentFilename), -1) << "no cell without a picture";

    // A format the layer cannot take is a conversion error, and nothing is made.
    const std::string text = File("d.txt", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
    QMFNAME nameD{kQmfnAnsi, const_cast<char*>(text.c_str()), nullptr};
    // Asked from the id after wB on, where a packet left behind by the failed load would show. The
    // same answer before and after means that the load made none.
    const DWORD dwBefore = getPrefix(m_pArea, kImagePacketType, wB + 1);
    link.SetParamFileName(1, &nameD);
    EXPECT_EQ(ImageContentApply(&other, &link, TRUE), kGfxImageErrConvert);
    EXPECT_EQ(getPrefix(m_pArea, kImagePacketType, wB + 1), dwBefore);
}

TEST_F(ImageContent, SaveWritesThePictureInItsOwnFormat)
{
    const std::string a = Qmg2("save.qmg");
    IMAGECONTENT rec;
    ImageContentSetPacket(&rec, Picture(a, TRUE));
    const std::string out = "/tmp/qm-imagecontent-" + std::to_string(getpid()) + "-out.qmg";
    // Listed before anything is written, so TearDown removes the file even if an assertion ends
    // the test early.
    m_files.push_back(out);
    QMFNAME name{kQmfnAnsi, const_cast<char*>(out.c_str()), nullptr};
    CQMToken save(kCmdBoxImageSave);
    save.SetParamCount(2);
    save.SetParamFileName(0, &name);
    save.SetParamInteger(1, 573);
    EXPECT_EQ(ImageContentApply(&rec, &save, TRUE), kGfxImageErrConvert) << "JPEG is not taken";
    // Leaves the name in cell 0 and drops the format cell, so the same token now asks for the
    // picture's own format.
    save.SetParamCount(1);
    ASSERT_EQ(ImageContentApply(&rec, &save, TRUE), 0) << "one parameter: format 0, its own";
    FILE* f = std::fopen(out.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<BYTE> bytes(4096);
    // The read's byte count becomes the vector's size. The argument is evaluated first, so fread
    // still sees the full 4096 bytes of room, far more than this picture needs.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    // Compared with freshly built bytes and not with the source file, so the save must reproduce
    // the picture byte for byte.
    EXPECT_EQ(bytes, Qmg2Bytes());
}

// ---- Drawing in the box ----

TEST_F(ImageContent, ThePictureIsDrawnInTheContentFrame)
{
    CGIBASE dev{0};
    dev.SetRecording(true);
    IMAGECONTENT rec;
    // Linked, so the drawing works from a packet that only names the file.
    ImageContentSetPacket(&rec, Picture(Qmg2("draw.qmg"), FALSE));
    BOXCONTENTREC content{};
    // The last two numbers equal the picture's own 2400 x 1200, so the frame moves the picture
    // without changing its size.
    content.rc = BOXDRAWRECT{100, 200, 2400, 1200};
    content.bType = kBoxCtImage;
    content.pImage = &rec;
    // The transformed drawing: translated to the content's corner, the picture's rectangle drawn.
    EXPECT_EQ(Paint(&dev, &content), 0);
    int cRects = 0;
    // Searching backwards from position 0 is a test for a leading match. Only the name of the call
    // is looked at, so the count does not depend on how the coordinates are logged.
    for (const std::string& call : dev.CallLog())
        cRects += call.rfind("RectRnd", 0) == 0 ? 1 : 0;
    EXPECT_EQ(cRects, 1);
    // A PNG picture becomes one bitmap filling the frame.
    CGIBASE bitmaps{0};
    bitmaps.SetRecording(true);
    IMAGECONTENT png;
    ImageContentSetPacket(&png, Picture(Png("draw.png", 4, 2), TRUE));
    content.pImage = &png;
    EXPECT_EQ(Paint(&bitmaps, &content), 0);
    std::vector<std::string> bitmapCalls;
    for (const std::string& call : bitmaps.CallLog())
        if (call.rfind("Bitmap", 0) == 0)
            bitmapCalls.push_back(call.substr(0, call.find('(')));
    // The order is part of the check: the bitmap is created, put once and then deleted. A missing
    // delete would leave a bitmap behind on the device with each drawing.
    EXPECT_EQ(bitmapCalls, (std::vector<std::string>{"BitmapCreate", "BitmapPut", "BitmapDelete"}));
}

}  // namespace
