// createdfiles.cpp: the record of a publish run and the files it creates or refers to.
#include "files/createdfiles.h"

#include "docwnd/webbackground.h"
#include "engine/engstate.h"
#include "files/apphooks.h"
#include "files/ftpserver.h"
#include "files/namesetter.h"
#include "files/webgraphics.h"
#include "files/webseams.h"
#include "format/codefind.h"
#include "platform/afx/afxstr.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/charcase.h"
#include "platform/win/codepage.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <new>
#include <string>
#include <system_error>
#include <vector>

// Keeps the record of what a publish run writes or refers to: pages, note icons, the background
// picture and box graphics, held as records in a singly linked list that owns them. Generated
// names come from the list's naming methods, which test each candidate against the records already
// added, so a record is built first and added afterwards. Lookups mark the record they find as in
// use; to drop one, a caller clears that mark and then sweeps. Prepare requests the records a
// document needs and makes the helper folder. The publish mode decides which name a link takes and
// what the list box shows.
WORD g_wWebPublishMode = kWebModeNone;

namespace {

// The extension a generated name of each file kind takes (the first of the kind's extensions
// in the table WebKindFromExtension reads).
constexpr const char* kCfKindExtensions[] = {"", "htm", "gif", "jpg", "wav", "mid", "bk!"};
// The internet namespace's prefix (a namespace name: its backslashes stay).
constexpr char kCfInternetPrefix[] = "@DADedadar\\:Internet\\";
// Must equal the length of the prefix above without its terminator, each doubled backslash
// counting as one character: the stripping code compares and then skips exactly this many.
constexpr int kCfInternetPrefixChars = 21;
// Texts of the list box lines.
constexpr UINT kCfTextNoSource = 2825;
constexpr UINT kCfTextPicture = 2835;
constexpr UINT kCfTextContents3 = 6458;
constexpr UINT kCfTextContents4 = 5389;
constexpr UINT kCfTextContents5 = 6459;
constexpr UINT kCfTextContents8 = 3314;
constexpr UINT kCfTextContentsOther = 6460;
// Prefix packets the list counts and looks for.
constexpr BYTE kCfPacketGraphic = 64;
constexpr BYTE kCfPacketComment = 27;
// The out-of-memory error a record that cannot be made records.
constexpr int kCfErrClass = 4;
constexpr int kCfErrNoMemory = 256;
// Numbering gives up here: a name cut at the field's length cannot take a number.
constexpr int kCfMaxNumber = 10000;

// Copies at most cbOut - 1 bytes and terminates: every name of a record is bounded.
void CfCopy(LPSTR pszOut, int cbOut, LPCSTR pszText)
{
    // A null buffer is skipped, which lets callers of WebSplitPath pass null for the parts they do
    // not want.
    if (pszOut == nullptr || cbOut <= 0)
        return;
    // A null text gives an empty string. The text must not lie inside the output buffer, since
    // snprintf does not allow overlap; callers that rewrite a name in place go through a second
    // buffer.
    std::snprintf(pszOut, size_t(cbOut), "%s", pszText != nullptr ? pszText : "");
}

void CfAppend(LPSTR pszOut, int cbOut, LPCSTR pszText)
{
    // The buffer must already hold a terminated string, and cbOut is its full size, not the room
    // left.
    const size_t cch = std::strlen(pszOut);
    // Appends only when at least one character fits: with cbOut 8, six characters leave room for
    // one more and the terminator, while seven leave the text as it is.
    if (cch + 1 < size_t(cbOut))
        CfCopy(pszOut + cch, int(size_t(cbOut) - cch), pszText);
}

std::string CfFileNameOf(LPCSTR pszPath)
{
    std::string strName;
    WfsPathSplit(pszPath, nullptr, &strName);
    return strName;
}

std::string CfLoadText(UINT nText)
{
    CString str;
    (void)str.LoadString(nText);
    return static_cast<LPCSTR>(str);
}

void CfRecordNoMemory()
{
    // Without the hook the error goes unrecorded; callers still learn of the failure from their
    // own null or 0 result.
    if (g_filAppHooks.pfnReportError != nullptr)
        g_filAppHooks.pfnReportError(kCfErrClass, kCfErrNoMemory, 0, nullptr);
}

void CfRemoveBlanks(LPSTR pszText)
{
    // Compacts in place: the write position never passes the read position, so no character is
    // overwritten before it has been read. "my web plan" becomes "mywebplan".
    char* pszTo = pszText;
    for (const char* p = pszText; *p != '\0'; ++p)
        if (*p != ' ')
            *pszTo++ = *p;
    *pszTo = '\0';
}

// The file name of a path without its extension.
std::string CfBareName(LPCSTR pszPath)
{
    char szName[kWebNameChars] = {};
    WebSplitPath(pszPath, nullptr, nullptr, szName, nullptr);
    return szName;
}

BOOL CfStartsWithNoCase(LPCSTR pszText, LPCSTR pszPrefix)
{
    // The length test comes first, so a text shorter than the prefix is refused without a
    // comparison.
    const size_t cch = std::strlen(pszPrefix);
    return std::strlen(pszText) >= cch && strncasecmp(pszText, pszPrefix, cch) == 0 ? TRUE : FALSE;
}

// The file name a packet names, as an 8-bit path; empty when there is none.
std::string CfPacketFileName(WORD wPacket)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || wPacket == 0)
        return {};
    // The holder is destroyed on the one path out of here, whether or not the packet loaded; the
    // name is converted into a local buffer first because the result must outlast the holder.
    FILNAMEHOLDER holder{};
    FilNameConstruct(&holder);
    char szPath[kWebNameChars] = {};
    if (FilNameLoadFromPacket(&holder, pArea, wPacket) && holder.pName != nullptr)
        (void)WioQMFNameToAnsi(holder.pName, szPath, sizeof szPath);
    FilNameDestroy(&holder);
    return szPath;
}

}  // namespace

