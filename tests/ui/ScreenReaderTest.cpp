#include "UiFixture.h"

#include "ui/PictureBox.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include "files/Numbers.h"
#include "support/DesignTexts.h"
#include "ui/NumericEdit.h"
#include "ui/OpenDesign.h"
#include "ui/StringGrid.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtGlobal>

#include <cstdlib>

namespace {

using ScreenReader = UiFixture;

TEST_F(ScreenReader, EveryPictureIsAGraphicWithItsNameAndDescription)
{
    const QString sketch = QString::fromUtf8("Эскиз детали");
    const QString cutter = QString::fromUtf8("Профиль резца");
    const struct
    {
        const char* where;
        ui::PictureBox* picture;
        QString name;
    } pictures[] = {
        {"profile window, sketch", windows->Form3->Image1, sketch},
        {"profile window, cutter", windows->Form3->Image2, cutter},
        {"axial window", windows->Form7->Image1, sketch},
        {"results page 1", windows->Form8->Image1, sketch},
        {"results page 3", windows->Form8->Image2, cutter},
    };
    QStringList descriptions;
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.where);
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(p.picture);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->role(), QAccessible::Graphic);
        EXPECT_EQ(picture->text(QAccessible::Name), p.name);
        EXPECT_GT(picture->text(QAccessible::Description).size(), p.name.size());
        descriptions << picture->text(QAccessible::Description);
    }
    EXPECT_NE(descriptions[0], descriptions[1]) << "each picture is described as what it shows";
}

TEST_F(ScreenReader, TheResultsTabsSayWhatEachPageHoldsAndShowTheirDigits)
{
    windows->Form8->show();
    QTabBar* tabs = windows->Form8->TabbedNotebook1->tabBar();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs);
    ASSERT_TRUE(bar);
    QStringList spoken;
    for (int i = 0; i < bar->childCount(); ++i)
        if (bar->child(i)->role() == QAccessible::PageTab)
            spoken << bar->child(i)->text(QAccessible::Name);
    EXPECT_EQ(spoken.join(" | ").toStdString(),
              "Исходные данные | Эскиз детали | Пересчет диаметров на симметричные | "
              "Профиль резца | Ступени детали и инструмента | Допуски на длину | "
              "Параметры резца | Проверки");
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->tabText(i), QString::number(i));
}

TEST_F(ScreenReader, TheAboutWindowGivesItsCreditsAsText)
{
    windows->Form9->Button4->click();
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(windows->Form10.get());
    ASSERT_TRUE(about);
    const QStringList lines = about->text(QAccessible::Description).split('\n');
    ASSERT_EQ(lines.size(), 4);
    // each label with the credit after it (the build's settings), the institution alone
    const char* labels[] = {"Выполнил:", "Группа:", "Руководитель:", ""};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QString label = QString::fromUtf8(labels[i]);
        EXPECT_TRUE(lines[i].startsWith(label));
        EXPECT_GT(lines[i].trimmed().size(), label.size());
    }
}

} // namespace

namespace {

// Each table is heard by the name of the label over it.
TEST_F(ScreenReader, EveryTableHasTheNameOfItsLabel)
{
    ASSERT_TRUE(ui::OpenDesign(
        *windows, state,
        design_texts::WithSeparator(design_texts::GroovedPin(), files::SystemDecimalSeparator())));
    const ui::TForm8& r = *windows->Form8;
    const struct
    {
        const char* where;
        ui::StringGrid* grid;
        QString name;
    } tables[] = {
        {"results page 0", r.StringGrid4, QString::fromUtf8("Исходные данные")},
        {"results page 2", r.StringGrid1, QString::fromUtf8("Пересчет диаметров на симметричные")},
        {"results page 4", r.StringGrid2, QString::fromUtf8("Ступени детали и инструмента")},
        {"results page 5", r.StringGrid3, QString::fromUtf8("Допуски на длину")},
        {"results page 7", r.StringGrid5, QString::fromUtf8("Проверки")},
        {"axial window", windows->Form7->StringGrid1,
         QString::fromUtf8("Расчет допусков на осевые размеры резца")},
        {"profile window", windows->Form3->StringGrid1,
         QString::fromUtf8("Симметричные диаметры узлов")},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.where);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(t.grid);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_EQ(table->text(QAccessible::Name), t.name);
    }
}

