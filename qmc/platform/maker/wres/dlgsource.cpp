// dlgsource.cpp: compiles the text form of dialog templates into Win32 in-memory template bytes.
#include "platform/maker/wres/dlgsource.h"

#include "platform/maker/wres/ressource.h"

#include "platform/win/dlgwrite.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <strings.h>

namespace {

// The style names a source may use. The numbers are Win32's; the window layer's headers give
// the same values to the same names.
struct RESSYMBOL {
    const char* pszName;
    uint32_t nValue;
};

// Searched by exact, case-sensitive name for style terms and for numbers such as control ids, and
// by value in ResControlIdText. Several names may share a value (WS_GROUP and WS_MINIMIZEBOX are
// both 0x00020000), and nothing ties a name to the control it is used on.
constexpr RESSYMBOL kSymbols[] = {
    // Window styles.
    {"WS_OVERLAPPED", 0x00000000}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000},
    {"WS_MINIMIZE", 0x20000000}, {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", 0x00C00000}, {"WS_BORDER", 0x00800000}, {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", 0x00200000}, {"WS_HSCROLL", 0x00100000}, {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000}, {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000},
    {"WS_POPUPWINDOW", 0x80880000}, {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
    // Extended window styles.
    {"WS_EX_DLGMODALFRAME", 0x00000001}, {"WS_EX_NOPARENTNOTIFY", 0x00000004}, {"WS_EX_TOPMOST", 0x00000008},
    {"WS_EX_TRANSPARENT", 0x00000020}, {"WS_EX_TOOLWINDOW", 0x00000080}, {"WS_EX_WINDOWEDGE", 0x00000100},
    {"WS_EX_CLIENTEDGE", 0x00000200}, {"WS_EX_CONTEXTHELP", 0x00000400}, {"WS_EX_RIGHT", 0x00001000},
    {"WS_EX_CONTROLPARENT", 0x00010000}, {"WS_EX_STATICEDGE", 0x00020000}, {"WS_EX_APPWINDOW", 0x00040000},
    // Dialog styles.
    {"DS_ABSALIGN", 0x0001}, {"DS_SYSMODAL", 0x0002}, {"DS_3DLOOK", 0x0004}, {"DS_FIXEDSYS", 0x0008},
    {"DS_NOFAILCREATE", 0x0010}, {"DS_LOCALEDIT", 0x0020}, {"DS_SETFONT", 0x0040}, {"DS_MODALFRAME", 0x0080},
    {"DS_NOIDLEMSG", 0x0100}, {"DS_SETFOREGROUND", 0x0200}, {"DS_CONTROL", 0x0400}, {"DS_CENTER", 0x0800},
    {"DS_CENTERMOUSE", 0x1000}, {"DS_CONTEXTHELP", 0x2000}, {"DS_SHELLFONT", 0x0048},
    // Static controls.
    {"SS_LEFT", 0x0000}, {"SS_CENTER", 0x0001}, {"SS_RIGHT", 0x0002}, {"SS_ICON", 0x0003},
    {"SS_BLACKRECT", 0x0004}, {"SS_GRAYRECT", 0x0005}, {"SS_WHITERECT", 0x0006}, {"SS_BLACKFRAME", 0x0007},
    {"SS_GRAYFRAME", 0x0008}, {"SS_WHITEFRAME", 0x0009}, {"SS_SIMPLE", 0x000B}, {"SS_LEFTNOWORDWRAP", 0x000C},
    {"SS_OWNERDRAW", 0x000D}, {"SS_BITMAP", 0x000E}, {"SS_ETCHEDHORZ", 0x0010}, {"SS_ETCHEDVERT", 0x0011},
    {"SS_ETCHEDFRAME", 0x0012}, {"SS_NOPREFIX", 0x0080}, {"SS_NOTIFY", 0x0100}, {"SS_CENTERIMAGE", 0x0200},
    {"SS_SUNKEN", 0x1000},
    // Buttons.
    {"BS_PUSHBUTTON", 0x0000}, {"BS_DEFPUSHBUTTON", 0x0001}, {"BS_CHECKBOX", 0x0002}, {"BS_AUTOCHECKBOX", 0x0003},
    {"BS_RADIOBUTTON", 0x0004}, {"BS_3STATE", 0x0005}, {"BS_AUTO3STATE", 0x0006}, {"BS_GROUPBOX", 0x0007},
    {"BS_AUTORADIOBUTTON", 0x0009}, {"BS_OWNERDRAW", 0x000B}, {"BS_LEFTTEXT", 0x0020}, {"BS_ICON", 0x0040},
    {"BS_BITMAP", 0x0080}, {"BS_LEFT", 0x0100}, {"BS_RIGHT", 0x0200}, {"BS_CENTER", 0x0300},
    {"BS_TOP", 0x0400}, {"BS_BOTTOM", 0x0800}, {"BS_VCENTER", 0x0C00}, {"BS_PUSHLIKE", 0x1000},
    {"BS_MULTILINE", 0x2000}, {"BS_NOTIFY", 0x4000}, {"BS_FLAT", 0x8000},
    // Edit controls.
    {"ES_LEFT", 0x0000}, {"ES_CENTER", 0x0001}, {"ES_RIGHT", 0x0002}, {"ES_MULTILINE", 0x0004},
    {"ES_UPPERCASE", 0x0008}, {"ES_LOWERCASE", 0x0010}, {"ES_PASSWORD", 0x0020}, {"ES_AUTOVSCROLL", 0x0040},
    {"ES_AUTOHSCROLL", 0x0080}, {"ES_NOHIDESEL", 0x0100}, {"ES_OEMCONVERT", 0x0400}, {"ES_READONLY", 0x0800},
    {"ES_WANTRETURN", 0x1000}, {"ES_NUMBER", 0x2000},
    // List boxes.
    {"LBS_NOTIFY", 0x0001}, {"LBS_SORT", 0x0002}, {"LBS_NOREDRAW", 0x0004}, {"LBS_MULTIPLESEL", 0x0008},
    {"LBS_OWNERDRAWFIXED", 0x0010}, {"LBS_OWNERDRAWVARIABLE", 0x0020}, {"LBS_HASSTRINGS", 0x0040},
    {"LBS_USETABSTOPS", 0x0080}, {"LBS_NOINTEGRALHEIGHT", 0x0100}, {"LBS_MULTICOLUMN", 0x0200},
    {"LBS_WANTKEYBOARDINPUT", 0x0400}, {"LBS_EXTENDEDSEL", 0x0800}, {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_NOSEL", 0x4000}, {"LBS_STANDARD", 0x00A00003},
    // Combo boxes.
    {"CBS_SIMPLE", 0x0001}, {"CBS_DROPDOWN", 0x0002}, {"CBS_DROPDOWNLIST", 0x0003},
    {"CBS_OWNERDRAWFIXED", 0x0010}, {"CBS_OWNERDRAWVARIABLE", 0x0020}, {"CBS_AUTOHSCROLL", 0x0040},
    {"CBS_OEMCONVERT", 0x0080}, {"CBS_SORT", 0x0100}, {"CBS_HASSTRINGS", 0x0200},
    {"CBS_NOINTEGRALHEIGHT", 0x0400}, {"CBS_DISABLENOSCROLL", 0x0800}, {"CBS_UPPERCASE", 0x2000},
    {"CBS_LOWERCASE", 0x4000},
    // Scroll bars.
    {"SBS_HORZ", 0x0000}, {"SBS_VERT", 0x0001},
    // The standard control ids.
    {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6},
    {"IDNO", 7}, {"IDCLOSE", 8}, {"IDHELP", 9}, {"IDC_STATIC", 0xFFFFFFFF},
};

// These repeat values of the table above for building default styles, and must stay equal to them.
constexpr uint32_t kWsChild = 0x40000000;
constexpr uint32_t kWsVisible = 0x10000000;
constexpr uint32_t kWsPopup = 0x80000000;
constexpr uint32_t kWsBorder = 0x00800000;
constexpr uint32_t kWsCaption = 0x00C00000;
constexpr uint32_t kWsSysMenu = 0x00080000;
constexpr uint32_t kWsGroup = 0x00020000;
constexpr uint32_t kWsTabStop = 0x00010000;
constexpr uint32_t kDsSetFont = 0x0040;

// The Win32 ordinals of the standard control classes in an item's class array.
struct RESCLASSATOM {
    const char* pszName;
    // The ordinals start at 0x80, which leaves 0 free to mean a class known only by its name.
    uint16_t nAtom;
};
constexpr RESCLASSATOM kClassAtoms[] = {
    {"BUTTON", 0x80}, {"EDIT", 0x81}, {"STATIC", 0x82}, {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85},
};

// What a shortcut keyword makes: its class, default style, whether it carries a text.
// The kind bits (a static's, a button's or a combo box's type) of a given style replace the
// default's; other bits add to it.
struct RESSHORTCUT {
    const char* pszKeyword;
    const char* pszClass;
    uint32_t nStyle;
    // Statics keep their type in the low five bits, buttons in four, combo boxes in two. With 0 a
    // given style only adds to the default or, through NOT, takes from it.
    uint32_t nKindMask;
    // When false, the line goes straight from the keyword to the control id.
    bool bText;
};
constexpr RESSHORTCUT kShortcuts[] = {
    {"LTEXT", "STATIC", 0x0000 | kWsGroup, 0x1F, true},
    {"CTEXT", "STATIC", 0x0001 | kWsGroup, 0x1F, true},
    {"RTEXT", "STATIC", 0x0002 | kWsGroup, 0x1F, true},
    {"PUSHBUTTON", "BUTTON", 0x0000 | kWsTabStop, 0xF, true},
    {"DEFPUSHBUTTON", "BUTTON", 0x0001 | kWsTabStop, 0xF, true},
    {"CHECKBOX", "BUTTON", 0x0002 | kWsTabStop, 0xF, true},
    {"AUTOCHECKBOX", "BUTTON", 0x0003 | kWsTabStop, 0xF, true},
    {"RADIOBUTTON", "BUTTON", 0x0004, 0xF, true},
    {"AUTORADIOBUTTON", "BUTTON", 0x0009, 0xF, true},
    {"GROUPBOX", "BUTTON", 0x0007, 0xF, true},
    {"EDITTEXT", "EDIT", 0x0000 | kWsBorder | kWsTabStop, 0, false},
    {"LISTBOX", "LISTBOX", 0x0001 | kWsBorder | kWsTabStop, 0, false},
    {"COMBOBOX", "COMBOBOX", 0x0001 | kWsTabStop, 0x3, false},
};

// Blanks and commas make no token, so a Bar, or its absence, is what tells whether a style goes
// on.
enum class RESTOK { End, Word, Number, String, Bar };

struct RESTOKEN {
    RESTOK kind = RESTOK::End;
    // A Number keeps its spelling here as well, for use in messages.
    std::string strText;     // Word: the name; String: the UTF-8 text
    // 64 bits wide, so that both -1 and a full 32-bit style such as 0x80000000 fit.
    int64_t nValue = 0;      // Number
};

// Splits one line into tokens; false with a message for an unfinished string or a bad escape.
bool ResTokenize(std::string_view line, std::vector<RESTOKEN>& toks, std::string& strWhat)
{
    size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        // Commas count as blanks: "10,20" and "10 20" read the same.
        if (ch == ' ' || ch == '\t' || ch == ',') {
            ++i;
            continue;
        }
        // Only a # at the start of a token opens a comment; within a word it is an ordinary
        // character, as the word loop below does not stop at it.
        if (ch == '#')
            break;                                     // the rest of the line is a comment
        if (ch == '|') {
            toks.push_back({RESTOK::Bar, "|", 0});
            ++i;
            continue;
        }
        if (ch == '"') {
            RESTOKEN t{RESTOK::String, "", 0};
            ++i;
            if (!ResReadQuoted(line, i, "nt\"\\", "a text is not closed with \"", t.strText, strWhat))
                return false;
            toks.push_back(std::move(t));
            continue;
        }
        // The character here is no separator, so the word has at least one character; strWord[0]
        // is valid and the outer loop moves on.
        const size_t iStart = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ',' && line[i] != '|' &&
               line[i] != '"')
            ++i;
        const std::string strWord(line.substr(iStart, i - iStart));
        const bool bNeg = strWord[0] == '-';
        const std::string strDigits = bNeg ? strWord.substr(1) : strWord;
        // The first character after an optional minus decides: "-5" is a number, "-x" a word.
        if (!strDigits.empty() && strDigits[0] >= '0' && strDigits[0] <= '9') {
            uint64_t n = 0;
            // The limit applies to the size without its sign, which is put on afterwards in 64
            // bits.
            if (!ResParseNumber(strDigits, 0xFFFFFFFF, n)) {
                strWhat = "'" + strWord + "' is not a number";
                return false;
            }
            toks.push_back({RESTOK::Number, strWord, bNeg ? -int64_t(n) : int64_t(n)});
            continue;
        }
        toks.push_back({RESTOK::Word, strWord, 0});
    }
    // This closing token lets the cursor look at its current token without a bounds check.
    toks.push_back({RESTOK::End, "", 0});
    return true;
}

