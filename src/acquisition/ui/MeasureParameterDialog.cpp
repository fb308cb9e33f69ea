/*
 * Edits the run parameters on three tabs (measurement, probes and axes, trigger) through a
 * RunParameterForm copy. The constructor loads the form from the state, builds the pages, and Fill
 * copies the form into the widgets. ReadForm copies the widgets back whenever a check, sensor
 * choice or trigger choice needs the current values. Leaving the probe or trigger tab checks it
 * and returns to it on error. OK applies the whole form through ApplyRunParameters and only then
 * writes the threshold value and function choice into the instrument's settings.
 */
#include "acquisition/ui/MeasureParameterDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/text/SharedDataFiles.h"
#include "core/ui/DialogButtons.h"
#include "expr/ModelText.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition::ui {

namespace {
// At most 1 MiB of the sensor list file is read.
constexpr qint64 kSensorFileLimit = 1 << 20;
}

MeasureParameterDialog::MeasureParameterDialog(core::AppState& state, std::vector<Sensor> sensors,
                                               QWidget* parent, InstrumentFunctions* functions)
    : QDialog(parent), m_state(state), m_sensors(std::move(sensors)), m_functions(functions) {
    // The threshold's meaning depends on the instrument only when functions are given; otherwise
    // it keeps its default.
    if (functions != nullptr)
        m_thresholdMeaning = ThresholdMeaningOf(state.Shell.ApparatusNumber);
    setWindowTitle(QStringLiteral("Indstilling til måling af (t,f(t))"));
    setObjectName(QStringLiteral("MaaleParametre"));
    // This y name is handed to ChooseSensor each time the sensor changes.
    m_instrumentYName = state.Run.SensorChosen ? state.Run.InstrumentYName : state.Store.YName;
    m_form = LoadRunParameterForm(state, m_sensors, state.Clock().WallTime().time());
    const RunParameterLayout layout = RunParameterLayoutFor(state);

    m_pages = new QTabWidget(this);
    m_pages->addTab(BuildMeasurePage(layout), QStringLiteral("Måleparametre:"));
    m_pages->addTab(BuildProbePage(), QStringLiteral("Sonder, akser:"));
    m_pages->addTab(BuildTriggerPage(), QStringLiteral("Trigning:"));
    // The rolling view has no start condition.
    m_pages->setTabVisible(static_cast<int>(ParameterPage::Trigger),
                           state.Shell.RunMode != core::RunModeContinuous);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_pages);
    m_ok = core::ui::AddOkCancelRow(*this, *column);

    // Fill and the first setCurrentIndex happen before currentChanged is connected, so neither
    // runs the page check.
    Fill();
    // m_page holds the page being left, because currentChanged gives only the new index.
    m_page = static_cast<int>(layout.FirstPage);
    m_pages->setCurrentIndex(m_page);
    connect(m_pages, &QTabWidget::currentChanged, this, &MeasureParameterDialog::PageChanging);
    connect(m_ok, &QPushButton::clicked, this, &MeasureParameterDialog::Accept);
}

