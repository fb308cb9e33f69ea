#pragma once
// The axes dialog "Skalering af akser": page "Akser" with the frame's eight fields, the axis names
// and the title; page "Alarm" with the Ymax/Ymin alarms and the held axes. It edits a copy of the
// settings; RunScaleDialog puts them into the state on OK.

#include <QDialog>
#include <array>

#include "graph/AxesSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace velora::core {
class AppState;
}

namespace velora::graph::ui {

class ColourGrid;

class AxesDialog : public QDialog {
    Q_OBJECT
  public:
    AxesDialog(core::AppState& state, QWidget* parent = nullptr);

    const AxesSettings& Result() const { return m_result; }

    QLineEdit* Field(int field) const { return m_fields[static_cast<std::size_t>(field)]; }
    QLineEdit* AlarmValue(bool ymax) const { return ymax ? m_maxValue : m_minValue; }
    QCheckBox* AlarmOn(bool ymax) const { return ymax ? m_maxOn : m_minOn; }
    QLineEdit* XText() const { return m_xText; }
    QLineEdit* YText() const { return m_yText; }
    QLineEdit* TitleText() const { return m_title; }
    QCheckBox* HoldBox() const { return m_hold; }
    QTabWidget* Pages() const { return m_pages; }
    QPushButton* OkButton() const { return m_ok; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildAxesPage();
    QWidget* BuildAlarmPage();
    void Fill();
    void ShowAlarmColours();
    void Accept();

    core::AppState& m_state;
    AxesSettings m_opened;
    AxesSettings m_result;
    AxesFieldTexts m_shown;
    std::array<QLineEdit*, AxisFieldCount> m_fields{};
    QLineEdit* m_xText = nullptr;
    QLineEdit* m_yText = nullptr;
    QLineEdit* m_title = nullptr;
    QCheckBox* m_maxOn = nullptr;
    QCheckBox* m_minOn = nullptr;
    QLineEdit* m_maxValue = nullptr;
    QLineEdit* m_minValue = nullptr;
    QComboBox* m_maxAction = nullptr;
    QComboBox* m_minAction = nullptr;
    ColourGrid* m_colours = nullptr;
    QCheckBox* m_hold = nullptr;
    QTabWidget* m_pages = nullptr;
    QPushButton* m_ok = nullptr;
};

// "Skalering af akser": refused while the spectrum picture is shown. On OK the frame, alarms,
// names, title and held axes go into the state, the labels are rebuilt and the graph redrawn.
// True when OK applied them.
bool RunScaleDialog(core::AppState& state, QWidget* parent);

}  // namespace velora::graph::ui
