/*
 * Logs the printer calls in the order they arrive and answers them with values fixed at
 * construction, so a test can stage a job that does not start or a page that does not finish.
 * CallsOf and TextCall search this one log, which is not emptied between jobs.
 */
#include "support/RecordingReportPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

int RecordingReportPrinter::PageWidth()
{
    m_calls.push_back({"PageWidth", {}, {}});
    return m_pageWidth;
}

bool RecordingReportPrinter::BeginDoc()
{
    // Logged before the result is returned, so a refused start still shows up among the calls.
    m_calls.push_back({"BeginDoc", {}, {}});
    return m_jobStarts;
}

bool RecordingReportPrinter::EndDoc()
{
    m_calls.push_back({"EndDoc", {}, {}});
    return m_pageFinishes;
}

void RecordingReportPrinter::StretchDraw(const drawing::ReportRect& r, core::Picture picture)
{
    // No image is drawn: the name stands for the picture, and the four numbers are edges, not a
    // width and height.
    m_calls.push_back({"StretchDraw", {r.left, r.top, r.right, r.bottom}, PictureName(picture)});
}

void RecordingReportPrinter::Line(int x1, int y1, int x2, int y2)
{
    m_calls.push_back({"Line", {x1, y1, x2, y2}, {}});
}

void RecordingReportPrinter::TextOut(int x, int y, std::string_view text)
{
    m_calls.push_back({"TextOut", {x, y}, std::string(text)});
}

std::vector<PrinterCall>
RecordingReportPrinter::CallsOf(std::initializer_list<const char*> ops) const
{
    std::vector<PrinterCall> out;
    for (const PrinterCall& call : m_calls)
        if (std::any_of(ops.begin(), ops.end(), [&](const char* op) { return call.op == op; }))
            out.push_back(call);
    return out;
}

PrinterCall RecordingReportPrinter::TextCall(std::string_view text) const
{
    for (const PrinterCall& call : m_calls)
        if (call.op == "TextOut" && call.text == text)
            return call;
    // This failure does not stop the test. The caller goes on with a blank call whose args are
    // empty, so there are no coordinates to index.
    ADD_FAILURE() << "no text \"" << text << "\" printed";
    return {};
}

std::string RecordingReportPrinter::PictureName(core::Picture picture)
{
    switch (picture) {
    case core::Picture::PartSketch:
        return "part sketch";
    case core::Picture::CutterProfile:
        return "cutter profile";
    case core::Picture::WorkingDrawing:
        return "working drawing";
    // Leaves the switch for the shared return below. Without a default label, a compiler that
    // checks switches can point out a picture added later.
    case core::Picture::None:
        break;
    }
    return "empty";
}

} // namespace testing_support
