#pragma once
// Sinks and hooks that remember what the logic told them, for the tests to check.

#include <QString>
#include <QStringList>
#include <vector>

#include "core/Sinks.h"
#include "core/StoreHooks.h"

namespace velora::test {

class RecordingStatus final : public core::IStatusSink {
  public:
    void ShowMessage(const QString& text) override { Messages << text; }
    void ShowCount(const QString& text) override { Counts << text; }
    void ShowAxisNames(const QString& x, const QString& y) override {
        XNames << x;
        YNames << y;
    }
    QStringList Messages, Counts, XNames, YNames;
};

// One log for all hooks, in call order, so that tests can check what happened and in which order.
class RecordingHooks final : public core::IGraphView,
                             public core::IMouseTools,
                             public core::IAnalysisHooks,
                             public core::ITableHooks,
                             public core::ISoundHooks,
                             public core::IShellHooks {
  public:
    void Redraw() override { Log << QStringLiteral("Redraw"); }
    void AutoscaleSavedRangeAndRedraw() override { Log << QStringLiteral("Autoscale"); }
    void WipeGraphArea() override { Log << QStringLiteral("Wipe"); }
    void DrawEmptyCoordinateSystem() override { Log << QStringLiteral("EmptyFrame"); }
    void ResetAxisTextDefaults() override { Log << QStringLiteral("AxisTextDefaults"); }
    void RemoveReadoutCross() override { Log << QStringLiteral("RemoveCross"); }
    void DrawReadoutCross() override { Log << QStringLiteral("DrawCross"); }
    void EraseMouseRectangle() override { Log << QStringLiteral("EraseRect"); }
    void RecomputeRectangleInterval() override { Log << QStringLiteral("RecomputeRect"); }
    void ResetAnalysisTools() override { Log << QStringLiteral("ResetTools"); }
    void TitrationModelOff() override { Log << QStringLiteral("TitrationOff"); }
    void ResetModelFunction() override { Log << QStringLiteral("ResetModel"); }
    void ClearTable() override { Log << QStringLiteral("ClearTable"); }
    bool KeepTableAfterRun() const override { return KeepTable; }
    bool DateTimeColumnsOn() const override { return DateTime; }
    void WriteGraph(const core::GraphTableCopy& copy) override {
        Log << QStringLiteral("WriteGraph");
        Copies.push_back(copy);
    }
    void RebuildSamplesFromSpectrum() override { Log << QStringLiteral("RebuildSound"); }
    void RedrawSoundBlock() override { Log << QStringLiteral("RedrawSound"); }
    bool MainWindowActive() const override { return Active; }

    QStringList Log;
    std::vector<core::GraphTableCopy> Copies;
    bool KeepTable = false;
    bool DateTime = false;
    bool Active = true;
};

}  // namespace velora::test
