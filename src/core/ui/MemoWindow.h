#pragma once
// "Velora Memo": the tool window where analysis results are written line by line.

#include <QWidget>

#include "core/Sinks.h"

class QPlainTextEdit;

namespace velora::core::ui {

class MemoWindow final : public QWidget, public IMemoSink {
    Q_OBJECT
  public:
    explicit MemoWindow(QWidget* mainWindow);

    void Append(const QString& line) override;
    void ReplaceLastLine(const QString& line) override;
    void Clear() override;
    QStringList Lines() const override;
    QPlainTextEdit* Memo1() const { return m_memo; }

  private:
    QPlainTextEdit* m_memo;
};

}  // namespace velora::core::ui
