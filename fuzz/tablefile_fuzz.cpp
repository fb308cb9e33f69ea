// Feeds arbitrary bytes to the table-file reader, as ".TXT" and as ".CSV", and commits what it
// accepts into a fresh state: no crash, no hang, no undefined behaviour; the table keeps within
// its limits; what we write reads back with the same rows.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/AppState.h"
#include "files/TableFile.h"
#include "table/TableSlots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const bool csv : {false, true}) {
        const files::LoadedTable t = files::ParseTableFile(bytes, u',', csv);
        if (!t.Ok)
            continue;
        if (static_cast<int>(t.Rows.size()) > core::TableDataRowLimit ||
            t.Columns > files::TableFileColumns) {
            std::abort();
        }
        core::AppState state;
        table::FillTableSlots(state);
        files::CommitTable(state, t);
        const auto& table = state.TableData;
        if (table.RowCount > core::TableDataRowLimit + 2 ||
            table.ColCount > core::TableGridColumnLimit) {
            std::abort();
        }
        const QByteArray written = files::TableFileBytes(state, u'\t', csv, u',');
        const files::LoadedTable again = files::ParseTableFile(written, u',', csv);
        if (!again.Ok || (!t.Rows.empty() && again.Rows.size() != t.Rows.size()))
            std::abort();
    }
    return 0;
}
