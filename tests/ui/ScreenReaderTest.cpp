#include "UiFixture.h"

#include "ui/PictureBox.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QAccessible>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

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
