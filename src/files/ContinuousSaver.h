#pragma once
// "Gem data løbende som...": a running measurement writes its points into a graph file while
// they are measured. The file gets the header when the run is prepared, one row per stored
// point (flushed at once), and is closed at the end of the run. The first write error stops the
// saving and is reported once; the end of a failed save is not reported as a success.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "files/TextFile.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::files {

struct DataFileState;
struct TaskFiles;

class ContinuousSaver {
  public:
    explicit ContinuousSaver(TaskFiles& files) : m_files(files) {}

    // Asks the name ("Gem data løbende som..."), creates the file with header lines 1..3.
    // False when cancelled (nothing is written) or when the file could not be written ("Fejl
    // ved skrivning til fil" has been shown); SaveContinuously is then off.
    bool Start(core::AppState& state);
    // "Gem tabel løbende som...", the table form for the table-measurement modes: a ".TXT" file
    // with the table's header lines; rows follow with AppendTableRow, End closes it. On success
    // the run's clock starts now.
    bool StartTable(core::AppState& state);
    // Appends the table's grid row (numbers and texts, as the table file writes them).
    void AppendTableRow(core::AppState& state, int gridRow);
    // Appends point k (x, y and the extra columns that are on).
    void AppendRow(core::AppState& state, std::uint32_t k);
    // Closes the file; "Data gemt i: " + the name when everything was written.
    void End(core::AppState& state);

  private:
    using HeaderMaker = std::function<QByteArray(const core::AppState&, const DataFileState&)>;
    // Asks the name of a file of type ext and creates it with the header lines.
    bool AskAndCreate(core::AppState& state, const QString& title, const QString& ext,
                      const HeaderMaker& header);
    void Failed(core::AppState& state);
    TaskFiles& m_files;
    std::unique_ptr<AppendFile> m_file;  // open from Start until End or the first error
};

// Fills the cycle's three continuous-save hooks with the saver; it must outlive the cycle.
void InstallContinuousSave(core::MeasurementCycle& cycle, ContinuousSaver& saver);

}  // namespace velora::files
