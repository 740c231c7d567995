// summary.cpp: the document summary's packet: records read, added, replaced and deleted.
#include "files/summary.h"

#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "files/docname.h"
#include "engine/notices.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wdate/wdate.h"
#include "platform/maker/wds/docsum.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wfs/wfs.h"

#include <cstdio>
#include <new>

namespace {

// The prefix area is fetched again on each call and can be null when there is none, so callers
// test it before they use a packet number with it.
PFXAREA* SumArea()
{
    return g_eng.pfx.pArea;
}

// There is no bounds check: at + 1 must lie inside the data. The walk and GetText both establish
// that before they call.
WORD GetU16(const std::vector<BYTE>& data, size_t at)
{
    return WORD(data[at] | (data[at + 1] << 8));
}

// Writing byte by byte fixes the order whatever the machine's own, and matches GetU16: 0x0112 is
// stored as 12 01.
void PutU16(std::vector<BYTE>* pOut, WORD w)
{
    pOut->push_back(BYTE(w));
    pOut->push_back(BYTE(w >> 8));
}

// A 16-bit text with its terminator, low byte first.
void PutText(std::vector<BYTE>* pOut, const std::u16string& str)
{
    for (char16_t ch : str)
        PutU16(pOut, WORD(ch));
    PutU16(pOut, 0);
}

// The 16-bit text from at up to its terminator or limit (both within the data); *pEnd (when
// given) is just past the terminator, or the limit when there is none.
std::u16string GetText(const std::vector<BYTE>& data, size_t at, size_t limit, size_t* pEnd = nullptr)
{
    std::u16string str;
    size_t i = at;
    // Testing i + 1 keeps both bytes of a unit below the limit, so an odd last byte is never read
    // as half a character.
    for (; i + 1 < limit; i += 2) {
        const WORD w = GetU16(data, i);
        if (w == 0) {
            i += 2;
            break;
        }
        str += char16_t(w);
    }
    if (pEnd != nullptr)
        *pEnd = i < limit ? i : limit;
    return str;
}

// The file-date bit is masked out before the comparison, so 4 and 12 (4 with 0x08) are both dates,
// while 8 alone is not.
bool IsDateType(WORD wType)
{
    return (wType & ~kFilSumTypeFileDate) == kFilSumTypeDate;
}

std::u16string Widen(const char* psz)
{
    std::u16string str;
    // The cast to unsigned char stops a byte from 0x80 up being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (const char* p = psz; *p != '\0'; ++p)
        str += char16_t(static_cast<unsigned char>(*p));
    return str;
}

// The document file's last write as "date time" in the user's formats; empty when the
// document has no file or the file cannot be asked.
std::u16string FileDateText()
{
    std::u16string strName;
    if (!FilDocumentName(true, &strName) || strName.empty())
        return {};
    std::vector<char> path(strName.size() * 4 + 1, 0);
    (void)Q6wzToazN(path.data(), reinterpret_cast<LPCWSTR16>(strName.c_str()), UINT(path.size()));
    QMDATE date{};
    if (!WfsGetFileWriteTime(path.data(), &date))
        return {};
    char szDate[96] = {};
    char szTime[64] = {};
    (void)WfsDateToText(&date, szDate, sizeof szDate);
    (void)WfsTimeToText(&date, szTime, sizeof szTime);
    // The texts are UTF-8; read them back as 16-bit text.
    std::vector<WCHAR16> wz(sizeof szDate + sizeof szTime + 2, 0);
    const std::string str = std::string(szDate) + " " + szTime;
    (void)Q6azTowz(wz.data(), str.c_str());
    return std::u16string(reinterpret_cast<const char16_t*>(wz.data()));
}

// What a record holds.
struct SUMFIELD {
    WORD wField;
    LONG lType;
    std::u16string strValue;
    std::u16string strDescription;
};

// The record must come from FilSumWalk over the same bytes, because its offset and length are used
// here without another check against the data.
SUMFIELD ReadRecord(const std::vector<BYTE>& data, const FILSUMRECORD& rec)
{
    SUMFIELD f{rec.wField, rec.wType, {}, {}};
    // The file's date is asked for at each read and the stored bytes are not looked at. The type
    // handed back is 8 alone, so a record stored with type 12 reads as 8.
    if (rec.wField == kFilSumRevisionDate && (rec.wType & kFilSumTypeFileDate) != 0) {
        f.strValue = FileDateText();
        f.lType = kFilSumTypeFileDate;
        return f;
    }
    const size_t end = rec.offset + rec.wLength;
    size_t at = rec.offset + kFilSumHeaderBytes;
    // A record of just the 6-byte header is valid and gives an empty value with its stored type.
    if (at >= end)
        return f;
    if (rec.wField > kFilSumLastStandard) {
        // The description is read from at most 42 bytes, the last unit its terminator (so 20
        // characters at most); the value starts past the stored terminator.
        const size_t cbText = kFilSumDescReadBytes - 2;
        const size_t cap = at + cbText < end ? at + cbText : end;
        f.strDescription = GetText(data, at, cap);
        // The second pass looks for the stored terminator without the 42-byte cap. A 30-character
        // description takes 62 bytes: 20 characters are returned, but the value is still read from
        // at + 62 and not from the middle of the description.
        size_t after = end;
        (void)GetText(data, at, end, &after);
        at = after;
    }
    if (IsDateType(rec.wType)) {
        // A date record with fewer than 10 bytes left keeps its type and gets an empty value, so
        // the load never reads into the next record.
        if (at + kFilSumDateBytes <= end)
            f.strValue = FilSumDateToText(&data[at]);
        return f;
    }
    // Reading stops at the first zero unit, which keeps the zero padding of the descriptive name
    // out of its value.
    f.strValue = GetText(data, at, end);
    return f;
}

// The current packet's records with its bytes; false without a packet.
bool LoadRecords(std::vector<BYTE>* pData, std::vector<FILSUMRECORD>* pRecords)
{
    const DWORD dwPacket = FilSumOpenPacket(FALSE);
    if (dwPacket == 0 || !FilSumReadPacket(dwPacket, pData))
        return false;
    *pRecords = FilSumWalk(*pData);
    return true;
}

// Fills cells from i: value, type, description (and the identifier first when fWithId).
bool FillCells(TOKENPARAM* pCells, size_t i, const SUMFIELD& f, bool fWithId)
{
    if (fWithId)
        pCells[i++].SetInteger(f.wField, 0);
    LONG lType = f.lType;
    if (pCells[i].SetString(reinterpret_cast<LPCWSTR16>(f.strValue.c_str()), 0) == 0)
        lType = kFilSumTypeUnreadable;
    pCells[i + 1].SetInteger(lType, 0);
    return pCells[i + 2].SetString(reinterpret_cast<LPCWSTR16>(f.strDescription.c_str()), 0) != 0;
}

// The stored record for a field: header, description (above 51), value.
bool BuildRecord(WORD wField, WORD wType, const std::u16string& strValue, const std::u16string& strDesc,
                 std::vector<BYTE>* pOut)
{
    std::vector<BYTE> body;
    if (wField > kFilSumLastStandard)
        PutText(&body, strDesc);
    if (wField == kFilSumRevisionDate) {
        // The revision date is the file's; it stores no value.
    } else if (IsDateType(wType)) {
        // The result is ignored on purpose of the layout: text without a comma still stores ten
        // zero bytes, so a date record has its full length.
        BYTE abDate[kFilSumDateBytes] = {};
        (void)FilSumTextToDate(strValue.c_str(), abDate);
        body.insert(body.end(), abDate, abDate + kFilSumDateBytes);
    } else if (wField == kFilSumDescriptiveName) {
        // Room for 255 characters and the terminator, whatever the text's length, so the name
        // can be rewritten in place.
        const size_t cch = strValue.size() < kFilSumNameValueBytes / 2 - 1 ? strValue.size()
                                                                            : kFilSumNameValueBytes / 2 - 1;
        // The padding is measured from where the value starts, so a name of any length takes 512
        // bytes and its record 518 with the header.
        const size_t start = body.size();
        PutText(&body, strValue.substr(0, cch));
        body.resize(start + kFilSumNameValueBytes, 0);
    } else {
        PutText(&body, strValue);
    }
    const size_t cb = kFilSumHeaderBytes + body.size();
    // The length field has 16 bits and counts the header. A plain text field therefore holds at
    // most 32763 characters: 6 + 2 * 32763 + 2 = 65534, and one more would make 65536. The output
    // is left untouched on failure.
    if (cb > 0xFFFF)
        return false;
    pOut->clear();
    PutU16(pOut, WORD(cb));
    PutU16(pOut, wField);
    PutU16(pOut, wType);
    pOut->insert(pOut->end(), body.begin(), body.end());
    return true;
}

// A token parameter as 16-bit text; empty for a missing cell.
bool ParamText(const CQMToken* pToken, UINT i, std::u16string* pstr)
{
    pstr->clear();
    if (!pToken->HasParam(i))
        return true;
    if (!pToken->ParamIsString(i))
        return false;
    if (const auto* pwz = static_cast<const char16_t*>(pToken->ParamPointer(i)); pwz != nullptr)
        *pstr = pwz;
    return true;
}

} // namespace

