// fuzz_small.cpp: clip files as a paste reads them, labels files as the labels queries and the
// description command read them, the command line a second start hands on, metafile bytes as a
// picture in a print job hands them to the drawing layer, and print job files as the spool
// process reads and draws them.
#include "fuzztargets.h"

#include "commands/clipinsert.h"
#include "core/app.h"
#include "core/cmdline.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/labels.h"
#include "engine/textrepair.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"
#include "print/spooljob.h"
#include "print/spoolrender.h"
#include "platform/win/wingdix.h"

#include <cstdio>
#include <cstring>
#include <fstream>

int FuzzClipFile(const uint8_t* pData, size_t cb)
{
    CFuzzDocument doc;
    if (!doc.Ok())
        return 0;
    try {
        WFILE* pFile = FuzzFileOf(pData, cb);
        FuzzCheck(pFile != nullptr, "a temporary file");
        std::vector<BYTE> stream;
        std::vector<WORD> adopted;
        const bool bRead = EdtClipAdopt(pFile, g_eng.pfx.pArea, &stream, &adopted);
        wclose(pFile);
        FuzzTrace("clip", bRead ? "read" : "refused");
        if (bRead && !stream.empty()) {
            // The stream goes into the text as a paste puts it, and the text must lay out.
            EngInsertBytes(stream.data(), DWORD(stream.size()), 0);
            (void)EngRemoveDamagedCodes();
            FuzzCheck(FuzzLayOut(200000), "the layout of a pasted clip ends");
        }
    } catch (const CQuillmarkException&) {
    }
    return 0;
}

int FuzzLabelsFile(const uint8_t* pData, size_t cb)
{
    CFuzzDocument doc;
    if (!doc.Ok())
        return 0;
    const std::string strPath = FuzzHome() + "/fuzz.lab";
    {
        std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pData), std::streamsize(cb));
    }
    try {
        TOKENPARAM name;
        QMFNAME* pName = WioQMFNameAlloc(0, strPath.c_str());
        FuzzCheck(pName != nullptr && name.SetFileName(pName, 0) == 1, "a file-name cell");
        WioQMFNameFree(pName);
        int nCount = 0;
        (void)EngParamArrayFree(EngLabelsListDefinitions(&name, &nCount));
        (void)EngParamArrayFree(EngLabelsReadDescription(&name, &nCount));
        // A new description replaces whatever the file held: it is the one read afterwards.
        CQMToken tok(0x021F);
        (void)tok.SetParamCount(2);
        QMFNAME* pFileName = WioQMFNameAlloc(0, strPath.c_str());
        tok.SetParamFileName(0, pFileName);
        WioQMFNameFree(pFileName);
        static const char16_t kNew[] = u"fuzz";
        tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(kNew));
        const DWORD cNotices = g_eng.noticeList.cRecords;
        (void)LabelsFileDescription(&tok);
        const bool bWritten = g_eng.noticeList.cRecords == cNotices;
        TOKENPARAM* pDesc = EngLabelsReadDescription(&name, &nCount);
        if (bWritten) {
            // The command answered success without a notice: the file holds the new description.
            FuzzCheck(pDesc != nullptr && nCount == 1 && pDesc[0].IsString(), "a description is read");
            const auto* pwz = static_cast<LPCWSTR16>(pDesc[0].GetPointer());
            FuzzCheck(pwz != nullptr && std::memcmp(pwz, kNew, sizeof kNew) == 0, "the new description is the one read");
        }
        FuzzTrace("labels", bWritten ? "description replaced and read" : "file refused");
        (void)EngParamArrayFree(pDesc);
        name.Release();
    } catch (const CQuillmarkException&) {
    }
    std::remove(strPath.c_str());
    std::remove((strPath + "~").c_str());
    return 0;
}

int FuzzCommandLine(const uint8_t* pData, size_t cb)
{
    FuzzEnvironment();
    const std::string strLine(reinterpret_cast<const char*>(pData), cb);
    if (strLine.find('\0') != std::string::npos)
        return 0;
    LPSTR psz = AppQualifyCommandLine(strLine.c_str());
    if (psz == nullptr)
        return 0;
    // Qualifying changes where names are found, never how many arguments the line holds.
    const size_t cArgs = AppSplitCommandLine(strLine.c_str()).size();
    FuzzCheck(AppSplitCommandLine(psz).size() == cArgs, "the qualified line holds as many arguments");
    HeapFree(AppHeap(), 0, psz);
    return 0;
}

int FuzzMetafile(const uint8_t* pData, size_t cb)
{
    FuzzEnvironment();
    HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(cb), pData);
    FuzzTrace("metafile", hmf != nullptr ? "read and played" : "refused");
    if (hmf == nullptr)
        return 0;
    // Accepted bytes come back unchanged and play onto a small bitmap.
    std::vector<BYTE> back(GetMetaFileBitsEx(hmf, 0, nullptr));
    FuzzCheck(back.size() == cb && GetMetaFileBitsEx(hmf, static_cast<UINT>(cb), back.data()) == cb
                  && std::memcmp(back.data(), pData, cb) == 0,
              "the bytes come back as they were given");
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateBitmap(64, 64, 1, 32, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    FuzzCheck(PlayMetaFile(hdc, hmf) != FALSE, "whole bytes play");
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
    DeleteMetaFile(hmf);
    return 0;
}

int FuzzPrintJob(const uint8_t* pData, size_t cb)
{
    FuzzEnvironment();
    CSpoolJob job;
    std::string strError;
    const BOOL fRead = job.ReadBytes(pData, cb, &strError);
    FuzzTrace("printjob", fRead ? "read and drawn" : "refused");
    if (!fRead)
        return 0;
    const SPOOLJOBDATA& d = job.Data();
    FuzzCheck(job.Info().nPages == int(d.pages.size()), "the pages counted are the pages found");
    for (const SPOOLPAGE& page : d.pages)
        FuzzCheck(page.iFirst < page.iEnd && page.iEnd <= d.records.size(), "a page's records lie in the job");
    // Every page a job of a fuzzer's size holds is drawn at a small scale onto a small bitmap;
    // whatever its records say, drawing must not crash.
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateBitmap(64, 64, 1, 32, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    constexpr size_t kPagesDrawn = 4;
    for (size_t i = 0; i < d.pages.size() && i < kPagesDrawn; ++i)
        FuzzCheck(SpoolRenderPage(job, int(i), hdc, 0.01) != FALSE, "a page the job has draws");
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
    return 0;
}
