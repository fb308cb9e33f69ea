#pragma once
// The main window's status bar: the message field and the fields "N: ", x, y and wavelength.
// Menu hints fill the whole bar and hide the fields; button hints (leading blank) leave them.

#include <QObject>

#include "core/Sinks.h"

class QLabel;
class QStatusBar;

namespace velora::core::ui {

class SteadyField;

// tQLPanel: a small sunken field of the status bar.
QLabel* MakeStatusField(const QString& name, int minimumWidth, QWidget* parent);

class StatusPanels final : public QObject, public IStatusSink {
    Q_OBJECT
  public:
    explicit StatusPanels(QStatusBar* bar);

    void ShowMessage(const QString& text) override;
    void ShowCount(const QString& text) override;
    void ShowAxisNames(const QString& x, const QString& y) override;

    // The application's hint: empty restores the fields and the last message.
    void ShowHint(const QString& hint);
    bool FieldsVisible() const;

    QLabel* MessageField() const { return m_message; }
    QLabel* CountField() const;
    QLabel* XField() const;
    QLabel* YField() const;
    QLabel* WavelengthField() const { return m_lambda; }

  private:
    QStatusBar* m_bar;
    QLabel* m_message;
    SteadyField* m_n;
    SteadyField* m_x;
    SteadyField* m_y;
    QLabel* m_lambda;
    QString m_lastMessage;  // what the message field says once a hint has gone
};

}  // namespace velora::core::ui
