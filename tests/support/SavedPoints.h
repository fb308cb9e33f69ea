#pragma once
// How many points a graph file holds, read back as the program reads it: 0 when it cannot be
// read. For the tests of runs that save.

#include <QString>
#include <cstdint>

#include "core/AppState.h"
#include "files/DataFileSave.h"
#include "files/DataFilesOf.h"

namespace velora::test {

inline std::uint32_t SavedPoints(const QString& path) {
    core::AppState reread;
    if (!files::ReadDataFile(reread, files::DataFilesOf(reread), path).Ok)
        return 0;
    return reread.Store.PointCount;
}

}  // namespace velora::test
