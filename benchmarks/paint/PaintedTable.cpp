// The window whose painting benchmarks/paint/paint-latency.sh times from outside, on the X
// server: the design editor on the twenty-segment example ("editor"), or a bare QTableWidget of
// the editor's node table's size ("bare"). For each line read on stdin it opens the cell to type
// in with the next value, then prints "ready X Y W H": where on the screen the value that Enter
// changes is painted. The poller presses Enter and watches those pixels.
#include "../../tests/support/RecordingDialogs.h"
#include "core/CalculationState.h"
#include "files/Numbers.h"
#include "ui/DesignEditor.h"
#include "ui/OpenDesign.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTableWidget>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

// The cell being typed in holds `text`, the editor open as typing leaves it.
void TypeIntoCell(QTableWidget& table, int row, int column, const QString& text)
{
    table.window()->activateWindow();
    table.setFocus();
    table.setCurrentCell(row, column);
    table.editItem(table.item(row, column));
    if (auto* field = table.findChild<QLineEdit*>())
        field->setText(text);
}

void Ready(const QTableWidget& table, int row, int column)
{
    const QRect cell = table.visualItemRect(table.item(row, column));
    const QPoint at = table.viewport()->mapToGlobal(cell.topLeft());
    const qreal ratio = table.devicePixelRatioF();
    std::cout << "ready " << int(at.x() * ratio) << ' ' << int(at.y() * ratio) << ' '
              << int(cell.width() * ratio) << ' ' << int(cell.height() * ratio) << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "editor";
    core::CalculationState state;
    RecordingDialogs dialogs;
    std::unique_ptr<ui::Windows> windows;
    std::unique_ptr<QTableWidget> bare;
    QTableWidget* typed = nullptr; // the table typed in
    QTableWidget* shown = nullptr; // the table whose cell Enter changes
    if (mode == "editor") {
        windows = std::make_unique<ui::Windows>(state, dialogs);
        windows->ShowMainWindow();
        if (!ui::OpenDesignFile(
                *windows, state,
                QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/twenty-segments.fcut")))
            return 2;
        ui::DesignEditor& editor = windows->OpenEditor(windows->Form9.get());
        editor.move(0, 0);
        typed = editor.Segments;
        shown = editor.Nodes;
    } else {
        // the node table's size, one cell that Enter changes
        bare = std::make_unique<QTableWidget>(20, 5);
        bare->resize(280, 140);
        bare->move(0, 0);
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 5; ++c)
                bare->setItem(r, c, new QTableWidgetItem(QString::number(r * 5 + c)));
        QObject::connect(bare.get(), &QTableWidget::itemChanged, bare.get(),
                         [&](QTableWidgetItem* item) {
                             if (item->row() == 1)
                                 bare->item(0, 1)->setText(item->text());
                         });
        bare->show();
        bare->raise();
        bare->activateWindow();
        typed = bare.get();
        shown = bare.get();
    }
    const char separator = files::SystemDecimalSeparator();
    const QString values[] = {separator == ',' ? "-0,12" : "-0.12",
                              separator == ',' ? "-0,1" : "-0.1"};
    int k = 0;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            app.quit();
            return;
        }
        const QString value = values[k++ % 2];
        if (mode == "editor")
            TypeIntoCell(*typed, 0, ui::DesignEditor::ColumnOfStep(4), value);
        else
            TypeIntoCell(*typed, 1, 1, value + QString::number(k));
        QApplication::processEvents();
        Ready(*shown, 0, 1);
    });
    return app.exec();
}