namespace {

// One try of a generated name: the output folder (as it is: only the part the run makes up is
// lowercased, since a folder's case is part of its name here), the stem, the number text, the
// kind's extension. True when the name is free.
bool CfGeneratedName(LPCSTR pszFolder, const std::string& strStem, const std::string& strNumber, int nKind,
                     LPSTR pszOut, const CreatedFileList& list)
{
    // The made-up part is lowercased in its own buffer before the folder goes in front. Folder
    // "/Web/", stem "Plan", number "2" and the HTML kind give "/Web/plan2.htm". The output is
    // written even when the name turns out to be taken.
    char szName[kWebNameChars] = {};
    CfCopy(szName, kWebNameChars, strStem.c_str());
    CfAppend(szName, kWebNameChars, strNumber.c_str());
    WebSetExtension(szName, nKind, FALSE);
    (void)CharLowerA(szName);
    CfCopy(pszOut, kWebNameChars, pszFolder);
    CfAppend(pszOut, kWebNameChars, szName);
    return !list.NameExists(pszOut, nKind);
}

}  // namespace

// ---- Path helpers ----

void WebSplitPath(LPCSTR pszPath, LPSTR pszDrive, LPSTR pszFolder, LPSTR pszName, LPSTR pszExtension)
{
    // Works on string copies and writes the outputs last. "/web/plan.htm" gives folder "/web/",
    // name "plan" and extension "htm" without its dot; the drive is always empty.
    std::string strFolder;
    std::string strFile;
    WfsPathSplit(pszPath, &strFolder, &strFile);
    // A folder keeps its final separator, as a drive and folder part do.
    if (!strFolder.empty() && strFolder.back() != '/')
        strFolder += '/';
    std::string strName = strFile;
    std::string strExtension;
    const size_t nDot = strFile.rfind('.');
    // A dot in first place does not start an extension: ".profile" is a name as a whole.
    if (nDot != std::string::npos && nDot > 0) {
        strExtension = strFile.substr(nDot);
        strName = strFile.substr(0, nDot);
    }
    // A long "extension" is part of the name ("plan.old.txtfile" keeps ".txtfile" in the name).
    if (strExtension.size() > 5) {
        // The length counts the dot, so up to four characters after it pass as an extension:
        // ".html" is 5 and stays one.
        strName = strFile;
        strExtension.clear();
    }
    CfCopy(pszDrive, kWebNameChars, "");
    CfCopy(pszFolder, kWebNameChars, strFolder.c_str());
    CfCopy(pszName, kWebNameChars, strName.c_str());
    CfCopy(pszExtension, kWebNameChars, strExtension.empty() ? "" : strExtension.c_str() + 1);
}

void WebSetExtension(LPSTR pszName, int nKind, BOOL fCut)
{
    // With fCut an existing extension is replaced; without it the new one is added behind whatever
    // the name holds, so a dot that belongs to a generated name survives.
    if (pszName == nullptr || nKind == kWebFileNone)
        return;
    if (fCut) {
        LPCSTR pszDot = WebFindExtension(pszName);
        // The finder answers a const pointer into the same buffer; its offset lets the terminator
        // be written through the writable name.
        if (pszDot != nullptr)
            pszName[pszDot - pszName] = '\0';
    }
    // Guards the table index. The cut above has already happened, so a kind outside the table
    // leaves a cut name without a new extension.
    if (nKind < 0 || nKind >= int(std::size(kCfKindExtensions)))
        return;
    CfAppend(pszName, kWebNameChars, ".");
    CfAppend(pszName, kWebNameChars, kCfKindExtensions[nKind]);
}

void WebMakeAbsoluteFolder(LPSTR pszFolder, LPCSTR pszReference)
{
    if (pszFolder == nullptr)
        return;
    // The test for an empty folder keeps the index from falling to -1. An empty folder gets no
    // separator here and so ends up as the reference's folder itself.
    if (pszFolder[0] != '\0' && pszFolder[std::strlen(pszFolder) - 1] != '/')
        CfAppend(pszFolder, kWebNameChars, "/");
    // An absolute folder stays; a relative one is taken from the reference's folder.
    if (pszFolder[0] == '/' || pszReference == nullptr)
        return;
    // Joined in a second buffer, because the folder is both the tail of the result and its
    // destination. "pics" with reference "/web/plan.htm" becomes "pics/" and then "/web/pics/".
    char szReference[kWebNameChars] = {};
    WebSplitPath(pszReference, nullptr, szReference, nullptr, nullptr);
    CfAppend(szReference, kWebNameChars, pszFolder);
    CfCopy(pszFolder, kWebNameChars, szReference);
}

void WebFileUrl(LPSTR pszPath)
{
    if (pszPath == nullptr)
        return;
    // Separators are turned before the test for an absolute path, so a path that began with a
    // backslash gets the scheme too. A name that starts with a scheme of its own does not begin
    // with a slash and gets no second one.
    for (char* p = pszPath; *p != '\0'; ++p)
        if (*p == '\\')
            *p = '/';
    // An absolute path gets the scheme and an empty host: "/web/a.gif" is "file:///web/a.gif".
    if (pszPath[0] == '/') {
        char szUrl[kWebNameChars] = {};
        CfCopy(szUrl, kWebNameChars, "file://");
        CfAppend(szUrl, kWebNameChars, pszPath);
        CfCopy(pszPath, kWebNameChars, szUrl);
    }
}

