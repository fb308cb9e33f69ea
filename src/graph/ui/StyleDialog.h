#pragma once
// The format dialog "Typer: linie, mærke...": line, marker, grid and axis types as picture
// lists, colours dragged onto them from a 16-colour grid, the graph whose styles are edited, and
// the spread bars. It edits a FormatChoice; RunFormatDialog applies it on OK.

#include <QDialog>
#include <array>

#include "graph/FormatChoice.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velora::core {
class AppState;
}

namespace velora::graph::ui {

class ColourGrid;
class StylePictures;

class StyleDialog : public QDialog {
    Q_OBJECT
  public:
    explicit StyleDialog(const core::AppState& state, QWidget* parent = nullptr);

    const graph::FormatChoice& Choice() const { return m_choice; }

    QListWidget* List(graph::StyleList list) const { return m_lists[Slot(list)]; }
    QLabel* ListLabel(graph::StyleList list) const { return m_labels[Slot(list)]; }
    StylePictures* Pictures(graph::StyleList list) const { return m_pictures[Slot(list)]; }
    QComboBox* GraphBox() const { return m_graphBox; }
    QCheckBox* SpreadBox() const { return m_spreadBox; }
    ColourGrid* Colours() const { return m_colours; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

  protected:
    // Colours dropped on the lists arrive at their viewports.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static std::size_t Slot(graph::StyleList list) { return static_cast<std::size_t>(list); }
    void BuildLists();
    void Fill();
    void ChooseGraph(int index);
    void ChooseType(graph::StyleList list, int row);
    void DropColour(graph::StyleList list, const QColor& colour);

    graph::FormatChoice m_choice;
    std::array<QListWidget*, 4> m_lists{};
    std::array<QLabel*, 4> m_labels{};
    std::array<StylePictures*, 4> m_pictures{};
    QComboBox* m_graphBox = nullptr;
    QCheckBox* m_spreadBox = nullptr;
    ColourGrid* m_colours = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The command "Typer: linie, mærke...": refused while the spectrum picture is shown; on OK the
// choices go into the state and the graph is scaled or redrawn. True when OK applied them.
bool RunFormatDialog(core::AppState& state, QWidget* parent);

}  // namespace velora::graph::ui
