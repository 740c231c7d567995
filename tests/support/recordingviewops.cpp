// recordingviewops.cpp: the recording view-operations table. Each slot is made from the slot's
// own declaration, so that its arguments are logged as the declaration reads them.
#include "support/recordingviewops.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>
#include <tuple>

namespace {

// How one argument is logged, read from the slot's argument list.
enum class ARGKIND { Decimal, Count, Hex, Text, Data, Widths, Corners, Pointer };

struct ARGINFO {
    ARGKIND kind;
    const char* tag;   // the pointer kinds' tag
};

// One state serves both tables, so their calls land in one log in the order made. The tags are
// keyed by address alone; the pointers are never read through.
struct RECSTATE {
    std::vector<std::string> log;
    RECVOPCONFIG config;
    std::map<const void*, std::string> tags;
};

RECSTATE& State()
{
    static RECSTATE s_state;
    return s_state;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '('))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == ')'))
        s.remove_suffix(1);
    return s;
}

// Splits a declaration after its last space or star: "const BYTE* text" gives the type "const
// BYTE* " and the name "text". The type tests are substring searches, so the star must directly
// follow the type's name, and their order matters: a "DWORD*" would already match "WORD*".
ARGINFO ArgInfoOf(std::string_view decl)
{
    const size_t iName = decl.find_last_of(" *");
    const std::string_view type = decl.substr(0, iName + 1);
    const std::string_view name = decl.substr(iName + 1);
    if (type.find("VIEWSTATE*") != std::string_view::npos)
        return {ARGKIND::Pointer, "view"};
    if (type.find("DRAWCTX*") != std::string_view::npos)
        return {ARGKIND::Pointer, "ctx"};
    if (type.find("CActualFont*") != std::string_view::npos)
        return {ARGKIND::Pointer, "font"};
    if (type.find("FILLREC*") != std::string_view::npos)
        return {ARGKIND::Pointer, "fill"};
    if (type.find("LONG*") != std::string_view::npos)
        return {ARGKIND::Pointer, "out"};
    if (type.find("BYTE*") != std::string_view::npos)
        return {name == "text" ? ARGKIND::Text : ARGKIND::Data, nullptr};
    if (type.find("WORD*") != std::string_view::npos)
        return {ARGKIND::Widths, nullptr};
    if (type.find("POINT*") != std::string_view::npos)
        return {ARGKIND::Corners, nullptr};
    if (type.find("DWORD") != std::string_view::npos)
        return {ARGKIND::Hex, nullptr};
    if (name == "count")
        return {ARGKIND::Count, nullptr};
    return {ARGKIND::Decimal, nullptr};
}

// The argument kinds of every slot, read once from the declarations.
const std::vector<ARGINFO>& ArgsOf(UINT iSlot)
{
    // Parsed once on first use and never changed afterwards, so a line builder can hold a
    // reference into it. The split is at every comma, so a parameter's type must not contain one.
    static const std::vector<std::vector<ARGINFO>> s_args = [] {
        std::vector<std::vector<ARGINFO>> all(kViewOpCount);
        for (UINT i = 0; i < kViewOpCount; ++i) {
            std::string_view params = Trim(kViewOpParams[i]);
            while (!params.empty()) {
                const size_t iComma = params.find(',');
                all[i].push_back(ArgInfoOf(Trim(params.substr(0, iComma))));
                // The last parameter has no comma after it. Without this test npos + 1 would wrap
                // to 0 and the same parameter would be parsed forever.
                params = iComma == std::string_view::npos ? std::string_view{} : params.substr(iComma + 1);
            }
        }
        return all;
    }();
    return s_args[iSlot];
}

void AppendChar(std::string& s, unsigned ch)
{
    if (ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\') {
        s += char(ch);
        return;
    }
    char sz[8];
    std::snprintf(sz, sizeof sz, "\\u%04X", ch & 0xFFFF);
    s += sz;
}

// One log line under construction: the slot's name, then each argument as its kind says.
class LINEBUILDER {
public:
    explicit LINEBUILDER(UINT iSlot) : m_args(ArgsOf(iSlot)) { m_str = std::string(kViewOpNames[iSlot]) + "("; }

    // Arguments must be added in the declaration's order, because each is paired with its kind by
    // position alone.
    void Add(LONG v)
    {
        Next();
        m_str += std::to_string(v);
    }
    void Add(unsigned v)
    {
        const ARGKIND kind = Next();
        // Arrays logged later in the line take their length from here, so the count has to come
        // before them in the slot's parameters; until then the length is 0 and an array logs as
        // empty.
        if (kind == ARGKIND::Count)
            m_cCount = v;
        if (kind != ARGKIND::Hex) {
            m_str += std::to_string(v);
            return;
        }
        char sz[16];
        std::snprintf(sz, sizeof sz, "0x%08X", v);
        m_str += sz;
    }
    void Add(const BYTE* p)
    {
        const ARGKIND kind = Next();
        if (p == nullptr) {
            m_str += "null";
            return;
        }
        // Only text follows the two-byte setting; other byte data stays at one byte an element.
        // The low byte comes first: 41 00 gives 0x0041, logged as A. The count is in characters,
        // so two-byte text must supply twice that many bytes.
        const bool fTwoByte = kind == ARGKIND::Text && State().config.twoByteText;
        m_str += '"';
        for (unsigned i = 0; i < m_cCount; ++i)
            AppendChar(m_str, fTwoByte ? unsigned(p[2 * i] | (p[2 * i + 1] << 8)) : p[i]);
        m_str += '"';
    }
    void Add(const WORD* p)
    {
        Next();
        if (p == nullptr) {
            m_str += "null";
            return;
        }
        m_str += '[';
        for (unsigned i = 0; i < m_cCount; ++i)
            m_str += (i != 0 ? ", " : "") + std::to_string(p[i]);
        m_str += ']';
    }
    void Add(const POINT* p)
    {
        Next();
        if (p == nullptr) {
            m_str += "null";
            return;
        }
        m_str += '[';
        // Always reads four points, whatever count the line has seen.
        for (int i = 0; i < 4; ++i)
            m_str += (i != 0 ? ", (" : "(") + std::to_string(p[i].x) + ", " + std::to_string(p[i].y) + ")";
        m_str += ']';
    }
    template <class T>
    void Add(T* p)
    {
        // Taken before Next, which moves m_iArg on to the following argument.
        const ARGINFO& info = m_args[m_iArg];
        Next();
        if (p == nullptr) {
            m_str += "null";
            return;
        }
        // A tag the test gave this address wins over the kind's own. Null was answered above, so
        // tagging a null pointer has no effect.
        const auto it = State().tags.find(p);
        m_str += it != State().tags.end() ? it->second : std::string(info.tag);
    }

