/*
 * Builds the format dialog around a FormatChoice made from the state. It has a graph chooser, a
 * spread check box, four picture lists for line, marker, grid and axis types, a colour grid, and
 * OK and Cancel. Changing the graph, picking a type or dropping a colour first updates the choice,
 * and then Fill writes the whole choice back into the widgets with their signals blocked, so the
 * widgets always show the choice. Colours reach the lists by drag and drop through eventFilter on
 * the lists' viewports. RunFormatDialog applies the choice to the state only on OK.
 */
#include "graph/ui/StyleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "graph/ui/ColourGrid.h"
#include "graph/ui/StylePictures.h"

namespace velora::graph::ui {

namespace {

using graph::StyleList;

// BuildLists stores each list at its position i here, while the rest of the dialog looks lists up
// by Slot(kind). So kLists[i] must be the kind whose enum value is i.
constexpr std::array<StyleList, 4> kLists = {StyleList::Line, StyleList::Marker, StyleList::Grid,
                                             StyleList::Axis};

struct ListFace {
    const char* Name;
    const char16_t* Label;
};
// Object name and label for each list, in the order of kLists.
constexpr std::array<ListFace, 4> kFaces = {{
    {"LinieList", u"linietype"},
    {"MaerkeList", u"mærketype"},
    {"GitterList", u"gittertype"},
    {"AkseList", u"aksetype"},
}};

QString Number(int n) {
    return core::IntegerText(n);
}

}  // namespace

StyleDialog::StyleDialog(const core::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_choice(state) {
    setObjectName(QStringLiteral("FLinie"));
    setWindowTitle(QStringLiteral("Typer: linie, mærke..."));

    m_graphBox = new QComboBox(this);
    m_graphBox->setObjectName(QStringLiteral("GrafBox"));
    // There is one entry for each graph number the choice offers, shown as "Graf k". ChooseGraph
    // later receives the combo index, not k.
    for (int k : m_choice.Graphs())
        m_graphBox->addItem(QStringLiteral("Graf ") + Number(k));
    m_graphBox->setEnabled(m_choice.GraphChooserEnabled());

    m_spreadBox = new QCheckBox(QStringLiteral("Spredning"), this);
    m_spreadBox->setObjectName(QStringLiteral("SpredningBox"));
    const QString spreadHint = QStringLiteral("±rod(N) ved radioaktivitetsmålinger");
    m_spreadBox->setToolTip(spreadHint);
    m_spreadBox->setStatusTip(spreadHint);

    BuildLists();

    m_colours = new ColourGrid(this);
    m_colours->setObjectName(QStringLiteral("ColorGrid1"));
    m_colours->setToolTip(QStringLiteral("Træk en farve hen på en af listerne"));
    auto* colourLabel = new QLabel(QStringLiteral("farve (træk den hen på en liste):"), this);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Annuller"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));

    auto* top = new QHBoxLayout;
    top->addWidget(m_graphBox);
    top->addStretch(1);
    top->addWidget(m_spreadBox);

    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(14);
    for (std::size_t i = 0; i < kLists.size(); ++i) {
        const int column = static_cast<int>(i);
        lists->addWidget(m_labels[i], 0, column);
        lists->addWidget(m_lists[i], 1, column, Qt::AlignTop | Qt::AlignLeft);
    }
    lists->setRowStretch(1, 1);

    auto* colours = new QHBoxLayout;
    colours->addWidget(colourLabel);
    colours->addWidget(m_colours);
    colours->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(4);
    layout->addLayout(lists);
    layout->addSpacing(4);
    layout->addLayout(colours);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Fill();

    // Signals are connected only after the first Fill, so setting up the widgets does not call
    // back into the choice.
    connect(m_graphBox, &QComboBox::currentIndexChanged, this, &StyleDialog::ChooseGraph);
    // The spread toggle only updates the choice; the widgets are not refilled.
    connect(m_spreadBox, &QCheckBox::toggled, this,
            [this](bool on) { m_choice.SetShowSpread(on); });
    for (StyleList list : kLists) {
        connect(m_lists[Slot(list)], &QListWidget::currentRowChanged, this,
                [this, list](int row) { ChooseType(list, row); });
    }
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void StyleDialog::BuildLists() {
    for (std::size_t i = 0; i < kLists.size(); ++i) {
        const StyleList kind = kLists[i];
        auto* list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(kFaces[i].Name));
        auto* pictures = new StylePictures(kind, list);
        // The picture size depends on the list kind and the horizontal logical DPI.
        pictures->SetPictureSize(StylePictures::PictureSize(kind, logicalDpiX()));
        list->setItemDelegate(pictures);
        // Rows are labelled from 1 ("1:", "2:", ...), while the positions passed to the choice are
        // row indices from 0.
        for (int n = 1; n <= graph::StyleListCount(kind); ++n) {
            list->addItem(Number(n) + QLatin1Char(':'));
        }
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Every picture stays in sight: the list is exactly as tall as its rows.
        const int frame = 2 * list->frameWidth();
        // Width is the column hint plus the frame on both sides. Height is one row's hint times
        // the row count plus the frame: rows 20 px high, 8 rows and a frame of 1 give 20*8 + 2 =
        // 162.
        list->setFixedSize(list->sizeHintForColumn(0) + frame,
                           list->sizeHintForRow(0) * list->count() + frame);
        // Drops arrive at the viewport, so the viewport accepts drops and the dialog filters its
        // events.
        list->viewport()->setAcceptDrops(true);
        list->viewport()->installEventFilter(this);

        auto* label = new QLabel(QString::fromUtf16(kFaces[i].Label), this);
        label->setBuddy(list);
        m_lists[i] = list;
        m_labels[i] = label;
        m_pictures[i] = pictures;
    }
}

// Puts the choice into the widgets; the widgets' signals stay quiet meanwhile.
void StyleDialog::Fill() {
    const QSignalBlocker graphBlocker(m_graphBox);
    m_graphBox->setCurrentIndex(m_choice.GraphIndex());
    const QSignalBlocker spreadBlocker(m_spreadBox);
    m_spreadBox->setChecked(m_choice.ShowSpread());
    for (StyleList kind : kLists) {
        QListWidget* list = m_lists[Slot(kind)];
        const QSignalBlocker blocker(list);
        // A negative position means no type is chosen: there is no current row and the selection
        // is cleared.
        const int position = m_choice.Position(kind);
        list->setCurrentRow(position);
        if (position < 0)
            list->clearSelection();
        m_pictures[Slot(kind)]->SetColour(m_choice.Colour(kind));
        list->viewport()->update();
    }
    // While the choice reports the axes locked, the grid and axis lists and their labels are
    // disabled, and eventFilter refuses colour drops on them.
    const bool open = !m_choice.AxesLocked();
    for (StyleList kind : {StyleList::Grid, StyleList::Axis}) {
        m_lists[Slot(kind)]->setEnabled(open);
        m_labels[Slot(kind)]->setEnabled(open);
    }
}

void StyleDialog::ChooseGraph(int index) {
    // Changing the graph can change every list's position and colour, so the whole dialog is
    // refilled.
    m_choice.ChooseGraph(index);
    Fill();
}

void StyleDialog::ChooseType(StyleList list, int row) {
    m_choice.SetPosition(list, row);
    Fill();
}

void StyleDialog::DropColour(StyleList list, const QColor& colour) {
    // The dropped QColor is converted to the choice's colour value, and the refill repaints the
    // list's pictures in it.
    m_choice.SetColour(list, graph::FromQColor(colour));
    Fill();
}

bool StyleDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only drag enter, drag move and drop are handled here; every other event is passed on.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QDialog::eventFilter(watched, event);
    }
    for (StyleList kind : kLists) {
        QListWidget* list = m_lists[Slot(kind)];
        if (watched != list->viewport())
            continue;
        auto* drop = static_cast<QDropEvent*>(event);
        // A drag that carries no colour, or one over a disabled list, is refused but still
        // consumed.
        if (!drop->mimeData()->hasColor() || !list->isEnabled()) {
            drop->ignore();
            return true;
        }
        // Enter and move only accept the drag as a copy; the colour changes only on the drop.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop)
            DropColour(kind, qvariant_cast<QColor>(drop->mimeData()->colorData()));
        return true;
    }
    // Drag events on other objects fall through to the base class.
    return QDialog::eventFilter(watched, event);
}

bool RunFormatDialog(core::AppState& state, QWidget* parent) {
    // When the format dialog is not allowed, no dialog opens and the result is false.
    if (!graph::FormatDialogAllowed(state))
        return false;
    StyleDialog dialog(state, parent);
    // Cancel leaves the state as it was: the dialog only ever changed its own copy.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // ApplyFormat reports whether the axis type changed, and FinishFormat receives that flag.
    const bool axisTypeChanged = graph::ApplyFormat(state, dialog.Choice());
    graph::FinishFormat(state, axisTypeChanged);
    return true;
}

}  // namespace velora::graph::ui
