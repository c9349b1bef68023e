// The two drawing surfaces of the profile window, pixel for pixel, after a 20-segment profile
// with arcs has been entered as a user enters it and after its second "Далее", for both
// cutter kinds. The expected pictures were saved by the drawing code as it stood before its
// lines were painted run by run instead of dot by dot. Set FORMCUTTER_RECORD_SURFACES=1 to
// save them anew from the code under test.
#include "benchmarks/ui/Session.h"
#include "tests/core/ProfileBuilder.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString DataFile(const char* name)
{
    return QString(FORMCUTTER_UI_TEST_DATA_DIR) + '/' + name;
}

// The pixels that differ from the saved picture, or -1 when sizes differ or nothing is saved.
long DifferingPixels(const QImage& surface, const char* name)
{
    const QString file = DataFile(name);
    if (std::getenv("FORMCUTTER_RECORD_SURFACES")) {
        EXPECT_TRUE(surface.save(file, "PNG")) << file.toStdString();
        return 0;
    }
    const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
    const QImage actual = surface.convertToFormat(QImage::Format_RGB32);
    if (expected.isNull() || expected.size() != actual.size())
        return -1;
    long differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const QRgb* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x)
            differing += a[x] != e[x];
    }
    return differing;
}

struct Case
{
    core::CutterKind kind;
    const char* sketch;
    const char* cutter;
};

class TwentySegmentSurfaces : public ::testing::TestWithParam<Case>
{
};

// The second calculation of one running program paints its texts from the pixels kept from
// the first: the pictures must come out the same.
TEST_P(TwentySegmentSurfaces, AreThePicturesSavedBeforeTheFasterDrawing)
{
    core::CalculationState profile;
    profile::AddTwentySegmentProfile(profile);
    Session session;
    auto& w = *session.windows;
    for (int calculation = 1; calculation <= 2; ++calculation) {
        SCOPED_TRACE(calculation);
        session.OpenProfileWindow(GetParam().kind, profile.Lmax, profile.Dmax);
        session.EnterProfile(profile);
        w.Form3->Button1->click();
        w.Form3->Button2->click();
        ASSERT_TRUE(session.dialogs.errors.isEmpty())
            << session.dialogs.errors.join("; ").toStdString();
        ASSERT_TRUE(w.Form7->isVisible());

        EXPECT_EQ(DifferingPixels(w.Form3->SketchSurface(), GetParam().sketch), 0);
        EXPECT_EQ(DifferingPixels(w.Form3->CutterSurface(), GetParam().cutter), 0);

        while (w.Form7->BitBtn1->isEnabled())
            w.Form7->BitBtn1->click();
        w.Form7->Button2->click();
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, TwentySegmentSurfaces,
    ::testing::Values(Case{core::CutterKind::Prismatic, "twenty-segments-prismatic-sketch.png",
                           "twenty-segments-prismatic-cutter.png"},
                      Case{core::CutterKind::Circular, "twenty-segments-circular-sketch.png",
                           "twenty-segments-circular-cutter.png"}),
    [](const auto& info) {
        return info.param.kind == core::CutterKind::Prismatic ? "Prismatic" : "Circular";
    });

} // namespace