void WebStripInternetPrefix(LPCSTR pszName, LPSTR pszOut, int cbOut)
{
    if (pszName == nullptr) {
        CfCopy(pszOut, cbOut, "");
        return;
    }
    // The length is checked first and the comparison ignores case; a name without the prefix is
    // copied unchanged.
    const bool bPrefixed = std::strlen(pszName) >= size_t(kCfInternetPrefixChars) &&
                           strncasecmp(pszName, kCfInternetPrefix, kCfInternetPrefixChars) == 0;
    CfCopy(pszOut, cbOut, bPrefixed ? pszName + kCfInternetPrefixChars : pszName);
}

// ---- CreatedFile ----

CreatedFile::CreatedFile(CreatedFileList* pList, int nKind) : kind(nKind), list(pList) {}

// The file goes with its record only when it was marked temporary; an empty destination means
// there is no file of its own to delete.
CreatedFile::~CreatedFile()
{
    if (temporary && destination[0] != '\0')
        (void)WioFileDelete(destination);
}

// These defaults let the list put the same questions to every record without knowing its kind: a
// kind that has no box, packet or user data simply answers no.
void CreatedFile::UpdateFromBox(const WEBBOXIMAGEINFO& /*info*/) {}
BOOL CreatedFile::IsForBox(const void* /*pBox*/) const { return FALSE; }
BOOL CreatedFile::MatchesBoxImage(const WEBBOXIMAGEINFO& /*info*/) const { return FALSE; }
BOOL CreatedFile::IsForPacket(WORD /*wPacket*/) const { return FALSE; }
// Not the opposite of IsForBox here: a record that is no box graphic answers FALSE to both. Only
// CreatedBoxFile makes the two complementary.
BOOL CreatedFile::IsNotForBox(const void* /*pBox*/) const { return FALSE; }
void CreatedFile::SetUserData(LONG /*lA*/, LONG /*lB*/) {}
BOOL CreatedFile::GetUserData(LONG* /*plA*/, LONG* /*plB*/) const { return FALSE; }
int CreatedFile::Create() { return 0; }

BOOL CreatedFile::NeedsCreating() const
{
    // An external file is referred to where it is, so it never counts as work still to do.
    return !created && !external ? TRUE : FALSE;
}

void CreatedFile::GetListText(HDC /*hdc*/, int /*nWidth*/, LPSTR pszOut, int cbOut) const
{
    CfCopy(pszOut, cbOut, "");
}

WORD CreatedFile::GetPacket() const { return 0; }

LPCSTR CreatedFile::GetLink() const
{
    // The publish and listing modes link by the name the file is published under; any other mode
    // uses the link name set for local use.
    return g_wWebPublishMode == kWebModePublish || g_wWebPublishMode == kWebModeListing ? publishName : linkName;
}

BOOL CreatedFile::GetUploadNames(LPSTR pszLocal, LPSTR pszRemote) const
{
    // On FALSE neither buffer is touched, so a caller that ignores the answer must empty them
    // beforehand, as GetBackground does.
    if (!inUse || !upload)
        return FALSE;
    // A record without a file of its own, such as an external picture, uploads its source.
    CfCopy(pszLocal, kWebNameChars, destination[0] != '\0' ? destination : source);
    CfCopy(pszRemote, kWebNameChars, publishName);
    return TRUE;
}

// ---- The kinds ----

CreatedHTMLFile::CreatedHTMLFile(CreatedFileList* pList, LPCSTR pszName) : CreatedFile(pList, kCreatedPage)
{
    // A page with a given name is external and keeps that name; otherwise the list makes a
    // numbered one. The publish name is taken from the destination and so has to follow it.
    // Marking the page created keeps it out of CountToCreate.
    fileKind = kWebFileHtml;
    if (pszName != nullptr && pszName[0] != '\0') {
        CfCopy(destination, kWebNameChars, pszName);
        external = TRUE;
    } else if (pList != nullptr) {
        pList->MakeNumberedName(kWebFileHtml, destination);
    }
    CfCopy(publishName, kWebNameChars, CfFileNameOf(destination).c_str());
    created = TRUE;
}

int CreatedHTMLFile::Create()
{
    created = TRUE;
    return 1;
}

CreatedIconFile::CreatedIconFile(CreatedFileList* pList, int nKind, UINT nNameText) : CreatedFile(pList, nKind)
{
    // The link is relative to the page, with the helper folder in front: subfolder "plan" and an
    // icon file "note.gif" give "plan/note.gif", which is also the publish name. Without a list
    // the names are not filled in.
    fileKind = kWebFileGif;
    if (pList == nullptr)
        return;
    pList->MakeIconPath(CfLoadText(nNameText).c_str(), kWebFileGif, destination);
    CfCopy(linkName, kWebNameChars, pList->subfolderName);
    CfAppend(linkName, kWebNameChars, "/");
    CfAppend(linkName, kWebNameChars, CfFileNameOf(destination).c_str());
    CfCopy(publishName, kWebNameChars, linkName);
}

