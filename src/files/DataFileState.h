#pragma once
// What the data-file commands keep between calls: the separator, the task file's name, the
// loaded file's date and the number formats of printouts. The
// shared autoscale flag and the continuous-saving flag are the run's (core::RunState). Plain data.

#include <QChar>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace velora::files {

struct DataFileState {
    QChar Separator{u','};            // used by every reader and writer of the data files
    QString DataFileName;             // the file last opened or saved
    QDateTime LoadedFileDate;         // modification time of the file last read
    std::uint16_t XNumberFormat = 0;  // printouts: 0 fixed, 1 exponent, 2 engineering
    std::uint16_t YNumberFormat = 0;
};

}  // namespace velora::files