// Reads tokens of one line in order.
struct RESCURSOR {
    // Only a reference: the token list must outlive the cursor.
    const std::vector<RESTOKEN>& toks;
    size_t i = 0;
    std::string strWhat;
    // Each call of Style starts it again from 0, so it has to be used before the next style is
    // read.
    uint32_t nRemoved = 0;           // the bits that NOT terms of the last style took away

    // The index stays valid because the readers step only over tokens they have matched, and the
    // End token is never one of them.
    const RESTOKEN& Peek() const { return toks[i]; }
    bool AtEnd() const { return toks[i].kind == RESTOK::End; }

    bool Fail(const std::string& what)
    {
        // The first message is kept, as it stands nearest to the cause; later ones on the same
        // line are dropped.
        if (strWhat.empty())
            strWhat = what;
        return false;
    }

    bool String(std::string& s, const char* pszWhat)
    {
        if (toks[i].kind != RESTOK::String)
            return Fail(std::string("expected ") + pszWhat + " in quotes");
        s = toks[i++].strText;
        return true;
    }

    // A signed number (or a symbol such as IDOK) inside [nMin, nMax].
    bool Number(int64_t& n, int64_t nMin, int64_t nMax, const char* pszWhat)
    {
        const RESTOKEN& t = toks[i];
        if (t.kind == RESTOK::Word) {
            const std::optional<uint32_t> v = Symbol(t.strText);
            if (!v)
                return Fail(std::string("expected ") + pszWhat + ", found '" + t.strText + "'");
            // IDC_STATIC is stored as 0xFFFFFFFF and stands for the id -1. Taken as a positive
            // number it would fail the range check of a control id.
            n = *v == 0xFFFFFFFF ? -1 : int64_t(*v);
        } else if (t.kind == RESTOK::Number) {
            n = t.nValue;
        } else {
            return Fail(std::string("expected ") + pszWhat);
        }
        // Callers narrow the value with a plain cast after this check, so the range they pass must
        // fit their target type.
        if (n < nMin || n > nMax)
            return Fail(std::string(pszWhat) + " " + std::to_string(n) + " is out of range");
        // The cursor moves only on success, so a refused token is still the current one.
        ++i;
        return true;
    }

