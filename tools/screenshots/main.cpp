// Walks the real eight windows through the worked example of the user guide, saves every stage
// as a PNG and prints what the results window shows, so that the guide's pictures and numbers
// are the program's own and can be made again after any change.
//
//   formcutter_screenshots <folder>
//
// It types into the fields through their key filter and presses Enter like a user. An error
// box, the end of the program or a window out of its turn makes it stop with exit code 1: the
// example must run through without a single error box.
#include "cad/DxfReading.h"
#include "core/CalculationState.h"
#include "tests/support/RecordingDialogs.h"
#include "ui/DesignEditor.h"
#include "ui/ErrorBox.h"
#include "ui/NumericEdit.h"
#include "ui/ProfileImportDialog.h"
#include "ui/StringGrid.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The circular cutter of the example and its part: a stepped shaft of a cylinder, a cone, a
// cylinder, a convex arc and a last, narrower cylinder, 60 mm in all.
constexpr const char* Gamma = "15";
constexpr const char* Alfa = "10";
constexpr const char* Rmax = "40";
constexpr const char* Lmax = "60";
constexpr const char* Dmax = "50";

struct Segment
{
    QPushButton* ui::TForm3::*button;
    std::vector<const char*> answers; // in the order the prompts ask for them
};

// The answers follow the prompts: a diameter equal to the previous segment's right diameter
// keeps that end's es and ei, so they are not asked again.
const Segment Profile[] = {
    {&ui::TForm3::BitBtn1, {"12", "30", "0", "-0.05"}},
    {&ui::TForm3::BitBtn2, {"10", "30", "40", "0", "-0.4"}},
    {&ui::TForm3::BitBtn1, {"14", "40"}},
    // a circle of radius 10 centred 6 mm from the left end at 12 mm from the axis: through
    // 40 at the left end, up to 44, down to 36 at the right end 14 mm further
    {&ui::TForm3::BitBtn3, {"14", "40", "36", "0", "-0.4", "10", "44", "0", "-0.4"}},
    {&ui::TForm3::BitBtn1, {"10", "32", "0", "-0.4"}},
};

// One dimensioning system per segment, top to bottom.
QPushButton* ui::TForm7::*const Systems[] = {&ui::TForm7::BitBtn1, &ui::TForm7::BitBtn1,
                                             &ui::TForm7::BitBtn2, &ui::TForm7::BitBtn1,
                                             &ui::TForm7::BitBtn3};

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

[[noreturn]] void Fail(const QString& why)
{
    std::fprintf(stderr, "formcutter_screenshots: %s\n", why.toLocal8Bit().constData());
    std::exit(1);
}

// A real key press and release on the field, one per character: the key filter sees them.
void Press(QWidget* field, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &release);
}

void Type(QLineEdit* field, const char* text)
{
    field->setFocus();
    for (const QChar c : QString::fromUtf8(text))
        Press(field, c.unicode(), QString(c)); // the ASCII keys' codes are their characters
}

void Enter(QLineEdit* field)
{
    Press(field, Qt::Key_Return, QStringLiteral("\r"));
}

class Tour
{
public:
    Tour(ui::Windows& windows, RecordingDialogs& dialogs, const QString& folder)
        : w(windows), dialogs(dialogs), m_folder(folder)
    {}

