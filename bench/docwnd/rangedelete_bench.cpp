// rangedelete_bench.cpp: deleting a selected range of a few kilobytes of text with codes in it
// (centred lines, bold, a font size) from the middle of a document of a few hundred kilobytes,
// through the Delete key and the program's message loop, Undo bringing the range back between
// rounds; and typing a word key by key and taking it back with Backspace inside that range. Each
// code of a range goes through the deletion step, so whatever a step costs is paid for every
// character of the range.
#include "startedapp.h"

#include "display/driver/update.h"
#include "engine/codes.h"
#include "engine/textstore.h"
#include "platform/win/input.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace bench_started;

constexpr int kHeadings = 8;   // the range: a centred bold heading in a larger size, then a paragraph, eight times
constexpr char16_t kHardReturn = 0xF90A;
constexpr DWORD kUndoMarksRoom = 1024;   // bytes the undo levels' marks may add to the text

// Types the text with the typing command, as the keyboard does.
int TypeText(const std::u16string& s)
{
    WORD w = 0;
    if (!TokNameToNumber("KeyType", &w))
        return -1;
    CQMToken tok(w);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(s.c_str()));
    return tok.Send();
}

int FontSize(LONG lPoints)
{
    WORD w = 0;
    if (!TokNameToNumber("FontSize", &w))
        return -1;
    CQMToken tok(w);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamMeasure(0, lPoints * 1200 / 72);
    return tok.Send();
}

// The coded range typed at the insertion point; 0 when every command took.
int TypeCodedRange()
{
    unsigned uSeed = 11;
    int r = 0;
    for (int i = 0; i < kHeadings && r == 0; ++i) {
        std::u16string heading = u"Heading number ";
        heading += char16_t(u'1' + i);
        std::u16string paragraph;
        for (char ch : Paragraph(uSeed).substr(0, 400))
            paragraph += char16_t(BYTE(ch));
        r |= SendNamed("Center");
        r |= SendNamed("BoldKey");
        r |= FontSize(18);
        r |= TypeText(heading);
        r |= FontSize(12);
        r |= SendNamed("BoldKey");
        r |= TypeText(std::u16string(1, kHardReturn) + paragraph + kHardReturn);
    }
    return r;
}

// A document of nPages pages (OpenGeneratedDocument) with the coded range typed before its middle
// paragraph and the insertion point at the range's start.
HWND MakeDocument(int nPages)
{
    const int cParagraphs = 5 * nPages;
    const HWND hPane = OpenGeneratedDocument(cParagraphs, "rangedelete-" + std::to_string(nPages));
    if (hPane == nullptr)
        return nullptr;
    (void)SendNamed("PosDocTop");
    for (int i = 0; i < cParagraphs / 2; ++i)
        (void)SendNamed("PosParagraphNext");
    if (TypeCodedRange() != 0)
        return nullptr;
    for (int i = 0; i < 2 * kHeadings; ++i)
        (void)SendNamed("PosParagraphPrevious");
    DspUpdateDisplay();
    PumpMessages();
    return hPane;
}

// The started program with the benchmark's document (its argument the page count); a round
// that cannot have them is skipped with the reason.
bool StartWithDocument(benchmark::State& state)
{
    if (!App().Started()) {
        state.SkipWithError("the program did not start");
        return false;
    }
    if (MakeDocument(int(state.range(0))) == nullptr) {
        state.SkipWithError("no document with the coded range");
        return false;
    }
    return true;
}

// Selects the coded range from the insertion point (at its start) and answers its extent in
// bytes; the insertion point ends at the range's end.
DWORD SelectRange()
{
    const DWORD dwStart = EngTextCursorOffset();
    WORD w = 0;
    if (!TokNameToNumber("SelectOn", &w))
        return 0;
    CQMToken tok(w);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, 1);
    if (tok.Send() != 0)
        return 0;
    for (int i = 0; i < 2 * kHeadings; ++i)
        (void)SendNamed("PosParagraphNext");
    return EngTextCursorOffset() - dwStart;
}

void BM_DeleteRange(benchmark::State& state)
{
    if (!StartWithDocument(state))
        return;
    const DWORD dwStart = EngTextCursorOffset();
    const DWORD cbText = EngTextLength();
    DWORD cbRange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cbRange = SelectRange();
        DspUpdateDisplay();
        state.ResumeTiming();
        PressKey(VK_DELETE);
        DspUpdateDisplay();
        state.PauseTiming();
        // A range must have been selected and deleted (kept for undo between brackets: the
        // insertion point ends behind the closing one), and Undo must bring back the document as it was, the
        // insertion point at the range's start again, or the rounds would not measure the same
        // deletion. The undo levels leave a few marks of their steps in the text (brackets of
        // five bytes), the more the more rounds ran, until the oldest levels are dropped.
        const bool fDeleted = cbRange > 1000 && EngTextPeekByteBack() == kCodeBracket;
        (void)SendNamed("Undo");
        PumpMessages();
        DspUpdateDisplay();
        const DWORD dwAt = EngTextCursorOffset();
        const DWORD cbNow = EngTextLength();
        if (!fDeleted || dwAt < dwStart || dwAt - dwStart > kUndoMarksRoom || cbNow < cbText ||
            cbNow - cbText > kUndoMarksRoom) {
            state.SkipWithError("the range was not deleted and brought back whole");
            break;
        }
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(cbRange) + " bytes deleted from " + std::to_string(cbText) + " bytes of text");
    App().Template()->CloseAllDocuments(FALSE);
}
BENCHMARK(BM_DeleteRange)->Arg(100)->Unit(benchmark::kMillisecond);

// A word of 32 letters typed key by key after the second heading's bold codes, then taken back
// with 32 Backspaces.
void BM_TypeAndDeleteKeys(benchmark::State& state)
{
    if (!StartWithDocument(state))
        return;
    (void)SendNamed("PosParagraphNext");
    (void)SendNamed("PosParagraphNext");
    (void)SendNamed("PosLineEnd");
    DspUpdateDisplay();
    PumpMessages();
    constexpr int kLetters = 32;
    const auto typeAndTakeBack = [] {
        for (int i = 0; i < kLetters; ++i) {
            PressKey('A' + i % 26, WCHAR('a' + i % 26));
            DspUpdateDisplay();
        }
        for (int i = 0; i < kLetters; ++i) {
            PressKey(VK_BACK);
            DspUpdateDisplay();
        }
    };
    // The first round also dissolves the empty marks the typing of the range left at the
    // insertion point; from then on every round leaves the text as it found it.
    typeAndTakeBack();
    const DWORD cbText = EngTextLength();
    for (auto _ : state) {
        typeAndTakeBack();
        if (EngTextLength() != cbText) {
            state.SkipWithError("the typed word was not taken back whole");
            break;
        }
    }
    state.SetLabel(std::to_string(kLetters) + " letters typed and taken back; " + std::to_string(cbText) +
                   " bytes of text");
    App().Template()->CloseAllDocuments(FALSE);
}
BENCHMARK(BM_TypeAndDeleteKeys)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