    static std::optional<uint32_t> Symbol(const std::string& strName)
    {
        for (const RESSYMBOL& s : kSymbols)
            if (strName == s.pszName)
                return s.nValue;
        return std::nullopt;
    }

    // A style: terms joined by '|', each a number, a name, or NOT and a term whose bits are
    // taken away from the default.
    bool Style(uint32_t& nStyle)
    {
        // nStyle comes in holding the caller's default, and the terms change it from left to
        // right. From 0x50000000, "WS_BORDER | NOT WS_VISIBLE" gives 0x50800000 and then
        // 0x40800000.
        nRemoved = 0;
        for (;;) {
            bool bNot = false;
            if (toks[i].kind == RESTOK::Word && toks[i].strText == "NOT") {
                // NOT covers just the one term that follows it.
                bNot = true;
                ++i;
            }
            uint32_t nTerm = 0;
            const RESTOKEN& t = toks[i];
            if (t.kind == RESTOK::Number) {
                if (t.nValue < 0)
                    return Fail("a style cannot be negative");
                nTerm = static_cast<uint32_t>(t.nValue);
            } else if (t.kind == RESTOK::Word) {
                const std::optional<uint32_t> v = Symbol(t.strText);
                if (!v)
                    return Fail("unknown style '" + t.strText + "'");
                nTerm = *v;
            } else {
                return Fail("expected a style");
            }
            ++i;
            nStyle = bNot ? (nStyle & ~nTerm) : (nStyle | nTerm);
            if (bNot)
                nRemoved |= nTerm;
            // Without a bar the style is over and the token stays for the caller, which may go on
            // with a rectangle or an extended style.
            if (toks[i].kind != RESTOK::Bar)
                return true;
            ++i;
        }
    }
};