QWidget* MeasureParameterDialog::BuildMeasurePage(const RunParameterLayout& layout) {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_time = new QLineEdit(page);
    m_time->setObjectName(QStringLiteral("TidEdit"));
    form->addRow(QStringLiteral("Tid pr måling i sekunder:"), m_time);
    m_minTime = new QLabel(layout.MinTimeLabel, page);
    m_minTime->setObjectName(QStringLiteral("MindsteTidLabel"));
    form->addRow(QString(), m_minTime);
    // Without instrument functions there is no function row and m_function stays null. Accept
    // tests for that, and FunctionChosen is only connected when the combo exists.
    if (m_functions != nullptr)
        AddFunctionRow(form, page);
    m_threshold = new QLineEdit(page);
    m_threshold->setObjectName(QStringLiteral("BagatelEdit"));
    form->addRow(ThresholdLabel(m_thresholdMeaning), m_threshold);
    // Hidden rather than left out, so Fill and ReadForm still have a field to use.
    if (!layout.ThresholdShown) {
        m_threshold->hide();
        form->labelForField(m_threshold)->hide();
    }
    m_maxCount = new QSpinBox(page);
    m_maxCount->setObjectName(QStringLiteral("AntalEdit"));
    // The spin box clamps to 1..MaxCountLimit. A blank or unreadable MaxCount reads as 0 in Fill
    // and shows as 1.
    m_maxCount->setRange(1, layout.MaxCountLimit);
    form->addRow(layout.MaxLabel, m_maxCount);

    m_returnEach = new QCheckBox(QStringLiteral("»Retur« for hver måling"), page);
    m_autoscale = new QCheckBox(QStringLiteral("Autoscale"), page);
    m_dateTime = new QCheckBox(QStringLiteral("Indsæt Dato og tid"), page);
    m_saveContinuously = new QCheckBox(QStringLiteral("Gem data løbende"), page);
    m_restart = new QCheckBox(QStringLiteral("Start forfra "), page);
    for (QCheckBox* box : {m_returnEach, m_autoscale, m_dateTime, m_saveContinuously, m_restart}) {
        form->addRow(QString(), box);
    }
    m_saveContinuously->setVisible(layout.SaveContinuouslyShown);
    m_restart->setVisible(layout.RestartShown);
    // These two are hidden in the continuous mode, as the trigger tab is.
    m_returnEach->setVisible(m_state.Shell.RunMode != core::RunModeContinuous);
    m_dateTime->setVisible(m_state.Shell.RunMode != core::RunModeContinuous);
    connect(m_returnEach, &QCheckBox::toggled, this, [this](bool on) {
        // Every press of Return takes a point: there is no run to save as it goes.
        m_saveContinuously->setEnabled(!on);
        if (on)
            m_saveContinuously->setChecked(false);
    });
    return page;
}

void MeasureParameterDialog::AddFunctionRow(QFormLayout* form, QWidget* page) {
    const int number = m_state.Shell.ApparatusNumber;
    const FunctionLabelKind kind = instruments::FunctionLabelKindOf(number);
    // The Hidden kind adds no row at all, so m_functionLabel and m_function stay null.
    if (kind == FunctionLabelKind::Hidden)
        return;
    m_functionLabel = new QLabel(page);
    m_functionLabel->setObjectName(QStringLiteral("Label5"));
    // SetOnInstrument shows only a blue notice with no combo, so m_function stays null.
    if (kind == FunctionLabelKind::SetOnInstrument) {
        m_functionLabel->setText(QString::fromUtf16(SetOnInstrumentText));
        m_functionLabel->setStyleSheet(QStringLiteral("color: blue"));
        form->addRow(m_functionLabel);
        return;
    }
    // Any other kind needs FunctionListOf to return a list for this number.
    const FunctionList* list = instruments::FunctionListOf(number);
    m_functionLabel->setText(QString::fromUtf16(list->Label));
    m_function = new QComboBox(page);
    m_function->setObjectName(QStringLiteral("FunktionBox"));
    for (const FunctionEntry& e : list->Entries)
        m_function->addItem(QString::fromUtf16(e.Caption));
    const int chosen = m_functions->Settings.FunctionChoice;
    // A stored choice out of range falls back to the first entry: choice 5 with 3 entries selects
    // index 0.
    m_function->setCurrentIndex(chosen >= 0 && chosen < m_function->count() ? chosen : 0);
    form->addRow(m_functionLabel, m_function);
    connect(m_function, &QComboBox::activated, this, &MeasureParameterDialog::FunctionChosen);
}

