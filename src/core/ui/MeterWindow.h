#pragma once
// "Meter:": the tool window that shows the latest reading in large digits during a run.

#include <QWidget>

class QLabel;

namespace velora::core::ui {

class MeterWindow final : public QWidget {
    Q_OBJECT
  public:
    explicit MeterWindow(QWidget* mainWindow);
    // Switching the meter on: the caption ("Meter:" and the y name), the digits' size, no text.
    void Open(const QString& caption, int pointSize);
    void ShowReading(const QString& text);
    QLabel* Reading() const { return m_reading; }

  private:
    QLabel* m_reading;
};

}  // namespace velora::core::ui
