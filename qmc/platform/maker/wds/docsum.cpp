// docsum.cpp: the standard document-summary strings.
#include "platform/maker/wds/docsum.h"

#include <array>
#include <cstring>

namespace {

// The identifier is not stored in a row but follows from its position, so inserting or moving a
// row renumbers the fields after it.
struct SUMSTRING {
    const char* pszName;
    WORD wType;
};

// Both codes reach callers unchanged through pwType, so their values are part of the interface.
constexpr WORD kText = 0;
constexpr WORD kDate = 4;

// Identifier i + 1 at index i.
constexpr std::array<SUMSTRING, 51> kStrings = {{
    {"Abstract", kText},        {"Account", kText},         {"Address", kText},
    {"Attachments", kText},     {"Author", kText},          {"Authorization", kText},
    {"BillTo", kText},          {"BlindCopy", kText},       {"CarbonCopy", kText},
    {"Category", kText},        {"CheckedBy", kText},       {"Client", kText},
    {"Comments", kText},        {"CreationDate", kDate},    {"DateCompleted", kDate},
    {"Department", kText},      {"DescriptiveName", kText}, {"DescriptiveType", kText},
    {"Destination", kText},     {"Disposition", kText},     {"Division", kText},
    {"DocumentNumber", kText},  {"Editor", kText},          {"ForwardTo", kText},
    {"Group", kText},           {"Keywords", kText},        {"Language", kText},
    {"MailStop", kText},        {"Matter", kText},          {"Office", kText},
    {"Owner", kText},           {"Project", kText},         {"Publisher", kText},
    {"Purpose", kText},         {"ReceivedFrom", kText},    {"RecordedBy", kText},
    {"RecordedDate", kDate},    {"Reference", kText},       {"RevisionDate", kDate},
    {"RevisionNotes", kText},   {"RevisionNumber", kText},  {"Section", kText},
    {"Security", kText},        {"Source", kText},          {"Status", kText},
    {"Subject", kText},         {"TelephoneNumber", kText}, {"Typist", kText},
    {"VersionDate", kDate},     {"VersionNotes", kText},    {"VersionNumber", kText},
}};

} // namespace

int dmsDocSumStringCount()
{
    return int(kStrings.size());
}

// A null pwzName still gets the length, so a caller can size a buffer as that plus one and call
// again.
int dmsDocSumString(int nField, LPWSTR16 pwzName, int cchName, WORD* pwType)
{
    // Rejecting 0 and negatives here keeps nField - 1 a valid index; neither output has been
    // touched yet.
    if (nField < 1 || nField > dmsDocSumStringCount())
        return 0;
    // Identifier 14 reads index 13, "CreationDate", a date.
    const SUMSTRING& s = kStrings[size_t(nField - 1)];
    const int cch = int(std::strlen(s.pszName));
    if (pwType != nullptr)
        *pwType = s.wType;
    if (pwzName != nullptr && cchName > 0) {
        // One place is kept for the terminator: "Abstract" with cchName 5 gives "Abst", and
        // cchName 1 gives an empty string.
        const int n = cch < cchName - 1 ? cch : cchName - 1;
        // Widening each char alone is enough because the names are plain ASCII.
        for (int i = 0; i < n; ++i)
            pwzName[i] = WCHAR16(s.pszName[i]);
        pwzName[n] = 0;
    }
    // This is the uncut length, so a result of cchName or more means the name did not fit.
    return cch;
}
