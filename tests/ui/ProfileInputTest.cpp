/*
 * Drives the profile window through its widgets and checks what the user sees, what the shared
 * calculation state holds and which pixels the sketch gets. The fixture clicks its way from the
 * main window to the profile window, so each test begins with an empty profile at a known scale. A
 * test then picks a segment kind and submits values one at a time; the prompt, the enabled
 * controls and the state's input step move on together. Error messages collect in a list that the
 * tests compare or clear. Expected sketch coordinates follow from the scale of 4 pixels per mm.
 */
#include "UiFixture.h"

#include "ui/NumericEdit.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit9.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace {

// The profile window of a prismatic calculation with Lmax 100 mm and Dmax 40 mm: 4 pixels per
// mm, the sketch white with its centre line.
class ProfileInput : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The windows are gone through in order by their own buttons, so the state is filled by
        // the program's own handlers and not set by hand.
        windows->Form9->Button1->click();
        windows->Form4->Button1->click();
        auto& f = *windows->Form5;
        f.Edit1->setText("15");
        f.Edit2->setText("10");
        f.Edit3->setText("100");
        f.Edit4->setText("40");
        f.Button1->click();
        // These are fatal checks: if either fails, GoogleTest skips the test body. The pixel
        // positions expected below hold only at scale 4.
        ASSERT_TRUE(Form3().isVisible());
        ASSERT_EQ(state.SketchScale, 4);
    }

    ui::TForm3& Form3() { return *windows->Form3; }
    QString Prompt() { return Form3().Label1->text(); }

    // Types a value into the field and presses Enter, as the user does.
    void Submit(const char* text)
    {
        // The conversion stops at the first NUL, so text containing one can't be entered this way.
        Type(Form3().Edit1, QString::fromUtf8(text));
        Enter(Form3().Edit1);
    }
    void Submit(std::initializer_list<const char*> texts)
    {
        for (const char* t : texts)
            Submit(t);
    }

    std::vector<QPushButton*> KindButtons()
    {
        // Listed from top to bottom as they stand in the window, which puts BitBtn4 before
        // BitBtn3.
        return {Form3().BitBtn1, Form3().BitBtn2, Form3().BitBtn4, Form3().BitBtn3};
    }
    bool KindButtonsEnabled(bool enabled)
    {
        // All four buttons must agree. With a mixed state the result is false for either argument,
        // so checking for false is not the same as negating the check for true.
        for (QPushButton* b : KindButtons())
            if (b->isEnabled() != enabled)
                return false;
        return true;
    }

    // A widget's palette follows its own state, so this reads the disabled colour while the field
    // is closed. The two colours below name the active group and stay fixed for comparison.
    QColor FieldColour() { return Form3().Edit1->palette().color(QPalette::Base); }
    QColor WindowColour() { return Form3().palette().color(QPalette::Active, QPalette::Base); }
    QColor BorderColour() { return Form3().palette().color(QPalette::Active, QPalette::Window); }

    // The threshold of 128 splits the greys in half. The coordinates are those of the sketch
    // surface, 525 by 345 pixels, and must lie on it.
    bool IsBlack(int x, int y) { return qGray(Form3().SketchSurface().pixel(x, y)) < 128; }
};

