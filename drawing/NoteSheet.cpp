/*
 * Lays out one page of a note as plain data, a list of lines and a list of cell texts in
 * millimetres, and draws nothing itself. NoteSheetOf collects both lists in a FrameBuilder: first
 * the outer frame, then the full title block on sheet 1 or the short one on later sheets, each
 * starting with the shared signature columns. Positions are measured from the block's top left
 * corner, so the block heights in the header must agree with the rows laid out here. NoteTextRoom
 * gives the area left for the body text, and the finished frame carries it along.
 */
#include "drawing/NoteSheet.h"

namespace drawing {

namespace {

constexpr double Row = 5; // every row of the title blocks
// the signature columns, left to right: Изм., Лист, № докум., Подп., Дата
constexpr double SignatureColumns[] = {7, 10, 23, 15, 10};
// The sum of SignatureColumns, 7 + 10 + 23 + 15 + 10; change them together, or the row lines will
// no longer end at the last column's edge.
constexpr double SignatureWidth = 65;
constexpr double SmallText = 2.5;
constexpr double LargeText = 5;

struct FrameBuilder
{
    NoteSheetFrame frame;

    void Line(double x1, double y1, double x2, double y2, bool thick = false)
    {
        frame.lines.push_back({x1, y1, x2, y2, thick});
    }
    void Box(const NoteSheetRect& r, bool thick)
    {
        Line(r.left, r.top, r.right, r.top, thick);
        Line(r.right, r.top, r.right, r.bottom, thick);
        Line(r.right, r.bottom, r.left, r.bottom, thick);
        Line(r.left, r.bottom, r.left, r.top, thick);
    }
    void Text(const NoteSheetRect& cell, std::string text, double height = SmallText,
              bool centred = false)
    {
        // An empty field adds no entry, so a title that is partly filled in just leaves blank
        // cells.
        if (!text.empty())
            frame.texts.push_back({cell, height, centred, std::move(text)});
    }