// Every cell a screen reader can reach from the node: the table cells of the grids.
void CellsOf(QAccessibleInterface* node, QList<QAccessibleInterface*>& cells, int depth = 0)
{
    if (!node || depth > 8)
        return;
    if (node->role() == QAccessible::Cell)
        cells << node;
    for (int i = 0; i < node->childCount(); ++i)
        CellsOf(node->child(i), cells, depth + 1);
}

// The cells of a window off the screen do not say they show; once it shows, they do.
TEST_F(ScreenReader, TheCellsOfAHiddenWindowSayTheyAreNotShowing)
{
    ASSERT_TRUE(ui::OpenDesign(
        *windows, state,
        design_texts::WithSeparator(design_texts::GroovedPin(), files::SystemDecimalSeparator())));
    for (QWidget* window :
         {static_cast<QWidget*>(windows->Form3.get()), static_cast<QWidget*>(windows->Form7.get()),
          static_cast<QWidget*>(windows->Form8.get())}) {
        SCOPED_TRACE(window->metaObject()->className());
        ASSERT_FALSE(window->isVisible());
        QList<QAccessibleInterface*> cells;
        CellsOf(QAccessible::queryAccessibleInterface(window), cells);
        ASSERT_FALSE(cells.isEmpty());
        for (QAccessibleInterface* cell : cells)
            EXPECT_TRUE(cell->state().invisible) << cell->text(QAccessible::Name).toStdString();
    }
    // the results window on the screen: the cells of the page in front show
    ui::TForm8& r = *windows->Form8;
    r.show();
    r.TabbedNotebook1->setCurrentIndex(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    QList<QAccessibleInterface*> cells;
    CellsOf(QAccessible::queryAccessibleInterface(r.StringGrid4), cells);
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_FALSE(cells.front()->state().invisible);
    EXPECT_EQ(cells.front()->text(QAccessible::Name).isEmpty(),
              r.StringGrid4->Cell(0, 1).isEmpty());
    r.hide();
}

// The about window's close button says what it does, not the letter it shows.
TEST_F(ScreenReader, TheAboutWindowsCloseButtonIsCalledClose)
{
    QAccessibleInterface* close =
        QAccessible::queryAccessibleInterface(windows->Form10->CloseButton);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(QAccessible::Name), QString::fromUtf8("Закрыть"));
}

// The profile window's field and prompt keep their names once the profile is complete and the
// prompt line is empty.
TEST_F(ScreenReader, TheProfileFieldAndPromptKeepTheirNames)
{
    ui::TForm3& p = *windows->Form3;
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(p.Edit1);
    QAccessibleInterface* prompt = QAccessible::queryAccessibleInterface(p.Label1);
    ASSERT_TRUE(field);
    ASSERT_TRUE(prompt);
    const QString fieldName = field->text(QAccessible::Name);
    const QString promptName = prompt->text(QAccessible::Name);
    EXPECT_FALSE(fieldName.isEmpty());
    EXPECT_FALSE(promptName.isEmpty());
    ASSERT_TRUE(ui::OpenDesign(
        *windows, state,
        design_texts::WithSeparator(design_texts::GroovedPin(), files::SystemDecimalSeparator())));
    // the profile complete, as the second "Далее" leaves it for the next input
    EXPECT_TRUE(p.Label1->text().isEmpty());
    EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8("Окошко для ввода данных"));
    EXPECT_EQ(prompt->text(QAccessible::Name), QString::fromUtf8("Строка подсказки"));
    // and the next input's prompt is what both say again
    windows->Form9->Button1->click();
    windows->Form4->Button1->click();
    windows->Form5->Button1->click();
    ASSERT_TRUE(p.isVisible());
    EXPECT_EQ(prompt->text(QAccessible::Name), promptName);
    EXPECT_EQ(field->text(QAccessible::Name), fieldName);
}

} // namespace

namespace {

// Every warning the program prints while the test runs, kept rather than lost in the log.
QStringList& Warnings()
{
    static QStringList warnings;
    return warnings;
}
QtMessageHandler g_passOn = nullptr;

void KeepWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg)
        Warnings() << text;
    g_passOn(type, context, text);
}

// Warnings kept from its making to its end, however the test leaves.
struct KeptWarnings
{
    KeptWarnings()
    {
        Warnings().clear();
        g_passOn = qInstallMessageHandler(KeepWarning);
    }
    ~KeptWarnings() { qInstallMessageHandler(g_passOn); }
    KeptWarnings(const KeptWarnings&) = delete;
    KeptWarnings& operator=(const KeptWarnings&) = delete;
};