// An existing packet is returned even with fCreate, so a second one is not made beside it. The
// readers pass FALSE, which keeps a mere query from adding an empty summary to the document.
DWORD FilSumOpenPacket(BOOL fCreate)
{
    PFXAREA* pArea = SumArea();
    if (pArea == nullptr)
        return 0;
    const DWORD dwPacket = getPrefix(pArea, kFilSumPacketType, 0);
    if (dwPacket != 0 || !fCreate)
        return dwPacket;
    return newPrefix(pArea, kFilSumPacketType, kFilSumPacketFlags, 0);
}

BOOL FilSumReadPacket(DWORD dwPacket, std::vector<BYTE>* pData)
{
    pData->clear();
    PFXAREA* pArea = SumArea();
    // The size -1 stands for no area or no packet. Size 0 is a success with an empty vector, which
    // FilSumSetField depends on right after it has made a new packet.
    const LONG cb = pArea != nullptr && dwPacket != 0 ? getPrefixSize(pArea, dwPacket) : -1;
    if (cb < 0)
        return FALSE;
    pData->resize(size_t(cb));
    // A short read counts as a failure and empties the vector, so a caller never walks a partly
    // filled buffer.
    if (cb > 0 && readPrefixData(pArea, dwPacket, 0, pData->data(), cb) != cb) {
        pData->clear();
        return FALSE;
    }
    return TRUE;
}

