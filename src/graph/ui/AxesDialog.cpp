// The axes dialog. Every number goes through AxesSettings: the dialog fills the fields from
// FieldTexts and hands the typed texts to CheckAxesFields on OK, so no value is worked out here.

#include "graph/ui/AxesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/ui/DialogButtons.h"
#include "graph/Colours.h"
#include "graph/FormatChoice.h"
#include "graph/ui/ColourGrid.h"

namespace velora::graph::ui {

namespace {

// The item index is the stored alarm action. Fill selects it from YmaxAlarmAction or
// YminAlarmAction, and Accept writes currentIndex back, so the order of these three items fixes
// what each stored number means.
QComboBox* ActionBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItems(
        {QStringLiteral("ingen"), QStringLiteral("lydsignal"), QStringLiteral("stop måling")});
    return box;
}

}  // namespace

// Copies the frame, alarms, names, title, held-axes flag and axis transform out of the state. The
// state itself is not written while the dialog is open.
AxesDialog::AxesDialog(core::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state) {
    setObjectName(QStringLiteral("FScale"));
    setWindowTitle(QStringLiteral("Skalering af akser"));
    const auto& store = state.Store;
    m_opened.Frame = state.Graphics.Frame;
    m_opened.Alarms = state.Graphics.Alarms;
    m_opened.XName = store.XName;
    m_opened.YName = store.YName;
    m_opened.Title = store.Title;
    m_opened.HoldAxes = state.Graphics.HoldAxes;
    m_opened.AxisTransform = store.AxisTransform;
    // m_result begins equal to m_opened. Until OK, only colour drops change it; Accept starts from
    // it so those colours survive.
    m_result = m_opened;

    m_pages = new QTabWidget(this);
    m_pages->addTab(BuildAxesPage(), QStringLiteral("Akser"));
    m_pages->addTab(BuildAlarmPage(), QStringLiteral("Alarm"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    m_ok = core::ui::AddOkCancelRow(*this, *layout);

    // Fill writes into widgets of both pages, so it must run after both are built.
    Fill();
    // OK goes through Accept rather than straight to accept, so fields that fail the check keep
    // the dialog open.
    connect(m_ok, &QPushButton::clicked, this, &AxesDialog::Accept);
}

QWidget* AxesDialog::BuildAxesPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Column 0 holds the X and Y row labels, so the four headings start at column 1.
    const char16_t* heads[] = {u"minimum", u"maximum", u"origo", u"enhed"};
    for (int c = 0; c < 4; ++c) {
        grid->addWidget(new QLabel(QString::fromUtf16(heads[c]), page), 0, c + 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("X"), page), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Y"), page), 2, 0);
    const char* names[] = {"XminEdit", "XmaxEdit", "XorigoEdit", "XenhedEdit",
                           "YminEdit", "YmaxEdit", "YorigoEdit", "YenhedEdit"};
    // Field f goes to row 1 + f / 4 and column 1 + f % 4, so fields 0 to 3 form the X row and 4 to
    // 7 the Y row. For example, f = 6 (YorigoEdit) lands in row 2, column 3. The index f is also
    // the index into m_shown.Text and the typed texts.
    for (int f = 0; f < AxisFieldCount; ++f) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(names[f]));
        m_fields[static_cast<std::size_t>(f)] = edit;
        grid->addWidget(edit, 1 + f / 4, 1 + f % 4);
    }
    m_xText = new QLineEdit(page);
    m_yText = new QLineEdit(page);
    m_title = new QLineEdit(page);
    grid->addWidget(new QLabel(QStringLiteral("Xtext:"), page), 3, 0);
    grid->addWidget(m_xText, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ytext:"), page), 4, 0);
    grid->addWidget(m_yText, 4, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Titel:"), page), 5, 0);
    grid->addWidget(m_title, 5, 1, 1, 4);
    return page;
}

QWidget* AxesDialog::BuildAlarmPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_maxOn = new QCheckBox(QStringLiteral("Ymax"), page);
    m_minOn = new QCheckBox(QStringLiteral("Ymin"), page);
    m_maxValue = new QLineEdit(page);
    m_minValue = new QLineEdit(page);
    m_maxValue->setObjectName(QStringLiteral("YmaxAlarmEdit"));
    m_minValue->setObjectName(QStringLiteral("YminAlarmEdit"));
    m_maxAction = ActionBox(page);
    m_minAction = ActionBox(page);
    // With the filter installed, a colour dropped on either value field is handled by eventFilter
    // instead of the line edit.
    for (QLineEdit* edit : {m_maxValue, m_minValue}) {
        edit->setAcceptDrops(true);
        edit->installEventFilter(this);
    }
    grid->addWidget(m_maxOn, 0, 0);
    grid->addWidget(m_maxValue, 0, 1);
    grid->addWidget(m_maxAction, 0, 2);
    grid->addWidget(m_minOn, 1, 0);
    grid->addWidget(m_minValue, 1, 1);
    grid->addWidget(m_minAction, 1, 2);
    m_colours = new ColourGrid(page);
    m_colours->setObjectName(QStringLiteral("ColorGrid1"));
    grid->addWidget(new QLabel(QStringLiteral(" Klik og drop farve på værdi"), page), 2, 0, 1, 3);
    grid->addWidget(m_colours, 3, 0, 1, 3);
    m_hold = new QCheckBox(QStringLiteral("Fasthold akseindstilling"), page);
    const QString hint = QStringLiteral(" slås fra ved autoscale, nyt apparat, hent opgave...");
    m_hold->setToolTip(hint);
    m_hold->setStatusTip(hint);
    // The held-axes box can be changed only for timed readings. Otherwise Fill still shows the
    // stored flag and Accept writes it back unchanged.
    m_hold->setEnabled(m_state.Run.AcquisitionKind == core::AcquireTimedReading);
    grid->addWidget(m_hold, 4, 0, 1, 3);
    return page;
}

void AxesDialog::Fill() {
    const QChar sep = m_state.Config.DecimalSeparator;
    // m_shown is kept because Accept hands these texts, along with the typed ones, to
    // CheckAxesFields.
    m_shown = FieldTexts(m_opened, sep);
    for (int f = 0; f < AxisFieldCount; ++f) {
        const auto i = static_cast<std::size_t>(f);
        // The blocker silences the field's signals, such as textChanged, while it is being filled.
        const QSignalBlocker block(m_fields[i]);
        m_fields[i]->setText(m_shown.Text[i]);
        m_fields[i]->setEnabled(m_shown.Enabled[i]);
    }
    m_xText->setText(m_opened.XName);
    m_yText->setText(m_opened.YName);
    m_title->setText(m_opened.Title);
    const auto& a = m_opened.Alarms;
    m_maxOn->setChecked(a.YmaxAlarmOn != 0);
    m_minOn->setChecked(a.YminAlarmOn != 0);
    m_maxValue->setText(AlarmFieldText(a.YmaxAlarm, sep));
    m_minValue->setText(AlarmFieldText(a.YminAlarm, sep));
    // Clamped to 2, the last item, so a larger stored action still selects an item. Accept then
    // stores it as 2.
    m_maxAction->setCurrentIndex(std::min<int>(a.YmaxAlarmAction, 2));
    m_minAction->setCurrentIndex(std::min<int>(a.YminAlarmAction, 2));
    m_hold->setChecked(m_opened.HoldAxes != 0);
    ShowAlarmColours();
}

// Reads from m_result, not m_opened, so a dropped colour shows at once as the value field's text
// colour.
void AxesDialog::ShowAlarmColours() {
    const auto paint = [](QLineEdit* edit, core::ColourValue colour) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Text, ToQColor(colour));
        edit->setPalette(p);
    };
    paint(m_maxValue, m_result.Alarms.YmaxAlarmColour);
    paint(m_minValue, m_result.Alarms.YminAlarmColour);
}