void MeasureParameterDialog::FunctionChosen(int entry) {
    // The smallest time and the y text follow the choice at once; nothing is sent before OK.
    const int number = m_state.Shell.ApparatusNumber;
    const double m = MinIntervalAfterChoice(number, entry, EffectiveMinInterval(m_state));
    m_minTime->setText(QStringLiteral("mindste tid ") +
                       IntervalFieldText(m, m, m_state.Config.DecimalSeparator) +
                       QStringLiteral(" sek."));
    const FunctionEntry* e = instruments::FunctionEntryOf(number, entry);
    // The function's y name replaces the text only when index 0, the no-sensor entry, is chosen; a
    // chosen sensor keeps its own name.
    if (e != nullptr && e->YName != nullptr && m_sensor->currentIndex() == 0)
        m_yName->setText(QString::fromUtf16(e->YName));
}

QWidget* MeasureParameterDialog::BuildProbePage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_xName = new QLineEdit(page);
    m_xFactor = new QLineEdit(page);
    m_xFactor->setObjectName(QStringLiteral("XFaktorEdit"));
    m_yName = new QLineEdit(page);
    m_yFactor = new QLineEdit(page);
    m_yFactor->setObjectName(QStringLiteral("YFaktorEdit"));
    m_yOffset = new QLineEdit(page);
    m_yOffset->setObjectName(QStringLiteral("YOffsetEdit"));
    m_sensor = new QComboBox(page);
    m_sensor->setObjectName(QStringLiteral("SondeBox"));
    // The no-sensor entry takes index 0, so sensor i of m_sensors sits at combo index i + 1.
    m_sensor->addItem(QString::fromLatin1(IngenSonde));
    for (const Sensor& s : m_sensors)
        m_sensor->addItem(s.Label);
    form->addRow(QStringLiteral("Sonde:"), m_sensor);
    form->addRow(QStringLiteral("Xakse tekst:"), m_xName);
    form->addRow(QStringLiteral("Xakse faktor:"), m_xFactor);
    form->addRow(QStringLiteral("Yakse tekst:"), m_yName);
    form->addRow(QStringLiteral("Yakse faktor:"), m_yFactor);
    form->addRow(QStringLiteral("Yakse offset: "), m_yOffset);
    connect(m_sensor, &QComboBox::activated, this, [this](int index) {
        // The form is read fresh so ChooseSensor sees the user's current edits; only the three y
        // fields are written back.
        RunParameterForm f = ReadForm();
        ChooseSensor(f, m_sensors, index, m_instrumentYName, m_state.Config.DecimalSeparator);
        m_yName->setText(f.YName);
        m_yFactor->setText(f.YFactor);
        m_yOffset->setText(f.YOffset);
    });
    return page;
}

QWidget* MeasureParameterDialog::BuildTriggerPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_triggerLevel = new QLineEdit(page);
    m_triggerLevel->setObjectName(QStringLiteral("TrigEdit"));
    form->addRow(QStringLiteral("Trigværdi:"), m_triggerLevel);
    auto* modes = new QGroupBox(page);
    auto* modeColumn = new QVBoxLayout(modes);
    // The buttons share one group box, so only one of them can be checked at a time.
    for (int k = 0; k < TriggerModeCount; ++k) {
        m_trigger[static_cast<std::size_t>(k)] =
            new QRadioButton(QString::fromUtf16(TriggerModeNames[k]), modes);
        modeColumn->addWidget(m_trigger[static_cast<std::size_t>(k)]);
        connect(m_trigger[static_cast<std::size_t>(k)], &QRadioButton::toggled, this,
                [this, k](bool on) {
                    // Only the newly checked mode acts. ChooseTriggerKind may change ReturnEach,
                    // and that box is the only field written back.
                    if (!on)
                        return;
                    RunParameterForm f = ReadForm();
                    ChooseTriggerKind(f, k);
                    m_returnEach->setChecked(f.ReturnEach);
                });
    }
    form->addRow(modes);
    m_startTime = new QTimeEdit(page);
    m_startTime->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    form->addRow(QStringLiteral("Starttid:"), m_startTime);
    return page;
}

