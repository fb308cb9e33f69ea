#pragma once
// One opening of the instrument choice dialog, without widgets: the ports it opens and offers,
// the list and its filters, connecting (the probe, then the other open ports), OK and Cancel,
// and what a confirmed choice sets up in the main window. Cancel puts back everything the
// dialog changed: the store and its names, the saved mark, the instrument, its line and port.

#include <QString>
#include <array>
#include <vector>

#include "acquisition/ChoiceList.h"
#include "acquisition/InstrumentMenus.h"
#include "core/SerialState.h"
#include "core/Settings.h"
#include "core/ShellState.h"

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::acquisition {

enum class ConnectTrigger { Button, DoubleClick, Ok };
enum class MemoColour { Black, Red, Green };

class ApparatusChoice {
  public:
    // Opens the ports of the scan range and prepares the dialog: the open ports offered, one
    // of them current, the list filled by supplier.
    ApparatusChoice(core::AppState& state, core::IMemoSink& memo);
    ApparatusChoice(const ApparatusChoice&) = delete;
    ApparatusChoice& operator=(const ApparatusChoice&) = delete;

    // Port indices 0..7 that are open and offered, and the one selected.
    const std::vector<int>& OfferedPorts() const { return m_offered; }
    int SelectedPort() const;
    void SelectPort(int index);

    const ChoiceList& List() const { return m_list; }
    bool BySubject() const { return m_bySubject; }
    int Filter() const;
    bool ShowAll() const { return m_showAll; }
    // Refill with a filter (combo index + 1), the other filter kind, or "Vis alle apparater:".
    void SetFilter(int filter);
    void SetBySubject(bool bySubject);
    void SetShowAll(bool showAll);
    void SelectLine(int line);
    void TypeKey(QChar key);

    // "&Tilslut", a double click on a line, or OK while not connected.
    void Connect(ConnectTrigger trigger);
    // OK: true when the dialog may close (an instrument is connected); otherwise it connects
    // and stays open.
    bool Accept();
    bool Connected() const;
    MemoColour Colour() const { return m_colour; }

    // Ends the opening: ports not chosen are closed, and a confirmed choice sets up the main
    // window's state; a cancelled one puts everything back. Returns the menu set-up of the
    // chosen instrument (confirmed only).
    InstrumentMenuSetup Finish(bool ok);
    // After Finish: whether the new instrument was taken (OK, connected, and unsaved points
    // given up only with the user's agreement).
    bool Confirmed() const { return m_confirmed; }
    // The instrument chosen before the dialog, whose menu a confirmed choice removes.
    int PreviousNumber() const { return m_before.Shell.ApparatusNumber; }

  private:
    // What the dialog's connecting and the choice's set-up may change.
    struct StoreFields {
        std::uint32_t PointCount = 0;
        std::uint16_t ShownCount = 0;
        std::int32_t MaxPoints = 0;
        std::uint16_t TableRowCount = 0;
        std::uint32_t RangeFirst = 1;
        std::uint32_t RangeLast = 0;
        QString XName, YName, XLabel, YLabel, Title, FileExtension;
    };
    struct Snapshot {
        StoreFields Store;
        core::ShellState Shell;
        core::ApparatusSettings Apparatus;
        core::LineSettings Line;
        std::uint16_t ExpectedReplyLength = 0;
        std::uint16_t ExpectedLineCount = 0;
        int CurrentPort = -1;
        double Interval = 0.0;
        double XFactor = 1.0;
        double ChangeThreshold = 0.0;
    };

    void Refill();
    void ScanOtherPorts();
    void RestoreSnapshot();

    core::AppState& m_state;
    core::IMemoSink& m_memo;
    Snapshot m_before;
    std::array<bool, core::ComPortCount> m_openBefore{};
    std::vector<int> m_offered;
    ChoiceList m_list;
    bool m_bySubject = false;
    bool m_showAll = false;
    bool m_confirmed = false;
    MemoColour m_colour = MemoColour::Black;
};

}  // namespace velora::acquisition
