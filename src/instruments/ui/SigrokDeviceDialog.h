#pragma once
// "sigrok-enhed": the driver (and connection) typed or none, "Søg" lists what libsigrok finds,
// a device and one of its analog channels are picked and "Tilslut" connects it. Searching and
// connecting run on a worker thread; the dialog stays live and shows that it waits.

#include <QDialog>
#include <future>

#include "instruments/SigrokChoice.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core

namespace velora::instruments::ui {

class SigrokDeviceDialog final : public QDialog {
  public:
    // memo: the instrument choice dialog's, which gets the connection's lines.
    SigrokDeviceDialog(core::AppState& state, SigrokSource& source, core::IMemoSink& memo,
                       QWidget* parent = nullptr);
    ~SigrokDeviceDialog() override;

    QLineEdit* SpecField() const { return m_spec; }
    QPushButton* SearchButton() const { return m_search; }
    QPushButton* ConnectButton() const { return m_connect; }
    QListWidget* Devices() const { return m_devices; }
    QComboBox* Channels() const { return m_channels; }
    QLabel* Message() const { return m_message; }
    // True while a search or a connection runs on the worker.
    bool Busy() const { return m_scan.valid() || m_connection.valid(); }

  private:
    void Search();
    void Connect();
    void Poll();
    void ShowDevices();
    void SetBusy(bool busy, const QString& text);

    core::AppState& m_state;
    SigrokSource& m_source;
    core::IMemoSink& m_memo;
    SigrokChoice m_choice;
    QLineEdit* m_spec = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_connect = nullptr;
    QListWidget* m_devices = nullptr;
    QComboBox* m_channels = nullptr;
    QLabel* m_message = nullptr;
    QTimer* m_poll = nullptr;
    std::future<SigrokScan> m_scan;
    std::future<SigrokConnection> m_connection;
};

// Fills the task slots that connect a sigrok device from the instrument choice and close it
// when another instrument is chosen.
void FillSigrokSlots(core::AppState& state, SigrokSource& source, QWidget* parent);

}  // namespace velora::instruments::ui
