#include "app/CommandLine.h"

#include "WidgetLibrary.h"

#include <QByteArray>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// This test links the batch without the windows' library: the run cannot make a widget, and
// no library of widgets is loaded on the way (a platform's plugin could pull one in).
TEST(BatchWithoutWidgets, RunsUnderAGuiApplicationWithNoWidgetLibraryLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray out = (dir.path() + "/out").toUtf8();
    QByteArray program = "formcutter";
    QByteArray batch = "--batch";
    QByteArray design = FORMCUTTER_SOURCE_DIR "/examples/stepped-shaft.fcut";
    QByteArray outOption = "--out";
    char* argv[] = {program.data(),   batch.data(), design.data(),
                    outOption.data(), out.data(),   nullptr};
    const std::optional<int> code = app::RunCommandLine(5, argv);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(QFileInfo(QString::fromUtf8(out) + "/report.pdf").isFile());
    EXPECT_FALSE(WidgetLibraryLoaded());
}

} // namespace
