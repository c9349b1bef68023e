/*
 * Runs ui::RunHandler on bodies that throw different exceptions and checks that it returns false
 * with the exception's text in one error box, and true for a body that ends normally.
 */
#include "UiFixture.h"

#include "core/ArithmeticFault.h"
#include "ui/ErrorBox.h"
#include "ui/Unit9.h"

#include <QPushButton>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace {

using RunHandler = UiFixture;

// No exception leaves a handler: whatever stops it, the standard box shows its text whole, and
// the windows go on answering.
TEST_F(RunHandler, EveryStandardExceptionStopsTheHandlerWithItsTextInTheErrorBox)
{
    // The last text is built with its length, 3, because a plain literal would end at the NUL; the
    // box shows ␀ in its place.
    const struct
    {
        const char* what;
        std::function<void()> fault;
        QString text;
    } cases[] = {
        {"an index out of range", [] { throw std::out_of_range("index 21 out of range"); },
         QStringLiteral("index 21 out of range")},
        {"memory exhausted", [] { throw std::bad_alloc(); }, QStringLiteral("std::bad_alloc")},
        {"an arithmetic fault",
         [] { throw core::ArithmeticFault(core::FaultKind::DivisionByZero); },
         QStringLiteral("Floating point division by zero")},
        {"a text holding a NUL", [] { throw core::ConversionError(std::string("1\0x", 3)); },
         QString::fromUtf8("'1␀x' is not a valid floating point value")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the comparison below also proves that exactly one box
        // appeared.
        errors.clear();
        bool after = false;
        EXPECT_FALSE(ui::RunHandler(dialogs, [&] {
            c.fault();
            after = true;
        }));
        EXPECT_FALSE(after) << "the handler stops where it fails";
        EXPECT_EQ(errors, QStringList{c.text});
    }
    EXPECT_TRUE(ui::RunHandler(dialogs, [] {}));
    // After all the faults the main window's button still leads on to another window.
    windows->Form9->Button1->click();
    EXPECT_EQ(VisibleWindows().size(), 1);
    EXPECT_NE(VisibleWindows().front(), windows->Form9.get()) << "the road goes on";
}

} // namespace
