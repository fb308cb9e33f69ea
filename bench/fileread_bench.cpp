// Reading a data file at the size cap from disk, the whole way the program opens one: the bounded
// read, the lines, the parse and the commit into the store. Three kinds of file: nothing but
// empty lines, short rows (all but 4396 of them past the row cap) and memo lines.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/AppState.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/TextFile.h"

namespace {

using namespace velora;

const QByteArray kHeader = "VELORA,1,titel,1\r\nnavn,0,2,0,2\r\nx/s,y/m\r\n";

// A file of exactly the cap: the header, then `line` repeated (the last one cut to fit).
QString WriteCapFile(const QTemporaryDir& dir, const char* name, const QByteArray& line) {
    QByteArray bytes = kHeader;
    bytes.reserve(files::MaxDataFileBytes);
    while (bytes.size() + line.size() <= files::MaxDataFileBytes)
        bytes += line;
    bytes += QByteArray(files::MaxDataFileBytes - bytes.size(), '\n');
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

void ReadCapFile(benchmark::State& bs, const QByteArray& line) {
    QTemporaryDir dir;
    const QString path = WriteCapFile(dir, "cap.DAT", line);
    if (path.isEmpty()) {
        bs.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : bs) {
        core::AppState state;
        files::DataFileState files;
        const files::ReadOutcome r = files::ReadDataFile(state, files, path);
        if (!r.Ok)
            bs.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(state.Store.PointCount);
    }
    bs.counters["MB"] = static_cast<double>(files::MaxDataFileBytes) / (1024 * 1024);
}

void BM_ReadCapFileOfEmptyLines(benchmark::State& bs) {
    ReadCapFile(bs, "\r\n");
}
BENCHMARK(BM_ReadCapFileOfEmptyLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadCapFileOfShortRows(benchmark::State& bs) {
    ReadCapFile(bs, "1,2\r\n");
}
BENCHMARK(BM_ReadCapFileOfShortRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadCapFileOfMemoLines(benchmark::State& bs) {
    ReadCapFile(bs, "\"en note\r\n");
}
BENCHMARK(BM_ReadCapFileOfMemoLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
