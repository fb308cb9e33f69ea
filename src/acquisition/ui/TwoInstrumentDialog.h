#pragma once
// "Vælg apparater": two lists of the instruments that may be read two at a time, a port for each
// (PortA, PortB), "Tilslut" and the memo the probes write into. A double click on a line connects
// and confirms.

#include <QDialog>
#include <memory>

#include "acquisition/MultiChoice.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velora::acquisition::ui {

class ProbeMemoBox;

class TwoInstrumentDialog final : public QDialog {
    Q_OBJECT
  public:
    // Opens the ports (see MultiChoice); when fewer than two are free it has warned already and
    // Choice().Usable() is false.
    explicit TwoInstrumentDialog(core::AppState& state, QWidget* parent = nullptr);
    ~TwoInstrumentDialog() override;

    MultiChoice& Choice() { return *m_choice; }
    QListWidget* ListA() const { return m_listA; }
    QListWidget* ListB() const { return m_listB; }
    QComboBox* PortA() const { return m_portA; }
    QComboBox* PortB() const { return m_portB; }
    QPushButton* ConnectButton() const { return m_connect; }
    QPushButton* OkButton() const { return m_ok; }

  private:
    void Fill();
    bool Connect();
    void Ok();
    void DoubleClicked(QListWidgetItem* item);

    core::AppState& m_state;
    ProbeMemoBox* m_memo = nullptr;
    std::unique_ptr<MultiChoice> m_choice;
    std::vector<ChoiceLine> m_lines;
    QListWidget* m_listA = nullptr;
    QListWidget* m_listB = nullptr;
    QComboBox* m_portA = nullptr;
    QComboBox* m_portB = nullptr;
    QCheckBox* m_showAll = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace velora::acquisition::ui