struct RESITEM {
    uint32_t nStyle = 0;
    uint32_t nExStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    // The id -1 is held as 0xFFFF.
    uint16_t nId = 0;
    std::string strClass;
    std::string strText;
};

// One DIALOG block as it is gathered line by line; ResFinishDialog settles its style at END, and
// ResWriteDialog turns it into bytes.
struct RESDLG {
    uint32_t nNumber = 0;
    // The line of the DIALOG keyword, for errors found only later: a missing END or a number given
    // twice.
    size_t nLine = 0;
    // Stands only while no STYLE line is given: 0x80880000.
    uint32_t nStyle = kWsPopup | kWsBorder | kWsSysMenu;
    bool bStyleGiven = false;
    uint32_t nExStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    bool bCaption = false;
    std::string strCaption;
    std::string strClass;
    // 0 means no menu; the MENU line accepts numbers from 1 up.
    uint16_t nMenu = 0;
    bool bFont = false;
    uint16_t nPointSize = 0;
    std::string strFace;
    std::vector<RESITEM> items;
};

std::vector<uint8_t> ResWriteDialog(const RESDLG& d)
{
    DLGWRITER w;
    // The fields follow the order of the Win32 DLGTEMPLATE and its trailing arrays. The format
    // holds no offsets, so a reader walks it in sequence and one field missing or out of place
    // shifts all that follows.
    w.Put32(d.nStyle);
    w.Put32(d.nExStyle);
    // Fits in 16 bits, because ResReadDialogLine refuses a control once 0xFFFF are held.
    w.Put16(static_cast<uint16_t>(d.items.size()));
    for (int16_t n : {d.x, d.y, d.cx, d.cy})
        w.Put16(static_cast<uint16_t>(n));
    // 0xFFFF announces an ordinal: menu 5 is written as 0xFFFF, 0x0005. A single 0 says there is
    // no menu.
    if (d.nMenu != 0) {
        w.Put16(0xFFFF);
        w.Put16(d.nMenu);
    } else {
        w.Put16(0);
    }
    if (d.strClass.empty())
        w.Put16(0);
    else
        w.PutText(d.strClass);
    w.PutText(d.strCaption);
    // A reader expects the font fields exactly when DS_SETFONT is set, so the test is on the style
    // bit itself, which ResFinishDialog has matched to the FONT line.
    if ((d.nStyle & kDsSetFont) != 0) {
        w.Put16(d.nPointSize);
        w.PutText(d.strFace);
    }
    for (const RESITEM& it : d.items) {
        const auto atom = std::find_if(std::begin(kClassAtoms), std::end(kClassAtoms), [&](const RESCLASSATOM& a) {
            // Case does not matter here: "Button" in a CONTROL line finds the same ordinal as
            // "BUTTON".
            return strcasecmp(a.pszName, it.strClass.c_str()) == 0;
        });
        const uint16_t nAtom = atom != std::end(kClassAtoms) ? atom->nAtom : 0;
        w.Item(it.nStyle, it.nExStyle, it.x, it.y, it.cx, it.cy, it.nId, nAtom, it.strClass, it.strText);
    }
    return w.v;
}

