// The whole program driven by a seeded random stream of user actions: clicks on the visible
// enabled controls, typed characters, Enter, pasted texts, other editing keys and closing
// windows. Between actions it must show exactly one enabled window, follow the window road,
// show no "nan" or "inf" anywhere, and end only where a user may end it. Error boxes are
// recorded; "Вывод на печать" never blocks: the question that offers a PDF where no printer is
// installed is answered here (mostly "Нет", now and then "Да" with a cancelled save dialog or a
// file in a folder of the test's own), and where a printer is installed the command is never
// pressed, so no page goes to it.
//
// Replay one stream:  FORMCUTTER_SOAK_SEED=<seed> [FORMCUTTER_SOAK_ACTIONS=<n>]
//                     [FORMCUTTER_SOAK_TRACE=1] ui_tests --gtest_filter='GuiSoakReplay.*'
// FORMCUTTER_SOAK_ACTIONS also sets the length of the default streams.
#include "UiFixture.h"
#include "ui/DesignEditor.h"

#include "core/CalculationState.h"
#include "files/Numbers.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

// SplitMix64 with our own mapping to ranges, so that a seed gives the same stream with any
// standard library.
class Stream
{
public:
    explicit Stream(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(double p) { return Unit() < p; }
    template <class T> const T& Pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }
    // An index drawn with the given weights; -1 when they are all zero.
    int Weighted(const std::vector<double>& weights)
    {
        double total = 0;
        for (double w : weights)
            total += w;
        if (total <= 0)
            return -1;
        double x = Unit() * total;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (x < weights[i])
                return static_cast<int>(i);
            x -= weights[i];
        }
        return static_cast<int>(weights.size()) - 1;
    }

private:
    std::uint64_t m_state;
};

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    return std::strtoull(text, nullptr, 0);
}

bool ShowsNonFinite(const QString& text)
{
    return text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("inf"), Qt::CaseInsensitive);
}

// A failed conversion quotes the user's own text; only the rest is the program's.
QString WithoutQuotedInput(const QString& errorText)
{
    static const QString tail = QStringLiteral("' is not a valid floating point value");
    if (errorText.startsWith('\'') && errorText.endsWith(tail))
        return tail;
    return errorText;
}

std::string Quoted(const QString& text)
{
    QString shown = text;
    shown.replace('\n', QStringLiteral("\\n"));
    if (shown.size() > 60)
        shown = shown.left(57) + QStringLiteral("...");
    return "\"" + shown.toStdString() + "\"";
}

// A number as the user types it: at most `decimals` places, no trailing zeros, the system's
// decimal separator.
QString Typed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    text.replace('.', QChar(files::SystemDecimalSeparator()));
    return text;
}

struct Control
{
    QWidget* widget;
    int tab; // a tab of a tab bar, or -1
    double weight;
};

struct Totals
{
    int actions = 0;
    int calculations = 0;   // the axial window's "Далее" brought the main window back
    int circular = 0;       // of them, for a circular cutter
    int stoppedByFault = 0; // the second "Далее" of the profile window failed half way
    int profiles = 0;       // the profile window's first "Далее"
    int programEnds = 0;
    int errorBoxes = 0;
    int questions = 0;
    int reports = 0;
    int aboutVisits = 0;
};

