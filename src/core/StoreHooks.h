#pragma once
// What the store's operations need from subsystems that sit above the core: the graph picture,
// the mouse tools, the analysis tools, the table and the sound view. Each area is a set of slots
// (core/Slot.h) that the program's composition root fills; an empty slot does nothing, so the
// store works (and is tested) before those subsystems exist.

#include <QPoint>
#include <QString>

class QPainter;
#include <cstdint>

#include "core/MeasurementStore.h"
#include "core/Slot.h"

namespace velora::core {

Q_DECLARE_LOGGING_CATEGORY(lcGraphSlots)
Q_DECLARE_LOGGING_CATEGORY(lcAnalysisSlots)
Q_DECLARE_LOGGING_CATEGORY(lcTableSlots)
Q_DECLARE_LOGGING_CATEGORY(lcSoundSlots)
Q_DECLARE_LOGGING_CATEGORY(lcShellSlots)

struct GraphSlots {
    Slot<void()> Redraw{lcGraphSlots, "Graph.Redraw", SlotSide::Window};
    // Autoscale the saved analysis interval, then redraw.
    Slot<void()> AutoscaleSavedRangeAndRedraw{lcGraphSlots, "Graph.AutoscaleSavedRangeAndRedraw",
                                              SlotSide::Window};
    // Paint the graph area white (not called while a picture is shown).
    Slot<void()> WipeGraphArea{lcGraphSlots, "Graph.WipeGraphArea", SlotSide::Window};
    // Draw the empty coordinate system and the axis labels in black.
    Slot<void()> DrawEmptyCoordinateSystem{lcGraphSlots, "Graph.DrawEmptyCoordinateSystem",
                                           SlotSide::Window};
    // Put the axis-text defaults of the graph header back.
    Slot<void()> ResetAxisTextDefaults{lcGraphSlots, "Graph.ResetAxisTextDefaults",
                                       SlotSide::Planned};
    // Draw the whole graph again onto another target (a vector picture); false when the graph
    // cannot draw itself, and the picture's pixels are used instead.
    Slot<bool(QPainter&)> DrawGraphTo{lcGraphSlots, "Graph.DrawGraphTo", SlotSide::Window};
    // Draw point n of a running measurement without a full redraw (rolling: with the segment
    // from the point before).
    Slot<void(std::uint32_t n, bool rolling)> DrawNewPoint{lcGraphSlots, "Graph.DrawNewPoint",
                                                           SlotSide::Window};

    template <typename F>
    void ForEach(F&& f) {
        f(Redraw), f(AutoscaleSavedRangeAndRedraw), f(WipeGraphArea), f(DrawEmptyCoordinateSystem);
        f(ResetAxisTextDefaults), f(DrawGraphTo), f(DrawNewPoint);
    }
};

struct MouseSlots {
    // Take the readout cross off the picture for a moment, and put it back.
    Slot<void()> RemoveReadoutCross{lcGraphSlots, "Mouse.RemoveReadoutCross", SlotSide::Window};
    Slot<void()> DrawReadoutCross{lcGraphSlots, "Mouse.DrawReadoutCross", SlotSide::Window};
    // Draw the readout cross's figure once, not-xor, at a world point: a second call removes it.
    Slot<void(double x, double y)> XorCross{lcGraphSlots, "Mouse.XorCross", SlotSide::Window};
    // Move the system mouse pointer onto a world point of the picture.
    Slot<void(double x, double y)> PlacePointer{lcGraphSlots, "Mouse.PlacePointer",
                                                SlotSide::Window};
    // Remove the marked rectangle from the picture (RectMarked off), or draw it (on).
    Slot<void()> EraseMouseRectangle{lcGraphSlots, "Mouse.EraseMouseRectangle", SlotSide::Window};
    Slot<void()> DrawMouseRectangle{lcGraphSlots, "Mouse.DrawMouseRectangle", SlotSide::Window};
    // Recompute the rectangle's point interval from its corners (MarkedRange::First/Last).
    Slot<void()> RecomputeRectangleInterval{lcGraphSlots, "Mouse.RecomputeRectangleInterval",
                                            SlotSide::Logic};
    // The pointer over a picture of the picture view (its pixel; released: the button went up).
    Slot<void(QPoint pixel, bool released)> PicturePointer{lcGraphSlots, "Mouse.PicturePointer",
                                                           SlotSide::Window};