BOOL FilSumWritePacket(DWORD dwPacket, size_t offset, const BYTE* pb, size_t cb)
{
    PFXAREA* pArea = SumArea();
    if (pArea == nullptr || dwPacket == 0)
        return FALSE;
    if (cb == 0)
        return TRUE;
    return writePrefixData(pArea, dwPacket, LONG(offset), pb, LONG(cb)) == LONG(cb);
}

BOOL FilSumDeletePacket()
{
    const DWORD dwPacket = FilSumOpenPacket(FALSE);
    // The packet number is tested first, so nothing is deleted when there is no summary; a zero
    // from the delete call counts as success.
    return dwPacket != 0 && deleteSinglePrefix(SumArea(), dwPacket) == 0;
}

std::vector<FILSUMRECORD> FilSumWalk(const std::vector<BYTE>& data, size_t* pcbGood)
{
    std::vector<FILSUMRECORD> records;
    size_t at = 0;
    while (at + kFilSumHeaderBytes <= data.size()) {
        const WORD wLength = GetU16(data, at);
        // A length below 6 would stall the walk or move it into the same header again, and one
        // past the end would let readers leave the data. With 20 bytes holding records of 8 and 6
        // and then a length of 9, the walk stops at 14, and *pcbGood is 14.
        if (wLength < kFilSumHeaderBytes || at + wLength > data.size())
            break;
        records.push_back({at, wLength, GetU16(data, at + 2), GetU16(data, at + 4)});
        at += wLength;
    }
    if (pcbGood != nullptr)
        *pcbGood = at;
    return records;
}

TOKENPARAM* FilSumFieldCount()
{
    std::vector<BYTE> data;
    std::vector<FILSUMRECORD> records;
    (void)LoadRecords(&data, &records);
    TOKENPARAM* pCells = EngParamArrayAlloc(1);
    if (pCells != nullptr)
        pCells[0].SetInteger(LONG(records.size()), 0);
    return pCells;
}

