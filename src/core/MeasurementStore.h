#pragma once
// The one home of everything measured, loaded or computed for the graph: the point arrays, their
// untransformed copies, the model curves, counters, names and the sound samples. The blocks are
// allocated once when the store is made and never resized; appending a point never allocates.

#include <QString>
#include <cstdint>
#include <memory>

#include "core/CheckedArray.h"
#include "core/Codes.h"
#include "core/StoreLimits.h"
#include "core/ZeroedBlock.h"

namespace velora::core {

using PointArray = CheckedArray<double, StoreCapacity>;
using PointFlags = CheckedArray<std::uint8_t, StoreCapacity>;
using ColumnFlags = CheckedArray<std::uint8_t, ColumnCount + 1>;  // index 1..19
using SoundArray = CheckedArray<std::int16_t, SoundCapacity>;
using SpectrumArray = CheckedArray<float, SpectrumCapacity>;

// The large blocks, allocated in one piece.
struct StoreBlocks {
    PointArray XData;
    CheckedArray<PointArray, ColumnCount + 1> YData;  // index 1..19
    PointArray XRaw;
    CheckedArray<PointArray, ColumnCount + 1> YRaw;  // index 1..19
    PointArray ModelF;
    PointArray ModelTrial;
    PointArray ModelT;
    PointArray ModelTShown;
    PointFlags PointOn;
    SoundArray SoundSamples;
    SpectrumArray SpectrumRe;
    SpectrumArray SpectrumIm;
};

// Owns the blocks; a base so that they exist before the store's references to them are bound.
class StoreAllocation {
  protected:
    StoreAllocation();
    ~StoreAllocation();
    ZeroedBlock<StoreBlocks> m_blocks;
};

class MeasurementStore : private StoreAllocation {
  public:
    // Allocate: makes the blocks zero-filled, clears the graph names.
    MeasurementStore();
    ~MeasurementStore();  // Release
    MeasurementStore(const MeasurementStore&) = delete;
    MeasurementStore& operator=(const MeasurementStore&) = delete;

    // Point arrays.
    PointArray& XData;
    CheckedArray<PointArray, ColumnCount + 1>& YData;
    PointArray& XRaw;
    CheckedArray<PointArray, ColumnCount + 1>& YRaw;
    PointArray& ModelF;
    PointArray& ModelTrial;
    PointArray& ModelT;
    PointArray& ModelTShown;
    PointFlags& PointOn;
    ColumnFlags ColumnOn;

    // Counters, limits and ranges.
    std::uint32_t PointCount = 0;  // N
    std::uint16_t ShownCount = 0;
    std::int32_t MaxPoints = 100;
    std::uint16_t TableRowCount = 0;
    std::uint32_t RangeFirst = 1;
    std::uint32_t RangeLast = 0;
    std::uint16_t ActiveGraph = 1;
    std::uint16_t AxisTransform = 0;
    std::uint16_t ModelGridCount = 0;
    std::uint8_t ModelSmooth = 0;

    // Names, labels and texts.
    QString XName = QStringLiteral("x/");
    QString YName = QStringLiteral("y/");
    QString SavedYName = QStringLiteral("y/");
    CheckedArray<QString, GraphSlotCount + 1> GraphNames;  // index 1..10
    QString XLabel = QStringLiteral("x/");
    QString YLabel = QStringLiteral("y/");
    CheckedArray<QString, 8> InputNames;
    QString Title = QStringLiteral("Titel");
    QString FileExtension = QStringLiteral(".DAT");
    QString StatusText;
    // The graph holds a finished curve (a file was loaded or a run ended): the titration model
    // is then computed over it instead of replacing it.
    bool CurveDataReady = false;

    // Drawing state kept with the data.
    std::uint16_t GraphStyle = GraphStylePoints;  // GraphStyleCode
    std::uint8_t ShowSpread = 0;
    std::uint8_t PhIndicatorColouring = 0;

    // Sound data.
    SoundArray& SoundSamples;
    std::int32_t SoundCount = 0;
    double SoundInterval = 0.0;
    std::uint8_t SpectrumShown = 0;
    std::int32_t SoundBlockStart = 1;
    std::int32_t SoundBlockSize = 1024;
    SpectrumArray& SpectrumRe;
    SpectrumArray& SpectrumIm;
    std::uint16_t TransformLength = 0;  // n of the last Fourier transform

    // Status flags.
    std::uint8_t OperationFailed = 0;
    std::uint16_t DataKind = 1;
    std::uint8_t MathMode = 0;
    std::uint8_t ReadingInvalid = 0;

    // True while a picture (".JPG", ".JPE") is on the graph area: clearing leaves it there.
    bool PictureFileLoaded() const;

    // Number of extra columns (2..19) that are on.
    int ExtraColumnsOn() const;
};

}  // namespace velora::core
