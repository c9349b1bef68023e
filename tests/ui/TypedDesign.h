/*
 * Drives the program's windows through a whole design and then copies what they show into one
 * comparable value. TypeDesign clicks and fills the dialogs in the order the program opens them;
 * SeenIn reads the same windows afterwards, and two Seen values are compared with ==. The windows
 * carry all state between the two calls, so SeenIn has to run before anything else is clicked. A
 * test can thus set a typed design against the same design brought in by another way.
 */
#pragma once

#include "core/Design.h"
#include "core/SegmentInput.h"
#include "ui/NumericEdit.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The road typed through the windows, and what a user can see of them once it is done: the
// measure that a design opened, or made in the editor, leaves the windows as typing it does.
// A design typed in as the user types it: the dialogs' fields, a kind button per segment, its
// fields in the order the input asks, Enter after each; the axial systems; every "Далее".
inline void TypeDesign(ui::Windows& w, const core::Design& d)
{
    w.Form9->Button1->click();
    const bool circular = d.cutter.kind == core::CutterKind::Circular;
    (circular ? w.Form4->RadioButton1 : w.Form4->RadioButton2)->setChecked(true);
    // The kind has to be checked before this click, since the dialog filled next depends on it.
    w.Form4->Button1->click();
    if (circular) {
        ui::TForm6& f = *w.Form6;
        f.Edit1->setText(QString::fromStdString(d.cutter.gamma));
        f.Edit2->setText(QString::fromStdString(d.cutter.alfa));
        // An absent Rmax still overwrites the field, so no value of an earlier design stays in it.
        f.Edit4->setText(QString::fromStdString(d.cutter.Rmax.value_or("")));
        f.Edit5->setText(QString::fromStdString(d.cutter.Lmax));
        f.Edit6->setText(QString::fromStdString(d.cutter.Dmax));
        f.Button1->click();
    } else {
        ui::TForm5& f = *w.Form5;
        f.Edit1->setText(QString::fromStdString(d.cutter.gamma));
        f.Edit2->setText(QString::fromStdString(d.cutter.alfa));
        f.Edit3->setText(QString::fromStdString(d.cutter.Lmax));
        f.Edit4->setText(QString::fromStdString(d.cutter.Dmax));
        f.Button1->click();
    }
    ui::TForm3& p = *w.Form3;
    for (const core::DesignSegment& s : d.segments) {
        switch (s.kind) {
        case core::SegmentKind::Cylindrical:
            p.BitBtn1->click();
            break;
        case core::SegmentKind::Conical:
            p.BitBtn2->click();
            break;
        case core::SegmentKind::ConcaveArc:
            p.BitBtn4->click();
            break;
        // Takes every kind not named above, so a newly added kind would silently press this
        // button.
        default:
            p.BitBtn3->click();
            break;
        }
        // Steps run from 1 to LastInputStep inclusive. Each step maps to an optional text of the
        // segment, and an empty optional is passed over without an Enter, so the texts present
        // must be just those the input asks for with this kind.
        for (int step = 1; step <= core::LastInputStep; ++step)
            if (const auto& text = s.*core::FieldOfStep(step).text) {
                p.Edit1->setText(QString::fromStdString(*text));
                QTest::keyClick(p.Edit1, Qt::Key_Return);
            }
    }
    // The order matters: the first button hands over to the second, and the second leads on to
    // Form7.
    p.Button1->click();
    p.Button2->click();
    if (!w.Form7->isVisible())
        return; // the calculation stopped on a fault
    // Indexed by the enum's integer value, so the buttons must stand in the order of
    // DimensioningSystem: value 1 presses BitBtn2.
    QPushButton* systems[] = {w.Form7->BitBtn1, w.Form7->BitBtn2, w.Form7->BitBtn3};
    for (core::DimensioningSystem system : d.axial)
        systems[static_cast<int>(system)]->click();
    w.Form7->Button2->click();
}

inline QStringList Cells(const ui::StringGrid& grid)
{
    // The row count goes first and marks where each grid begins once several are joined: 3 rows of
    // 2 columns give 7 entries, "3" and then six cells, row by row.
    QStringList cells{QString::number(grid.rowCount())};
    for (int k = 0; k < grid.rowCount(); ++k)
        for (int j = 0; j < grid.columnCount(); ++j)
            cells << grid.Cell(j, k);
    return cells;
}

// Everything a user can see of the windows after a calculation, and the next one's dialogs.
struct Seen
{
    core::CalculationState state;
    core::Design record;
    QImage sketch, cutter, axialSketch, resultsSketch, resultsCutter;
    QStringList grids, texts;
    QList<bool> flags;

    // Compares member by member, the images by their pixels, so each member type needs its own ==.
    // A field added here joins the comparison by itself.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Lists are filled in a fixed order, since equality goes by position; a widget added anywhere
// shifts both sides alike.
inline Seen SeenIn(const ui::Windows& w, const core::CalculationState& state)
{
    Seen s;
    s.state = state;
    s.record = w.Record;
    s.sketch = w.Form3->SketchSurface();
    s.cutter = w.Form3->CutterSurface();
    s.axialSketch = w.Form7->Image1->Picture();
    s.resultsSketch = w.Form8->Image1->Picture();
    s.resultsCutter = w.Form8->Image2->Picture();
    for (const ui::StringGrid* g :
         {w.Form3->StringGrid1, w.Form7->StringGrid1, w.Form8->StringGrid1, w.Form8->StringGrid2,
          w.Form8->StringGrid3, w.Form8->StringGrid4})
        s.grids << Cells(*g);
    for (const QLabel* l : w.Form8->ParameterLabels()) {
        s.texts << l->text();
        // Asks whether the label would show if Form8 did, so the answer holds even while that
        // window is hidden.
        s.flags << l->isVisibleTo(w.Form8.get());
    }
    s.texts << w.Form3->Label1->text();
    for (const QLineEdit* e :
         {w.Form5->Edit1, w.Form5->Edit2, w.Form5->Edit3, w.Form5->Edit4, w.Form6->Edit1,
          w.Form6->Edit2, w.Form6->Edit4, w.Form6->Edit5, w.Form6->Edit6})
        s.texts << e->text();
    const QWidget* windows[] = {w.Form9.get(), w.Form4.get(), w.Form5.get(), w.Form6.get(),
                                w.Form3.get(), w.Form7.get(), w.Form8.get(), w.Form10.get()};
    // Here plain isVisible is wanted: which windows are really open is itself part of the result.
    for (const QWidget* window : windows)
        s.flags << window->isVisible();
    const QWidget* controls[] = {w.Form9->Button2,     w.Form9->Button3, w.Form3->BitBtn1,
                                 w.Form3->BitBtn5,     w.Form3->Edit1,   w.Form3->Button1,
                                 w.Form7->BitBtn1,     w.Form7->Button1, w.Form7->Button2,
                                 w.Form4->RadioButton1};
    // Two flags for each control, enabled first, then shown within its own window, whether or not
    // that window is open.
    for (const QWidget* c : controls)
        s.flags << c->isEnabled() << c->isVisibleTo(c->window());
    return s;
}