    // The signature columns of the rows from `top`, with their header on row `headerRow`.
    // Below the header the first two columns are one, the signer's role.
    void SignatureRows(double left, double top, int rows, int headerRow)
    {
        // Starts at 1 and stops before `rows`, because the caller's thick line closes the top and
        // the frame closes the bottom.
        for (int row = 1; row < rows; ++row)
            Line(left, top + row * Row, left + SignatureWidth, top + row * Row);
        static const char* const Headers[] = {"Изм.", "Лист", "№ докум.", "Подп.", "Дата"};
        double x = left;
        for (int c = 0; c < 5; ++c) {
            const double right = x + SignatureColumns[c];
            // The first divider stops under the header: with the header on row 2 of 8 it is 15 mm
            // long, and the role cells below span 7 + 10 = 17 mm. On the short block headerRow + 1
            // equals `rows`, so it runs the full height.
            const int down = c == 0 ? headerRow + 1 : rows;
            Line(right, top, right, top + down * Row, c == 4);
            Text({x, top + headerRow * Row, right, top + (headerRow + 1) * Row}, Headers[c]);
            x = right;
        }
    }
};

} // namespace

NoteSheetRect NoteTextRoom(bool firstSheet)
{
    const double blockHeight = firstSheet ? NoteFirstTitleBlockHeight : NoteNextTitleBlockHeight;
    // On the first sheet this gives 25, 10, 200, 247; on the others the bottom is 297 - 5 - 15 - 5
    // = 272.
    return {NoteFrameLeft + NoteTextMargin, NoteFrameMargin + NoteTextMargin,
            NoteSheetWidth - NoteFrameMargin - NoteTextMargin,
            NoteSheetHeight - NoteFrameMargin - blockHeight - NoteTextMargin};
}

NoteSheetFrame NoteSheetOf(int sheet, int sheets, const core::NoteTitle& title,
                           const std::string& year)
{
    FrameBuilder b;
    const NoteSheetRect outer{NoteFrameLeft, NoteFrameMargin, NoteSheetWidth - NoteFrameMargin,
                              NoteSheetHeight - NoteFrameMargin};
    b.Box(outer, true);
    const bool first = sheet == 1;
    const double height = first ? NoteFirstTitleBlockHeight : NoteNextTitleBlockHeight;
    // 205 - 185 = 20, the frame's own left edge, so the block needs no left line of its own.
    const double left = outer.right - NoteTitleBlockWidth;
    const double top = outer.bottom - height;
    b.Line(left, top, outer.right, top, true);
    const double signatureRight = left + SignatureWidth;
    const std::string designation = title.designName;
    if (first) {
        // eight rows: two for changes, the header, then the signers
        b.SignatureRows(left, top, 8, 2);
        static const char* const Roles[] = {"Разраб.", "Пров.", "Т. контр.", "Н. контр.", "Утв."};
        const std::string* names[] = {&title.people.developer, &title.people.checker,
                                      &title.people.techControl, &title.people.normControl,
                                      &title.people.approver};
        for (int r = 0; r < 5; ++r) {
            // The signers start on row 3, just below the header; the fifth ends at row 8, which is
            // the block's full 40 mm.
            const double y = top + (3 + r) * Row;
            b.Text({left, y, left + 17, y + Row}, Roles[r]);
            b.Text({left + 17, y, left + 40, y + Row}, *names[r]);
        }
        // the designation over the name's and the letters' columns, 15 mm high
        const double nameRight = signatureRight + 70;
        b.Line(signatureRight, top + 15, outer.right, top + 15, true);
        b.Text({signatureRight, top, outer.right, top + 15}, designation, LargeText, true);
        b.Line(nameRight, top + 15, nameRight, outer.bottom, true);
        b.Text({signatureRight, top + 15, nameRight, top + 27}, title.documentName, LargeText * 0.8,
               true);
        b.Text({signatureRight, top + 27, nameRight, outer.bottom}, title.cutterKind,
               SmallText * 1.4, true);
        // Лит. (three cells of 5 mm), Лист, Листов; the organisation below
        const double lit = nameRight, sheetCol = lit + 15, sheetsCol = sheetCol + 15;
        b.Line(lit, top + 20, outer.right, top + 20);
        b.Line(lit, top + 25, outer.right, top + 25, true);
        b.Line(sheetCol, top + 15, sheetCol, top + 25);
        b.Line(sheetsCol, top + 15, sheetsCol, top + 25);
        b.Line(lit + 5, top + 20, lit + 5, top + 25);
        b.Line(lit + 10, top + 20, lit + 10, top + 25);
        b.Text({lit, top + 15, sheetCol, top + 20}, "Лит.", SmallText, true);
        b.Text({sheetCol, top + 15, sheetsCol, top + 20}, "Лист", SmallText, true);
        b.Text({sheetsCol, top + 15, outer.right, top + 20}, "Листов", SmallText, true);
        b.Text({sheetCol, top + 20, sheetsCol, top + 25}, std::to_string(sheet), SmallText, true);
        b.Text({sheetsCol, top + 20, outer.right, top + 25}, std::to_string(sheets), SmallText,
               true);
        // The space goes in only between two non-empty parts; with no organisation the year stands
        // alone.
        const std::string organisation =
            title.people.organisation +
            (year.empty() ? "" : (title.people.organisation.empty() ? year : " " + year));
        b.Text({lit, top + 25, outer.right, outer.bottom}, organisation, SmallText * 1.2, true);
    } else {
        // three rows: two for changes and the header at the bottom
        b.SignatureRows(left, top, 3, 2);
        const double sheetLeft = outer.right - 10;
        b.Line(sheetLeft, top, sheetLeft, outer.bottom, true);
        b.Line(sheetLeft, top + 7, outer.right, top + 7);
        b.Text({signatureRight, top, sheetLeft, outer.bottom}, designation, LargeText, true);
        b.Text({sheetLeft, top, outer.right, top + 7}, "Лист", SmallText, true);
        b.Text({sheetLeft, top + 7, outer.right, outer.bottom}, std::to_string(sheet),
               SmallText * 1.4, true);
    }
    // Uses the same flag as the block above, so the text area ends clear of the block actually
    // drawn.
    b.frame.text = NoteTextRoom(first);
    return b.frame;
}

} // namespace drawing
