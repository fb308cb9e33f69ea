#pragma once
// "Velora Memo": the tool window where analysis results are written line by line.

#include <QFont>
#include <QWidget>

#include "core/Sinks.h"

class QPlainTextEdit;
class QShowEvent;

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
    // The text's font, chosen on first need (the memo's first show, a printout, the terminal's
    // size bar): finding it loads a font, which the program's first picture need not wait for
    // while the memo starts hidden.
    QFont TextFont();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ChooseFont();

    QPlainTextEdit* m_memo;
    bool m_fontChosen = false;
};

}  // namespace velora::core::ui
