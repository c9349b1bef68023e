#include "ui/Windows.h"

#include "ui/CreationAfterFirstPaint.h"
#include "ui/DesignEditor.h"
#include "ui/FontWarmUp.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QTimer>

namespace ui {

Windows::Windows(core::CalculationState& state, Dialogs& dialogs, Start start)
    : dialogs(dialogs), m_state(state)
{
    if (start == Start::AllWindows) {
        Form9 = std::make_unique<TForm9>(state, *this);
        CreateHiddenWindows();
        return;
    }
    m_fontWarmUp = std::make_unique<FontWarmUp>();
    Form9 = std::make_unique<TForm9>(state, *this);
    m_hiddenWindowsCreation = std::make_unique<CreationAfterFirstPaint>(*Form9, [this] {
        CreateHiddenWindows();
        // after whatever the event loop holds now, the window's first picture included
        QTimer::singleShot(0, Form9.get(), [this] { PrepareFirstCalculation(); });
    });
}

Windows::~Windows()
{
    Editor.reset();
}

void Windows::CreateHiddenWindows()
{
    if (Form4)
        return;
    Form4 = std::make_unique<TForm4>(m_state, *this);
    Form5 = std::make_unique<TForm5>(m_state, *this);
    Form6 = std::make_unique<TForm6>(m_state, *this);
    Form3 = std::make_unique<TForm3>(m_state, *this);
    Form7 = std::make_unique<TForm7>(m_state, *this);
    Form8 = std::make_unique<TForm8>(m_state, *this);
    Form10 = std::make_unique<TForm10>(m_state, *this);
}

void Windows::PrepareFirstCalculation()
{
    CreateHiddenWindows();
    Form3->PrepareCutterPicture();
    Form7->winId();
    Form7->ensurePolished();
}

DesignEditor& Windows::OpenEditor(QWidget* from)
{
    CreateHiddenWindows();
    if (!Editor)
        Editor = std::make_unique<DesignEditor>(m_state, *this);
    Editor->Open(from);
    return *Editor;
}

void Windows::ShowMainWindow()
{
    Form9->PlaceOnScreen();
    Form9->show();
}

} // namespace ui