// x y cx cy as 16-bit signed dialog units.
bool ResReadRect(RESCURSOR& c, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy)
{
    int64_t n[4];
    const char* kWhat[4] = {"x", "y", "width", "height"};
    for (int k = 0; k < 4; ++k)
        if (!c.Number(n[k], -32768, 32767, kWhat[k]))
            return false;
    // The outputs are written only after all four numbers have been read, so a bad line leaves
    // them as they were.
    x = int16_t(n[0]);
    y = int16_t(n[1]);
    cx = int16_t(n[2]);
    cy = int16_t(n[3]);
    return true;
}

// One control line: CONTROL or a shortcut keyword.
bool ResReadItem(RESCURSOR& c, const std::string& strKeyword, RESITEM& it)
{
    int64_t nId = 0;
    if (strKeyword == "CONTROL") {
        // The line's style is applied on top of this default, so NOT WS_VISIBLE is what makes a
        // hidden control. In a CONTROL line the style stands before the rectangle; after a
        // shortcut it comes behind it.
        it.nStyle = kWsChild | kWsVisible;
        if (!c.String(it.strText, "the control's text") || !c.Number(nId, -1, 0xFFFF, "the control id") ||
            !c.String(it.strClass, "the class name") || !c.Style(it.nStyle) ||
            !ResReadRect(c, it.x, it.y, it.cx, it.cy))
            return false;
    } else {
        const auto sc = std::find_if(std::begin(kShortcuts), std::end(kShortcuts),
                                     [&](const RESSHORTCUT& s) { return strKeyword == s.pszKeyword; });
        if (sc == std::end(kShortcuts))
            return c.Fail("unknown control keyword '" + strKeyword + "'");
        it.strClass = sc->pszClass;
        it.nStyle = kWsChild | kWsVisible | sc->nStyle;
        if (sc->bText && !c.String(it.strText, "the control's text"))
            return false;
        if (!c.Number(nId, -1, 0xFFFF, "the control id") || !ResReadRect(c, it.x, it.y, it.cx, it.cy))
            return false;
        // A shortcut's style adds to its default; NOT takes bits of the default away.
        if (!c.AtEnd()) {
            // Read from 0 and not from the default, so that the type bits the line itself gives
            // can be told apart.
            uint32_t nGiven = 0;
            if (!c.Style(nGiven))
                return false;
            // Types are numbers, not flags, and must not be merged: AUTOCHECKBOX (0x3) with
            // BS_RADIOBUTTON (0x4) would become 0x7, a group box. A given type of 0, such as
            // SS_LEFT, looks like none and leaves the default.
            if ((nGiven & sc->nKindMask) != 0)
                it.nStyle &= ~sc->nKindMask;
            // Removal comes last, so it also reaches the default: EDITTEXT with NOT WS_BORDER goes
            // from 0x50810000 to 0x50010000.
            it.nStyle = (it.nStyle | nGiven) & ~c.nRemoved;
        }
    }
    // What is left is the extended style. After a shortcut it can only follow a style, since the
    // first style on the line is taken as the ordinary one.
    if (!c.AtEnd()) {
        uint32_t nEx = 0;
        if (!c.Style(nEx))
            return false;
        it.nExStyle = nEx;
    }
    if (!c.AtEnd())
        return c.Fail("unexpected '" + c.Peek().strText + "' at the end of the line");
    it.nId = static_cast<uint16_t>(nId);
    if (!ResIsUtf8(it.strText) || !ResIsUtf8(it.strClass))
        return c.Fail("a text is not UTF-8");
    return true;
}

