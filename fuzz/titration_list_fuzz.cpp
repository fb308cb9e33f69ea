// Feeds arbitrary bytes to the titration list-file reader, merges the entries into the built-in
// acid list and applies each to a substance's pK values: no crash, every kept entry valid with
// one to four values from 0 to 15, and the list's prompt still first.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "graph/TitrationList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora::graph;
    const QStringList entries = ListFileEntries(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QStringList list = BuiltInAcidList();
    const QString prompt = list.front();
    MergeEntries(list, entries);
    if (list.front() != prompt || list.size() != BuiltInAcidList().size() + entries.size())
        std::abort();
    for (const QString& entry : entries) {
        const ListEntry e = ParseListEntry(entry);
        if (!e.Valid || e.Values.empty() || e.Values.size() > ListValueLimit)
            std::abort();
        if (e.NeutralCount < -1 || e.NeutralCount > static_cast<int>(e.Values.size()))
            std::abort();
        velora::core::PkValues pk{};
        ApplyListEntry(e, pk);
        for (int m = 1; m <= velora::core::PkCount; ++m) {
            if (!(pk[m] >= 0.0 && pk[m] <= velora::core::PkOff))
                std::abort();
        }
    }
    return 0;
}
