#pragma once
// The dialog's box for the probe's lines. It paints each line at once, because the probe holds
// the event loop while it waits for the instrument.

#include <QPlainTextEdit>

#include "core/Sinks.h"

namespace velora::acquisition::ui {

class ProbeMemoBox : public QPlainTextEdit, public core::IMemoSink {
    Q_OBJECT
  public:
    explicit ProbeMemoBox(QWidget* parent = nullptr);

    void Append(const QString& line) override;
    void Clear() override;
    QStringList Lines() const override;
    void SetTextColour(const QColor& colour);
};

}  // namespace velora::acquisition::ui