// One line inside a DIALOG block: an attribute or a control.
bool ResReadDialogLine(RESCURSOR& c, RESDLG& d)
{
    // The caller has checked that the line starts with a word. The copy is handed on to
    // ResReadItem after the cursor has moved.
    const std::string strKeyword = c.Peek().strText;
    ++c.i;
    int64_t n = 0;
    if (strKeyword == "STYLE") {
        // Unlike a control's style, a STYLE line replaces the default entirely, and a second one
        // replaces the first.
        d.nStyle = 0;
        d.bStyleGiven = true;
        if (!c.Style(d.nStyle))
            return false;
    } else if (strKeyword == "EXSTYLE") {
        // Not cleared first, so several EXSTYLE lines add up.
        if (!c.Style(d.nExStyle))
            return false;
    } else if (strKeyword == "CAPTION") {
        if (!c.String(d.strCaption, "the caption"))
            return false;
        // Noted even for an empty caption, which still brings the caption style.
        d.bCaption = true;
    } else if (strKeyword == "FONT") {
        if (!c.Number(n, 1, 0x7FFF, "the point size") || !c.String(d.strFace, "the face name"))
            return false;
        d.nPointSize = static_cast<uint16_t>(n);
        d.bFont = true;
    } else if (strKeyword == "CLASS") {
        if (!c.String(d.strClass, "the class name"))
            return false;
    } else if (strKeyword == "MENU") {
        if (!c.Number(n, 1, 0xFFFF, "the menu number"))
            return false;
        d.nMenu = static_cast<uint16_t>(n);
    } else {
        // Any other keyword is tried as a control, and ResReadItem reports the ones it does not
        // know. It has also checked the end of the line and the texts, hence the early return
        // below.
        RESITEM it;
        if (!ResReadItem(c, strKeyword, it))
            return false;
        // The template stores the number of controls in 16 bits.
        if (d.items.size() == 0xFFFF)
            return c.Fail("too many controls");
        d.items.push_back(std::move(it));
        return true;
    }
    if (!c.AtEnd())
        return c.Fail("unexpected '" + c.Peek().strText + "' at the end of the line");
    if (!ResIsUtf8(d.strCaption) || !ResIsUtf8(d.strFace) || !ResIsUtf8(d.strClass))
        return c.Fail("a text is not UTF-8");
    return true;
}

