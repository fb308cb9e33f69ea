#pragma once
// "Vælg apparat 1..8": one instrument list per port ("COM 1" .. "COM 8"), "Vis alle apparater",
// "Tilslut" and the memo the probes write into.

#include <QDialog>
#include <array>
#include <memory>

#include "acquisition/MultiChoice.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace velora::acquisition::ui {

class ProbeMemoBox;

class SeveralInstrumentDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit SeveralInstrumentDialog(core::AppState& state, QWidget* parent = nullptr);
    ~SeveralInstrumentDialog() override;

    MultiChoice& Choice() { return *m_choice; }
    QComboBox* PortBox(int port) const { return m_boxes[static_cast<std::size_t>(port)]; }
    QPushButton* ConnectButton() const { return m_connect; }

  private:
    void Fill();
    bool Connect();
    void Ok();

    core::AppState& m_state;
    ProbeMemoBox* m_memo = nullptr;
    std::unique_ptr<MultiChoice> m_choice;
    std::vector<ChoiceLine> m_lines;
    std::array<QComboBox*, core::ComPortCount> m_boxes{};
    QCheckBox* m_showAll = nullptr;
    QPushButton* m_connect = nullptr;
};

}  // namespace velora::acquisition::ui