    std::string Done() { return m_str + ")"; }

private:
    // Writes the separator and steps to the next argument. Each Add calls it exactly once, before
    // its null test, so that a null argument still uses up its place.
    ARGKIND Next()
    {
        assert(m_iArg < m_args.size() && "a slot takes an argument its declaration does not list");
        if (m_iArg != 0)
            m_str += ", ";
        return m_args[m_iArg++].kind;
    }

    const std::vector<ARGINFO>& m_args;
    std::string m_str;
    size_t m_iArg = 0;
    unsigned m_cCount = 0;
};

// Left undefined, so a slot that is not a plain function returning int fails to compile.
template <UINT Slot, class Fn>
struct RECSLOT;

template <UINT Slot, class... A>
struct RECSLOT<Slot, int (*)(A...)> {
    static int Call(A... a)
    {
        // The comma fold runs left to right, which keeps the arguments in declared order.
        LINEBUILDER line(Slot);
        (line.Add(a), ...);
        State().log.push_back(line.Done());
        const RECVOPCONFIG& cfg = State().config;
        if constexpr (Slot == kVopRedrawArea)
            return cfg.redrawAnswer;
        // Unless the test set an answer, hands back the fourth argument. The constexpr test keeps
        // std::get<3> from being compiled for slots with fewer arguments.
        if constexpr (Slot == kVopPlaceCaret)
            return int(cfg.caretAnswer.value_or(std::get<3>(std::tuple<A...>(a...))));
        if constexpr (Slot == kVopEndDraw)
            return cfg.endDrawAnswer;
        if constexpr (Slot == kVopShowsCodeAsSymbol)
            return cfg.showsCodeAnswer;
        if constexpr (Slot == kVopGetPenOffset) {
            // The binding compiles only while this slot has exactly two parameters. Either pointer
            // may be null and is then skipped; the slot itself answers 0.
            const auto [pX, pY] = std::tuple<A...>(a...);
            if (pX != nullptr)
                *pX = cfg.penOffsetX;
            if (pY != nullptr)
                *pY = cfg.penOffsetY;
        }
        return 0;
    }
};

VIEWOPS MakeTable(bool fLeader)
{
    VIEWOPS t{};
// Takes each function's signature from the table member itself, so a changed declaration changes
// its recorder too.
#define QM_RECVOP_FILL(slot, Name, Params) t.Name = &RECSLOT<slot, decltype(VIEWOPS::Name)>::Call;
    QM_VIEWOPS(QM_RECVOP_FILL)
#undef QM_RECVOP_FILL
    if (!fLeader)
        t.DrawLeader = nullptr;
    return t;
}

}  // namespace

RECVOPCONFIG& RecVopConfig() { return State().config; }

const std::vector<std::string>& RecVopLog() { return State().log; }

// The name must be followed directly by the parenthesis, so asking for TextOut does not also
// return TextOutWidths lines. The break keeps a line from appearing twice when a name is repeated.
std::vector<std::string> RecVopLogOf(std::initializer_list<const char*> names)
{
    std::vector<std::string> v;
    for (const std::string& line : State().log)
        for (const char* pszName : names)
            if (line.compare(0, std::strlen(pszName), pszName) == 0 && line.size() > std::strlen(pszName) &&
                line[std::strlen(pszName)] == '(') {
                v.push_back(line);
                break;
            }
    return v;
}

// The lines are copied out before the reset. The configured answers and tags go as well, so a test
// that continues must set them again.
std::vector<std::string> RecVopTakeOf(std::initializer_list<const char*> names)
{
    std::vector<std::string> v = RecVopLogOf(names);
    RecVopReset();
    return v;
}

void RecVopReset()
{
    State().log.clear();
    State().config = RECVOPCONFIG{};
    State().tags.clear();
}

void RecVopTag(const void* p, const std::string& tag) { State().tags[p] = tag; }

const VIEWOPS* RecVopTable()
{
    static const VIEWOPS s_table = MakeTable(/*fLeader=*/false);
    return &s_table;
}

const VIEWOPS* RecVopTableWithLeader()
{
    static const VIEWOPS s_table = MakeTable(/*fLeader=*/true);
    return &s_table;
}