// Settles the styles that follow from the attributes once the block is complete.
void ResFinishDialog(RESDLG& d)
{
    // Done at END because the attributes may come in any order. The default 0x80880000 becomes
    // 0x80C80000; a style given by the source is left without the caption bit if it did not ask
    // for it.
    if (d.bCaption && !d.bStyleGiven)
        d.nStyle |= kWsCaption;
    // The FONT line alone decides this bit, whatever STYLE said, because ResWriteDialog adds the
    // font fields by it.
    if (d.bFont)
        d.nStyle |= kDsSetFont;
    else
        d.nStyle &= ~kDsSetFont;
}

}  // namespace

// Reads the source a line at a time into blocks and goes on after an error, so that one run
// reports as many as it can. Only when the whole source passes are the blocks written, in order of
// their numbers.
bool ResCompileDialogs(std::string_view source, std::string_view name, std::vector<RESDIALOG>& dialogs,
                       std::string& strErrors)
{
    // The caller's text may already hold errors, so success is judged by whether it grew during
    // this call.
    const size_t cErrorsBefore = strErrors.size();
    auto fail = [&](size_t nLine, const std::string& what) { ResAddError(strErrors, name, nLine, what); };
    std::vector<RESDLG> blocks;
    bool bInside = false;
    // Set when a line of the current block fails. The block stays open so that its other lines are
    // still checked, and is dropped at its END.
    bool bBadBlock = false;
    RESLINES lines{source};
    std::string_view line;
    while (lines.Next(line)) {
        const size_t nLine = lines.nLine;
        std::vector<RESTOKEN> toks;
        std::string strWhat;
        if (!ResTokenize(line, toks, strWhat)) {
            fail(nLine, strWhat);
            bBadBlock = true;
            continue;
        }
        RESCURSOR c{toks};
        // A blank line or one with only a comment has nothing but the End token.
        if (c.AtEnd())
            continue;
        if (c.Peek().kind != RESTOK::Word) {
            fail(nLine, "a line starts with a keyword");
            continue;
        }
        const std::string strKeyword = c.Peek().strText;
        if (strKeyword == "DIALOG") {
            // The error names the line where the open block began. That block stays in the list,
            // but the error keeps anything from being written.
            if (bInside)
                fail(blocks.back().nLine, "DIALOG " + std::to_string(blocks.back().nNumber) + " has no END");
            ++c.i;
            RESDLG d;
            d.nLine = nLine;
            int64_t n = 0;
            if (!c.Number(n, 1, 0xFFFF, "the dialog number") || !ResReadRect(c, d.x, d.y, d.cx, d.cy) ||
                (!c.AtEnd() && c.Fail("unexpected '" + c.Peek().strText + "' at the end of the line"))) {
                fail(nLine, c.strWhat);
                // A block with a bad heading is opened all the same; otherwise each line up to its
                // END would be reported as standing outside a block.
                bInside = true;
                bBadBlock = true;
                blocks.push_back(std::move(d));
                continue;
            }
            d.nNumber = static_cast<uint32_t>(n);
            blocks.push_back(std::move(d));
            bInside = true;
            bBadBlock = false;
            continue;
        }
        if (!bInside) {
            fail(nLine, "'" + strKeyword + "' outside a DIALOG block");
            continue;
        }
        if (strKeyword == "END") {
            // Two tokens are the keyword and the closing End token; more means something follows
            // on the line.
            if (c.toks.size() > 2)
                fail(nLine, "END stands alone on its line");
            ResFinishDialog(blocks.back());
            // Removed here so that its number, which is 0 after a bad heading, takes no part in
            // the search for duplicates.
            if (bBadBlock)
                blocks.pop_back();
            bInside = false;
            continue;
        }
        if (!ResReadDialogLine(c, blocks.back())) {
            fail(nLine, c.strWhat);
            bBadBlock = true;
        }
    }
    if (bInside)
        fail(blocks.back().nLine, "DIALOG " + std::to_string(blocks.back().nNumber) + " has no END");
    // Sorting puts equal numbers side by side for the check below. Being stable, it keeps them in
    // source order, so the error names the later one.
    std::stable_sort(blocks.begin(), blocks.end(), [](const RESDLG& a, const RESDLG& b) { return a.nNumber < b.nNumber; });
    for (size_t i = 1; i < blocks.size(); ++i)
        if (blocks[i].nNumber == blocks[i - 1].nNumber)
            fail(blocks[i].nLine, "dialog " + std::to_string(blocks[i].nNumber) + " is given twice");
    // All or nothing: after any error dialogs is left as the caller passed it.
    if (strErrors.size() != cErrorsBefore)
        return false;
    // Added behind what the list already holds; neither the order nor the duplicate check takes in
    // those earlier entries.
    for (const RESDLG& d : blocks)
        dialogs.push_back(RESDIALOG{d.nNumber, ResWriteDialog(d)});
    return true;
}

