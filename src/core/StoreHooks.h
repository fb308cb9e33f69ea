#pragma once
// What the store's operations need from subsystems that sit above the core: the graph picture,
// the mouse tools, the analysis tools, the table and the sound view. Each is a small interface
// whose defaults do nothing, so the store works (and is tested) before those subsystems exist;
// they install their own implementations in AppState.

#include <QString>

class QPainter;
#include <cstdint>

#include "core/MeasurementStore.h"

namespace velora::core {

class IGraphView {
  public:
    virtual ~IGraphView() = default;
    virtual void Redraw() {}
    // Autoscale the saved analysis interval, then redraw.
    virtual void AutoscaleSavedRangeAndRedraw() {}
    // Paint the graph area white (not called while a picture is shown).
    virtual void WipeGraphArea() {}
    // Draw the empty coordinate system and the axis labels in black.
    virtual void DrawEmptyCoordinateSystem() {}
    // Put the axis-text defaults of the graph header back.
    virtual void ResetAxisTextDefaults() {}
    // Draw the whole graph again onto another target (a vector picture); false when the graph
    // cannot draw itself, and the picture's pixels are used instead.
    virtual bool DrawGraphTo(QPainter&) { return false; }
    // Draw point n of a running measurement without a full redraw (rolling: with the segment
    // from the point before).
    virtual void DrawNewPoint(std::uint32_t /*n*/, bool /*rolling*/) {}
};

class IMouseTools {
  public:
    virtual ~IMouseTools() = default;
    virtual void RemoveReadoutCross() {}
    virtual void DrawReadoutCross() {}
    virtual void EraseMouseRectangle() {}
    virtual void DrawMouseRectangle() {}
    // Recompute the rectangle's point interval from its corners (MarkedRange::First/Last).
    virtual void RecomputeRectangleInterval() {}
};

class IAnalysisHooks {
  public:
    virtual ~IAnalysisHooks() = default;
    // Forget regression lines and the state of the tangent and extremum searches.
    virtual void ResetAnalysisTools() {}
    virtual void TitrationModelOff() {}
    // Model function back to an empty formula with parameters "0".
    virtual void ResetModelFunction() {}
};

// The graph's main column as it goes to the table ("&Graf til Tabel", end of a run).
struct GraphTableCopy {
    const PointArray* X = nullptr;  // whole array; rows 1..PointCount are used
    const PointArray* Y = nullptr;
    int YColumn = 2;  // 2 ("B"), or 3 ("C") when the date-and-time columns are on
    std::int32_t XDecimals = 0;
    std::int32_t YDecimals = 0;
    std::uint32_t PointCount = 0;
    QString XName;
    QString YName;
};

class ITableHooks {
  public:
    virtual ~ITableHooks() = default;
    virtual void ClearTable() {}
    // True when the table of a table-measurement run must survive the copy after the run.
    virtual bool KeepTableAfterRun() const { return false; }
    virtual bool DateTimeColumnsOn() const { return false; }
    virtual void WriteGraph(const GraphTableCopy&) {}
};

class ISoundHooks {
  public:
    virtual ~ISoundHooks() = default;
    // Rebuild the samples 1..SoundCount from the edited spectrum (inverse transform).
    virtual void RebuildSamplesFromSpectrum() {}
    virtual void RedrawSoundBlock() {}
};

class IShellHooks {
  public:
    virtual ~IShellHooks() = default;
    // The store's clear commands act only while the main window is the active one.
    virtual bool MainWindowActive() const { return true; }
};

}  // namespace velora::core