CreatedCommentIconFile::CreatedCommentIconFile(CreatedFileList* pList)
    : CreatedIconFile(pList, kCreatedCommentIcon, kWebTextCommentIcon)
{
}
CreatedFootnoteIconFile::CreatedFootnoteIconFile(CreatedFileList* pList)
    : CreatedIconFile(pList, kCreatedFootnoteIcon, kWebTextFootnoteIcon)
{
}
CreatedEndnoteIconFile::CreatedEndnoteIconFile(CreatedFileList* pList)
    : CreatedIconFile(pList, kCreatedEndnoteIcon, kWebTextEndnoteIcon)
{
}

CreatedBackgroundFile::CreatedBackgroundFile(CreatedFileList* pList, WORD wPacket)
    : CreatedFile(pList, kCreatedBackground), packet(wPacket)
{
    // The source has to be read before the format test, which opens the file by this name.
    CfCopy(source, kWebNameChars, CfPacketFileName(wPacket).c_str());
    // The picture's format decides whether it is used as it is (GIF, JPEG, or a file not found
    // or not understood) or converted to GIF or JPEG by its colour depth.
    const bool bFound = source[0] != '\0' && WfsDoesExist(source) == kWfsFile;
    // Detection runs only on a file that exists; a missing one counts as unknown and is handled by
    // the first branch below.
    const int nFormat = bFound ? WcvtDetectFileFormat(source) : kWcvtUnknown;
    if (!bFound) {
        external = TRUE;
    } else if (nFormat == kWebFormatGif || nFormat == kWebFormatJpeg) {
        external = TRUE;
        fileKind = nFormat == kWebFormatGif ? kWebFileGif : kWebFileJpeg;
        sourceFormat = WORD(nFormat);
    } else if (nFormat == kWcvtUnknown) {
        external = TRUE;
        sourceFormat = 0;
    } else {
        sourceFormat = WORD(nFormat);
        // The chosen target format fixes the file kind, which later gives the generated name its
        // extension. Any answer other than JPEG or GIF leaves no kind, and the picture is then
        // used as external.
        const int nTarget = WebChooseBitmapFormat(source, nFormat);
        fileKind = nTarget == kWebFormatJpeg ? kWebFileJpeg : nTarget == kWebFormatGif ? kWebFileGif : kWebFileNone;
        // A picture that cannot be read for conversion is referred to as it is.
        external = fileKind == kWebFileNone ? TRUE : FALSE;
    }
    // Stripping waits until detection has used the full name, and precedes the test for a web
    // address below, which looks at the start of the source. The second buffer avoids copying a
    // string onto itself.
    char szStripped[kWebNameChars] = {};
    WebStripInternetPrefix(source, szStripped, kWebNameChars);
    CfCopy(source, kWebNameChars, szStripped);
    if (!external) {
        if (pList != nullptr)
            pList->MakeNumberedName(fileKind, destination);
        CfCopy(linkName, kWebNameChars, CfFileNameOf(destination).c_str());
    } else {
        CfCopy(linkName, kWebNameChars, source);
        WebFileUrl(linkName);
    }
    // A web address is published unchanged. Any other picture gets a bare file name that no record
    // uses yet: source "/pics/Wave.bmp" converted to GIF is published as "wave.gif", or
    // "wave{1}.gif" when that is taken.
    if (external && (CfStartsWithNoCase(source, "ftp://") || CfStartsWithNoCase(source, "http://")))
        CfCopy(publishName, kWebNameChars, source);
    else if (pList != nullptr)
        pList->MakeUniqueFileName(source, fileKind, publishName);
}

BOOL CreatedBackgroundFile::IsForPacket(WORD wPacket) const
{
    return wPacket == packet ? TRUE : FALSE;
}

void CreatedBackgroundFile::SetUserData(LONG lA, LONG lB)
{
    userA = lA;
    userB = lB;
}

BOOL CreatedBackgroundFile::GetUserData(LONG* plA, LONG* plB) const
{
    // Either pointer may be null when the caller wants one value; TRUE tells it that this kind of
    // record does hold user data.
    if (plA != nullptr)
        *plA = userA;
    if (plB != nullptr)
        *plB = userB;
    return TRUE;
}

BOOL CreatedBackgroundFile::NeedsCreating() const
{
    // Narrower than the base rule: there must also be a target kind, and a source already in GIF
    // or JPEG format is not converted.
    return fileKind != kWebFileNone && !created && !external && sourceFormat != kWebFormatGif &&
                   sourceFormat != kWebFormatJpeg
               ? TRUE
               : FALSE;
}

void CreatedBackgroundFile::GetListText(HDC hdc, int nWidth, LPSTR pszOut, int cbOut) const
{
    // Three columns parted by tabs: the label, the source shortened to nWidth, and the link.
    // FillListBox sets the two tab stops they line up on.
    CfCopy(pszOut, cbOut, CfLoadText(kWebTextBackground).c_str());
    CfAppend(pszOut, cbOut, "\t");
    CfAppend(pszOut, cbOut, SquashFilename(source, hdc, nWidth).c_str());
    CfAppend(pszOut, cbOut, "\t");
    CfAppend(pszOut, cbOut, GetLink());
}

WORD CreatedBackgroundFile::GetPacket() const
{
    return packet;
}

CreatedBoxFile::CreatedBoxFile(CreatedFileList* pList, LPCSTR pszDestination, const WEBBOXIMAGEINFO* pInfo)
    : CreatedFile(pList, kCreatedBoxGraphic), info(new WEBBOXIMAGEINFO(pInfo != nullptr ? *pInfo : WEBBOXIMAGEINFO{}))
{
    // The record owns its own copy of the box information, filled with defaults when none is
    // passed; the source is therefore read from that copy and not from pInfo. The kind follows
    // from the destination's extension.
    CfCopy(destination, kWebNameChars, pszDestination);
    fileKind = WebKindFromExtension(destination);
    if (pList != nullptr) {
        CfCopy(linkName, kWebNameChars, pList->subfolderName);
        CfAppend(linkName, kWebNameChars, "/");
        CfAppend(linkName, kWebNameChars, CfFileNameOf(destination).c_str());
        CfCopy(publishName, kWebNameChars, linkName);
    }
    CfCopy(source, kWebNameChars, info->sourceName);
}

