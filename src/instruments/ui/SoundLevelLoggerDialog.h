#pragma once
// "Log" (TESlogForm): the sound-level logger's set-up page ("dato og tid") and its memory page
// ("læs log") with the list of stored series and the download of one series into the table.
// Downloads run from the measurement timer (kind 50), so the dialog stays responsive; "&Close",
// the close box and Esc only abort a running download, which the next tick ends.

#include <QDialog>
#include <functional>

#include "instruments/LoggerDownload.h"
#include "instruments/LoggerProtocol.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimeEdit;

namespace velora::core {
class AppState;
class MeasurementCycle;
}  // namespace velora::core

namespace velora::instruments::ui {

struct LoggerDialogHooks {
    std::function<void()> FollowTimer;  // the window's timer follows TimerEnabled
    std::function<void()> ShowTable;    // after a series arrived
};

class SoundLevelLoggerDialog final : public QDialog {
    Q_OBJECT
  public:
    SoundLevelLoggerDialog(core::AppState& state, core::MeasurementCycle& cycle,
                           LoggerDialogHooks hooks, QWidget* parent);
    ~SoundLevelLoggerDialog() override;

    void ReadStatus();
    void ReadSeries();
    // Kind 50's tick: counts the arriving bytes and finishes the download.
    void Tick();
    // "&Close": aborts a running download, or closes.
    void CloseOrAbort();
    bool Downloading() const { return m_download.Running(); }

    QTableWidget* Grid() const { return m_grid; }
    QPushButton* StatusButton() const { return m_readStatus; }
    QPushButton* SeriesButton() const { return m_readSeries; }
    QLabel* Summary() const { return m_summary; }
    QLabel* MemoryLabel() const { return m_memory; }
    QTabWidget* Pages() const { return m_pages; }

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* BuildSetupPage();
    QWidget* BuildLogPage();
    void ShowSettings();
    void StartTimer();
    void StopTimer();
    void ShowProgress(int percent);
    void ShowStatus(const QByteArray& block);
    void StoreSeries(const QByteArray& block);
    void Setup(QPushButton* button, const QByteArray& command);

    core::AppState& m_state;
    core::MeasurementCycle& m_cycle;
    LoggerDialogHooks m_hooks;
    LoggerDownload m_download;
    bool m_abort = false;
    int m_seriesCount = 0;
    LoggerSeries m_reading;  // the series being downloaded

    QTabWidget* m_pages;
    QSpinBox* m_id;
    QSpinBox* m_interval;
    QTimeEdit* m_time;
    QDateEdit* m_date;
    QComboBox* m_totalTime;
    QLineEdit* m_seriesField;
    QLabel* m_memory;
    QLabel* m_full;
    QTableWidget* m_grid;
    QPushButton* m_readStatus;
    QPushButton* m_readSeries;
    QProgressBar* m_progress;
    QLabel* m_percent;
    QLabel* m_summary;
};

}  // namespace velora::instruments::ui
