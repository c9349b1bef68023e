#pragma once

#include "drawing/Report.h"
#include "support/RecordingCanvas.h"

#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// One call made on the report printer: "PageWidth", "BeginDoc", "EndDoc", "StretchDraw"
// (left, top, right, bottom and the picture's surface as text), "Line" (x1, y1, x2, y2) or
// "TextOut" (x, y and the text); recorded and printed like a canvas call.
using PrinterCall = CanvasCall;

// A printer with a page of the given width that keeps every call, so the page's layout can be
// compared with coordinates worked out by hand.
class RecordingReportPrinter : public drawing::ReportPrinter
{
public:
    explicit RecordingReportPrinter(int pageWidth, bool jobStarts = true, bool pageFinishes = true)
        : m_pageWidth(pageWidth), m_jobStarts(jobStarts), m_pageFinishes(pageFinishes)
    {}

    int PageWidth() override;
    bool BeginDoc() override;
    bool EndDoc() override;
    void StretchDraw(const drawing::ReportRect& place, core::Picture picture) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;

    const std::vector<PrinterCall>& Calls() const { return m_calls; }
    std::vector<PrinterCall> CallsOf(std::initializer_list<const char*> ops) const;
    // The first TextOut of exactly this text; fails the test when there is none.
    PrinterCall TextCall(std::string_view text) const;

    // How a picture reference is written into a StretchDraw call's text.
    static std::string PictureName(core::Picture picture);

private:
    int m_pageWidth;
    bool m_jobStarts;
    bool m_pageFinishes;
    std::vector<PrinterCall> m_calls;
};

} // namespace testing_support
