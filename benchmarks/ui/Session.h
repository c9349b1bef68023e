#pragma once

#include "core/CalculationState.h"
#include "core/CutterParameters.h"
#include "tests/core/ProfileBuilder.h"
#include "tests/support/RecordingDialogs.h"
#include "ui/ErrorBox.h"
#include "ui/NumericEdit.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <stdexcept>

// The program driven as a user drives it: the real windows, values typed into the profile
// window's field and confirmed with Enter. Error boxes are counted instead of shown; a
// benchmark whose session meets one is broken.
class Session
{
public:
    Session()
    {
        windows = std::make_unique<ui::Windows>(state, dialogs);
        // as the program does while it waits for the first user action
        windows->PrepareFirstCalculation();
    }
    ~Session() { windows.reset(); }

    // Main window to the profile window of a prismatic or a circular cutter.
    void OpenProfileWindow(core::CutterKind kind, double Lmax, double Dmax)
    {
        windows->Form9->Button1->click();
        windows->Form4->RadioButton1->setChecked(kind == core::CutterKind::Circular);
        windows->Form4->RadioButton2->setChecked(kind == core::CutterKind::Prismatic);
        windows->Form4->Button1->click();
        const QString L = QString::number(Lmax), D = QString::number(Dmax);
        if (kind == core::CutterKind::Prismatic) {
            auto& f = *windows->Form5;
            f.Edit1->setText("15"), f.Edit2->setText("10"), f.Edit3->setText(L),
                f.Edit4->setText(D);
            f.Button1->click();
        } else {
            auto& f = *windows->Form6;
            f.Edit1->setText("15"), f.Edit2->setText("10"), f.Edit4->setText("40");
            f.Edit5->setText(L), f.Edit6->setText(D);
            f.Button1->click();
        }
    }

    // Picks the kind button of segment i of the profile and answers every prompt but the last.
    void StartSegment(const core::CalculationState& profile, int i)
    {
        auto& f = *windows->Form3;
        const bool cylinder = profile.R[i] == 0 && profile.D1[i].value == profile.D2[i].value;
        QPushButton* button = cylinder                                    ? f.BitBtn1
                              : profile.R[i] == 0                         ? f.BitBtn2
                              : profile.Dm[i].value < profile.D1[i].value ? f.BitBtn4
                                                                          : f.BitBtn3;
        button->click();
        while (!LastAnswer(profile, i))
            Answer(profile, i);
    }

    // Answers the prompt now shown with the value of segment i it asks for.
    void Answer(const core::CalculationState& profile, int i)
    {
        auto& f = *windows->Form3;
        f.Edit1->setText(QString::number(ValueAsked(profile, i), 'g', 17));
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }

    // Whether the answer now asked for finishes the segment.
    bool LastAnswer(const core::CalculationState& profile, int i) const
    {
        const int step = state.InputStep;
        const bool cylinder = profile.R[i] == 0 && profile.D1[i].value == profile.D2[i].value;
        const bool inherits = i > 1 && profile.D1[i].value == profile.D2[i - 1].value;
        if (cylinder)
            return step == 4 || (step == 2 && inherits);
        if (profile.R[i] == 0)
            return step == 7;
        const bool quarter = profile.Dm[i].value == profile.D1[i].value ||
                             profile.Dm[i].value == profile.D2[i].value;
        return quarter ? step == 8 : step == 11;
    }

    void EnterProfile(const core::CalculationState& profile)
    {
        for (int i = 1; i <= profile.SegmentCount; ++i) {
            StartSegment(profile, i);
            Answer(profile, i);
        }
        if (!dialogs.errors.isEmpty() || windows->Form3->Button1->isHidden())
            throw std::logic_error("the profile was not entered as a user would");
    }

    RecordingDialogs dialogs;
    core::CalculationState state;
    std::unique_ptr<ui::Windows> windows;

private:
    double ValueAsked(const core::CalculationState& p, int i) const
    {
        return profile::ValueAsked(p, i, state.InputStep);
    }
};
