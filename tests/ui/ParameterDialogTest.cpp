/*
 * Drives the parameter dialogs, Form5 for a prismatic cutter and Form6 for a circular one, as a
 * user would: from Form9 through the choice in Form4, then the fields, then "Ok" (Button1). The
 * outcome is read from the calculation state, the recorded error texts, the visible windows and
 * the focus. Texts given with setText go past the key filter, so bad values can be planted, while
 * Type and Enter go through the fields' key handling. The last test shows Qt's own error box
 * instead of recording it.
 */
#include "UiFixture.h"

#include "ui/NumericEdit.h"
#include "ui/ParameterDialog.h"
#include "ui/QtDialogs.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit9.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace {

// Both ways in press Form9's button and then confirm Form4. OpenPrismatic takes the choice as
// Form4 has it, so a test that opened the circular dialog earlier must select RadioButton2 itself
// before it can reach Form5.
class ParameterDialogs : public UiFixture
{
protected:
    void OpenPrismatic()
    {
        windows->Form9->Button1->click();
        windows->Form4->Button1->click();
    }
    void OpenCircular()
    {
        windows->Form9->Button1->click();
        windows->Form4->RadioButton1->setChecked(true);
        windows->Form4->Button1->click();
    }
};

TEST_F(ParameterDialogs, OkStoresEveryFieldAndTheScale)
{
    OpenPrismatic();
    auto& f = *windows->Form5;
    f.Edit1->setText("15");
    f.Edit2->setText("10");
    f.Edit3->setText("100");
    f.Edit4->setText("80");
    f.Button1->click();
    EXPECT_EQ(state.CutterKind, core::CutterKind::Prismatic);
    EXPECT_EQ(state.gamma, 15);
    EXPECT_EQ(state.alfa, 10);
    EXPECT_EQ(state.Lmax, 100);
    EXPECT_EQ(state.Dmax, 80);
    // The scale depends on Dmax as well as on Lmax: with Lmax = 100 a Dmax of 80 gives 3.125,
    // while 40 gives 4 in the tests below.
    EXPECT_EQ(state.SketchScale, 3.125);
    // The setting height belongs to the circular cutter and stays at zero here.
    EXPECT_EQ(state.h, 0);
    EXPECT_TRUE(windows->Form3->isVisible());
}

TEST_F(ParameterDialogs, CircularOkComputesTheSettingAndSharpeningHeights)
{
    OpenCircular();
    auto& f = *windows->Form6;
    f.Edit1->setText("15");
    f.Edit2->setText("10");
    f.Edit4->setText("40");
    f.Edit5->setText("100");
    f.Edit6->setText("40");
    f.Button1->click();
    EXPECT_EQ(state.Rmax, 40);
    EXPECT_EQ(state.SketchScale, 4);
    // The expected heights agree with Rmax * sin(alfa) = 40 * sin 10° = 6.946 and Rmax * sin(alfa
    // + gamma) = 40 * sin 25° = 16.905.
    EXPECT_NEAR(state.h, 6.946, 5e-4);
    EXPECT_NEAR(state.H, 16.905, 5e-4);
    EXPECT_TRUE(windows->Form3->isVisible());
    EXPECT_FALSE(windows->Form6->isEnabled());
}

TEST_F(ParameterDialogs, AnEmptyFieldMakesOkDoNothing)
{
    OpenPrismatic();
    auto& f = *windows->Form5;
    f.Edit1->setText("15");
    f.Edit2->setText("10");
    // Edit3, the Lmax field, is skipped on purpose. An empty field holds the dialog open without
    // an error box.
    f.Edit4->setText("40");
    f.Button1->click();
    EXPECT_EQ(state.gamma, 0); // nothing stored: the empty field is found before converting
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(f.isVisible());
}