// The window as it is laid out for the segment input: places in pixels, Times New Roman
// fonts by their pixel heights.
TEST_F(ProfileInput, TheControlsStandAtTheirPlacesWithTheirFonts)
{
    ui::TForm3& f = Form3();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Расчет фасонных резцов"));
    EXPECT_EQ(f.size(), QSize(640, 480));
    struct Case
    {
        const char* name;
        QWidget* control;
        QRect place;
    } cases[] = {
        {"BitBtn1", f.BitBtn1, {12, 8, 80, 80}},   {"BitBtn2", f.BitBtn2, {12, 96, 80, 80}},
        {"BitBtn4", f.BitBtn4, {12, 184, 80, 80}}, {"BitBtn3", f.BitBtn3, {12, 272, 80, 80}},
        {"BitBtn5", f.BitBtn5, {12, 368, 80, 25}}, {"Image1", f.Image1, {100, 8, 525, 345}},
        {"Edit1", f.Edit1, {436, 376, 97, 27}},    {"Button1", f.Button1, {328, 376, 75, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->geometry(), c.place);
    }
    EXPECT_EQ(f.Label1->pos(), QPoint(172, 383));
    // The label's size depends on its text and font, so it is compared with its own size hint
    // instead of fixed numbers.
    EXPECT_EQ(f.Label1->size(), f.Label1->sizeHint());
    struct FontCase
    {
        const char* name;
        QWidget* control;
        int pixels;
    } fonts[] = {{"BitBtn5", f.BitBtn5, 16},
                 {"Label1", f.Label1, 15},
                 {"Edit1", f.Edit1, 16},
                 {"Button1", f.Button1, 16}};
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->font().family(), QString("Times New Roman"));
        EXPECT_EQ(c.control->font().pixelSize(), c.pixels);
    }
    EXPECT_EQ(f.BitBtn5->text(), QString::fromUtf8("Сброс"));
    EXPECT_EQ(f.Button1->text(), QString::fromUtf8("Далее"));
    // These controls belong to the same window but must stay hidden while segments are being
    // entered.
    EXPECT_FALSE(f.Image2->isVisible());
    EXPECT_FALSE(f.StringGrid1->isVisible());
    EXPECT_FALSE(f.Button2->isVisible());
}

TEST_F(ProfileInput, TheButtonsCarryPicturesHintsAndNamesForAScreenReader)
{
    struct Case
    {
        QPushButton* button;
        const char* name;
        const char* hint;
    } cases[] = {
        {Form3().BitBtn1, "Цилиндрический участок",
         "Эта кнопка для ввода данных для цилиндрического участка детали"},
        {Form3().BitBtn2, "Конический участок",
         "Эта кнопка для ввода данных для конического участка детали"},
        {Form3().BitBtn4, "Вогнутый участок",
         "Эта кнопка для ввода данных для вогнутого участка детали. Внимание! Вводите верные "
         "данные что бы не получить не верных результатов."},
        {Form3().BitBtn3, "Выгнутый участок",
         "Эта кнопка для ввода данных для выгнутого участка детали. Внимание! Вводите верные "
         "данные что бы не получить не правильных результатов."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same hint must serve as tooltip and as accessible description. It is compared letter
        // by letter, including the slightly different warnings of the two arc buttons.
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.hint));
        EXPECT_EQ(c.button->accessibleName(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.button->accessibleDescription(), QString::fromUtf8(c.hint));
        EXPECT_EQ(c.button->size(), QSize(80, 80));
        // the picture is drawn at the size it is shown at, not scaled
        const QPixmap picture = c.button->icon().pixmap(c.button->iconSize());
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(c.button->iconSize(), QSize(64, 64));
        const QImage pixels = picture.toImage();
        // Counts dark pixels that are not fully transparent. Without the alpha test an empty
        // background could count as ink, since a transparent pixel usually has zero colour and so
        // a grey of 0.
        int ink = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                ink += qAlpha(pixels.pixel(x, y)) > 0 && qGray(pixels.pixel(x, y)) < 128;
        EXPECT_GT(ink, 100);
    }
    EXPECT_EQ(Form3().BitBtn5->toolTip(), QString::fromUtf8("Сброс последнего участка"));
    EXPECT_EQ(Form3().Edit1->toolTip(), QString::fromUtf8("Окошко для ввода данных"));
    EXPECT_EQ(Form3().Label1->buddy(), Form3().Edit1);
    // a screen reader names the field by the prompt line
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Form3().Edit1);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), Prompt());
    const auto labels = field->relations(QAccessible::Label);
    // Fatal, because taking the front of an empty list below would be undefined.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), Form3().Label1);
}

// The topmost inked row of a column of a button's picture, or -1.
int TopInk(const QPushButton* button, int x)
{
    const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
    // Rows grow downwards, so a smaller result means a higher outline. The first dark, not fully
    // transparent pixel ends the search.
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb p = picture.pixel(x, y);
        if (qAlpha(p) > 0 && qGray(p) < 128)
            return y;
    }
    return -1;
}