TOKENPARAM* FilSumGetField(WORD wField)
{
    std::vector<BYTE> data;
    std::vector<FILSUMRECORD> records;
    // The result starts as absent, type 255, and stays so when no record matches. A caller thus
    // gets its three cells even without a packet.
    SUMFIELD f{wField, kFilSumTypeAbsent, {}, {}};
    if (!LoadRecords(&data, &records)) {
        EngQueueNoticeCode(kFilSumNoticeNoSummary);
    } else {
        for (const FILSUMRECORD& rec : records) {
            if (rec.wField == wField) {
                f = ReadRecord(data, rec);
                // The first match wins if an identifier occurs twice; FilSumFieldText and
                // FilSumSetField choose the same record.
                break;
            }
        }
    }
    TOKENPARAM* pCells = EngParamArrayAlloc(3);
    if (pCells != nullptr)
        (void)FillCells(pCells, 0, f, false);
    return pCells;
}

TOKENPARAM* FilSumGetFieldAt(int iPosition)
{
    std::vector<BYTE> data;
    std::vector<FILSUMRECORD> records;
    // Positions below 1 are refused before the cast to size_t, where a negative number would turn
    // into a huge one. This return queues no notice; the one for lack of memory does.
    if (!LoadRecords(&data, &records) || iPosition < 1 || size_t(iPosition) > records.size())
        return nullptr;
    TOKENPARAM* pCells = EngParamArrayAlloc(4);
    if (pCells == nullptr || !FillCells(pCells, 0, ReadRecord(data, records[size_t(iPosition - 1)]), true)) {
        EngParamArrayFree(pCells);
        EngQueueNoticeCode(kFilSumNoticeNoMemory);
        return nullptr;
    }
    return pCells;
}

TOKENPARAM* FilSumGetAll(int* pcCells)
{
    *pcCells = 0;
    std::vector<BYTE> data;
    std::vector<FILSUMRECORD> records;
    if (!LoadRecords(&data, &records) || records.empty())
        return nullptr;
    TOKENPARAM* pCells = EngParamArrayAlloc(records.size() * 4);
    bool fOk = pCells != nullptr;
    // Record i fills cells 4i to 4i + 3, so the third record starts at cell 8. The first failure
    // ends the loop and the whole array is given up, never a partial one; the count is set only
    // after success.
    for (size_t i = 0; fOk && i < records.size(); ++i)
        fOk = FillCells(pCells, i * 4, ReadRecord(data, records[i]), true);
    if (!fOk) {
        EngParamArrayFree(pCells);
        EngQueueNoticeCode(kFilSumNoticeNoMemory);
        return nullptr;
    }
    *pcCells = int(records.size() * 4);
    return pCells;
}

// No notice is queued here, unlike in FilSumGetField, and the caller cannot tell a missing field
// from one with an empty value.
std::u16string FilSumFieldText(WORD wField)
{
    std::vector<BYTE> data;
    std::vector<FILSUMRECORD> records;
    if (!LoadRecords(&data, &records))
        return {};
    for (const FILSUMRECORD& rec : records) {
        if (rec.wField == wField)
            return ReadRecord(data, rec).strValue;
    }
    return {};
}