TEST_F(ParameterDialogs, AFailedConversionKeepsTheFieldsStoredBeforeIt)
{
    OpenPrismatic();
    auto& f = *windows->Form5;
    f.Edit1->setText("15");
    f.Edit2->setText("10");
    // Digits and the minus sign both pass the key filter, so a text like this can really be typed
    // and has to be caught by the conversion.
    f.Edit3->setText("1-");
    f.Edit4->setText("40");
    f.Button1->click();
    EXPECT_EQ(errors, QStringList{"'1-' is not a valid floating point value"});
    // The fields are converted and stored one after another: gamma and alfa are already in the
    // state when Lmax fails, and Dmax is never reached. A refused "Ok" can therefore leave the
    // state partly filled.
    EXPECT_EQ(state.gamma, 15);
    EXPECT_EQ(state.alfa, 10);
    EXPECT_EQ(state.Lmax, 0);
    EXPECT_EQ(state.Dmax, 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(windows->Form3->isVisible());
}

TEST_F(ParameterDialogs, ANumberTooLargeForADoubleIsAnOverflowAndIsNotStored)
{
    OpenPrismatic();
    auto& f = *windows->Form5;
    // Four hundred nines are far above the largest double, about 1.8e308.
    f.Edit1->setText(QString(400, '9'));
    f.Edit2->setText("10");
    f.Edit3->setText("100");
    f.Edit4->setText("40");
    // Set after the dialog is open, because starting a calculation resets the state. A value other
    // than zero shows that the field was left alone and not merely cleared.
    state.gamma = 7;
    f.Button1->click();
    EXPECT_EQ(errors, QStringList{"Floating point overflow"});
    EXPECT_EQ(state.gamma, 7);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(ParameterDialogs, ZeroOrNegativeLimitsAreRefusedAndTheDialogStays)
{
    struct Case
    {
        const char* Lmax;
        const char* Dmax;
        // The name that the error text must contain, so that the user learns which limit was
        // refused.
        const char* field;
    };
    const Case cases[] = {{"0", "40", "Lmax"}, {"100", "-5", "Dmax"}, {"-1", "40", "Lmax"}};
    // Opened once for all the cases: a refusal keeps the dialog on screen, and the next case just
    // overwrites the texts.
    OpenPrismatic();
    auto& f = *windows->Form5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        errors.clear();
        f.Edit1->setText("15");
        f.Edit2->setText("10");
        f.Edit3->setText(c.Lmax);
        f.Edit4->setText(c.Dmax);
        f.Button1->click();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QString::fromUtf8("Внимание ошибка:")));
        EXPECT_TRUE(errors[0].contains(c.field));
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(windows->Form3->isVisible());
    }
}

// A cutter whose rake and clearance angles sum to 90° or more has no edge: "Ok" refuses it with
// the cause named, before any profile is typed, and the focus goes to the field at fault.
TEST_F(ParameterDialogs, AnglesSummingToNinetyOrMoreAreRefusedOnOk)
{
    struct Case
    {
        const char* gamma;
        const char* alfa;
        bool refused;
    };
    // The limit itself is refused, 45 + 45 = 90, and 44.9 + 45 = 89.9 just passes. In 0 + 90 one
    // angle reaches the limit alone.
    const Case cases[] = {
        {"45", "45", true}, {"80", "12", true}, {"0", "90", true}, {"44.9", "45", false}};
    for (const bool circular : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(circular ? "circular " : "prismatic ") + c.gamma + " + " +
                         c.alfa);
            errors.clear();
            // An accepted case ends with Form3 on screen, which would otherwise show up in the
            // next case's list of visible windows.
            windows->Form3->hide();
            circular ? OpenCircular() : OpenPrismatic();
            ui::ParameterDialog& f =
                circular ? static_cast<ui::ParameterDialog&>(*windows->Form6) : *windows->Form5;
            f.activateWindow();
            // The texts are matched to the fields by position, so the fields have to come in the
            // order gamma, alfa and then the sizes. The circular dialog has five of them and the
            // prismatic one four, which the size check below confirms before anything is indexed.
            const QList<ui::NumericEdit*> fields = f.findChildren<ui::NumericEdit*>();
            const std::vector<const char*> texts =
                circular ? std::vector<const char*>{c.gamma, c.alfa, "40", "100", "40"}
                         : std::vector<const char*>{c.gamma, c.alfa, "100", "40"};
            ASSERT_EQ(fields.size(), static_cast<qsizetype>(texts.size()));
            for (std::size_t i = 0; i < texts.size(); ++i) {
                // The dialogs keep their texts from one calculation to the next, so without
                // clearing, the typed text would be added to the old one.
                fields[static_cast<qsizetype>(i)]->clear();
                Type(fields[static_cast<qsizetype>(i)], QString::fromUtf8(texts[i]));
                // Enter passes the focus to the next field and from the last one to "Ok", where
                // the following check expects it.
                Enter(fields[static_cast<qsizetype>(i)]);
            }
            ASSERT_EQ(f.focusWidget(), f.Button1);
            Enter(f.Button1);
            if (!c.refused) {
                EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
                EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form3.get()});
                continue;
            }
            EXPECT_EQ(errors, QStringList{QString::fromUtf8(
                                  "Внимание ошибка: сумма заднего угла alfa и переднего угла "
                                  "gamma должна быть меньше 90°: такой резец не режет!")});
            EXPECT_EQ(VisibleWindows(), QList<QWidget*>{&f});
            EXPECT_EQ(f.focusWidget(), fields[1]) << "the clearance angle, alfa";
            EXPECT_TRUE(fields[1]->hasSelectedText()) << "ready to be typed over";
            // A refusal leaves the dialog on screen, so the test itself puts the windows back
            // before the next case opens a dialog.
            windows->Form9->show();
            f.hide();
        }
    }
}