// Each picture has the outline of its kind: seen from above, the cone falls, the waisted
// profile dips in the middle and the barrel rises there; only the cylinder's axis reaches past
// its ends.
TEST_F(ProfileInput, EachPictureShowsTheOutlineOfItsKind)
{
    const QPushButton* cylinder = Form3().BitBtn1;
    // Columns 12, 32 and 52 sample the left, middle and right of the body; equal rows mean a level
    // top edge.
    EXPECT_EQ(TopInk(cylinder, 12), TopInk(cylinder, 32));
    EXPECT_EQ(TopInk(cylinder, 52), TopInk(cylinder, 32));
    // Column 4 lies outside the body and meets only the axis, at row 32, half the picture's height
    // of 64.
    EXPECT_EQ(TopInk(cylinder, 4), 32);

    const QPushButton* cone = Form3().BitBtn2;
    // The margins, 3 rows here and 5 for the concave shape, demand a clear slope and not a
    // difference of a pixel or so.
    EXPECT_LT(TopInk(cone, 12) + 3, TopInk(cone, 32));
    EXPECT_LT(TopInk(cone, 32) + 3, TopInk(cone, 52));

    const QPushButton* concave = Form3().BitBtn4;
    EXPECT_GT(TopInk(concave, 32), TopInk(concave, 12) + 5);
    EXPECT_GT(TopInk(concave, 32), TopInk(concave, 52) + 5);

    const QPushButton* convex = Form3().BitBtn3;
    EXPECT_LT(TopInk(convex, 32) + 3, TopInk(convex, 12));
    EXPECT_LT(TopInk(convex, 32) + 3, TopInk(convex, 52));

    for (const QPushButton* arcOrCone : {cone, concave, convex})
        EXPECT_EQ(TopInk(arcOrCone, 4), -1);
}

TEST_F(ProfileInput, OpensIdleWithTheFieldClosed)
{
    EXPECT_EQ(Prompt(), QString::fromUtf8("Выберите форму"));
    EXPECT_TRUE(KindButtonsEnabled(true));
    // With no segment entered there is nothing to take back.
    EXPECT_FALSE(Form3().BitBtn5->isEnabled());
    EXPECT_FALSE(Form3().Edit1->isEnabled());
    EXPECT_EQ(FieldColour(), BorderColour());
    EXPECT_FALSE(Form3().Button1->isVisible());
}