QRadioButton* MeasureParameterDialog::TriggerButton(int kind) const {
    // Returns null for a kind out of range instead of indexing past the array.
    if (kind < 0 || kind >= TriggerModeCount)
        return nullptr;
    return m_trigger[static_cast<std::size_t>(kind)];
}

void MeasureParameterDialog::Fill() {
    const RunParameterForm& f = m_form;
    // Only the dialog's own signals are blocked; child widgets still emit, so setting m_returnEach
    // below runs its toggled handler too.
    const QSignalBlocker block(this);
    m_time->setText(f.Time);
    // Only the Change meaning shows the form's own threshold; any other meaning shows text built
    // from the instrument's settings.
    m_threshold->setText(m_thresholdMeaning == ThresholdMeaning::Change
                             ? f.Threshold
                             : ThresholdFieldText(m_thresholdMeaning, m_functions->Settings,
                                                  m_state.Config.DecimalSeparator));
    m_maxCount->setValue(f.MaxCount.toInt());
    m_returnEach->setChecked(f.ReturnEach);
    m_autoscale->setChecked(f.Autoscale);
    m_dateTime->setChecked(f.DateTime);
    m_saveContinuously->setChecked(f.SaveContinuously);
    // Sets the enabled state from the loaded flag directly, matching the rule in the return-each
    // handler.
    m_saveContinuously->setEnabled(!f.ReturnEach);
    m_restart->setChecked(f.Restart);
    m_xName->setText(f.XName);
    m_xFactor->setText(f.XFactor);
    m_yName->setText(f.YName);
    m_yFactor->setText(f.YFactor);
    m_yOffset->setText(f.YOffset);
    m_sensor->setCurrentIndex(f.SensorIndex);
    m_triggerLevel->setText(f.TriggerLevel);
    {
        // This button is blocked so that checking it does not run ChooseTriggerKind and overwrite
        // the loaded return-each flag.
        const QSignalBlocker blockMode(m_trigger[static_cast<std::size_t>(f.TriggerKind)]);
        m_trigger[static_cast<std::size_t>(f.TriggerKind)]->setChecked(true);
    }
    m_startTime->setTime(f.StartTime);
}

RunParameterForm MeasureParameterDialog::ReadForm() const {
    RunParameterForm f;
    f.Time = m_time->text();
    f.Threshold = m_threshold->text();
    // cleanText gives the number without prefix or suffix, as text like the other fields.
    f.MaxCount = m_maxCount->cleanText();
    f.ReturnEach = m_returnEach->isChecked();
    f.Autoscale = m_autoscale->isChecked();
    f.DateTime = m_dateTime->isChecked();
    f.SaveContinuously = m_saveContinuously->isChecked();
    f.Restart = m_restart->isChecked();
    f.XName = m_xName->text();
    f.XFactor = m_xFactor->text();
    f.YName = m_yName->text();
    f.YFactor = m_yFactor->text();
    f.YOffset = m_yOffset->text();
    f.SensorIndex = m_sensor->currentIndex();
    f.TriggerLevel = m_triggerLevel->text();
    // The exclusive buttons leave at most one checked; with none checked, TriggerKind keeps the
    // form's default.
    for (int k = 0; k < TriggerModeCount; ++k) {
        if (m_trigger[static_cast<std::size_t>(k)]->isChecked())
            f.TriggerKind = k;
    }
    f.StartTime = m_startTime->time();
    return f;
}

