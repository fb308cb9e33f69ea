// The column-operation dialog: the lists and fields of one operation; the checks and the
// arithmetic are in table/ColumnOperations.

#include "table/ui/ColumnOperationDialog.h"
#include "table/ui/TableMetrics.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/ui/DialogButtons.h"
#include "table/TableCommands.h"
#include "table/ui/RowRangeFields.h"

namespace velora::table::ui {

namespace {

// Labels of one operation. Each case sets Caption and Input; a null Time, Output or Level makes
// the constructor hide that control instead of adding its row.
struct OperationTexts {
    const char16_t* Caption;
    const char16_t* Time;
    const char16_t* Input;
    const char16_t* Output;
    const char16_t* Level;  // nullptr: no level
};

// The return after the switch is reached only for a value outside the enumeration, and then every
// text is null.
OperationTexts TextsOf(ColumnOperation op) {
    switch (op) {
        case ColumnOperation::Differentiation:
            return {u"Differentiation", u"Tidsakse:", u"f(t):", u"f'(t):", u"Udglat f'(t)"};
        case ColumnOperation::Integration:
            return {u"Integration", u"Tidsakse:", u"f(t):", u"F(t):", nullptr};
        case ColumnOperation::Smoothing:
            return {u"Udglat data", u"Tidsakse:", u"f(t):", u"Udglattet f(t):", u"Udglat f(t)"};
        case ColumnOperation::SensorConversion:
            return {u"Vernier konvertering", nullptr, u"Måling:", u"Omregnet:", nullptr};
        case ColumnOperation::Fourier:
            return {u"Fourieranalyse", u"Tidsakse:", u"f(t):", nullptr, nullptr};
    }
    return {};
}

// The stored 1-based column is clamped into the list: 0 selects the first entry, 25 with 19
// entries selects the last, and an empty list gets index 0.
QComboBox* ColumnList(const core::TableColumns& t, int chosen, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems(ColumnListEntries(t));
    list->setCurrentIndex(std::clamp(chosen - 1, 0, std::max(list->count() - 1, 0)));
    return list;
}

}  // namespace

ColumnOperationDialog::ColumnOperationDialog(core::AppState& state, ColumnOperation operation,
                                             std::vector<acquisition::Sensor> sensors,
                                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state),
      m_operation(operation),
      m_sensors(std::move(sensors)) {
    setObjectName(QStringLiteral("Fspec"));
    setWindowTitle(QStringLiteral("Søjleoperationer"));
    setMinimumWidth(kColumnDialogMinimumWidth);  // room for the whole title
    const auto& t = state.TableData;
    const auto& c = t.Choices;
    const OperationTexts texts = TextsOf(operation);
    // At least 1, so the row fields get a usable range and default even on an empty table; capped
    // at the table's capacity.
    const int rows = std::max(std::min(t.DataRows(), core::TableDataRowCapacity), 1);

    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromUtf16(texts.Caption), this);
    heading->setObjectName(QStringLiteral("OperationLabel"));
    column->addWidget(heading);
    auto* form = new QFormLayout;
    column->addLayout(form);
    // All three lists are created even when hidden, so Request can always read their indices.
    m_time = ColumnList(t, c.TimeColumn, this);
    m_time->setObjectName(QStringLiteral("TimeList"));
    m_input = ColumnList(t, c.InputColumn, this);
    m_input->setObjectName(QStringLiteral("InputList"));
    m_output = ColumnList(t, c.OutputColumn, this);
    m_output->setObjectName(QStringLiteral("OutputList"));
    if (texts.Time)
        form->addRow(QString::fromUtf16(texts.Time), m_time);
    else
        m_time->hide();
    form->addRow(QString::fromUtf16(texts.Input), m_input);
    if (texts.Output)
        form->addRow(QString::fromUtf16(texts.Output), m_output);
    else
        m_output->hide();
    // Only a conversion gets a sensor list; for the others m_sensor stays null, which Request
    // tests.
    if (operation == ColumnOperation::SensorConversion) {
        m_sensor = new QComboBox(this);
        m_sensor->setObjectName(QStringLiteral("SensorList"));
        for (const acquisition::Sensor& s : m_sensors)
            m_sensor->addItem(s.Label);
        form->addRow(QStringLiteral("Sonde:"), m_sensor);
    }
    // The rows chosen last, while they still lie inside the table; else all of it.
    const bool keep = c.LastRow >= 1 && c.LastRow <= rows && c.FirstRow <= c.LastRow;
    // With 10 rows, a last choice of 3..8 is kept, while 3..12 falls back to 1..10.
    const RowRangeFields range =
        AddRowRangeFields(*form, this, t, keep ? c.FirstRow : 1, keep ? c.LastRow : rows);
    m_first = range.First;
    m_last = range.Last;
    // The level field is always created; a stored level outside 1..MaxSmoothingLevel is clamped,
    // so a stored 0 shows as 1.
    m_level = new QSpinBox(this);
    m_level->setObjectName(QStringLiteral("LevelEdit"));
    m_level->setRange(1, MaxSmoothingLevel);
    m_level->setValue(std::clamp(c.SmoothingLevel, 1, MaxSmoothingLevel));
    if (texts.Level)
        form->addRow(QString::fromUtf16(texts.Level), m_level);
    else
        m_level->hide();

