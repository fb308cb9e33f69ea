#pragma once
// The whole window program on the offscreen platform, driven as a user drives it: commands from
// the menus and keys, modal dialogs filled in once they are up, questions answered by the
// scripted dialog. Runs use the steady clock and the real TickTimer.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "acquisition/ui/MeasureParameterDialog.h"
#include "app/ui/WindowProgram.h"
#include "core/AppState.h"
#include "core/ui/ActionSet.h"
#include "core/ui/GraphImage.h"
#include "core/ui/MainWindow.h"
#include "platform/SteadyClock.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessageDialog.h"

namespace velora::test {

class ProgramFixture : public ::testing::Test {
  protected:
    ProgramFixture() {
        state.InstallClock(clock);
        program = std::make_unique<app::ui::WindowProgram>(state);
        state.InstallDialog(dialog);
        state.InstallFileDialogs(fileDialogs);
        window().resize(720, 540);
        window().show();
        QApplication::processEvents();
    }

    core::ui::MainWindow& window() { return program->Window(); }

    // A mouse event on the graph picture. QTest's moves do not say which button is held in
    // every Qt version: the events are made here with the buttons they carry.
    void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* image = window().Image();
        QMouseEvent e(type, QPointF(pos), image->mapToGlobal(QPointF(pos)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(image, &e);
    }
    // A left-button drag on the picture, with one move half-way.
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    QAction* Action(core::Act a) { return window().Actions().Get(a); }
    // The window made active, so that its keys go through the shortcut map; false where the
    // platform has no active window.
    bool MadeActive() {
        QApplication::setActiveWindow(&window());
        QApplication::processEvents();
        return QApplication::activeWindow() == &window();
    }

    // Runs the event loop until done() holds or ms have passed.
    static bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            20);
        }
        return done();
    }

    // A dialog left open by a command that should have asked or refused first is closed, so the
    // test fails on its expectations instead of waiting.
    static void RejectAnyDialogLater() {
        QTimer::singleShot(20, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
    }

    // Runs fill on the modal dialog of type D once it is up (the command that opens it follows).
    template <typename D>
    static void WhenUp(std::function<void(D&)> fill) {
        QTimer::singleShot(0, [fill = std::move(fill)] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            fill(*d);
        });
    }

    // Simulation on (once), then command (the timed run or the rolling view) with the
    // parameter dialog filled in and OK pressed: the measuring face of a prepared run.
    void PrepareRun(core::Act command, const QString& interval, int count,
                    const QString& yName = {}) {
        if (!state.Shell.SimulationOn)
            Action(core::Act::SimulationToggle)->trigger();
        WhenUp<acquisition::ui::MeasureParameterDialog>([interval, count, yName](auto& d) {
            d.TimeEdit()->setText(interval);
            d.MaxCountEdit()->setValue(count);
            if (!yName.isEmpty())
                d.YNameEdit()->setText(yName);
            d.OkButton()->click();
        });
        Action(command)->trigger();
        ASSERT_EQ(state.Shell.PanelMode, core::ModeMeasuring);
    }

    // "Mål" on the prepared run, until it ends by itself.
    void RunPrepared() {
        Action(core::Act::StartRun)->trigger();
        ASSERT_TRUE(WaitFor([this] { return state.Shell.PanelMode == core::ModeAnalysis; }));
    }

    // A timed simulated run of count points that ends by itself.
    void MeasureToEnd(int count) {
        PrepareRun(core::Act::Measure, QStringLiteral("0,05"), count);
        RunPrepared();
    }

    // The clock, the dialogs and the state outlive the program, which uses them until it goes.
    platform::SteadyClock clock;
    ScriptedMessageDialog dialog;
    ScriptedFileDialogs fileDialogs;
    core::AppState state;
    std::unique_ptr<app::ui::WindowProgram> program;
};

}  // namespace velora::test