class GuiSoak : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_hasPrinter = !QPrinterInfo::defaultPrinter().isNull();
        // Without a printer the report offers a PDF instead: answered here, mostly "Нет", now and
        // then "Да" with a cancelled save dialog or a file in a folder of our own.
        dialogs.answer = [this](const QString& text) {
            ++m_totals.questions;
            if (ShowsNonFinite(text))
                Fail("the question box shows " + Quoted(text));
            return m_rng && m_rng->Chance(0.3);
        };
        dialogs.saveFileName = [this](const QString&, const QString&, const QString&) {
            if (!m_rng || m_rng->Chance(0.5))
                return QString();
            ++m_totals.reports;
            return m_folder.filePath(QStringLiteral("report"));
        };
        // "Открыть расчет…" and «Импорт профиля из DXF…»: cancelled, or a file of our folder
        // that is not there
        dialogs.openFileName = [this](const QString&) {
            if (!m_rng || m_rng->Chance(0.5))
                return QString();
            return m_folder.filePath(QStringLiteral("missing.fcut"));
        };
        // "Экспорт…": cancelled, or the folder of our own
        dialogs.folder = [this](const QString&) {
            if (!m_rng || m_rng->Chance(0.5))
                return QString();
            return m_folder.filePath(QStringLiteral("export"));
        };
    }

    // Runs one stream; stops at the first broken rule and reports it with the seed.
    void Soak(std::uint64_t seed, int actions)
    {
        Stream rng(seed);
        m_rng = &rng;
        m_trace = EnvironmentNumber("FORMCUTTER_SOAK_TRACE", 0) != 0;
        CheckBetweenActions();
        for (m_index = 0; m_index < actions && m_failure.empty(); ++m_index) {
            try {
                Act(rng);
            } catch (const std::exception& e) {
                // in the program this leaves the message loop: the end of the run
                Fail(std::string("an exception left the handler: ") + e.what());
            }
            if (!m_failure.empty())
                break;
            QCoreApplication::processEvents();
            CheckBetweenActions();
        }
        m_rng = nullptr;
        m_totals.actions = m_index;
        std::cout << "[ soak     ] seed " << seed << ": " << m_totals.actions << " actions, "
                  << m_totals.calculations << " calculations to the end (" << m_totals.circular
                  << " circular), " << m_totals.stoppedByFault << " stopped by a fault, "
                  << m_totals.profiles << " profiles complete, " << m_totals.programEnds
                  << " program ends, " << m_totals.errorBoxes << " error boxes, "
                  << m_totals.questions << " printer questions, " << m_totals.reports
                  << " PDF reports, " << m_totals.aboutVisits << " about windows\n";
        if (!m_failure.empty()) {
            std::string last;
            for (const std::string& line : m_log)
                last += "\n    " + line;
            ADD_FAILURE() << m_failure << "\n  seed " << seed << ", action " << m_failedAt
                          << "; the last actions:" << last
                          << "\n  replay: FORMCUTTER_SOAK_SEED=" << seed
                          << " FORMCUTTER_SOAK_ACTIONS=" << m_failedAt + 1
                          << " FORMCUTTER_SOAK_TRACE=1 ui_tests --gtest_filter='GuiSoakReplay.*'";
        }
    }

    const Totals& Result() const { return m_totals; }

