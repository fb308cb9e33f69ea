// Writing and reading a full table file (19 columns of 4396 rows) through the disk, and reading
// a WAVE file of 100050 samples, small and as a 1 GB sparse file (only the kept frames are read).

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "NumberLimits.h"

#include "core/AppState.h"
#include "files/TableFile.h"
#include "files/TextFile.h"
#include "files/WaveFile.h"
#include "table/TableSlots.h"

namespace {

using namespace velora;

struct FullTable {
    core::AppState state;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("fuld.TXT"));
    FullTable() {
        table::FillTableSlots(state);
        auto& t = state.TableData;
        t.ColCount = core::TableGridColumnLimit;
        t.RowCount = core::TableDataRowLimit + 2;
        for (int c = 1; c < t.ColCount; ++c) {
            t.Cells[c][1] = QStringLiteral("y") + QChar(u'a' + c) + QStringLiteral("/m");
            for (int r = 1; r <= core::TableDataRowLimit; ++r)
                t.ColumnValues[c][r] = std::sin(0.01 * r + c) * 1000.0;
        }
    }
};

void BM_WriteFullTableFile(benchmark::State& bs) {
    FullTable f;
    for (auto _ : bs)
        benchmark::DoNotOptimize(files::WriteTableFile(f.state, f.path));
}
BENCHMARK(BM_WriteFullTableFile)->Unit(benchmark::kMillisecond);

// The save in its parts: the file's bytes made in memory; those bytes saved atomically (new
// file, every write checked, fdatasync, rename, the folder synced); and the same bytes written
// to a file without any sync, which leaves the syncs as the difference.
void BM_FullTableFileBytes(benchmark::State& bs) {
    FullTable f;
    for (auto _ : bs)
        benchmark::DoNotOptimize(files::TableFileBytes(f.state, u'\t', false, u','));
}
BENCHMARK(BM_FullTableFileBytes)->Unit(benchmark::kMillisecond);

void BM_SaveFullTableFileBytes(benchmark::State& bs) {
    FullTable f;
    const QByteArray bytes = files::TableFileBytes(f.state, u'\t', false, u',');
    for (auto _ : bs)
        benchmark::DoNotOptimize(files::SaveFileAtomically(f.path, bytes));
}
BENCHMARK(BM_SaveFullTableFileBytes)->Unit(benchmark::kMillisecond);

void BM_WriteFullTableFileBytesUnsynced(benchmark::State& bs) {
    FullTable f;
    const QByteArray bytes = files::TableFileBytes(f.state, u'\t', false, u',');
    for (auto _ : bs) {
        QFile file(f.path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        benchmark::DoNotOptimize(file.write(bytes));
    }
}
BENCHMARK(BM_WriteFullTableFileBytesUnsynced)->Unit(benchmark::kMillisecond);

void BM_ReadFullTableFile(benchmark::State& bs) {
    FullTable f;
    files::WriteTableFile(f.state, f.path);
    core::AppState target;
    table::FillTableSlots(target);
    for (auto _ : bs)
        benchmark::DoNotOptimize(files::ReadTableFileInto(target, f.path));
}
BENCHMARK(BM_ReadFullTableFile)->Unit(benchmark::kMillisecond);

// The numbers of the table's cells, row by row.
std::vector<double> TableNumbers(const core::TableColumns& t) {
    std::vector<double> numbers;
    for (int r = 1; r <= core::TableDataRowLimit; ++r) {
        for (int c = 1; c < t.ColCount; ++c)
            numbers.push_back(t.ColumnValues[c][r]);
    }
    return numbers;
}

void BM_TableFileToCharsLimit(benchmark::State& bs) {
    FullTable f;
    RunToCharsLimit(bs, TableNumbers(f.state.TableData));
}
BENCHMARK(BM_TableFileToCharsLimit)->Unit(benchmark::kMillisecond);

void BM_TableFileFromCharsLimit(benchmark::State& bs) {
    FullTable f;
    RunFromCharsLimit(bs, TableNumbers(f.state.TableData));
}
BENCHMARK(BM_TableFileFromCharsLimit)->Unit(benchmark::kMillisecond);

QByteArray WaveHeader(std::uint32_t dataBytes) {
    QByteArray h(
        "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0data", 40);
    for (int i = 0; i < 4; ++i)
        h.append(static_cast<char>((dataBytes >> (8 * i)) & 0xFF));
    return h;
}

// 100050 samples, or (sparse) a data chunk of nearly 1 GB of which only those are read.
void BM_ReadWaveFile(benchmark::State& bs) {
    const bool sparse = bs.range(0) != 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lyd.wav"));
    const std::uint32_t dataBytes = sparse ? (1u << 30) : 2u * 100050u;
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(WaveHeader(dataBytes));
        f.write(QByteArray(2 * 100050, '\x01'));
        f.resize(44 + static_cast<qint64>(dataBytes));
    }
    core::AppState state;
    for (auto _ : bs)
        benchmark::DoNotOptimize(files::ReadWaveFileInto(state, path));
}
BENCHMARK(BM_ReadWaveFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