    // OK runs Accept, which closes the dialog only when RunColumnOperation names no control to
    // correct.
    m_ok = core::ui::AddOkCancelRow(*this, *column);
    connect(m_ok, &QPushButton::clicked, this, &ColumnOperationDialog::Accept);
}

// List indices + 1 give column numbers, read even from hidden lists. The sensor is set only for a
// valid index, so an empty sensor list (index -1) leaves r.Sensor at its default.
OperationRequest ColumnOperationDialog::Request() const {
    OperationRequest r;
    r.Operation = m_operation;
    r.TimeColumn = m_time->currentIndex() + 1;
    r.InputColumn = m_input->currentIndex() + 1;
    r.OutputColumn = m_output->currentIndex() + 1;
    r.FirstRow = m_first->value();
    r.LastRow = m_last->value();
    r.Level = m_level->value();
    if (m_sensor) {
        const int i = m_sensor->currentIndex();
        if (i >= 0 && i < static_cast<int>(m_sensors.size()))
            r.Sensor = m_sensors[static_cast<std::size_t>(i)];
    }
    return r;
}

// None and any value not listed give nullptr, which Accept takes as success.
QWidget* ColumnOperationDialog::Control(OperationControl c) const {
    switch (c) {
        case OperationControl::TimeColumn:
            return m_time;
        case OperationControl::InputColumn:
            return m_input;
        case OperationControl::OutputColumn:
            return m_output;
        case OperationControl::FirstRow:
            return m_first;
        case OperationControl::LastRow:
            return m_last;
        case OperationControl::None:
            break;
    }
    return nullptr;
}

// The operation runs before anything closes; on a refusal the focus moves to the field to correct
// and the dialog stays open.
void ColumnOperationDialog::Accept() {
    const OperationControl focus = RunColumnOperation(m_state, Request());
    if (QWidget* w = Control(focus)) {
        w->setFocus();
        return;
    }
    accept();
}

void RunColumnOperationDialog(core::AppState& state, ColumnOperation operation, QWidget* parent) {
    std::vector<acquisition::Sensor> sensors;
    bool missing = false;
    // A missing list shows a message; a list that was read but is empty also disables OK below.
    if (operation == ColumnOperation::SensorConversion) {
        if (auto list = ReadSensorList(state)) {
            sensors = std::move(*list);
        } else {
            missing = true;
            core::MessageDialog(state, QStringLiteral("vernier.ini ikke fundet"),
                                core::KindInformation, core::BtnOK);
        }
    }
    // An empty list leaves no sensor to convert with.
    missing = missing || (operation == ColumnOperation::SensorConversion && sensors.empty());
    ColumnOperationDialog dialog(state, operation, std::move(sensors), parent);
    // OK is disabled after construction, since the button exists only once the constructor has
    // built it; the dialog still opens.
    if (missing)
        dialog.OkButton()->setEnabled(false);
    dialog.exec();
}

}  // namespace velora::table::ui