CreatedBoxFile::~CreatedBoxFile()
{
    // Deletes the file here and then clears the temporary mark, because the base destructor runs
    // next and would otherwise try to delete it again.
    if (temporary && destination[0] != '\0' && WioFileDelete(destination) == 0)
        created = FALSE;
    temporary = FALSE;
    delete info;
}

void CreatedBoxFile::UpdateFromBox(const WEBBOXIMAGEINFO& boxInfo)
{
    // The record still fits when the source already has its kind, or when no source kind is given
    // and the wanted format is its kind. Then only the box information changes; names and the
    // created mark stay.
    if (boxInfo.sourceKind == fileKind || (boxInfo.sourceKind == 0 && boxInfo.format == fileKind)) {
        *info = boxInfo;
        return;
    }
    // The box now makes another kind of file: the old one goes and the record is made anew.
    if (created && destination[0] != '\0')
        (void)WioFileDelete(destination);
    // NeedsCreating looks at this mark alone, so clearing it makes the new file count as work to
    // do.
    created = FALSE;
    *info = boxInfo;
    CfCopy(source, kWebNameChars, boxInfo.sourceName);
    // A box that asks for no format gets a GIF.
    fileKind = boxInfo.format != 0 ? boxInfo.format : kWebFileGif;
    // This record may itself be in the list while the new name is sought; emptying the old
    // destination keeps NameExists from counting it as taken.
    destination[0] = '\0';
    if (list != nullptr) {
        list->MakeBoxGraphicName(fileKind, boxInfo.sourceName, destination);
        CfCopy(linkName, kWebNameChars, list->subfolderName);
        CfAppend(linkName, kWebNameChars, "/");
        CfAppend(linkName, kWebNameChars, CfFileNameOf(destination).c_str());
        CfCopy(publishName, kWebNameChars, linkName);
    }
}

BOOL CreatedBoxFile::IsForBox(const void* pBox) const
{
    // A null box matches nothing, even a record whose information holds no box.
    return kind == kCreatedBoxGraphic && pBox != nullptr && info->box == pBox ? TRUE : FALSE;
}

BOOL CreatedBoxFile::MatchesBoxImage(const WEBBOXIMAGEINFO& other) const
{
    // Images without a source name cannot be told apart by name, so they never match, not even
    // each other.
    if (kind != kCreatedBoxGraphic || info->sourceName[0] == '\0' || other.sourceName[0] == '\0')
        return FALSE;
    // Source names compare without regard to case, the name text exactly. The same picture in two
    // boxes does not match, because the box must be the same too.
    if (lstrcmpiA(info->sourceName, other.sourceName) != 0 || info->box != other.box ||
        info->format != other.format || std::strcmp(info->nameText, other.nameText) != 0)
        return FALSE;
    // Interlacing, transparency and colour matter only to a GIF: two JPEG requests that differ in
    // these still match.
    if (info->format == kWebFileGif &&
        (info->interlaced != other.interlaced || info->transparent != other.transparent || info->colour != other.colour))
        return FALSE;
    return TRUE;
}

BOOL CreatedBoxFile::IsNotForBox(const void* pBox) const
{
    return IsForBox(pBox) ? FALSE : TRUE;
}

BOOL CreatedBoxFile::NeedsCreating() const
{
    // Unlike the base, this ignores the external mark: a box graphic needs creating until it has
    // been created.
    return !created ? TRUE : FALSE;
}

void CreatedBoxFile::GetListText(HDC hdc, int nWidth, LPSTR pszOut, int cbOut) const
{
    // The text for a contents code outside 1 to 8.
    UINT nText = kCfTextContentsOther;
    switch (contents) {
    case 1:
    case 2:
        nText = kCfTextPicture;
        break;
    case 3:
        nText = kCfTextContents3;
        break;
    case 4:
        nText = kCfTextContents4;
        break;
    case 5:
    case 6:
    case 7:
        nText = kCfTextContents5;
        break;
    case 8:
        nText = kCfTextContents8;
        break;
    default:
        break;
    }
    CfCopy(pszOut, cbOut, CfLoadText(nText).c_str());
    CfAppend(pszOut, cbOut, "\t");
    // The temporary strings live until the end of the whole statement, so the pointers remain
    // valid while CfAppend copies.
    CfAppend(pszOut, cbOut, source[0] != '\0' ? SquashFilename(source, hdc, nWidth).c_str()
                                               : CfLoadText(kCfTextNoSource).c_str());
    // In listing mode a graphic that is not to be uploaded shows no link, so its line has two
    // columns only.
    if (g_wWebPublishMode != kWebModeListing || upload) {
        CfAppend(pszOut, cbOut, "\t");
        CfAppend(pszOut, cbOut, GetLink());
    }
}

// ---- CreatedFileList ----

