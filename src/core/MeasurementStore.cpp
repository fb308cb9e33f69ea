/*
 * Sets up the store's large arrays and answers two questions about its contents. The zero-filled
 * blocks come from the private base, which is built before the store's members. Each array
 * reference is then bound to its block, so the arrays can be used without any further allocation.
 */
#include "core/MeasurementStore.h"

namespace velora::core {

StoreAllocation::StoreAllocation() : m_blocks(MakeZeroedBlock<StoreBlocks>()) {}
StoreAllocation::~StoreAllocation() = default;

MeasurementStore::MeasurementStore()
    : XData(m_blocks->XData),
      YData(m_blocks->YData),
      XRaw(m_blocks->XRaw),
      YRaw(m_blocks->YRaw),
      ModelF(m_blocks->ModelF),
      ModelTrial(m_blocks->ModelTrial),
      ModelT(m_blocks->ModelT),
      ModelTShown(m_blocks->ModelTShown),
      PointOn(m_blocks->PointOn),
      SoundSamples(m_blocks->SoundSamples),
      SpectrumRe(m_blocks->SpectrumRe),
      SpectrumIm(m_blocks->SpectrumIm) {
    // Every array of the blocks starts zero-filled.
    ColumnOn[1] = 1;
}

MeasurementStore::~MeasurementStore() = default;

// Only ".JPG" and ".JPE" count, in any case. The dot is part of the compared text, so ".JPEG" does
// not match.
bool MeasurementStore::PictureFileLoaded() const {
    const QString ext = FileExtension.toUpper();
    return ext == QStringLiteral(".JPG") || ext == QStringLiteral(".JPE");
}

int MeasurementStore::ExtraColumnsOn() const {
    // Column 1 is not counted even though it starts on.
    int count = 0;
    for (int k = 2; k <= ColumnCount; ++k)
        count += ColumnOn[k] != 0 ? 1 : 0;
    return count;
}

}  // namespace velora::core