    void Run()
    {
        w.ShowMainWindow();
        Expect(w.Form9.get());
        Save(w.Form9.get(), "01-main");

        w.Form9->Button1->click();
        Expect(w.Form4.get());
        w.Form4->RadioButton1->setChecked(true);
        Save(w.Form4.get(), "02-kind");
        w.Form4->Button1->click();

        ui::TForm6& circular = *w.Form6;
        Expect(&circular);
        const std::pair<ui::NumericEdit*, const char*> fields[] = {{circular.Edit1, Gamma},
                                                                   {circular.Edit2, Alfa},
                                                                   {circular.Edit4, Rmax},
                                                                   {circular.Edit5, Lmax},
                                                                   {circular.Edit6, Dmax}};
        for (const auto& [field, value] : fields) {
            field->clear();
            Type(field, value);
            Enter(field);
        }
        Save(&circular, "03-circular");
        circular.Button1->click();

        EnterProfile();

        ui::TForm3& profile = *w.Form3;
        profile.Button1->click();
        Expect(&profile);
        Save(&profile, "06-nodes");
        profile.Button2->click();

        ui::TForm7& axial = *w.Form7;
        Expect(&axial);
        for (QPushButton* ui::TForm7::*system : Systems)
            (axial.*system)->click();
        Save(&axial, "07-axial");
        axial.Button2->click();

        Expect(w.Form9.get());
        Save(w.Form9.get(), "08-main-results");
        w.Form9->Button2->click();
        ui::TForm8& results = *w.Form8;
        Expect(&results);
        for (int page = 0; page < results.TabbedNotebook1->count(); ++page) {
            results.TabbedNotebook1->setCurrentIndex(page);
            Save(&results, QStringLiteral("09-results-%1").arg(page));
        }
        PrintResults(results);
        results.TabbedNotebook1->setCurrentIndex(0);
        results.Button1->click();

        Expect(w.Form9.get());
        w.Form9->Button4->click();
        Expect(w.Form10.get());
        Save(w.Form10.get(), "10-about");
        w.Form10->Button1->click();
        Expect(w.Form9.get());

        // the design editor on the same example, after the worked change of segment 1's ei1
        w.Form9->Button7->click();
        ui::DesignEditor& editor = *w.Editor;
        editor.resize(1100, 720);
        Expect(&editor);
        if (!editor.EditSegmentField(1, 4, QStringLiteral("-0.03")) || editor.ResultsStale())
            Fail(QStringLiteral("the editor did not take the worked change"));
        editor.Segments->setCurrentCell(1, ui::DesignEditor::ColumnOfStep(4));
        Save(&editor, "11-editor");
        // then a class for D1 of segment 1, as a drawing gives it: its es and ei follow, and
        // the cone starting on that diameter takes them with the class
        if (!editor.EditSegmentClass(1, 0, QStringLiteral("h9")) || editor.ResultsStale())
            Fail(QStringLiteral("the editor did not take the class h9"));
        editor.Segments->setCurrentCell(0, ui::DesignEditor::ColumnOfClass(0));
        Save(&editor, "12-editor-class");
        editor.close();
        Expect(w.Form9.get());

        // the profile import's preview of a part's drawing made by ezdxf
        QFile file(QStringLiteral(FORMCUTTER_SOURCE_DIR "/tests/import/fixtures/ezdxf-r12.dxf"));
        if (!file.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("the drawing of the import's preview is not there"));
        const QByteArray bytes = file.readAll();
        cad::DxfReading reading = cad::ReadDxf(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        ui::ProfileImportDialog preview(std::move(reading.drawing), QStringLiteral("part.dxf"),
                                        dialogs, w.Form9.get());
        // the preview alone on the screen, as the other pictures show their window
        w.Form9->hide();
        preview.show();
        QCoreApplication::processEvents();
        if (!preview.Profile().refusal.empty())
            Fail(QString::fromStdString(preview.Profile().refusal));
        Save(&preview, "13-import-preview");
        preview.close();
        w.Form9->show();
    }

private:
    void EnterProfile()
    {
        ui::TForm3& profile = *w.Form3;
        Expect(&profile);
        for (const Segment& segment : Profile) {
            const bool arc = segment.button == &ui::TForm3::BitBtn3;
            (profile.*segment.button)->click();
            int answered = 0;
            for (const char* answer : segment.answers) {
                profile.Edit1->clear();
                Type(profile.Edit1, answer);
                // the arc's radius typed and not yet entered: the sketch so far, the prompt,
                // the typed value
                if (arc && ++answered == 6)
                    Save(&profile, "04-profile-input");
                Enter(profile.Edit1);
            }
        }
        if (profile.Button1->isHidden())
            Fail(QStringLiteral("the profile is not complete after its last segment"));
        Save(&profile, "05-profile-complete");
    }

    // Exactly this window is visible, as the window road says, and no error box came.
    void Expect(QWidget* window)
    {
        QCoreApplication::processEvents();
        if (!dialogs.errors.isEmpty())
            Fail(QStringLiteral("error box: ") + dialogs.errors.join(QStringLiteral("; ")));
        if (dialogs.programEnds != 0)
            Fail(QStringLiteral("the program ended"));
        QList<QWidget*> visible;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !top->inherits("QMenu") && !top->inherits("QToolTip"))
                visible << top;
        if (visible != QList<QWidget*>{window})
            Fail(QStringLiteral("expected only %1 to be visible, found %2 windows")
                     .arg(window->metaObject()->className())
                     .arg(visible.size()));
    }

    // The window's own pixels, without the desktop's frame; outside a shaped window's region
    // the picture is transparent.
    void Save(QWidget* window, const QString& name)
    {
        Expect(window);
        const QImage grabbed = window->grab().toImage();
        QImage picture = grabbed;
        if (!window->mask().isEmpty()) {
            picture = QImage(grabbed.size(), QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setClipRegion(window->mask());
            painter.drawImage(0, 0, grabbed);
        }
        const QString file = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        if (!picture.save(file))
            Fail(QStringLiteral("cannot write ") + file);
        std::fprintf(stderr, "saved %s\n", file.toLocal8Bit().constData());
    }

    // A grid as a Markdown table, row 0 its header.
    static void PrintGrid(const QString& title, const ui::StringGrid& grid)
    {
        QTextStream& out = Out();
        out << "\n" << title << "\n\n";
        for (int row = 0; row < grid.rowCount(); ++row) {
            out << "|";
            for (int column = 0; column < grid.columnCount(); ++column)
                out << " " << grid.Cell(column, row).trimmed() << " |";
            out << "\n";
            if (row == 0) {
                out << "|";
                for (int column = 0; column < grid.columnCount(); ++column)
                    out << "---|";
                out << "\n";
            }
        }
    }

    static void PrintResults(const ui::TForm8& results)
    {
        Out() << "# What the results window shows for the worked example\n";
        PrintGrid(QStringLiteral("Page \"0\": ") + results.Label13->text(), *results.StringGrid4);
        PrintGrid(QStringLiteral("Page \"2\": ") + results.Label1->text().trimmed(),
                  *results.StringGrid1);
        PrintGrid(QStringLiteral("Page \"4\": ") + results.Label2->text(), *results.StringGrid2);
        PrintGrid(QStringLiteral("Page \"5\": ") + results.Label3->text(), *results.StringGrid3);
        QTextStream& out = Out();
        out << "\nPage \"6\":\n\n";
        for (const QLabel* line : results.ParameterLabels())
            if (!line->isHidden())
                out << "- " << line->text() << "\n";
        out.flush();
        PrintGrid(QStringLiteral("Page \"7\": ") + results.Label18->text(), *results.StringGrid5);
        out << "\n" << results.Label19->text() << "\n";
        out.flush();
    }

    ui::Windows& w;
    RecordingDialogs& dialogs;
    QString m_folder;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: formcutter_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder))
        Fail(QStringLiteral("cannot create ") + folder);

    core::CalculationState state;
    // an error box would wait for a click no one makes: it is recorded, and the next check stops
    RecordingDialogs dialogs;
    ui::Windows windows(state, dialogs);
    Tour tour(windows, dialogs, folder);
    tour.Run();
    return 0;
}