CreatedFileList::CreatedFileList(LPCSTR pszName)
{
    if (pszName != nullptr && pszName[0] != '\0') {
        // "/web/My Plan.htm" gives folder "/web/" and base name "my plan", from which the helper
        // folder becomes "myplan" below.
        char szFolder[kWebNameChars] = {};
        WebSplitPath(pszName, nullptr, szFolder, baseName, nullptr);
        (void)CharLowerA(baseName);
        CfCopy(folder, kWebNameChars, szFolder);
    } else {
        CfCopy(baseName, kWebNameChars, CfLoadText(kWebTextNoName).c_str());
    }
    CfCopy(subfolderName, kWebNameChars, baseName);
    CfRemoveBlanks(subfolderName);
    // Reached without a name and also when the name has no folder part: the run then writes to the
    // temporary files folder.
    if (folder[0] == '\0') {
        // One character is held back for the separator. The folder must end in one, because the
        // subfolder and file names are joined to it directly.
        const int cch = WioGetTempFilesPath(folder, kWebNameChars - 1);
        if (cch > 0 && folder[cch - 1] != '/')
            CfAppend(folder, kWebNameChars, "/");
    }
}

CreatedFileList::~CreatedFileList()
{
    Clear();
}

void CreatedFileList::Clear()
{
    delete server;
    server = nullptr;
    // Only what this run wrote as temporary goes: each record deletes its own file, and the
    // helper folder goes when nothing else is left in it. Files the run did not make stay.
    bool bTemporary = false;
    // The head moves on and the temporary mark is read before the record is deleted, since neither
    // can be read afterwards.
    while (head != nullptr) {
        CreatedFile* pFile = head;
        head = pFile->next;
        bTemporary = bTemporary || pFile->temporary;
        delete pFile;
    }
    // Without a temporary record the helper folder is left alone, even when it is empty.
    if (!bTemporary || folder[0] == '\0' || subfolderName[0] == '\0')
        return;
    std::string strHelpers = folder;
    strHelpers += subfolderName;
    std::error_code ec;
    // The error code forms do not throw on a file system error, which matters because the
    // destructor comes through here.
    if (std::filesystem::is_directory(strHelpers, ec) && std::filesystem::is_empty(strHelpers, ec))
        std::filesystem::remove(strHelpers, ec);
}

int CreatedFileList::Add(CreatedFile* pFile)
{
    // Takes the result of a nothrow new directly: null is reported as out of memory and answered
    // with 0. Otherwise the list owns the record from here on.
    if (pFile == nullptr) {
        CfRecordNoMemory();
        return 0;
    }
    // New records go in front, an order MarkTemporary relies on.
    pFile->next = head;
    head = pFile;
    return 1;
}

void CreatedFileList::Prepare()
{
    if ((g_eng.doc.bFmtFlags & (kEngFmtReformat | kEngFmtReformat2)) != 0)
        FmtRunToEnd();
    // A negative answer means no count, and the previous one stays.
    if (g_filAppHooks.pfnWebProgressCount != nullptr) {
        const int nCount = g_filAppHooks.pfnWebProgressCount();
        if (nCount >= 0)
            progressCount = nCount;
    }
    // Counted afresh, so calling this again does not add up. The search resumes one past each
    // packet found, until 0 ends it.
    packetCount = 0;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea != nullptr)
        for (DWORD dwId = getPrefix(pArea, kCfPacketGraphic, 0); dwId != 0;
             dwId = getPrefix(pArea, kCfPacketGraphic, dwId + 1))
            ++packetCount;
    // In listing mode no background or icon records are requested; the records already in the list
    // are used as they are.
    if (g_wWebPublishMode != kWebModeListing) {
        const WORD wBackground = pArea != nullptr ? VwWebBackgroundNamePacket(pArea) : 0;
        if (wBackground != 0)
            (void)GetBackground(wBackground);
        if (pArea != nullptr && getPrefix(pArea, kCfPacketComment, wBackground) != 0)
            (void)GetCommentIcon();
        if (g_filAppHooks.pfnWebDocumentHas != nullptr && g_filAppHooks.pfnWebDocumentHas(2))
            (void)GetFootnoteIcon();
        if (g_filAppHooks.pfnWebDocumentHas != nullptr && g_filAppHooks.pfnWebDocumentHas(3))
            (void)GetEndnoteIcon();
    }
    // The count includes the graphic packets, so the folder is made even when no record needs
    // creating yet. A folder that already exists is not an error.
    if (CountToCreate() >= 1) {
        std::string strHelpers = folder;
        strHelpers += subfolderName;
        std::error_code ec;
        (void)std::filesystem::create_directory(strHelpers, ec);
    }
}

void CreatedFileList::Sweep()
{
    // Walks the links rather than the records, so removing the first record needs no special case.
    // Deleting a record also deletes its file if that is temporary.
    CreatedFile** ppLink = &head;
    while (*ppLink != nullptr) {
        CreatedFile* pFile = *ppLink;
        if (pFile->inUse) {
            ppLink = &pFile->next;
            continue;
        }
        *ppLink = pFile->next;
        delete pFile;
    }
}

void CreatedFileList::MarkTemporary(CreatedFile* pLast)
{
    // Marks from the newest record back to pLast inclusive, that is, pLast and whatever was added
    // after it. A null pLast marks the whole list.
    for (CreatedFile* pFile = head; pFile != nullptr; pFile = pFile->next) {
        pFile->temporary = TRUE;
        if (pFile == pLast)
            break;
    }
}

int CreatedFileList::CountToCreate() const
{
    // Starts from the graphic packets Prepare counted: three packets and one icon not yet made
    // give 4.
    int nCount = packetCount;
    for (const CreatedFile* pFile = head; pFile != nullptr; pFile = pFile->next)
        if (pFile->inUse && pFile->NeedsCreating())
            ++nCount;
    return nCount;
}