private:
    // --- the windows ---------------------------------------------------------------------

    QList<QWidget*> ShownWindows() const
    {
        QList<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip &&
                w->windowType() != Qt::Popup)
                shown << w;
        return shown;
    }

    std::vector<QWidget*> Forms() const
    {
        const ui::Windows& w = *windows;
        return {w.Form9.get(), w.Form4.get(), w.Form5.get(), w.Form6.get(),
                w.Form3.get(), w.Form7.get(), w.Form8.get(), w.Form10.get()};
    }

    std::string NameOf(const QWidget* window) const
    {
        const ui::Windows& w = *windows;
        const std::pair<const QWidget*, const char*> names[] = {
            {w.Form9.get(), "Form9"}, {w.Form4.get(), "Form4"},   {w.Form5.get(), "Form5"},
            {w.Form6.get(), "Form6"}, {w.Form3.get(), "Form3"},   {w.Form7.get(), "Form7"},
            {w.Form8.get(), "Form8"}, {w.Form10.get(), "Form10"}, {w.Editor.get(), "Editor"}};
        for (const auto& [form, name] : names)
            if (form == window)
                return name;
        return window ? window->metaObject()->className() : "none";
    }

    // The window road, one action at a time: the windows that may follow each window.
    bool MayFollow(const QWidget* before, const QWidget* after) const
    {
        const ui::Windows& w = *windows;
        if (before == after)
            return true;
        // the design editor comes from the main or the results window and gives it back
        const QWidget* editor = w.Editor.get();
        if (after == editor && editor)
            return before == w.Form9.get() || before == w.Form8.get();
        if (before == editor && editor)
            return after == w.Form9.get() || after == w.Form8.get();
        if (before == w.Form9.get())
            return after == w.Form4.get() || after == w.Form8.get() || after == w.Form10.get();
        // "Отмена" (or Esc) in the kind, parameter and profile windows gives the main window back
        if (before == w.Form4.get())
            return after == w.Form5.get() || after == w.Form6.get() || after == w.Form9.get();
        if (before == w.Form5.get() || before == w.Form6.get())
            return after == w.Form3.get() || after == w.Form9.get();
        if (before == w.Form3.get())
            return after == w.Form7.get() || after == w.Form9.get();
        return after == w.Form9.get(); // Form7, Form8, Form10
    }

    // Windows where a user action may raise an error box; the main and the results window
    // only for their file commands: the report's PDF, a design file opened or saved.
    bool MayShowErrors(const QWidget* window, bool filing) const
    {
        const ui::Windows& w = *windows;
        return window == w.Form5.get() || window == w.Form6.get() || window == w.Form3.get() ||
               window == w.Form7.get() ||
               ((window == w.Form9.get() || window == w.Form8.get()) && filing);
    }

    bool TouchesFiles(const QWidget* target) const
    {
        return target == windows->Form9->Button3 || target == windows->Form9->Button6 ||
               target == windows->Form9->Button8 || target == windows->Form8->Button2;
    }

    // A fresh program after it ended: the end is only observed, so the run goes on from a start.
    void StartAgain()
    {
        windows.reset();
        state = core::CalculationState{};
        windows = std::make_unique<ui::Windows>(state, dialogs);
        windows->ShowMainWindow();
        m_resultsPublished = false;
        m_pastedNonFinite.clear();
        Log("  (the program starts again)");
    }

    // --- the checks ------------------------------------------------------------------------

    void Fail(const std::string& what)
    {
        if (!m_failure.empty())
            return;
        m_failure = what;
        m_failedAt = m_index;
    }

    void CheckText(const QWidget* owner, const QString& text)
    {
        if (ShowsNonFinite(text))
            Fail(NameOf(owner->window()) + " shows " + Quoted(text) + " in a " +
                 owner->metaObject()->className());
    }

    void CheckTexts(QWidget* window)
    {
        CheckText(window, window->windowTitle());
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->toolTip().isEmpty())
                CheckText(w, w->toolTip());
            if (auto* label = qobject_cast<QLabel*>(w)) {
                CheckText(w, label->text());
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                CheckText(w, button->text());
            } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
                // the user's own pasted "nan" may stay in the field it was pasted into, or come
                // back there with Ctrl+Z
                if (!m_pastedNonFinite.contains(field))
                    CheckText(w, field->text());
            } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
                for (int r = 0; r < table->rowCount(); ++r)
                    for (int c = 0; c < table->columnCount(); ++c)
                        if (const QTableWidgetItem* item = table->item(r, c))
                            CheckText(w, item->text());
            } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < bar->count(); ++i)
                    CheckText(w, bar->tabText(i));
            }
        }
    }

    void CheckBetweenActions()
    {
        const QList<QWidget*> shown = ShownWindows();
        if (shown.size() != 1) {
            std::string names;
            for (QWidget* w : shown)
                names += " " + NameOf(w);
            Fail(std::to_string(shown.size()) + " windows are visible:" + names);
            return;
        }
        QWidget* window = shown.front();
        if (!window->isEnabled())
            Fail(NameOf(window) + " is visible but disabled");
        const bool commands = windows->Form9->Button2->isEnabled();
        if (commands != m_resultsPublished || windows->Form9->Button3->isEnabled() != commands)
            Fail(std::string("the result commands are ") + (commands ? "enabled" : "disabled") +
                 (m_resultsPublished ? " after" : " before") + " a completed calculation");

        // the hidden windows too: each shows what it holds when it is shown again
        for (QWidget* form : Forms())
            CheckTexts(form);
        for (; m_errorsSeen < errors.size(); ++m_errorsSeen) {
            ++m_totals.errorBoxes;
            Log("  error box " + Quoted(errors[m_errorsSeen]));
            if (ShowsNonFinite(WithoutQuotedInput(errors[m_errorsSeen])))
                Fail("an error box shows " + Quoted(errors[m_errorsSeen]));
        }
    }

    // --- the actions -----------------------------------------------------------------------

    void Log(const std::string& line)
    {
        if (m_trace)
            std::cerr << line << '\n';
        m_log.push_back(line);
        if (m_log.size() > 25)
            m_log.pop_front();
    }

    std::string Describe(const QWidget* w, int tab = -1) const
    {
        if (!w)
            return "nothing";
        std::string d = w->metaObject()->className();
        if (tab >= 0)
            return d + " tab " + std::to_string(tab);
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            QString name = button->text();
            if (name.isEmpty())
                name = button->accessibleName();
            return d + " " + Quoted(name);
        }
        if (const auto* field = qobject_cast<const QLineEdit*>(w)) {
            for (const QLabel* label : w->window()->findChildren<QLabel*>())
                if (label->buddy() == w)
                    return d + " of " + Quoted(label->text()) + " holding " + Quoted(field->text());
            return d + " holding " + Quoted(field->text());
        }
        return d;
    }

    double ButtonWeight(const QAbstractButton* button) const
    {
        const ui::TForm9& main = *windows->Form9;
        if (button == main.Button1)
            return 3;
        if (button == main.Button2)
            return 1.5;
        if (button == main.Button3)
            return m_hasPrinter ? 0 : 0.5; // a real printer would get the page
        if (button == main.Button4)
            return 0.7;
        if (button == main.Button5)
            return 0.05;
        const QString text = button->text();
        if (text == QStringLiteral("Ok") || text == QString::fromUtf8("Далее"))
            return 4;
        if (text == QString::fromUtf8("Сброс"))
            return 0.3;
        // gives the input up: now and then, or no calculation would ever reach its end
        if (text == QString::fromUtf8("Отмена"))
            return 0.05;
        if (qobject_cast<const QRadioButton*>(button))
            return 2;
        return 1;
    }

    std::vector<Control> Controls(QWidget* window) const
    {
        std::vector<Control> controls;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                controls.push_back({w, -1, ButtonWeight(button)});
            else if (qobject_cast<QLineEdit*>(w))
                controls.push_back({w, -1, 1});
            else if (auto* bar = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isTabEnabled(i))
                        controls.push_back({w, i, 0.8});
        }
        return controls;
    }

    std::vector<QLineEdit*> Fields(QWidget* window) const
    {
        std::vector<QLineEdit*> fields;
        for (QLineEdit* f : window->findChildren<QLineEdit*>())
            if (f->isVisible() && f->isEnabled())
                fields.push_back(f);
        return fields;
    }

    // Where the keyboard goes: the window's focus widget while it can take keys.
    QWidget* KeyTarget(QWidget* window) const
    {
        QWidget* focus = window->focusWidget();
        if (focus && focus->isVisible() && focus->isEnabled())
            return focus;
        return window;
    }

    // A press of Space or Enter on the focused "Завершить работу" ends the program as a click.
    bool PressesEnd(const QWidget* target, int key) const
    {
        const QPushButton* end = windows->Form9->Button5;
        if (target != end || !end->isVisible())
            return false;
        if (key == Qt::Key_Space)
            return true;
        return (key == Qt::Key_Return || key == Qt::Key_Enter) &&
               (end->autoDefault() || end->isDefault());
    }

    void Click(QWidget* w, int tab)
    {
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            return;
        }
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    // A field to type into: the focused one, an empty one of a dialog, or any; clicked first
    // unless it has the focus already.
    QLineEdit* FieldToFill(Stream& rng, QWidget* window)
    {
        const std::vector<QLineEdit*> fields = Fields(window);
        if (fields.empty())
            return nullptr;
        auto* focused = qobject_cast<QLineEdit*>(KeyTarget(window));
        QLineEdit* field = nullptr;
        if (focused && rng.Chance(0.6))
            field = focused;
        if (!field && rng.Chance(0.6))
            for (QLineEdit* f : fields)
                if (f->text().isEmpty()) {
                    field = f;
                    break;
                }
        if (!field)
            field = rng.Pick(fields);
        if (field != focused)
            Click(field, -1);
        return field;
    }

    void ClearField(QLineEdit* field)
    {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
    }

    QString Prompt() const { return windows->Form3->Label1->text(); }

    // What a user who reads the labels would type, now and then off the mark.
    QString PlausibleValue(Stream& rng, QWidget* window, QLineEdit* field)
    {
        if (window == windows->Form3.get())
            return ProfileValue(rng);
        QString caption;
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == field)
                caption = label->text();
        if (caption.contains(QString::fromUtf8("Передний")))
            return Typed(rng.Chance(0.8) ? std::round(rng.Between(0, 25)) : rng.Between(-5, 40), 1);
        if (caption.contains(QString::fromUtf8("Задний")))
            return Typed(rng.Chance(0.8) ? std::round(rng.Between(4, 20)) : rng.Between(-2, 45), 1);
        if (caption.contains(QString::fromUtf8("Радиус")))
            return Typed(rng.Between(15, 90), rng.Below(2));
        if (caption.contains(QString::fromUtf8("Длина")))
            return Typed(rng.Chance(0.9) ? rng.Between(8, 120) : rng.Between(-5, 400),
                         rng.Below(2));
        if (caption.contains(QString::fromUtf8("диаметр")))
            return Typed(rng.Chance(0.9) ? rng.Between(8, 100) : rng.Between(-5, 900),
                         rng.Below(2));
        return Typed(rng.Between(-10, 100), 2);
    }

    double Diameter(Stream& rng, int i) const
    {
        if (i >= 2 && i <= core::MaxSegments + 1 && rng.Chance(0.35))
            return state.D2[i - 1].value; // continues the previous end
        const double top = state.Dmax > 0 ? state.Dmax : 50;
        return rng.Chance(0.93) ? std::round(rng.Between(0.3, 1) * top * 2) / 2
                                : rng.Between(-0.2, 1.3) * top;
    }

    QString ProfileValue(Stream& rng)
    {
        const QString prompt = Prompt();
        const int i = state.CurrentSegment;
        const bool slot = i >= 1 && i <= core::MaxSegments;
        const double L = slot ? state.SegmentLength[i] : 0;
        const double D1 = slot ? state.D1[i].value : 0;
        const double D2 = slot ? state.D2[i].value : 0;
        if (prompt.contains(QString::fromUtf8("длину"))) {
            const double drawn = state.SketchScale > 0 ? state.SketchX / state.SketchScale : 0;
            const double rest = std::max(0.0, state.Lmax - drawn);
            // now and then a profile of many short segments, up to the last slot
            if (state.SegmentCount == 0)
                m_shortSegments = rng.Chance(0.1);
            if (m_shortSegments && !rng.Chance(0.12))
                return rng.Chance(0.3) ? QStringLiteral("0") : Typed(rest / 25, 3);
            const double u = rng.Unit();
            if (u < 0.45)
                return Typed(std::floor(rest * 100) / 100, 2);
            if (u < 0.9)
                return Typed(rng.Between(0.15, 0.7) * rest, 1);
            return Typed(rng.Between(-0.3, 1.5) * std::max(state.Lmax, 1.0), rng.Below(3));
        }
        if (prompt.contains(QString::fromUtf8("радиус"))) {
            const double chord = std::max(L, 0.1);
            if (rng.Chance(0.2))
                return Typed(L, 3); // a quarter arc when the ends are a radius apart
            if (rng.Chance(0.1))
                return Typed(rng.Between(-0.5, 0.7) * chord, 2);
            const double R = std::round(rng.Between(0.55, 3) * chord * 10) / 10;
            // the sagitta of a circle of radius R over the chord
            m_sagitta = R - std::sqrt(std::max(0.0, R * R - chord * chord / 4));
            return Typed(R, 1);
        }
        if (prompt.contains(QString::fromUtf8("минимальный")))
            return Typed(std::min(D1, D2) - (rng.Chance(0.8) ? 2 * m_sagitta : rng.Between(-1, 5)),
                         2);
        if (prompt.contains(QString::fromUtf8("максимальный")))
            return Typed(std::max(D1, D2) + (rng.Chance(0.8) ? 2 * m_sagitta : rng.Between(-1, 5)),
                         2);
        if (prompt.contains(QString::fromUtf8("диаметр")))
            return Typed(state.CurrentKind != core::SegmentKind::Cylindrical &&
                                 state.InputStep == 5 && rng.Chance(0.4)
                             ? D1
                             : Diameter(rng, i),
                         1);
        static const std::vector<double> upper = {0, 0.1, 0.05, 0.2, 0.02, 0.15, -0.05};
        static const std::vector<double> lower = {-0.1, -0.05, -0.2, -0.02, -0.15, 0, 0.05};
        if (prompt.contains(QStringLiteral("es")))
            return Typed(rng.Pick(upper), 2);
        if (prompt.contains(QStringLiteral("ei")))
            return Typed(rng.Pick(lower), 2);
        return Typed(rng.Between(-10, 100), 2);
    }

    QString Garbage(Stream& rng)
    {
        static const char keys[] = "0123456789.-+,eEaxzQ";
        QString text;
        const int n = 1 + rng.Below(6);
        for (int k = 0; k < n; ++k)
            text += QChar(keys[rng.Below(static_cast<int>(sizeof keys) - 1)]);
        return text;
    }

    QString PastedText(Stream& rng)
    {
        // texts at the edges of the number grammar and past them, one per line
        static const QStringList odd =
            QString::fromUtf8(
                "nan\nNaN\n-nan\ninf\n-inf\nInfinity\nINF\n1e308\n1e309\n-1e308\n"
                "1.7976931348623157e308\n1E4000\n1e-320\n4.9e-324\n0.0000000000001\n0\n"
                "-0\n \n   \n 12 5 \n 1 . 5 \n12\t\n\n1,5\n1.2.3\n--1\n+-1\n+7\n0x1p3\n"
                "1e\ne5\n.\n-\n12.\n.5\n1.5e3\n1 000 000\n١٢\n１２\n½\n٫\n"
                "99999999999999999999999999999999999999999")
                .split('\n');
        const double u = rng.Unit();
        if (u < 0.35)
            return odd[rng.Below(static_cast<int>(odd.size()))];
        if (u < 0.45)
            return QStringLiteral("1") + QString(300 + rng.Below(20), '0'); // beyond any double
        if (u < 0.75) {
            static const char keys[] = "0123456789.,eE+- ";
            QString text;
            const int n = 1 + rng.Below(12);
            for (int k = 0; k < n; ++k)
                text += QChar(keys[rng.Below(static_cast<int>(sizeof keys) - 1)]);
            return text;
        }
        return Typed(rng.Between(-50, 150), rng.Below(4));
    }

    enum Kind
    {
        ClickControl,
        TypeValue,
        TypeGarbage,
        PressEnter,
        Paste,
        EditKey,
        ClickPoint,
        CloseWindow,
    };

    void Act(Stream& rng)
    {
        QWidget* before = ShownWindows().front();
        const int endsBefore = programEnds;
        const qsizetype errorsBefore = errors.size();
        bool mayEnd = false;
        bool printing = false;
        const bool window3Next =
            before == windows->Form3.get() && windows->Form3->Button1->isVisible();

        const bool hasFields = !Fields(before).empty();
        const std::vector<Control> controls = Controls(before);
        // while a value is being entered, the field is all there is to click
        const bool onlyFields = std::all_of(controls.begin(), controls.end(), [](const Control& c) {
            return qobject_cast<QLineEdit*>(c.widget) != nullptr;
        });
        Kind kind;
        if (m_enterNext && rng.Chance(0.65)) {
            kind = PressEnter;
        } else {
            std::vector<double> weights(CloseWindow + 1);
            weights[ClickControl] = onlyFields ? 8 : 45;
            weights[TypeValue] = hasFields ? 25 : 0;
            weights[TypeGarbage] = 5;
            weights[PressEnter] = 8;
            weights[Paste] = 4;
            weights[EditKey] = 4;
            weights[ClickPoint] = 2;
            weights[CloseWindow] = before == windows->Form10.get() ? 3 : 0.1;
            kind = static_cast<Kind>(rng.Weighted(weights));
        }
        m_enterNext = false;

        const std::string where = "#" + std::to_string(m_index) + " " + NameOf(before) + ": ";
        switch (kind) {
        case ClickControl: {
            std::vector<double> weights;
            for (const Control& c : controls)
                weights.push_back(c.weight);
            const int k = rng.Weighted(weights);
            if (k < 0) {
                Log(where + "nothing to click");
                break;
            }
            const Control& c = controls[static_cast<std::size_t>(k)];
            Log(where + "click " + Describe(c.widget, c.tab));
            mayEnd = c.widget == windows->Form9->Button5;
            printing = TouchesFiles(c.widget);
            if (c.widget == windows->Form9->Button4)
                ++m_totals.aboutVisits;
            Click(c.widget, c.tab);
            break;
        }
        case TypeValue: {
            QLineEdit* field = FieldToFill(rng, before);
            const QString value = PlausibleValue(rng, before, field);
            Log(where + "type " + Quoted(value) + " into " + Describe(field));
            if (rng.Chance(0.8))
                ClearField(field);
            QTest::keyClicks(field, value);
            m_enterNext = true;
            break;
        }
        case TypeGarbage: {
            QWidget* target = KeyTarget(before);
            const QString text = Garbage(rng);
            Log(where + "type " + Quoted(text) + " to " + Describe(target));
            QTest::keyClicks(target, text);
            break;
        }
        case PressEnter: {
            QWidget* target = KeyTarget(before);
            Log(where + "Enter to " + Describe(target));
            mayEnd = PressesEnd(target, Qt::Key_Return);
            printing = TouchesFiles(target);
            QTest::keyClick(target, Qt::Key_Return);
            break;
        }
        case Paste: {
            QLineEdit* field = FieldToFill(rng, before);
            QWidget* target = field ? static_cast<QWidget*>(field) : KeyTarget(before);
            const QString text = PastedText(rng);
            const bool replace = rng.Chance(0.5);
            Log(where + "paste " + Quoted(text) + (replace ? " over " : " into ") +
                Describe(target));
            QGuiApplication::clipboard()->setText(text);
            if (replace)
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            if (field && ShowsNonFinite(text))
                m_pastedNonFinite.insert(field);
            m_enterNext = field != nullptr;
            break;
        }
        case EditKey: {
            struct Key
            {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                const char* name;
            };
            static const std::vector<Key> keys = {{Qt::Key_Backspace, {}, "Backspace"},
                                                  {Qt::Key_Delete, {}, "Delete"},
                                                  {Qt::Key_Left, {}, "Left"},
                                                  {Qt::Key_Right, {}, "Right"},
                                                  {Qt::Key_Home, {}, "Home"},
                                                  {Qt::Key_End, {}, "End"},
                                                  {Qt::Key_Up, {}, "Up"},
                                                  {Qt::Key_Down, {}, "Down"},
                                                  {Qt::Key_Tab, {}, "Tab"},
                                                  {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
                                                  {Qt::Key_Space, {}, "Space"},
                                                  {Qt::Key_Escape, {}, "Escape"},
                                                  {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
                                                  {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
                                                  {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
                                                  {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"}};
            const Key& key = rng.Pick(keys);
            QWidget* target = KeyTarget(before);
            Log(where + key.name + " to " + Describe(target));
            mayEnd = PressesEnd(target, key.key);
            printing = key.key == Qt::Key_Space && TouchesFiles(target);
            if (printing && target == windows->Form9->Button3 && m_hasPrinter)
                break;
            if (key.key == Qt::Key_Space && target == windows->Form9->Button4)
                ++m_totals.aboutVisits;
            QTest::keyClick(target, key.key, key.modifiers);
            break;
        }
        case ClickPoint: {
            const QPoint at(rng.Below(before->width()), rng.Below(before->height()));
            QWidget* target = before->childAt(at);
            if (!target)
                target = before;
            Log(where + "click at (" + std::to_string(at.x()) + ", " + std::to_string(at.y()) +
                ") on " + Describe(target));
            mayEnd = target == windows->Form9->Button5 && target->isEnabled();
            printing = TouchesFiles(target) && target->isEnabled();
            if (printing && target == windows->Form9->Button3 && m_hasPrinter)
                break;
            if (target == windows->Form9->Button4)
                ++m_totals.aboutVisits;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(before, at));
            break;
        }
        case CloseWindow:
            Log(where + "close the window");
            mayEnd = before != windows->Form10.get() && before != windows->Editor.get();
            before->close();
            break;
        }

        const int ended = programEnds - endsBefore;
        if (ended != (mayEnd ? 1 : 0)) {
            Fail(mayEnd ? "the program went on, ending " + std::to_string(ended) +
                              " times, where the user ends it"
                        : "the program ended at an action that may not end it (" +
                              std::to_string(ended) + " times)");
            return;
        }
        if (mayEnd) {
            ++m_totals.programEnds;
            StartAgain();
            m_errorsSeen = errors.size();
            return;
        }

        const QList<QWidget*> shown = ShownWindows();
        if (shown.size() != 1)
            return; // reported by the check between actions
        QWidget* after = shown.front();
        const bool errorShown = errors.size() > errorsBefore;
        if (!MayFollow(before, after))
            Fail(NameOf(after) + " follows " + NameOf(before) + " on the window road");
        if (errorShown && !MayShowErrors(before, printing))
            Fail(NameOf(before) + " showed an error box: " + Quoted(errors.back()));
        if (window3Next && windows->Form3->Button2->isVisible())
            ++m_totals.profiles;
        if (before == windows->Form3.get() && after == windows->Form9.get())
            ++m_totals.stoppedByFault;
        if (before == windows->Form7.get() && after == windows->Form9.get()) {
            ++m_totals.calculations;
            if (state.CutterKind == core::CutterKind::Circular)
                ++m_totals.circular;
            m_resultsPublished = true;
        }
    }

    Stream* m_rng = nullptr;
    int m_index = 0;
    int m_failedAt = 0;
    bool m_trace = false;
    bool m_hasPrinter = false;
    bool m_resultsPublished = false;
    bool m_enterNext = false;
    double m_sagitta = 0;
    bool m_shortSegments = false;
    qsizetype m_errorsSeen = 0;
    QSet<const QLineEdit*> m_pastedNonFinite;
    std::deque<std::string> m_log;
    std::string m_failure;
    Totals m_totals;
    QTemporaryDir m_folder;
};

int ActionsPerStream()
{
    return static_cast<int>(EnvironmentNumber("FORMCUTTER_SOAK_ACTIONS", 5000));
}

class GuiSoakSeeded : public GuiSoak, public ::testing::WithParamInterface<std::uint64_t>
{
};

// Six streams of 5000 actions: 30,000 actions, run side by side by ctest.
TEST_P(GuiSoakSeeded, KeepsOneWindowTheRoadAndFiniteTexts)
{
    Soak(GetParam(), ActionsPerStream());
    if (!HasFailure() && ActionsPerStream() >= 5000) {
        EXPECT_GE(Result().calculations, 1) << "the stream never finished a calculation";
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, GuiSoakSeeded,
                         ::testing::Values(20240607ull, 7ull, 0xC0FFEEull, 1234567891ull, 42ull,
                                           0x5EEDull));

using GuiSoakReplay = GuiSoak;

TEST_F(GuiSoakReplay, TheSeedOfTheEnvironment)
{
    if (!std::getenv("FORMCUTTER_SOAK_SEED"))
        GTEST_SKIP() << "set FORMCUTTER_SOAK_SEED to replay one stream";
    Soak(EnvironmentNumber("FORMCUTTER_SOAK_SEED", 0), ActionsPerStream());
}

} // namespace

// Found by the soak (seed 20240607): a part length beyond what 0.001 mm can be rounded to
// (about 9.2e15 mm) faults while the axial window writes its row. The row is computed all the
// same, so the window must stop offering a system past the last row: computing one there is
// refused with an exception that no error box catches.
class SoakFinding : public UiFixture
{
};

TEST_F(SoakFinding, AFaultWritingTheLastAxialRowStillEndsTheChoice)
{
    core::ResetState(state);
    state.SegmentLength[++state.SegmentCount] = 10;
    state.SegmentLength[++state.SegmentCount] = 1e20;
    ui::TForm7& f = *windows->Form7;
    f.PrepareAxialTable();
    windows->Form9->hide();
    f.show();

    // row 1, then row 2 whose start cannot be written; row 2 itself, whose cells cannot be
    // written; then nothing is left to choose
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        EXPECT_NO_THROW(f.BitBtn2->click());
    }
    EXPECT_EQ(state.AxialRow, 3);
    for (QPushButton* system : {f.BitBtn1, f.BitBtn2, f.BitBtn3})
        EXPECT_FALSE(system->isEnabled()) << system->accessibleName().toStdString();
    EXPECT_FALSE(f.Button2->isHidden());
    EXPECT_TRUE(f.Button1->isEnabled());
    EXPECT_EQ(errors, QStringList(2, QStringLiteral("Invalid floating point operation")));
    EXPECT_EQ(programEnds, 0);
}
