#pragma once
// The sound-level logger's list of series, or one series' samples: the report of "velora-cli
// logger".

#include <optional>

#include "acquisition/InstrumentProbe.h"
#include "expr/VerbOutput.h"

namespace velora::core {
class AppState;
}

namespace velora::instruments {

// The logger on port: without series it prints "series: n count dd-mm-yy hh:mm:00 interval
// unit" per stored series, with it "sample: t level mark" per sample of that series. Exit 0
// read, 1 no or bad reply.
expr::VerbOutput ReportLogger(core::AppState& state, const acquisition::PortChoice& port,
                              std::optional<long long> series);

}  // namespace velora::instruments