// What a screen reader does with a window: every child by its index, every table cell by its
// row and column, every header, and the names and states of all it meets.
void AskAsAScreenReaderDoes(QAccessibleInterface* node, int depth = 0)
{
    if (!node || depth > 10)
        return;
    (void)node->text(QAccessible::Name);
    (void)node->state();
    if (QAccessibleTableInterface* table = node->tableInterface()) {
        for (int r = 0; r < table->rowCount(); ++r) {
            (void)table->rowDescription(r);
            for (int c = 0; c < table->columnCount(); ++c)
                if (QAccessibleInterface* cell = table->cellAt(r, c))
                    (void)cell->text(QAccessible::Name);
        }
        for (int c = 0; c < table->columnCount(); ++c)
            (void)table->columnDescription(c);
    }
    for (int i = 0; i < node->childCount(); ++i)
        AskAsAScreenReaderDoes(node->child(i), depth + 1);
}

// The whole road with a screen reader listening: the accessibility bridge active (the test
// runs under a display and an accessibility bus, see ScreenReaderBridge in the tests' build),
// so every change a grid makes is told to the bridge, and every tree is walked after each
// step. The program prints no warning on the way.
TEST_F(ScreenReader, TheRoadPrintsNoWarningsWhileAScreenReaderListens)
{
    // offscreen there is no bridge; elsewhere it comes up once the accessibility bus answers
    const bool bridge = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                        QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
    if (!bridge) {
        if (std::getenv("FORMCUTTER_REQUIRE_ACCESSIBILITY"))
            FAIL() << "the accessibility bridge did not come up";
        GTEST_SKIP() << "no accessibility bridge here";
    }
    // a screen reader asks the registry for the events it wants; until one does, the bridge
    // keeps every event to itself
    const QDBusReply<QString> address =
        QDBusInterface(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                       QStringLiteral("org.a11y.Bus"))
            .call(QStringLiteral("GetAddress"));
    ASSERT_TRUE(address.isValid());
    const QString listenerName = QStringLiteral("screenReader");
    QDBusConnection listener = QDBusConnection::connectToBus(address.value(), listenerName);
    for (const char* events :
         {"focus:", "window:", "object:children-changed", "object:state-changed",
          "object:property-change", "object:text-changed", "object:text-caret-moved",
          "object:selection-changed", "object:active-descendant-changed"}) {
        QDBusMessage request = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        request << QString::fromLatin1(events);
        ASSERT_EQ(listener.call(request).type(), QDBusMessage::ReplyMessage) << events;
    }
    // the bridge hears of the listener by a signal of the registry, from its event loop
    QTest::qWait(500);
    const KeptWarnings kept;
    const auto walk = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            AskAsAScreenReaderDoes(QAccessible::queryAccessibleInterface(w));
    };
    const auto walkEveryCell = [&](ui::StringGrid& grid) {
        // the current cell moving over every cell tells the bridge which cell has the focus
        for (int r = 0; r < grid.QTableWidget::rowCount(); ++r)
            for (int c = 0; c < grid.columnCount(); ++c)
                grid.setCurrentCell(r, c);
        walk();
    };
    ui::TForm8& results = *windows->Form8;
    walk();
    // results published while their window is off the screen, then shown page by page
    for (const core::Design& design :
         {design_texts::GroovedPin(), design_texts::SteppedShaft(), design_texts::GroovedPin()}) {
        ASSERT_TRUE(ui::OpenDesign(
            *windows, state, design_texts::WithSeparator(design, files::SystemDecimalSeparator())));
        walk();
        windows->Form9->Button2->click();
        ASSERT_TRUE(results.isVisible());
        for (int i = 0; i < results.TabbedNotebook1->count(); ++i) {
            results.TabbedNotebook1->setCurrentIndex(i);
            walk();
        }
        for (ui::StringGrid* grid : results.findChildren<ui::StringGrid*>())
            walkEveryCell(*grid);
        results.Button1->click();
        walk();
    }
    // the next calculation begun: the profile and axial windows' grids emptied and shown
    windows->Form9->Button1->click();
    windows->Form4->Button1->click();
    walk();
    windows->Form5->Button1->click();
    walk();
    walkEveryCell(*windows->Form3->StringGrid1);
    QDBusConnection::disconnectFromBus(listenerName);
    EXPECT_EQ(Warnings().join('\n').toStdString(), "");
}

} // namespace