// After the box the focus is on the field the refusal names, not on "Ok"; "Ok" with a field
// still empty goes to that field.
TEST_F(ParameterDialogs, TheFocusGoesToTheFieldAtFault)
{
    OpenCircular();
    auto& f = *windows->Form6;
    f.activateWindow();
    f.Edit1->setText("15");
    f.Edit2->setText("10");
    f.Edit4->setText("40");
    f.Edit6->setText("40");
    // Put on "Ok" explicitly, so that finding the focus on a field afterwards proves that the
    // handler moved it.
    f.Button1->setFocus();
    Enter(f.Button1);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(f.focusWidget(), f.Edit5) << "the empty Lmax";

    const struct
    {
        ui::NumericEdit* field;
        // Three values outside the allowed range and one overflow. The text 1e400 could not be
        // typed, since the key filter drops the letter e, but setText gets it in.
        const char* text;
    } refused[] = {{f.Edit4, "0"}, {f.Edit5, "-1"}, {f.Edit6, "0"}, {f.Edit1, "1e400"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        errors.clear();
        // The case before left its bad text behind, so every field that a case may spoil is filled
        // again. Edit2 is never spoiled and keeps its 10.
        f.Edit1->setText("15");
        f.Edit4->setText("40");
        f.Edit5->setText("100");
        f.Edit6->setText("40");
        r.field->setText(r.text);
        f.Button1->setFocus();
        Enter(f.Button1);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(f.focusWidget(), r.field);
        EXPECT_TRUE(f.isVisible());
    }
}

TEST_F(ParameterDialogs, ACircularCutterNeedsAPositiveRadius)
{
    OpenCircular();
    auto& f = *windows->Form6;
    f.Edit1->setText("15");
    f.Edit2->setText("10");
    f.Edit4->setText("0");
    f.Edit5->setText("100");
    f.Edit6->setText("40");
    f.Button1->click();
    ASSERT_EQ(errors.size(), 1);
    // The other fields are valid, so the one error must name the radius. A zero is refused just as
    // a negative value is.
    EXPECT_TRUE(errors[0].contains("Rmax"));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(ParameterDialogs, EnterMovesTheFocusOneFieldDownAndFromTheLastToOk)
{
    OpenCircular();
    auto& f = *windows->Form6;
    f.activateWindow();
    // The order in which the focus should travel. This dialog's fields go from Edit2 straight to
    // Edit4.
    QWidget* chain[] = {f.Edit1, f.Edit2, f.Edit4, f.Edit5, f.Edit6, f.Button1};
    chain[0]->setFocus();
    // Six widgets make five steps, i = 0 to 4. The ASSERT stops at the first broken step, as the
    // later ones would fail merely as a consequence.
    for (int i = 0; i + 1 < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(f.focusWidget(), chain[i]);
        Enter(chain[i]);
        EXPECT_EQ(f.focusWidget(), chain[i + 1]);
    }
    EXPECT_TRUE(f.Edit1->text().isEmpty()); // Enter is never inserted
}

TEST_F(ParameterDialogs, EnterOnOkPressesIt)
{
    OpenPrismatic();
    auto& f = *windows->Form5;
    f.activateWindow();
    f.Edit1->setText("15");
    f.Edit2->setText("10");
    f.Edit3->setText("100");
    f.Edit4->setText("40");
    f.Edit4->setFocus();
    // The first Enter just moves the focus from the last field to "Ok"; it takes the second one to
    // press the button.
    Enter(f.Edit4);
    ASSERT_EQ(f.focusWidget(), f.Button1);
    Enter(f.Button1);
    EXPECT_EQ(state.SketchScale, 4);
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form3.get()});
}