int CreatedFileList::CountToUpload() const
{
    int nCount = 0;
    for (const CreatedFile* pFile = head; pFile != nullptr; pFile = pFile->next)
        if (pFile->inUse && pFile->upload)
            ++nCount;
    return nCount;
}

CreatedFile* CreatedFileList::FindForBox(const void* pBox)
{
    for (CreatedFile* pFile = head; pFile != nullptr; pFile = pFile->next) {
        if (pFile->IsForBox(pBox)) {
            // Finding a record marks it as in use, so a caller that means to drop it must clear
            // the mark after the lookup.
            pFile->inUse = TRUE;
            return pFile;
        }
    }
    return nullptr;
}

CreatedFile* CreatedFileList::FindForPacket(WORD wPacket)
{
    for (CreatedFile* pFile = head; pFile != nullptr; pFile = pFile->next) {
        if (pFile->IsForPacket(wPacket)) {
            pFile->inUse = TRUE;
            return pFile;
        }
    }
    return nullptr;
}

CreatedFile* CreatedFileList::FindEqual(const CreatedFile& file)
{
    for (CreatedFile* pFile = head; pFile != nullptr; pFile = pFile->next) {
        // The record asked about may be in the list and must not find itself. When names do not
        // match, a record for the same packet still serves.
        if (pFile != &file && pFile->kind == file.kind && lstrcmpiA(pFile->source, file.source) == 0 &&
            lstrcmpiA(pFile->destination, file.destination) == 0) {
            pFile->inUse = TRUE;
            return pFile;
        }
    }
    return FindForPacket(file.GetPacket());
}

CreatedFile* CreatedFileList::GetBackground(WORD wPacket)
{
    CreatedFile* pFound = FindForPacket(wPacket);
    if (pFound != nullptr) {
        if (!pFound->external)
            return pFound;
        // An external background stays while the packet still names its file.
        char szLocal[kWebNameChars] = {};
        // A record not meant for upload leaves both buffers empty, so it cannot match a packet
        // that names a file and is made anew.
        char szRemote[kWebNameChars] = {};
        (void)pFound->GetUploadNames(szLocal, szRemote);
        if (lstrcmpiA(CfPacketFileName(wPacket).c_str(), szLocal) == 0)
            return pFound;
        // The lookup has just set the mark, so it is cleared for Sweep to remove the record. That
        // happens before the new one is built, which frees the old names for it.
        pFound->inUse = FALSE;
        Sweep();
    }
    CreatedFile* pFile = new (std::nothrow) CreatedBackgroundFile(this, wPacket);
    return Add(pFile) ? pFile : nullptr;
}

template <class ICON>
CreatedFile* CreatedFileList::GetIcon()
{
    // Builds a trial record to learn its paths and compares those with the list. The trial is not
    // in the list yet, so it is simply deleted when an earlier record serves.
    CreatedFile* pFile = new (std::nothrow) ICON(this);
    if (pFile == nullptr) {
        CfRecordNoMemory();
        return nullptr;
    }
    // The icon's record of an earlier request serves again.
    CreatedFile* pOld = FindEqual(*pFile);
    if (pOld != nullptr) {
        delete pFile;
        return pOld;
    }
    (void)Add(pFile);
    return pFile;
}

CreatedFile* CreatedFileList::GetCommentIcon()
{
    return GetIcon<CreatedCommentIconFile>();
}

CreatedFile* CreatedFileList::GetFootnoteIcon()
{
    return GetIcon<CreatedFootnoteIconFile>();
}

CreatedFile* CreatedFileList::GetEndnoteIcon()
{
    return GetIcon<CreatedEndnoteIconFile>();
}

BOOL CreatedFileList::NameExists(LPCSTR pszPath, int /*nKind*/) const
{
    // Local files and published names are both kept unique: a name is taken when a record
    // writes a file of that name or publishes under it.
    const std::string strName = CfFileNameOf(pszPath);
    // Compares file names alone, without folder or case: "/web/plan/a.gif" and "A.GIF" collide.
    // Files on disk are not looked at, only the list's records, and an empty name never counts as
    // taken.
    const auto taken = [&strName](LPCSTR pszOther) {
        return pszOther[0] != '\0' && lstrcmpiA(CfFileNameOf(pszOther).c_str(), strName.c_str()) == 0;
    };
    for (const CreatedFile* pFile = head; pFile != nullptr; pFile = pFile->next)
        if (taken(pFile->destination) || taken(pFile->publishName))
            return TRUE;
    return FALSE;
}

void CreatedFileList::FillListBox(HWND hList)
{
    if (hList == nullptr)
        return;
    const int aTabs[2] = {kWebListTabFirst, kWebListTabSecond};
    (void)SendMessageA(hList, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(aTabs));
    HDC hdc = GetDC(hList);
    TEXTMETRICA tm{};
    // The source column is 35 average characters wide; without text metrics a character counts as
    // 8 pixels, which gives 280.
    const int nWidth = 35 * (hdc != nullptr && GetTextMetricsA(hdc, &tm) ? int(tm.tmAveCharWidth) : 8);
    for (CreatedFile* pFile = head; pFile != nullptr; pFile = pFile->next) {
        if (!pFile->inUse)
            continue;
        char szText[3 * kWebNameChars] = {};
        pFile->GetListText(hdc, nWidth, szText, int(sizeof szText));
        // One wide character per byte is enough room, with one more for the terminator, which the
        // length of -1 makes the conversion include.
        std::vector<WCHAR> aWide(std::strlen(szText) + 1);
        (void)MultiByteToWideChar(CP_ACP, 0, szText, -1, aWide.data(), int(aWide.size()));
        const LRESULT nIndex = SendMessageA(hList, kWebListAddItem, 0, reinterpret_cast<LPARAM>(aWide.data()));
        // A line the list box refused has no index to attach data or a check mark to.
        if (nIndex == -1)
            continue;
        (void)SendMessageA(hList, LB_SETITEMDATA, WPARAM(nIndex), reinterpret_cast<LPARAM>(pFile));
        if (g_wWebPublishMode != kWebModeListing)
            (void)SendMessageA(hList, kWebListSetCheck, WPARAM(nIndex), pFile->upload);
    }
    (void)ReleaseDC(hList, hdc);
}

