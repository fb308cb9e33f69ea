#pragma once
// The small picture on the picture panel ("LampImage"): the current lamp's four main lines in
// their colours over a base line with an arrow head, and their wavelengths under it.

#include <QWidget>

#include "picture/PictureTables.h"

namespace velora::picture::ui {

class LampPicture final : public QWidget {
    Q_OBJECT
  public:
    explicit LampPicture(QWidget* parent);
    void SetRow(const LampRow& row);
    QSize sizeHint() const override { return {90, 54}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    LampRow m_row{};
};

}  // namespace velora::picture::ui