TEST_F(ParameterDialogs, AKeyThatTypesSeveralCharactersIsFilteredCharacterByCharacter)
{
    OpenPrismatic();
    auto& f = *windows->Form5;
    f.activateWindow();
    f.Edit1->setFocus();
    // The text already holds its one decimal point, so a further point must be dropped.
    f.Edit1->setText("1.");
    // a character beyond 16 bits, then a key typing a digit, a point and a letter
    QTest::sendKeyEvent(QTest::KeyAction::Click, f.Edit1, Qt::Key_unknown,
                        QString::fromUcs4(U"\U0001F600", 1), Qt::NoModifier);
    // The character is stored as two 16-bit halves, and neither of them may slip into the text.
    EXPECT_EQ(f.Edit1->text(), "1.");
    QTest::sendKeyEvent(QTest::KeyAction::Click, f.Edit1, Qt::Key_unknown, QStringLiteral("5.x"),
                        Qt::NoModifier);
    // Of "5.x" the digit stays, the second point and the letter go. Refusing the whole key because
    // of one bad character would lose the 5.
    EXPECT_EQ(f.Edit1->text(), "1.5");
    // what an input method composes is typed as well
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("2,ж.7"));
    QApplication::sendEvent(f.Edit1, &composed);
    // Of "2,ж.7" the digits stay. The comma stands for a point, and the number has one already, so
    // it is dropped together with the point and the letter.
    EXPECT_EQ(f.Edit1->text(), "1.527");
}

