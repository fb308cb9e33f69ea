#pragma once
// "Vælg et apparat": the catalogue list with its supplier and subject filters, the open ports,
// "&Tilslut" and the box where the probe writes what it does.

#include <QDialog>
#include <array>
#include <memory>

#include "acquisition/ApparatusChoice.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class QPushButton;

namespace velora::core {
class AppState;
}

namespace velora::acquisition::ui {

class ProbeMemoBox;

class ApparatusChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    // Opens the ports of the scan range (see ApparatusChoice); Finish the choice after exec.
    ApparatusChoiceDialog(core::AppState& state, QWidget* parent = nullptr);
    ~ApparatusChoiceDialog() override;

    ApparatusChoice& Choice() { return *m_choice; }
    QListWidget* List() const { return m_list; }
    QRadioButton* PortButton(int index) const { return m_ports[static_cast<std::size_t>(index)]; }
    QPushButton* ConnectButton() const { return m_connect; }
    QPushButton* OkButton() const { return m_ok; }
    ProbeMemoBox* MemoBox() const { return m_memo; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillCombo();
    void ShowList();
    void Connect(ConnectTrigger trigger);
    void Ok();
    void ShowColour();

    ProbeMemoBox* m_memo = nullptr;
    std::unique_ptr<ApparatusChoice> m_choice;
    QRadioButton* m_bySupplier = nullptr;
    QRadioButton* m_bySubject = nullptr;
    QComboBox* m_filter = nullptr;
    QCheckBox* m_showAll = nullptr;
    QListWidget* m_list = nullptr;
    std::array<QRadioButton*, 8> m_ports{};
    QPushButton* m_connect = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace velora::acquisition::ui