int CreatedFileList::SetServer(LPCSTR pszFolder)
{
    auto* pServer = new (std::nothrow) FTPSERVER{};
    if (pServer == nullptr) {
        CfRecordNoMemory();
        return 0;
    }
    // The new server is complete before the old one goes, so a failed allocation keeps the old
    // one, and pszFolder may even point into it.
    CfCopy(pServer->folder, kFtpFolderChars, pszFolder);
    delete server;
    server = pServer;
    return 1;
}

void CreatedFileList::MakeNumberedName(int nKind, LPSTR pszOut) const
{
    std::string strStem;
    // Pages lie in the output folder, other files in the helper folder: base name "plan" gives
    // "/web/plan.htm" but "/web/plan/plan.gif".
    if (nKind == kWebFileHtml) {
        strStem = baseName;
    } else {
        strStem = subfolderName;
        strStem += '/';
        strStem += subfolderName;
    }
    // The first try carries no number, so the names run "plan", "plan1", "plan2".
    for (int n = 0; n < kCfMaxNumber; ++n) {
        if (CfGeneratedName(folder, strStem, n > 0 ? std::to_string(n) : std::string(), nKind, pszOut, *this))
            return;
    }
}

void CreatedFileList::MakeBoxGraphicName(int nKind, LPCSTR pszGraphic, LPSTR pszOut) const
{
    std::string strBare = pszGraphic != nullptr ? CfBareName(pszGraphic) : std::string();
    // A box without a named graphic, or with a single blank as its name, takes the helper folder's
    // name.
    if (pszGraphic == nullptr || pszGraphic[0] == '\0' || std::strcmp(pszGraphic, " ") == 0)
        strBare = subfolderName;
    std::string strStem = subfolderName;
    strStem += '/';
    // Blanks are dropped, so "Big Wave.bmp" as a GIF becomes "bigwave.gif" in the helper folder,
    // then "bigwave1.gif".
    for (char ch : strBare)
        if (ch != ' ')
            strStem += ch;
    for (int n = 0; n < kCfMaxNumber; ++n) {
        if (CfGeneratedName(folder, strStem, n > 0 ? std::to_string(n) : std::string(), nKind, pszOut, *this))
            return;
    }
}

void CreatedFileList::MakeUniqueFileName(LPCSTR pszName, int nKind, LPSTR pszOut) const
{
    const std::string strBare = CfBareName(pszName);
    for (int n = 0; n < kCfMaxNumber; ++n) {
        // Each try starts again from the bare name, so the numbers in braces do not pile up.
        CfCopy(pszOut, kWebNameChars, strBare.c_str());
        if (n > 0)
            CfAppend(pszOut, kWebNameChars, ("{" + std::to_string(n) + "}").c_str());
        WebSetExtension(pszOut, nKind, FALSE);
        (void)CharLowerA(pszOut);
        if (!NameExists(pszOut, nKind))
            return;
    }
}

void CreatedFileList::MakeIconPath(LPCSTR pszText, int nKind, LPSTR pszOut) const
{
    char szName[kWebNameChars] = {};
    CfCopy(szName, kWebNameChars, subfolderName);
    CfAppend(szName, kWebNameChars, "/");
    CfAppend(szName, kWebNameChars, pszText);
    // An extension in the icon's text is replaced by the kind's. The path is not numbered on
    // purpose of reuse: the same text gives the same path each time, which is how GetIcon
    // recognises an earlier record.
    WebSetExtension(szName, nKind, TRUE);
    (void)CharLowerA(szName);
    CfCopy(pszOut, kWebNameChars, folder);
    CfAppend(pszOut, kWebNameChars, szName);
}

void WebForgetBoxFile(const void* pBox)
{
    CWebDocSettings* pSettings = WebGetDocInternetSettings(0);
    CreatedFileList* pList = pSettings != nullptr ? pSettings->createdFiles : nullptr;
    if (pList == nullptr)
        return;
    CreatedFile* pFile = pList->FindForBox(pBox);
    if (pFile == nullptr)
        return;
    // FindForBox has just marked the record as in use; without this, Sweep would keep it. Sweep
    // also removes any other record not in use at that moment.
    pFile->inUse = FALSE;
    pList->Sweep();
}

void FilForgetCreatedFile(WORD wId)
{
    CWebDocSettings* pSettings = WebGetDocInternetSettings(0);
    CreatedFileList* pList = pSettings != nullptr ? pSettings->createdFiles : nullptr;
    if (pList == nullptr)
        return;
    CreatedFile* pFile = pList->FindForPacket(wId);
    if (pFile == nullptr)
        return;
    // The same order as for a box: find, clear the mark the lookup set, then sweep. Only a
    // background record answers to a packet.
    pFile->inUse = FALSE;
    pList->Sweep();
}
