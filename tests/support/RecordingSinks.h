/*
 * Test doubles that record what the core tells them. RecordingStatus appends each status text to
 * its own list. RecordingHooks fills the AppState's hook slots with lambdas that append a name to
 * one shared Log, so tests can check the order of calls across graph, mouse, analysis, table,
 * sound and shell. Query slots are answered from its public flags. FillSlots must run before the
 * code under test, and the object must outlive that use, since every lambda captures this.
 */
#pragma once
// Sinks and hooks that remember what the logic told them, for the tests to check.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/AppState.h"
#include "core/Sinks.h"
#include "core/StoreHooks.h"

namespace velora::test {

class RecordingStatus final : public core::IStatusSink {
  public:
    void ShowMessage(const QString& text) override { Messages << text; }
    void ShowCount(const QString& text) override { Counts << text; }
    // x and y are appended together, so XNames[i] and YNames[i] always belong to the same call.
    void ShowAxisNames(const QString& x, const QString& y) override {
        XNames << x;
        YNames << y;
    }
    QStringList Messages, Counts, XNames, YNames;
};

// One log for the store's slots (graph, mouse, analysis, table, sound, shell), in call order,
// so that tests can check what happened and in which order.
class RecordingHooks final {
  public:
    void FillSlots(core::AppState& state) {
        auto& g = state.Graph();
        g.Redraw.Fill(Note(QStringLiteral("Redraw")));
        g.AutoscaleSavedRangeAndRedraw.Fill(Note(QStringLiteral("Autoscale")));
        g.WipeGraphArea.Fill(Note(QStringLiteral("Wipe")));
        g.DrawEmptyCoordinateSystem.Fill(Note(QStringLiteral("EmptyFrame")));
        g.ResetAxisTextDefaults.Fill(Note(QStringLiteral("AxisTextDefaults")));
        auto& m = state.Mouse();
        m.RemoveReadoutCross.Fill(Note(QStringLiteral("RemoveCross")));
        m.DrawReadoutCross.Fill(Note(QStringLiteral("DrawCross")));
        m.EraseMouseRectangle.Fill(Note(QStringLiteral("EraseRect")));
        m.RecomputeRectangleInterval.Fill(Note(QStringLiteral("RecomputeRect")));
        auto& a = state.AnalysisHooks();
        a.ResetAnalysisTools.Fill(Note(QStringLiteral("ResetTools")));
        a.TitrationModelOff.Fill(Note(QStringLiteral("TitrationOff")));
        a.ResetModelFunction.Fill(Note(QStringLiteral("ResetModel")));
        auto& t = state.Table();
        t.ClearTable.Fill(Note(QStringLiteral("ClearTable")));
        // Query slots read the flags when they are called, so a test may change KeepTable,
        // DateTime, Active or SpectrumAnswer after FillSlots.
        t.KeepTableAfterRun.Fill([this] { return KeepTable; });
        t.DateTimeColumnsOn.Fill([this] { return DateTime; });
        // Copies are kept in order, so the i-th copy matches the i-th "WriteGraph" entry in Log.
        t.WriteGraph.Fill([this](const core::GraphTableCopy& copy) {
            Log << QStringLiteral("WriteGraph");
            Copies.push_back(copy);
        });
        auto& sound = state.Sound();
        sound.RebuildSamplesFromSpectrum.Fill(Note(QStringLiteral("RebuildSound")));
        sound.RedrawSoundBlock.Fill(Note(QStringLiteral("RedrawSound")));
        // A call with start 100 and size 512 logs "ShowSpectrum 100 512", then returns
        // SpectrumAnswer.
        sound.ShowSpectrum.Fill([this](std::int32_t start, std::int32_t size) {
            Log << QStringLiteral("ShowSpectrum %1 %2").arg(start).arg(size);
            return SpectrumAnswer;
        });
        state.ShellHooks().MainWindowActive.Fill([this] { return Active; });
    }

    QStringList Log;
    std::vector<core::GraphTableCopy> Copies;
    bool KeepTable = false;
    bool DateTime = false;
    bool Active = true;
    bool SpectrumAnswer = true;  // what ShowSpectrum answers

  private:
    // what is captured by value, so each slot keeps its own name after the argument is gone.
    std::function<void()> Note(const QString& what) {
        return [this, what] { Log << what; };
    }
};

}  // namespace velora::test