int FilSumSetField(CQMToken* pToken)
{
    const WORD wField = pToken->m_wNumber;
    std::u16string strValue;
    std::u16string strDesc;
    if (!ParamText(pToken, 0, &strValue) || !ParamText(pToken, 2, &strDesc))
        return kTokBadParam;
    // Text is the type that remains if the lookup of the field's standard type below does not set
    // another.
    WORD wType = kFilSumTypeText;
    if (pToken->HasParam(1) && (pToken->IsParamTypeU(1) || pToken->IsParamTypeT(1) || pToken->IsParamIntType(1)))
        wType = WORD(pToken->GetParamShort(1));
    else if (pToken->HasParam(1))
        return kTokBadParam;
    else
        (void)dmsDocSumString(wField, nullptr, 0, &wType);

    std::vector<BYTE> record;
    // The record is built before the packet is opened, so one that is too long fails without
    // leaving a new, empty packet in the document.
    if (!BuildRecord(wField, wType, strValue, strDesc, &record))
        return kTokFailed;
    const DWORD dwPacket = FilSumOpenPacket(TRUE);
    std::vector<BYTE> data;
    if (dwPacket == 0 || !FilSumReadPacket(dwPacket, &data))
        return kTokFailed;
    size_t cbGood = 0;
    const std::vector<FILSUMRECORD> records = FilSumWalk(data, &cbGood);

    // This points into records, which must stay alive and unchanged until the packet is rewritten.
    const FILSUMRECORD* pOld = nullptr;
    for (const FILSUMRECORD& rec : records) {
        if (rec.wField == wField) {
            pOld = &rec;
            break;
        }
    }
    if (pOld == nullptr && cbGood == data.size()) {
        // Appended at the end; the packet grows by the write.
        return FilSumWritePacket(dwPacket, data.size(), record.data(), record.size()) ? 0 : kTokFailed;
    }
    // A replacement, or an addition to a packet whose tail is damaged: the packet is written
    // again as the records before, the new record, and what followed (the damaged tail stays
    // behind the records, so a walk still reaches the new one).
    const size_t cut = pOld != nullptr ? pOld->offset : cbGood;
    const size_t resume = pOld != nullptr ? pOld->offset + pOld->wLength : cbGood;
    std::vector<BYTE> rewritten;
    try {
        // This is the upper bound of the new size, so the three inserts below cannot allocate
        // again and the one handler covers them.
        rewritten.reserve(data.size() + record.size());
    } catch (const std::bad_alloc&) {
        EngQueueNoticeCode(kFilSumNoticeNoMemory);
        return kTokFailed;
    }
    rewritten.insert(rewritten.end(), data.begin(), data.begin() + std::ptrdiff_t(cut));
    rewritten.insert(rewritten.end(), record.begin(), record.end());
    rewritten.insert(rewritten.end(), data.begin() + std::ptrdiff_t(resume), data.end());
    // The size is set before the write because a replacement may be shorter than the old record;
    // otherwise old bytes would stay behind the new end.
    if (setPrefixSize(SumArea(), dwPacket, LONG(rewritten.size())) != 0) {
        EngQueueNoticeCode(kFilSumNoticeNoMemory);
        return kTokFailed;
    }
    if (pOld != nullptr)
        g_eng.fSummaryChanged = 1;
    return FilSumWritePacket(dwPacket, 0, rewritten.data(), rewritten.size()) ? 0 : kTokFailed;
}

int DocSummaryDelete(CQMToken* /*pToken*/)
{
    if (!FilSumDeletePacket())
        return kTokFailed;
    g_eng.fSummaryChanged = 1;
    return 0;
}

std::u16string FilSumDateToText(const BYTE* pDate)
{
    const QMDATE date = WdateQmdateLoad(pDate);
    char sz[64];
    // The numbers are not padded, as in "1998,3,7,14,5,0". FilSumTextToDate reads this same form
    // back.
    std::snprintf(sz, sizeof sz, "%d,%d,%d,%d,%d,%d", date.wYear, date.bMonth, date.bDay, date.bHour, date.bMinute,
                  date.bSecond);
    return Widen(sz);
}

int FilSumTextToDate(const char16_t* pwzText, BYTE* pDate)
{
    QMDATE date{};
    // A null pointer is taken as empty text, which has no comma and so ends as the all-zero date.
    const std::u16string str = pwzText != nullptr ? pwzText : u"";
    if (str.find(u',') == std::u16string::npos) {
        WdateQmdateStore(date, pDate);
        return 1;
    }
    LONG al[6] = {};
    size_t at = 0;
    // Parts the text lacks stay 0: "1998, 3,7" gives 1998, 3, 7 and a time of 0,0,0. Parts after
    // the sixth are ignored.
    for (int i = 0; i < 6 && at <= str.size(); ++i) {
        size_t end = str.find(u',', at);
        if (end == std::u16string::npos)
            end = str.size();
        LONG l = 0;
        bool fNegative = false;
        size_t j = at;
        while (j < end && str[j] == u' ')
            ++j;
        if (j < end && str[j] == u'-') {
            fNegative = true;
            ++j;
        }
        // The limit stops after six digits at most, 999999, so the multiplication cannot overflow.
        // Anything between the digits and the next comma is skipped: "12x,3" reads as 12 and 3.
        for (; j < end && str[j] >= u'0' && str[j] <= u'9' && l < 100000; ++j)
            l = l * 10 + LONG(str[j] - u'0');
        al[i] = fNegative ? -l : l;
        at = end + 1;
    }
    date = QMDATE{WORD(al[0]), BYTE(al[1]), BYTE(al[2]), BYTE(al[3]), BYTE(al[4]), BYTE(al[5]), {}};
    WdateQmdateStore(date, pDate);
    return 0;
}
