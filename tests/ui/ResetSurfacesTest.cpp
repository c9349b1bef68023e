#include "UiFixture.h"

#include "drawing/CanvasRecording.h"
#include "files/QtCanvas.h"
#include "support/RecordingCanvas.h"
#include "ui/Unit3.h"
#include "ui/Unit9.h"

#include <QPushButton>

namespace {

using ResetSurfaces = UiFixture;

TEST_F(ResetSurfaces, StartingACalculationLeavesAWhiteSketchWithItsCentreLineAndAWhiteCutter)
{
    QImage& sketch = windows->Form3->SketchSurface();
    QImage& cutter = windows->Form3->CutterSurface();
    sketch.fill(Qt::black);
    cutter.fill(Qt::black);
    windows->Form9->Button1->click();

    ASSERT_EQ(sketch.size(), QSize(525, 345));
    int axisBlack = 0;
    for (int x = 0; x < 525; ++x)
        for (int y = 0; y < 345; ++y) {
            const bool black = qGray(sketch.pixel(x, y)) < 128;
            if (y == 172 && black) {
                ++axisBlack;
                EXPECT_GE(x, 10);
                EXPECT_LT(x, 515);
            } else if (black) {
                ADD_FAILURE() << "black pixel off the axis at " << x << "," << y;
                return;
            }
        }
    // dash-dot: most of the axis is drawn, with gaps
    EXPECT_GT(axisBlack, 505 / 2);
    EXPECT_LT(axisBlack, 505);
    for (int x = 0; x < 525; ++x)
        for (int y = 0; y < 345; ++y)
            if (qGray(cutter.pixel(x, y)) < 128) {
                ADD_FAILURE() << "cutter picture not white at " << x << "," << y;
                return;
            }
}

// Each surface records what is drawn on it from its last clearing on: replayed on a fresh
// surface, the recording draws the same pixels, and nothing from before the clearing.
TEST_F(ResetSurfaces, StartingACalculationStartsTheRecordingsOfBothSurfacesAgain)
{
    ui::TForm3& f = *windows->Form3;
    f.SketchCanvas().Rectangle(100, 100, 200, 200);
    f.CutterCanvas().SetPenWidth(4);
    f.CutterCanvas().MoveTo(0, 0);
    f.CutterCanvas().LineTo(300, 300);
    windows->Form9->Button1->click();
    f.CutterCanvas().SetPenColor(drawing::Black);
    f.CutterCanvas().MoveTo(20, 30);
    f.CutterCanvas().LineTo(300, 30);

    for (const auto& [surface, recording] : {std::pair{&f.SketchSurface(), &f.SketchRecording()},
                                             std::pair{&f.CutterSurface(), &f.CutterRecording()}}) {
        const std::vector<testing_support::CanvasCall> calls = testing_support::CallsOf(*recording);
        EXPECT_EQ(std::count(calls.begin(), calls.end(),
                             testing_support::Call("Rectangle", {100, 100, 200, 200})),
                  0);
        QImage replayed(surface->size(), QImage::Format_RGB32);
        replayed.fill(Qt::gray);
        files::QtCanvas canvas(replayed);
        drawing::Replay(*recording, canvas);
        EXPECT_EQ(replayed, *surface);
    }
    // the cutter's pen stayed 4 wide through the clearing, and so it is in the recording
    EXPECT_EQ(f.CutterRecording().PenWidth(), 4);
}

} // namespace
