#include "UiFixture.h"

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

} // namespace