TEST_F(ParameterDialogs, TheKeyFilterActsOnTypedCharactersOnly)
{
    OpenPrismatic();
    auto& f = *windows->Form5;
    f.activateWindow();
    Type(f.Edit1, "1.2.,3e-");
    // The second point, the comma and the letter e are dropped, while the minus is let through
    // even at the end. The filter looks at characters and does not check that the text is a
    // number.
    EXPECT_EQ(f.Edit1->text(), "1.23-");
    QTest::keyClick(f.Edit1, Qt::Key_Home);
    // Delete takes the leading 1 and Backspace the trailing minus, which leaves ".23". Editing
    // keys must not be swallowed by the filter.
    QTest::keyClick(f.Edit1, Qt::Key_Delete);
    QTest::keyClick(f.Edit1, Qt::Key_End);
    QTest::keyClick(f.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(f.Edit1->text(), ".23");
    QTest::keyClick(f.Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.Edit1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ".23");
    QGuiApplication::clipboard()->setText(" 1,5 x");
    // The whole text is still selected from Ctrl+A, so the pasted text replaces it. Whatever is
    // wrong in it is left for "Ok" to find.
    QTest::keyClick(f.Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Edit1->text(), " 1,5 x"); // pasted text is not filtered
}

// A Russian keyboard types a comma for the decimal point, and the keypad's decimal key types a
// point or a comma as the layout has it: in every numeric field each enters the point, once.
TEST_F(ParameterDialogs, ACommaOrTheKeypadsDecimalKeyEntersThePointInEveryField)
{
    // Checks one field and leaves "7.5" in it. On the keypad 7, comma, 5 gives "7.5", and the two
    // decimal keys after that add nothing because the point is already there.
    const auto typeDecimals = [](ui::NumericEdit* field) {
        field->clear();
        Type(field, "3,2,5");
        EXPECT_EQ(field->text(), "3.25");
        field->clear();
        Type(field, "7");
        QTest::keyClick(field, Qt::Key_Comma, Qt::KeypadModifier);
        Type(field, "5");
        QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClick(field, Qt::Key_Comma, Qt::KeypadModifier);
        EXPECT_EQ(field->text(), "7.5");
    };
    OpenCircular();
    auto& c = *windows->Form6;
    for (ui::NumericEdit* field : {c.Edit1, c.Edit2, c.Edit4, c.Edit5, c.Edit6})
        typeDecimals(field);
    windows->Form9->Button1->click();
    // OpenCircular left the other choice selected, so the prismatic one has to be made here.
    windows->Form4->RadioButton2->setChecked(true);
    windows->Form4->Button1->click();
    auto& p = *windows->Form5;
    for (ui::NumericEdit* field : {p.Edit1, p.Edit2, p.Edit3, p.Edit4})
        typeDecimals(field);

    // the comma's point is the number's point: 12,5 is twelve and a half in the profile too
    for (ui::NumericEdit* field : {p.Edit1, p.Edit2, p.Edit3, p.Edit4})
        field->clear();
    Type(p.Edit1, "15");
    Type(p.Edit2, "10");
    Type(p.Edit3, "100,5");
    Type(p.Edit4, "40");
    p.Button1->click();
    EXPECT_EQ(state.Lmax, 100.5);
    auto& profile = *windows->Form3;
    profile.BitBtn1->click();
    typeDecimals(profile.Edit1);
    profile.Edit1->clear();
    Type(profile.Edit1, "12,5");
    Enter(profile.Edit1);
    // The typed comma reached the state as a decimal point: 12,5 is stored as 12.5, neither cut to
    // 12 nor read as 125.
    EXPECT_EQ(state.SegmentLength[1], 12.5);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(ParameterDialogs, ASecondCalculationShowsThePreviousTexts)
{
    OpenPrismatic();
    auto& f = *windows->Form5;
    f.Edit1->setText("15");
    f.Edit2->setText("10");
    f.Edit3->setText("100");
    f.Edit4->setText("40");
    f.Button1->click();
    // Back to the main window by hand, from where the second calculation starts.
    windows->Form3->hide();
    windows->Form9->show();
    OpenPrismatic();
    EXPECT_EQ(state.gamma, 0); // reset
    EXPECT_EQ(f.Edit3->text(), "100");
    // "Ok" on the untouched texts must store them again: the state was reset, while the fields
    // still show the earlier values.
    f.Button1->click();
    EXPECT_EQ(state.Lmax, 100);
    EXPECT_EQ(state.SketchScale, 4);
}

} // namespace

namespace {

// Qt's own boxes open centred over the window the user works in: its own window, or the one
// on the screen when the window named was hidden by the handler.
TEST_F(ParameterDialogs, TheBoxesOpenCentredOverTheirWindow)
{
    OpenPrismatic();
    auto& f = *windows->Form5;
    f.move(40, 30); // away from the screen's centre, where a box without a window would be
    f.activateWindow();
    // The fallback for a hidden window relies on the active one, so the test waits until the
    // dialog really is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (QWidget* named :
         {static_cast<QWidget*>(&f), static_cast<QWidget*>(windows->Form3.get())}) {
        SCOPED_TRACE(named == &f ? "its own window" : "a hidden window");
        QPoint centre;
        // ShowErrorBox blocks until the box is closed, so the look at it is queued beforehand and
        // runs in the box's own event loop. Closing the box there is what lets the test go on.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                ADD_FAILURE() << "no box";
                return;
            }
            centre = box->frameGeometry().center();
            box->close();
        });
        ui::QtDialogs().ShowErrorBox(QString::fromUtf8("Внимание"), named);
        // The centre of f is expected in both rounds: Form3 is hidden, so the box has to fall back
        // to the window in use. The 40 pixels, across and down together, allow for small shifts
        // such as those of a window frame.
        EXPECT_LE((centre - f.frameGeometry().center()).manhattanLength(), 40)
            << centre.x() << "," << centre.y();
    }
}

} // namespace