    template <typename F>
    void ForEach(F&& f) {
        f(RemoveReadoutCross), f(DrawReadoutCross), f(XorCross), f(PlacePointer);
        f(EraseMouseRectangle), f(DrawMouseRectangle), f(RecomputeRectangleInterval);
        f(PicturePointer);
    }
};

struct AnalysisSlots {
    // Forget regression lines and the state of the tangent and extremum searches.
    Slot<void()> ResetAnalysisTools{lcAnalysisSlots, "Analysis.ResetAnalysisTools",
                                    SlotSide::Logic};
    // The titration model off: "Model" and "ækv." up, the model no longer tied to the data.
    Slot<void()> TitrationModelOff{lcAnalysisSlots, "Analysis.TitrationModelOff", SlotSide::Logic};
    // Model function back to an empty formula with parameters "0" (closes the fit window first).
    Slot<void()> ResetModelFunction{lcAnalysisSlots, "Analysis.ResetModelFunction",
                                    SlotSide::Logic};
    // Closes the fit window when it is open: the window half of a model reset.
    Slot<void()> CloseFitWindow{lcAnalysisSlots, "Analysis.CloseFitWindow", SlotSide::Window};
    // A scaling command ("Auto", "X ", "Y ", "Reset XY", the axes dialog) has redrawn the graph:
    // what describes the drawn curve in the memo (a counting histogram's statistics) follows.
    Slot<void()> AxesRescaled{lcAnalysisSlots, "Analysis.AxesRescaled", SlotSide::Logic};

    template <typename F>
    void ForEach(F&& f) {
        f(ResetAnalysisTools), f(TitrationModelOff), f(ResetModelFunction), f(CloseFitWindow),
            f(AxesRescaled);
    }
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

struct TableSlots {
    Slot<void()> ClearTable{lcTableSlots, "Table.ClearTable", SlotSide::Logic};
    // True when the table of a table-measurement run must survive the copy after the run.
    Slot<bool()> KeepTableAfterRun{lcTableSlots, "Table.KeepTableAfterRun", SlotSide::Logic};
    Slot<bool()> DateTimeColumnsOn{lcTableSlots, "Table.DateTimeColumnsOn", SlotSide::Logic};
    Slot<void(const GraphTableCopy&)> WriteGraph{lcTableSlots, "Table.WriteGraph", SlotSide::Logic};

    template <typename F>
    void ForEach(F&& f) {
        f(ClearTable), f(KeepTableAfterRun), f(DateTimeColumnsOn), f(WriteGraph);
    }
};

struct SoundSlots {
    // Rebuild the samples 1..SoundCount from the edited spectrum (inverse transform).
    Slot<void()> RebuildSamplesFromSpectrum{lcSoundSlots, "Sound.RebuildSamplesFromSpectrum",
                                            SlotSide::Logic};
    Slot<void()> RedrawSoundBlock{lcSoundSlots, "Sound.RedrawSoundBlock", SlotSide::Logic};
    // Whether the computer has a device to record sound from (empty: none): the sound input's
    // answer when it was made.
    Slot<bool()> CaptureDeviceExists{lcSoundSlots, "Sound.CaptureDeviceExists", SlotSide::Logic};
    // Compute and draw the spectrum of `size` samples from `start` on; false while no sound view
    // can draw one, and the caller then stays where it is.
    Slot<bool(std::int32_t start, std::int32_t size)> ShowSpectrum{
        lcSoundSlots, "Sound.ShowSpectrum", SlotSide::Logic};
    // The connection test has accepted the sound card: the tone settings take their defaults.
    Slot<void()> SoundCardAccepted{lcSoundSlots, "Sound.SoundCardAccepted", SlotSide::Logic};

    template <typename F>
    void ForEach(F&& f) {
        f(RebuildSamplesFromSpectrum), f(RedrawSoundBlock), f(CaptureDeviceExists), f(ShowSpectrum),
            f(SoundCardAccepted);
    }
};

struct ShellSlots {
    // The store's clear commands act only while the main window is the active one; without a
    // window (the command line) the state counts as the active window.
    Slot<bool()> MainWindowActive{lcShellSlots, "Shell.MainWindowActive", SlotSide::Window,
                                  [] { return true; }};
    // The main window's caption, which some instruments' replies set (a pH meter's temperature).
    Slot<void(const QString& caption)> ShowCaption{lcShellSlots, "Shell.ShowCaption",
                                                   SlotSide::Window};
    // The short signal (440 Hz, 10 ms) with which an instrument's reply asks for attention.
    Slot<void()> Beep{lcShellSlots, "Shell.Beep", SlotSide::Window};

    template <typename F>
    void ForEach(F&& f) {
        f(MainWindowActive), f(ShowCaption), f(Beep);
    }
};

}  // namespace velora::core
