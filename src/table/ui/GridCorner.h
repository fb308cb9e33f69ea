#pragma once
// The cell where the column headers meet the row numbers, drawn like a header section. It lies
// over the view's own corner, which cannot show a text ("Nr").

#include <QWidget>

class QTableView;

namespace velora::table::ui {

class GridCorner final : public QWidget {
    Q_OBJECT
  public:
    explicit GridCorner(QWidget* parent);
    void SetText(const QString& text);
    QString Text() const { return m_text; }
    // Lies over the corner of view, inside its frame; the view calls this when its headers move.
    void PlaceOver(const QTableView& view);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString m_text;
};

}  // namespace velora::table::ui