TEST_F(ProfileInput, ACylinderTypedIntoTheFieldIsDrawnOnTheSketch)
{
    Form3().BitBtn1->click();
    EXPECT_EQ(Prompt(), QString::fromUtf8("Введите длину участка, мм"));
    EXPECT_TRUE(Form3().Edit1->isEnabled());
    EXPECT_EQ(FieldColour(), WindowColour());
    // Once a kind is chosen, its values must be finished before another kind can be picked.
    EXPECT_TRUE(KindButtonsEnabled(false));
    EXPECT_FALSE(Form3().BitBtn5->isEnabled());

    Submit("10");
    EXPECT_EQ(Prompt(), QString::fromUtf8("Введите диаметр, мм"));
    EXPECT_EQ(Form3().Edit1->text(), QString());
    // The four values are length, diameter, es and ei, in that order; ei must be below es.
    Submit({"10", "0.1", "-0.1"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(state.SegmentCount, 1);
    // 10 mm of length at 4 pixels per mm moves the drawing position by 40.
    EXPECT_EQ(state.SketchX, 40);
    EXPECT_EQ(Prompt(), QString::fromUtf8("Выберите форму"));
    EXPECT_TRUE(Form3().BitBtn5->isEnabled());
    EXPECT_TRUE(KindButtonsEnabled(true));
    EXPECT_FALSE(Form3().Edit1->isEnabled());
    EXPECT_EQ(FieldColour(), BorderColour());

    // the outline of (63, 152)-(103, 192), two pixels wide inside the box
    struct Pixel
    {
        // The box is 10 mm * 4 = 40 pixels each way, centred on row 172, and its right and bottom
        // bounds are not painted. Row 160 and column 80 cross the sides away from the corners and
        // the centre line: columns 63, 64, 101 and 102 are black, 62, 65, 100 and 103 are not.
        int x, y;
        bool black;
    } pixels[] = {
        {63, 160, true},  {64, 160, true},   {65, 160, false},  {62, 160, false}, {102, 160, true},
        {101, 160, true}, {100, 160, false}, {103, 160, false}, {80, 152, true},  {80, 153, true},
        {80, 154, false}, {80, 151, false},  {80, 191, true},   {80, 190, true},  {80, 189, false},
        {80, 192, false}, {80, 165, false},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(IsBlack(p.x, p.y), p.black) << p.x << "," << p.y;
}

TEST_F(ProfileInput, ResetErasesTheSegmentButKeepsTheCentreRows)
{
    // Copied because the surface itself is drawn on and erased afterwards.
    const QImage blank = Form3().SketchSurface().copy();
    Form3().BitBtn1->click();
    Submit({"10", "10", "0.1", "-0.1"});
    const QImage drawn = Form3().SketchSurface().copy();

    Form3().BitBtn5->click();
    EXPECT_EQ(state.SegmentCount, 0);
    EXPECT_EQ(state.SketchX, 0);
    EXPECT_FALSE(Form3().BitBtn5->isEnabled());
    // Refers to the live surface as the reset left it.
    const QImage& erased = Form3().SketchSurface();
    for (int y = 0; y < 345; ++y)
        for (int x = 0; x < 525; ++x) {
            // rows 172 and 173 keep what they held, the dots of the end faces included
            const QImage& expected = (y == 172 || y == 173) ? drawn : blank;
            if (erased.pixel(x, y) != expected.pixel(x, y)) {
                // Stops at the first wrong pixel; otherwise a bad erase could report up to 525 *
                // 345 failures.
                ADD_FAILURE() << "pixel " << x << "," << y;
                return;
            }
        }
    // The outermost columns of the two end faces, 63 and 102, survive in row 173 but are gone one
    // row below.
    EXPECT_TRUE(IsBlack(63, 173));
    EXPECT_TRUE(IsBlack(102, 173));
    EXPECT_FALSE(IsBlack(63, 174));
}

TEST_F(ProfileInput, RefusalsShowTheirErrorBoxAndAskAgain)
{
    Form3().BitBtn2->click();
    Submit("200");
    EXPECT_EQ(errors, QStringList{QString::fromUtf8(
                          "Внимание ошибка: превышена заданная максимальная длина детали Lmax!")});
    EXPECT_EQ(Prompt(), QString::fromUtf8("Введите длину участка, мм"));
    // 200 mm exceeds Lmax of 100, so the length is asked again: the step stays at 1 and the field
    // is emptied but open.
    EXPECT_EQ(state.InputStep, 1);
    EXPECT_EQ(Form3().Edit1->text(), QString());
    EXPECT_TRUE(Form3().Edit1->isEnabled());

    Submit({"20", "20", "0.1", "0.1"});
    // The first message is still in the list, so the new one is its last entry.
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.back(),
              QString::fromUtf8("Внимание вы ошиблись: ei не может быть больше или равно es!"));
    EXPECT_EQ(Prompt(), QString::fromUtf8("Введите es, мм"));
    // Equal tolerances are refused when ei is entered, yet the input goes back to es, so both have
    // to be typed again.
    EXPECT_EQ(state.InputStep, 3);
}

// Unlike a refused number, unreadable text stays in the field, and the step and prompt don't move.
TEST_F(ProfileInput, TextThatIsNoNumberShowsTheStandardBoxAndChangesNothing)
{
    Form3().BitBtn1->click();
    Submit("10");
    struct Case
    {
        const char* typed;
        const char* error;
    } cases[] = {{"", "'' is not a valid floating point value"},
                 {"-", "'-' is not a valid floating point value"},
                 {".", "'E-0' is not a valid floating point value"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        errors.clear();
        // The text refused in the previous round is still there and must not mix with the next.
        Form3().Edit1->clear();
        Submit(c.typed);
        EXPECT_EQ(errors, QStringList{QString::fromUtf8(c.error)});
        EXPECT_EQ(state.InputStep, 2);
        EXPECT_EQ(Prompt(), QString::fromUtf8("Введите диаметр, мм"));
        EXPECT_EQ(Form3().Edit1->text(), QString::fromUtf8(c.typed));
    }
}

TEST_F(ProfileInput, APastedNulIsShownInTheErrorTextWithWhatFollowsIt)
{
    Form3().BitBtn1->click();
    // The literal is split because "\02" would be read as a single octal escape. The explicit
    // length of 4 carries the text past the NUL.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("1\0"
                                                            "2x",
                                                            4));
    Form3().Edit1->setFocus();
    QTest::keyClick(Form3().Edit1, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Form3().Edit1->text().size(), 4) << "the field keeps the NUL";
    Enter(Form3().Edit1);
    // The NUL appears as the visible symbol ␀, and the characters after it are not cut off.
    EXPECT_EQ(errors, QStringList{QString::fromUtf8("'1␀2x' is not a valid floating point value")});
    EXPECT_EQ(state.InputStep, 1);
}

TEST_F(ProfileInput, ACompleteProfileIsDimensionedAndResetReopensIt)
{
    Form3().BitBtn1->click();
    // A length of 100 mm equals Lmax, so this one segment completes the profile.
    Submit({"100", "20", "0.1", "-0.1"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_TRUE(Form3().Button1->isVisible());
    EXPECT_TRUE(KindButtonsEnabled(false));
    EXPECT_FALSE(Form3().Edit1->isEnabled());
    EXPECT_EQ(FieldColour(), BorderColour());
    EXPECT_EQ(Prompt(), QString());
    EXPECT_TRUE(Form3().BitBtn5->isEnabled());
    EXPECT_EQ(state.PartSketchBitmap, core::Picture::PartSketch);
    // the extension lines of the length chain run down to H - 10 = 335 at both ends
    EXPECT_TRUE(IsBlack(63, 334));
    // The right end is at 63 + 100 * 4 = 463.
    EXPECT_TRUE(IsBlack(463, 334));
    EXPECT_FALSE(IsBlack(63, 335));

    Form3().BitBtn5->click();
    EXPECT_FALSE(Form3().Button1->isVisible());
    EXPECT_TRUE(KindButtonsEnabled(true));
    EXPECT_EQ(Prompt(), QString::fromUtf8("Выберите форму"));
    // Removing the only segment makes the first one current again.
    EXPECT_EQ(state.CurrentSegment, 1);
}

// Segments of length 0 leave room for ever more; the window stops at twenty.
TEST_F(ProfileInput, KindButtonsStayDisabledOnceTwentySegmentsAreIn)
{
    Form3().BitBtn1->click();
    Submit({"0", "20", "0.1", "-0.1"});
    // The first segment took four values; each of these nineteen, with the same diameter, is
    // complete after length and diameter.
    for (int i = 2; i <= 20; ++i) {
        Form3().BitBtn1->click();
        Submit({"0", "20"});
    }
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(state.SegmentCount, 20);
    EXPECT_TRUE(KindButtonsEnabled(false));
    EXPECT_EQ(Prompt(), QString::fromUtf8("Больше 20 участков ввести нельзя"));
    EXPECT_TRUE(Form3().BitBtn5->isEnabled());
    // The total length is still 0, so the profile is not complete and there is no way on.
    EXPECT_FALSE(Form3().Button1->isVisible());

    // A click on a disabled button does nothing, so the handler is called directly to show that it
    // refuses a twenty-first segment itself.
    Form3().BitBtn1Click();
    EXPECT_EQ(state.CurrentKind, core::SegmentKind::None);
    EXPECT_FALSE(Form3().Edit1->isEnabled());

    Form3().BitBtn5->click();
    // One reset takes back one segment, and at nineteen there is room for another.
    EXPECT_EQ(state.SegmentCount, 19);
    EXPECT_TRUE(KindButtonsEnabled(true));
}

} // namespace