void MeasureParameterDialog::Focus(const ParameterCheck& check) {
    {
        // Blocked so that switching back to the faulty page does not re-enter PageChanging; m_page
        // is set by hand instead.
        const QSignalBlocker block(m_pages);
        m_pages->setCurrentIndex(static_cast<int>(check.Page));
        m_page = m_pages->currentIndex();
    }
    QWidget* field = nullptr;
    switch (check.Field) {
        case ParameterField::Time:
            field = m_time;
            break;
        case ParameterField::Threshold:
            field = m_threshold;
            break;
        case ParameterField::MaxCount:
            field = m_maxCount;
            break;
        case ParameterField::XFactor:
            field = m_xFactor;
            break;
        case ParameterField::YFactor:
            field = m_yFactor;
            break;
        case ParameterField::YOffset:
            field = m_yOffset;
            break;
        case ParameterField::TriggerLevel:
            field = m_triggerLevel;
            break;
        case ParameterField::None:
            break;
    }
    if (field == nullptr)
        return;
    field->setFocus();
    // A line edit also has its text selected so typing replaces it; the spin box only gets focus.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

void MeasureParameterDialog::PageChanging(int index) {
    // Leaving a page reads its numbers back; one that does not read keeps the page.
    const RunParameterForm f = ReadForm();
    ParameterCheck check;
    if (m_page == static_cast<int>(ParameterPage::Probes))
        check = CheckProbePage(f);
    if (m_page == static_cast<int>(ParameterPage::Trigger))
        check = CheckTriggerPage(f);
    // By now the tab bar has already moved, and Focus switches it back to the faulty page.
    if (!check.Ok()) {
        Focus(check);
        return;
    }
    // m_page is updated only after a leave that passed its check.
    m_page = index;
}

void MeasureParameterDialog::Accept() {
    const RunParameterForm form = ReadForm();
    auto& apparatus = m_state.Serial.Apparatus;
    const int number = m_state.Shell.ApparatusNumber;
    // Without a function combo the entry is 0.
    const int entry = m_function != nullptr ? m_function->currentIndex() : 0;
    // The time is checked against the smallest interval of the chosen function; a refused OK
    // leaves the instrument as it was.
    const double before = apparatus.minInterval;
    // minInterval is swapped for the chosen function's value only for the check, then restored
    // whatever the result.
    if (m_function != nullptr)
        apparatus.minInterval = MinIntervalAfterChoice(number, entry, before);
    const ParameterCheck check =
        ApplyRunParameters(m_state, form, m_sensors, m_state.Clock().WallTime());
    apparatus.minInterval = before;
    if (!check.Ok()) {
        Focus(check);
        return;
    }
    // The instrument's settings change only after the whole form has passed.
    if (m_functions != nullptr) {
        StartStepSettings& settings = m_functions->Settings;
        // An unreadable threshold leaves the wavelength or dose as it was.
        const std::optional<double> field = expr::ReadNumber(form.Threshold);
        if (field && m_thresholdMeaning == ThresholdMeaning::Wavelength)
            settings.Wavelength = *field;
        if (field && m_thresholdMeaning == ThresholdMeaning::Dose)
            settings.Dose = *field;
        if (m_function != nullptr) {
            // The wavelength passed is the one just written, when the field held one.
            ApplyFunctionChoice(m_state, apparatus, number, entry, settings, m_functions->Menus,
                                settings.Wavelength);
        }
    }
    accept();
}

bool RunMeasureParameterDialog(core::AppState& state, QWidget* parent,
                               InstrumentFunctions* functions) {
    std::vector<Sensor> sensors;
    const QString path =
        core::text::FindListFile(state.Config.StartFolder, QString::fromLatin1(SensorListFileName));
    QFile file(path);
    // An empty path or a file that will not open shows a notice, and the dialog still opens with
    // no sensors.
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        // At most kSensorFileLimit bytes are parsed; a longer file is cut off there.
        sensors = ParseSensorList(file.read(kSensorFileLimit));
    } else {
        core::MessageDialog(state, QStringLiteral("vernier.ini ikke fundet"), core::KindInformation,
                            core::BtnOK);
    }
    MeasureParameterDialog dialog(state, std::move(sensors), parent, functions);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace velora::acquisition::ui
