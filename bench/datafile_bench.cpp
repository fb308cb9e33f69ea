// Writing and reading a full graph file: 4396 points in 19 columns. Making the bytes, parsing
// them, committing into the store, and the whole save and load through the disk.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "FullStore.h"
#include "NumberLimits.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/GraphFile.h"
#include "files/TextFile.h"

namespace {

using namespace velora;

struct FullFile {
    core::AppState state;
    files::DataFileState fileState;
    FullFile() {
        FillFullStoreWithSines(state);
        // The file holds x and 19 y values a row: columns 2..18 are the extra ones it can carry.
        state.Store.ColumnOn[19] = 0;
    }
};

void BM_GraphFileBytes(benchmark::State& bs) {
    FullFile f;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(files::GraphFileBytes(f.state, f.fileState, u'\t'));
    }
}
BENCHMARK(BM_GraphFileBytes)->Unit(benchmark::kMillisecond);

void BM_ParseGraphFile(benchmark::State& bs) {
    FullFile f;
    const QByteArray bytes = files::GraphFileBytes(f.state, f.fileState, u'\t');
    for (auto _ : bs)
        benchmark::DoNotOptimize(files::ParseGraphFile(bytes, u','));
    bs.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseGraphFile)->Unit(benchmark::kMillisecond);

void BM_ParseAndCommitGraphFile(benchmark::State& bs) {
    FullFile f;
    const QByteArray bytes = files::GraphFileBytes(f.state, f.fileState, u'\t');
    core::AppState target;
    files::DataFileState targetFiles;
    for (auto _ : bs) {
        const files::LoadedGraph g = files::ParseGraphFile(bytes, u',');
        files::CommitGraph(target, targetFiles, g);
    }
}
BENCHMARK(BM_ParseAndCommitGraphFile)->Unit(benchmark::kMillisecond);

void BM_SaveGraphFile(benchmark::State& bs) {
    FullFile f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.DAT"));
    for (auto _ : bs)
        files::WriteDataFile(f.state, f.fileState, path, u'\t');
}
BENCHMARK(BM_SaveGraphFile)->Unit(benchmark::kMillisecond);

void BM_LoadGraphFile(benchmark::State& bs) {
    FullFile f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.DAT"));
    files::WriteDataFile(f.state, f.fileState, path, u'\t');
    core::AppState target;
    files::DataFileState targetFiles;
    for (auto _ : bs)
        benchmark::DoNotOptimize(files::ReadDataFile(target, targetFiles, path));
}
BENCHMARK(BM_LoadGraphFile)->Unit(benchmark::kMillisecond);

// The numbers the file holds: x and the y columns that are on, point by point.
std::vector<double> FileNumbers(const core::AppState& state) {
    const auto& s = state.Store;
    std::vector<double> numbers;
    for (std::uint32_t i = 1; i <= s.PointCount; ++i) {
        numbers.push_back(s.XData[i]);
        for (int k = 1; k <= core::ColumnCount; ++k) {
            if (s.ColumnOn[k])
                numbers.push_back(s.YData[k][i]);
        }
    }
    return numbers;
}

void BM_GraphFileToCharsLimit(benchmark::State& bs) {
    FullFile f;
    RunToCharsLimit(bs, FileNumbers(f.state));
}
BENCHMARK(BM_GraphFileToCharsLimit)->Unit(benchmark::kMillisecond);

void BM_GraphFileFromCharsLimit(benchmark::State& bs) {
    FullFile f;
    RunFromCharsLimit(bs, FileNumbers(f.state));
}
BENCHMARK(BM_GraphFileFromCharsLimit)->Unit(benchmark::kMillisecond);

}  // namespace
