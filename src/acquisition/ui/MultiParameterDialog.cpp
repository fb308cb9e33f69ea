/*
 * Builds the parameter dialog for a two- or several-instrument run and turns its widgets back into
 * a MultiParameterForm. The constructor fills the fields from LoadMultiParameterForm and adds a
 * name row per chosen port, followed by a blue note or a function list. ReadForm gathers the
 * widgets into a form, and Accept hands that form to ApplyMultiParameters. m_ports is fixed at
 * construction, so the rows, m_functions and ReadForm all walk the same ports in the same order.
 */
#include "acquisition/ui/MultiParameterDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition::ui {

// m_ports is computed once from the state and the mode, and both the constructor's rows and every
// later ReadForm rely on that one set of ports.
MultiParameterDialog::MultiParameterDialog(core::AppState& state, bool several,
                                           SlotReadingSource& slots, StartStepSettings& settings,
                                           bool xyGraph, QWidget* parent)
    : QDialog(parent),
      m_state(state),
      m_several(several),
      m_xyGraph(xyGraph),
      m_slots(slots),
      m_settings(settings),
      m_ports(core::ChosenMultiPorts(
          state, several ? core::AcquireSeveralInstruments : core::AcquireTwoInstruments)) {
    setObjectName(several ? QStringLiteral("VaelgParametre")
                          : QStringLiteral("IndstillingAfMaaleparametre"));
    setWindowTitle(several ? QStringLiteral("Vælg parametre:")
                           : QStringLiteral("Indstilling af måleparametre"));
    const MultiParameterForm form = LoadMultiParameterForm(state, several);

    auto* fields = new QFormLayout;
    m_time = new QLineEdit(form.Time, this);
    fields->addRow(QStringLiteral("Tid pr måling i sekunder: "), m_time);
    m_minTime = new QLabel(MultiMinTimeText(state, several, form), this);
    fields->addRow(QString(), m_minTime);
    m_count = new QLineEdit(form.MaxCount, this);
    fields->addRow(MultiMaxLabel(several), m_count);
    // Row i shows the i-th chosen port, not port i. In the several mode the labels run "1:", "2:"
    // and so on; with two instruments they are "A:" and "B:". For example, ports 2 and 5 chosen in
    // the several mode give rows "1:" and "2:".
    for (int i = 0; i < m_ports.Count; ++i) {
        const int port = m_ports.Ports[static_cast<std::size_t>(i)];
        const core::ApparatusSettings& slot = state.Serial.ApparatusSlots[port];
        const QString label = several ? core::IntegerText(i + 1) + QStringLiteral(":")
                                      : (i == 0 ? QStringLiteral("A:") : QStringLiteral("B:"));
        fields->addRow(label, new QLabel(slot.displayName, this));
        const FunctionLabelKind kind = instruments::FunctionLabelKindOf(slot.apparatus);
        // An instrument whose function is set on the instrument gets only a note, and one with no
        // function list gets nothing. Either way its m_functions entry stays nullptr, and ReadForm
        // stores 0 for it.
        if (kind == FunctionLabelKind::SetOnInstrument) {
            auto* note = new QLabel(QString::fromUtf16(SetOnInstrumentText), this);
            note->setStyleSheet(QStringLiteral("color: blue"));
            fields->addRow(QString(), note);
        } else if (const FunctionList* list = instruments::FunctionListOf(slot.apparatus)) {
            auto* box = new QComboBox(this);
            box->setObjectName(QStringLiteral("Function") + core::IntegerText(i + 1));
            for (const FunctionEntry& e : list->Entries)
                box->addItem(QString::fromUtf16(e.Caption));
            // m_functions is indexed by row, not by port; ReadForm maps each row back to its port.
            m_functions[static_cast<std::size_t>(i)] = box;
            fields->addRow(QString::fromUtf16(list->Label), box);
            // The smallest time follows a choice at once.
            connect(box, &QComboBox::currentIndexChanged, this, [this] {
                m_minTime->setText(MultiMinTimeText(m_state, m_several, ReadForm()));
            });
        }
    }
    // Only DateTime is taken from the loaded form; "»Retur« for hver måling" and the save box
    // start unchecked.
    m_returnEach = new QCheckBox(QStringLiteral("»Retur« for hver måling"), this);
    m_dateTime = new QCheckBox(QStringLiteral("Dato og tid"), this);
    m_dateTime->setChecked(form.DateTime);
    m_saveTable = new QCheckBox(
        several ? QStringLiteral("Gem data løbende") : QStringLiteral("Gem tabel løbende"), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuller"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_returnEach);
    layout->addWidget(m_dateTime);
    layout->addWidget(m_saveTable);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &MultiParameterDialog::Accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Functions is indexed by port. For example, row 1 on port 5 with its third entry selected sets
// Functions[5] to 2. Ports without a row keep the default value of a fresh form.
MultiParameterForm MultiParameterDialog::ReadForm() const {
    MultiParameterForm f;
    f.Time = m_time->text();
    f.MaxCount = m_count->text();
    for (int i = 0; i < m_ports.Count; ++i) {
        const QComboBox* box = m_functions[static_cast<std::size_t>(i)];
        const int port = m_ports.Ports[static_cast<std::size_t>(i)];
        f.Functions[static_cast<std::size_t>(port)] = box != nullptr ? box->currentIndex() : 0;
    }
    f.ReturnEach = m_returnEach->isChecked();
    f.DateTime = m_dateTime->isChecked();
    f.SaveTable = m_saveTable->isChecked();
    return f;
}

// On a refused check the dialog stays open. The time field takes the focus when the check names
// Time, and the count field takes it for any other field.
void MultiParameterDialog::Accept() {
    const MultiCheck check =
        ApplyMultiParameters(m_state, m_several, ReadForm(), m_slots, m_settings, m_xyGraph);
    if (check.Ok()) {
        accept();
        return;
    }
    QLineEdit* field = check.Field == MultiField::Time ? m_time : m_count;
    // The label is recoloured only when the check supplies a text. The red palette then stays,
    // because the function-list lambda changes only the text.
    if (!check.MinTimeText.isEmpty()) {
        // The smallest time was on show already: in red it says why OK did not close.
        m_minTime->setText(check.MinTimeText);
        QPalette red = m_minTime->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        m_minTime->setPalette(red);
    }
    field->setFocus();
    field->selectAll();
}

}  // namespace velora::acquisition::ui
