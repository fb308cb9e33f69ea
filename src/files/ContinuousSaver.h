#pragma once
// "Gem data løbende som...": a running measurement writes its points into a graph file while
// they are measured. The file gets the header when the run is prepared, one row per stored
// point (flushed at once), and is closed at the end of the run. The first write error stops the
// saving and is reported once; the end of a failed save is not reported as a success.

#include <cstdint>
#include <memory>

#include "files/TextFile.h"

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::files {

struct TaskFiles;

class ContinuousSaver {
  public:
    explicit ContinuousSaver(TaskFiles& files) : m_files(files) {}

    // Asks the name ("Gem data løbende som..."), creates the file with header lines 1..3.
    // False when cancelled (nothing is written) or when the file could not be written ("Fejl
    // ved skrivning til fil" has been shown); SaveContinuously is then off.
    bool Start(core::AppState& state);
    // Appends point k (x, y and the extra columns that are on).
    void AppendRow(core::AppState& state, std::uint32_t k);
    // Closes the file; "Data gemt i: " + the name when everything was written.
    void End(core::AppState& state);

  private:
    void Failed(core::AppState& state);
    TaskFiles& m_files;
    std::unique_ptr<AppendFile> m_file;  // open from Start until End or the first error
};

// Fills the cycle's three continuous-save hooks with the saver; it must outlive the cycle.
void InstallContinuousSave(core::MeasurementCycle& cycle, ContinuousSaver& saver);

}  // namespace velora::files
