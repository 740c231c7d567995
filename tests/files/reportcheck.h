// reportcheck.h: a fresh error report for each test of the file layer, and what it holds.
#pragma once

#include "core/errreport.h"

#include <gtest/gtest.h>

#include <string>

// The pending error of the report: class, code, style and the first argument's text.
struct PENDINGERROR {
    DWORD dwClass = 0;
    DWORD dwCode = 0;
    DWORD dwStyle = 0;
    std::string strArg;
};

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSaved = g_pAppErrorReport;
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        // Without the language's texts the report is made uninitialised, with that failure
        // pending; the tests start from a clear report.
        AppErrorClear(g_pAppErrorReport);
        AppErrorClearFatal();
    }
    void TearDown() override
    {
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = m_pSaved;
    }
    // What is pending, then cleared, so each step of a test starts clean.
    static PENDINGERROR TakePending()
    {
        PENDINGERROR e;
        ERRORREPORT& r = *g_pAppErrorReport;
        e.dwClass = r.dwClass;
        e.dwCode = r.dwCode;
        e.dwStyle = r.dwStyle;
        if (r.cArgs > 0 && r.args[0].fText)
            e.strArg = reinterpret_cast<const char*>(r.args[0].abText);
        AppErrorClear(&r);
        return e;
    }

private:
    ERRORREPORT* m_pSaved = nullptr;
};