std::vector<RESTEXT> ResDialogTexts(const std::vector<RESDIALOG>& dialogs)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::vector<RESTEXT> texts;
    for (const RESDIALOG& d : dialogs) {
        RESTEXT t{d.nNumber, {}};
        // Two digits for each byte, so the text grows without reallocating.
        t.strText.reserve(d.bytes.size() * 2);
        for (uint8_t b : d.bytes) {
            // High half first: the byte 0x4A becomes "4A".
            t.strText += kHex[b >> 4];
            t.strText += kHex[b & 0xF];
        }
        texts.push_back(std::move(t));
    }
    return texts;
}

// Gives the id as a source could spell it: 1 becomes "IDOK", 100 becomes "100".
std::string ResControlIdText(uint16_t nId)
{
    // The standard ids are the table's "ID" names (IDC_STATIC, the id -1, names no control).
    for (const RESSYMBOL& s : kSymbols) {
        // The prefix is needed because styles share the small values: 1 is WS_EX_DLGMODALFRAME
        // before it is IDOK. The id 0xFFFF matches no entry and comes out as "65535".
        if (s.nValue == nId && std::string_view(s.pszName).substr(0, 2) == "ID" && s.nValue != 0xFFFFFFFF)
            return s.pszName;
    }
    return std::to_string(nId);
}
