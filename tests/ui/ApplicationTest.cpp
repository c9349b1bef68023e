/*
 * Checks two things the program sets on the whole QApplication, the window icon and the
 * translation of Qt's own dialogs. Each test calls the ui function on qApp and reads the effect
 * back from real widgets. The settings belong to the one shared qApp and would outlive a test, so
 * TearDown undoes them.
 */
#include "UiFixture.h"

#include "ui/Application.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QPushButton>
#include <QTranslator>

namespace {

class Application : public UiFixture
{
protected:
    void TearDown() override
    {
        // Finds only translators parented to qApp. findChildren returns its own list, so deleting
        // while looping is sound.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QApplication::removeTranslator(translator);
            delete translator;
        }
        QApplication::setWindowIcon(QIcon());
        UiFixture::TearDown();
    }

    QList<QWidget*> AllWindows() const
    {
        ui::Windows& w = *windows;
        return {w.Form9.get(), w.Form4.get(), w.Form5.get(), w.Form6.get(),
                w.Form3.get(), w.Form7.get(), w.Form8.get(), w.Form10.get()};
    }

    // The texts of the save dialog's buttons, as Qt's own dialog shows them.
    static QStringList SaveDialogButtons()
    {
        QFileDialog dialog;
        // A native dialog would have no QDialogButtonBox for findChild to return.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList texts;
        for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
            texts << button->text();
        // The order of the buttons depends on the platform, so the texts are compared sorted.
        texts.sort();
        return texts;
    }
};

TEST_F(Application, EveryWindowCarriesTheIconThePackageInstalls)
{
    ui::SetUpApplication(*qApp);
    for (QWidget* window : AllWindows()) {
        SCOPED_TRACE(window->metaObject()->className());
        // A window without an icon of its own returns the application's.
        const QIcon icon = window->windowIcon();
        ASSERT_FALSE(icon.isNull());
        const QImage drawn = icon.pixmap(64, 64).toImage();
        // The pixel positions below hold only for a 64 by 64 picture.
        ASSERT_EQ(drawn.size(), QSize(64, 64)) << "the SVG is drawn at any size";
        // the cutter's orange and the light ground of the icon's picture
        EXPECT_EQ(drawn.pixelColor(36, 5).name(), "#d9822b");
        EXPECT_EQ(drawn.pixelColor(58, 60).name(), "#f4f6f8");
    }
}

TEST_F(Application, QtsOwnDialogsSpeakRussianUnderARussianLocale)
{
    const QStringList english = SaveDialogButtons();
    // No translation is installed for German, so the buttons must keep their texts.
    EXPECT_FALSE(ui::InstallQtTranslation(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(SaveDialogButtons(), english) << english.join(", ").toStdString();

    ASSERT_TRUE(ui::InstallQtTranslation(*qApp, QLocale(QLocale::Russian, QLocale::Russia)));
    EXPECT_EQ(SaveDialogButtons().join(", ").toStdString(), "&Сохранить, Отмена");
    EXPECT_EQ(QFileDialog::tr("%1 already exists.\nDo you want to replace it?"),
              QString::fromUtf8("%1 уже существует.\nЗаменить его?"));
}

} // namespace