// Takes only drag enter, drag move and drop events on the two value fields, and only when they
// carry colour data; everything else goes to QDialog. Enter and move must be accepted with a copy
// action, or no drop follows. Returning true keeps the line edit from handling the event as well.
// The cast is valid because both drag events derive from QDropEvent.
bool AxesDialog::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    const bool valueField = watched == m_maxValue || watched == m_minValue;
    if (!valueField ||
        (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)) {
        return QDialog::eventFilter(watched, event);
    }
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData()->hasColor())
        return QDialog::eventFilter(watched, event);
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        // The colour goes to the alarm whose value field got the drop: Ymax to YmaxAlarmColour,
        // Ymin to YminAlarmColour.
        const auto colour = FromQColor(qvariant_cast<QColor>(drop->mimeData()->colorData()));
        (watched == m_maxValue ? m_result.Alarms.YmaxAlarmColour
                               : m_result.Alarms.YminAlarmColour) = colour;
        ShowAlarmColours();
    }
    return true;
}

// Builds the edited settings from m_result, so dropped colours are kept, plus the current widget
// states. The frame's eight fields and the two alarm values go in as raw text, and CheckAxesFields
// parses and checks them. m_result is replaced only when the check passes.
void AxesDialog::Accept() {
    AxesSettings edited = m_result;
    edited.XName = m_xText->text();
    edited.YName = m_yText->text();
    edited.Title = m_title->text();
    edited.Alarms.YmaxAlarmOn = m_maxOn->isChecked() ? 1 : 0;
    edited.Alarms.YminAlarmOn = m_minOn->isChecked() ? 1 : 0;
    edited.Alarms.YmaxAlarmAction = static_cast<std::uint16_t>(m_maxAction->currentIndex());
    edited.Alarms.YminAlarmAction = static_cast<std::uint16_t>(m_minAction->currentIndex());
    edited.HoldAxes = m_hold->isChecked() ? 1 : 0;
    std::array<QString, AxisFieldCount> typed;
    for (std::size_t i = 0; i < typed.size(); ++i)
        typed[i] = m_fields[i]->text();
    const AxesCheck check =
        CheckAxesFields(m_opened, m_shown, typed, edited, m_maxValue->text(), m_minValue->text(),
                        m_state.Analysis.LabelDecimalsX, m_state.Analysis.LabelDecimalsY,
                        m_state.Config.DecimalSeparator);
    if (check.Ok) {
        m_result = check.Result;
        accept();
        return;
    }
    // Marks the refused OK in the state; an applied OK in RunScaleDialog sets the flag back to 0.
    m_state.Store.OperationFailed = 1;
    // The page holding the faulty field is shown first, so the focus below lands on a visible
    // field.
    m_pages->setCurrentIndex(check.Page == AxesPage::Akser ? 0 : 1);
    if (!check.Message.isEmpty())
        core::MessageDialog(m_state, check.Message, check.Kind, core::BtnOK);
    // The two alarm codes are tested before the index test, so they are never read as a
    // frame-field index. Any other negative code leaves the focus where it is.
    QLineEdit* focus = check.Field == AlarmMaxField   ? m_maxValue
                       : check.Field == AlarmMinField ? m_minValue
                       : check.Field >= 0 ? m_fields[static_cast<std::size_t>(check.Field)]
                                          : nullptr;
    if (focus) {
        focus->setFocus();
        focus->selectAll();
    }
}

// Writes back the frame, alarms, held flag, names and title, and sets OperationFailed to 0; the
// axis transform is not written. Labels are rebuilt before the redraw so the new picture uses the
// new frame.
bool RunScaleDialog(core::AppState& state, QWidget* parent) {
    if (!FormatDialogAllowed(state))
        return false;
    AxesDialog dialog(state, parent);
    // Cancel leaves the state as it was: the dialog only changed its own copy.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const AxesSettings& r = dialog.Result();
    state.Graphics.Frame = r.Frame;
    state.Graphics.Alarms = r.Alarms;
    state.Graphics.HoldAxes = r.HoldAxes;
    state.Store.XName = r.XName;
    state.Store.YName = r.YName;
    state.Store.Title = r.Title;
    state.Store.OperationFailed = 0;
    core::RebuildAxisLabels(state);
    state.Graph().Redraw();
    return true;
}

}  // namespace velora::graph::ui
