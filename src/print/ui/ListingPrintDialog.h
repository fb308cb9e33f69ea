#pragma once
// "Udskriv data" and "Udskriv tabel" ("Fudskriv"): the range of points or rows, copies and the
// memo, with the printer set-up and a preview. OK stores copies and the memo flag.

#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace velora::core {
class AppState;
}

namespace velora::print::ui {

enum class Listing { Data, Table };

struct ListingRange {
    int First = 1;
    int Last = 1;
};

class ListingPrintDialog final : public QDialog {
    Q_OBJECT
  public:
    // The fields are limited to 1..count and start at range; preview gets the range shown.
    ListingPrintDialog(core::AppState& state, Listing listing, int count, ListingRange range,
                       std::function<void()> setup, std::function<void(ListingRange)> preview,
                       QWidget* parent = nullptr);

    ListingRange Range() const;
    QSpinBox* FirstField() const { return m_first; }
    QSpinBox* LastField() const { return m_last; }
    QSpinBox* CopiesField() const { return m_copies; }
    QCheckBox* MemoBox() const { return m_memo; }
    QPushButton* OkButton() const { return m_ok; }

  private:
    void Accept();

    core::AppState& m_state;
    QSpinBox* m_first;
    QSpinBox* m_last;
    QSpinBox* m_copies;
    QCheckBox* m_memo;
    QPushButton* m_ok;
};

}  // namespace velora::print::ui
