/*
 * Builds and drives the non-modal titration model window: a Menu tab of four titrand radio
 * buttons, four substance pages bound to acid and base fields of state.Titration, and a Titrator
 * tab. Edits anywhere call Compute. Compute does nothing unless Auto is down; otherwise it stores
 * the checked kind, range-checks the titrant fields into the state, runs ComputeTitrationCurve and
 * calls the changed callback. ShowSettings fills the widgets with Auto up and presses it at the
 * end, so the fill computes nothing and the final press computes once. PageChanged sends the user
 * back to Menu from a tab the chosen titrand does not use.
 */
#include "graph/ui/TitrationModelWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/NumberText.h"
#include "graph/TitrationCommands.h"
#include "graph/TitrationFields.h"
#include "graph/TitrationList.h"
#include "graph/ui/TitrationSubstancePage.h"

namespace velora::graph::ui {

namespace {

// The labels are in titrand kind order: index i is kind i + 1, which CheckedKind, Titrand and
// ShowSettings rely on.
constexpr std::array<const char*, 4> kTitrandNames = {"en syre", "to syrer", "en base", "to baser"};

// The pages that do not belong to a titrand kind (1..4) and are replaced by "Menu".
bool PageBelongs(int kind, int page) {
    // Menu and Titrator belong to every kind. For example, TitrandOneAcid keeps only Acid1 among
    // the substance pages, so page PageBase1 gives false. Unknown kinds keep every page.
    switch (kind) {
        case core::TitrandOneAcid:
            return page != PageAcid2 && page != PageBase1 && page != PageBase2;
        case core::TitrandTwoAcids:
            return page != PageBase1 && page != PageBase2;
        case core::TitrandOneBase:
            return page != PageAcid1 && page != PageAcid2 && page != PageBase2;
        case core::TitrandTwoBases:
            return page != PageAcid1 && page != PageAcid2;
        default:
            return true;
    }
}

// Creates a line edit owned by parent, with the given object name and at most 90 pixels wide.
QLineEdit* Field(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaximumWidth(90);
    return field;
}

}  // namespace

// The tabs are added in TitrationPage order (Menu, four substances, Titrator) because Page,
// PageChanged and ReadFields use tab indices as page numbers.
TitrationModelWindow::TitrationModelWindow(core::AppState& state, std::function<void()> changed,
                                           QWidget* parent)
    : QWidget(parent, Qt::Tool),
      m_state(state),
      m_changed(std::move(changed)),
      m_auto(new QPushButton(QStringLiteral("Auto"), this)),
      m_memo(new QPushButton(QStringLiteral("Memo"), this)),
      m_pk(new QPushButton(QStringLiteral("pKs"), this)),
      m_pages(new QTabWidget(this)) {
    setObjectName(QStringLiteral("Fphmenu"));
    setWindowTitle(QStringLiteral("Model for titrerkurve"));
    // The window destroys itself when closed, so no pointer to it may be kept past closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    auto& t = state.Titration;
    const QChar decimal = state.Config.DecimalSeparator;

    m_auto->setCheckable(true);
    m_auto->setToolTip(QStringLiteral(" Automatisk graftegning"));
    m_memo->setToolTip(QStringLiteral(" Overfør data til memo"));
    m_pk->setCheckable(true);
    m_pk->setToolTip(QStringLiteral(" pKs tegning...."));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_auto, m_memo, m_pk, ok})
        buttons->addWidget(b);
    buttons->addStretch(1);

    // Every substance page calls this after its own edits, so moving a bar recomputes only while
    // Auto is down.
    const auto compute = [this] { Compute(); };
    // Only the first acid page is bound to the neutral count and the ionic strength, so only it
    // gets the ionic box. The first page of each kind is the one marked to carry the volume field.
    SubstanceBinding acid1{
        &t.AcidConc, &t.FineAcid1,    &t.PKsAcid1,      true,
        true,        &t.NeutralCount, &t.IonicStrength, {"1.pKs", "2.pKs", "3.pKs", "4.pKs"}};
    SubstanceBinding acid2{
        &t.Acid2Conc, &t.FineAcid2, &t.PKsAcid2, true,
        false,        nullptr,      nullptr,     {"pKs1", "pKs2", "pKs3", "pKs4"}};
    SubstanceBinding base1{
        &t.BaseConc, &t.FineBase1, &t.PKbBase1, false,
        true,        nullptr,      nullptr,     {"pKb1", "pKb2", "pKb3", "pKb4"}};
    SubstanceBinding base2{
        &t.Base2Conc, &t.FineBase2, &t.PKbBase2, false,
        false,        nullptr,      nullptr,     {"pKb1", "pKb2", "pKb3", "pKb4"}};
    m_pages->addTab(BuildMenuPage(), QStringLiteral("Menu"));
    // Element i of m_substances is page PageAcid1 + i, the mapping that Page inverts.
    const std::array<std::pair<SubstanceBinding, const char*>, 4> substances = {
        {{acid1, "Syre 1"}, {acid2, "Syre 2"}, {base1, "Base 1"}, {base2, "Base 2"}}};
    for (std::size_t i = 0; i < substances.size(); ++i) {
        m_substances[i] = new TitrationSubstancePage(substances[i].first, decimal, compute, this);
        m_pages->addTab(m_substances[i], QString::fromUtf8(substances[i].second));
    }
    m_pages->addTab(BuildTitrantPage(), QStringLiteral("Titrator"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pages);

    // Creation: "en syre", "Auto" up, page "Menu", the lists with their first entry.
    m_titrands[0]->setChecked(true);
    // This runs the spin box handler, but Compute returns at once because Auto is not down yet.
    m_temperature->setValue(t.Temperature);
    // The same notice is filled by each load. A non-empty notice is shown as information, but the
    // returned list is still applied below.
    QString notice;
    const QStringList acids = LoadTitrationList(state.Config.StartFolder, true, notice);
    if (!notice.isEmpty())
        core::MessageDialog(state, notice, core::KindInformation, core::BtnOK);
    const QStringList bases = LoadTitrationList(state.Config.StartFolder, false, notice);
    if (!notice.isEmpty())
        core::MessageDialog(state, notice, core::KindInformation, core::BtnOK);
    // Both acid pages share one list, and both base pages share the other.
    m_substances[0]->SetList(acids);
    m_substances[1]->SetList(acids);
    m_substances[2]->SetList(bases);
    m_substances[3]->SetList(bases);

    // Pressing Auto computes at once. Releasing it only stops later computations.
    connect(m_auto, &QPushButton::toggled, this, [this](bool down) {
        if (down)
            Compute();
    });
    connect(m_memo, &QPushButton::clicked, this, [this] { AddMemoSummary(m_state); });
    // The pK lines are set in the state either way. On release the curve is computed again (while
    // Auto is down), and the main window is told in both cases.
    connect(m_pk, &QPushButton::toggled, this, [this](bool down) {
        SetPkLines(m_state, down);
        if (!down)
            Compute();
        m_changed();
    });
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // This is connected last, so the tab changes caused by addTab above do not reach PageChanged.
    connect(m_pages, &QTabWidget::currentChanged, this, &TitrationModelWindow::PageChanged);
}

QWidget* TitrationModelWindow::BuildMenuPage() {
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("Vælg titrand:"), page);
    auto* box = new QVBoxLayout(group);
    // Each button enables the first acid page's ionic box only for one acid. The toggle of the
    // button being unchecked is ignored, so the newly checked one decides.
    for (std::size_t i = 0; i < m_titrands.size(); ++i) {
        m_titrands[i] = new QRadioButton(QString::fromUtf8(kTitrandNames[i]), group);
        box->addWidget(m_titrands[i]);
        connect(m_titrands[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                m_substances[0]->IonicBox()->setEnabled(CheckedKind() == core::TitrandOneAcid);
        });
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

// The three labels are kept as members because ShowTitrantPage recolours them and renames the pK
// label for an acid or base titrand.
QWidget* TitrationModelWindow::BuildTitrantPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_titrantConcLabel = new QLabel(QStringLiteral("c/M"), page);
    m_titrantPkLabel = new QLabel(QStringLiteral("pKs/pKb"), page);
    m_xmaxLabel = new QLabel(QStringLiteral("Xmaks."), page);
    m_titrantConc = Field(page, "TitrantConcField");
    m_titrantPk = Field(page, "TitrantPkField");
    m_xmax = Field(page, "XmaxField");
    auto* up = new QToolButton(page);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(page);
    down->setArrowType(Qt::DownArrow);
    m_temperature = new QSpinBox(page);
    // QSpinBox clamps values from the state that lie outside 10 to 30 °C.
    m_temperature->setRange(10, 30);
    m_temperature->setToolTip(QStringLiteral(" kV afhænger af t"));
    grid->addWidget(m_titrantConcLabel, 0, 0);
    grid->addWidget(m_titrantConc, 0, 1);
    grid->addWidget(m_titrantPkLabel, 1, 0);
    grid->addWidget(m_titrantPk, 1, 1);
    grid->addWidget(down, 1, 2);
    grid->addWidget(up, 1, 3);
    grid->addWidget(m_xmaxLabel, 2, 0);
    grid->addWidget(m_xmax, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("t /°C"), page), 3, 0);
    grid->addWidget(m_temperature, 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(4, 1);
    // Finishing an edit in any of the three fields recomputes. Unacceptable text is caught by
    // ReadFields and sends the focus back.
    for (QLineEdit* f : {m_titrantConc, m_titrantPk, m_xmax})
        connect(f, &QLineEdit::editingFinished, this, &TitrationModelWindow::Compute);
    connect(up, &QToolButton::clicked, this, [this] { StepTitrantPk(true); });
    connect(down, &QToolButton::clicked, this, [this] { StepTitrantPk(false); });
    // Unlike the text fields, which reach the state only through ReadFields, the temperature is
    // stored even while Auto is up.
    connect(m_temperature, &QSpinBox::valueChanged, this, [this](int celsius) {
        m_state.Titration.Temperature = static_cast<std::uint16_t>(celsius);
        Compute();
    });
    return page;
}

// Maps a TitrationPage to its substance page. Menu, Titrator and any other value give nullptr.
TitrationSubstancePage* TitrationModelWindow::Page(int page) const {
    if (page < PageAcid1 || page > PageBase2)
        return nullptr;
    return m_substances[static_cast<std::size_t>(page - PageAcid1)];
}

// Returns the kind of the first checked button, index i giving kind i + 1. With none checked it
// falls back to one acid.
int TitrationModelWindow::CheckedKind() const {
    for (std::size_t i = 0; i < m_titrands.size(); ++i) {
        if (m_titrands[i]->isChecked())
            return static_cast<int>(i) + 1;
    }
    return core::TitrandOneAcid;
}

// True for kinds up to TitrandTwoAcids. The titrant is then a base, so ShowTitrantPage and
// ReadFields use the base fields for it.
bool TitrationModelWindow::AcidKind() const {
    return CheckedKind() <= core::TitrandTwoAcids;
}

void TitrationModelWindow::ShowSettings() {
    m_auto->setChecked(false);  // nothing is computed while the fields are filled
    auto& t = m_state.Titration;
    {
        // Blocked so that showing ShowPk neither calls SetPkLines nor calls the changed callback.
        const QSignalBlocker block(m_pk);
        m_pk->setChecked(t.ShowPk);
    }
    const int kind = t.TitrandKind;
    // A kind outside 1..4, such as TitrandNone, leaves the radio buttons as they are, and the
    // window opens on Menu.
    if (kind >= core::TitrandOneAcid && kind <= core::TitrandTwoBases)
        m_titrands[static_cast<std::size_t>(kind - 1)]->setChecked(true);
    // Only the first acid page and the first base page have a volume field. The 0.0 given to the
    // second pages is never shown.
    m_substances[0]->Fill(t.AcidVolume);
    m_substances[1]->Fill(0.0);
    m_substances[2]->Fill(t.BaseVolume);
    m_substances[3]->Fill(0.0);
    {
        // Blocked so that the handler neither writes Temperature back nor calls Compute.
        const QSignalBlocker block(m_temperature);
        m_temperature->setValue(t.Temperature);
    }
    ShowTitrantPage();
    // For example, TitrandTwoBases opens on Base 1 and TitrandNone on Menu. If the tab changes,
    // PageChanged runs and stores the checked kind as TitrandKind.
    const int page = kind == core::TitrandNone       ? PageMenu
                     : kind <= core::TitrandTwoAcids ? PageAcid1
                                                     : PageBase1;
    m_pages->setCurrentIndex(page);
    m_auto->setChecked(true);  // computes once: the curve belongs to what the window shows
}

// Colours the titrant labels blue for acid titrands and red for base titrands. The titrant fields
// show the opposite kind's values: for an acid titrand, the base concentration and pKb.
void TitrationModelWindow::ShowTitrantPage() {
    const auto& t = m_state.Titration;
    const QChar decimal = m_state.Config.DecimalSeparator;
    const bool acids = AcidKind();
    const QString colour = acids ? QStringLiteral("color: blue") : QStringLiteral("color: red");
    for (QLabel* label : {m_xmaxLabel, m_titrantConcLabel, m_titrantPkLabel})
        label->setStyleSheet(colour);
    m_titrantPkLabel->setText(acids ? QStringLiteral("pKb") : QStringLiteral("pKs"));
    m_titrantConc->setText(core::FixedText(acids ? t.BaseConc : t.AcidConc, 4, decimal));
    m_titrantPk->setText(core::FixedText(acids ? t.TitrantPKb : t.TitrantPKs, 2, decimal));
    const auto& store = m_state.Store;
    // When the model runs on measured data, Xmaks. shows the data's x value at index PointCount
    // and is disabled, so ReadFields skips it.
    if (t.ModelOnData && store.PointCount > 0) {
        m_xmax->setText(core::FixedText(store.XData[store.PointCount], 3, decimal));
        m_xmax->setEnabled(false);
    } else {
        m_xmax->setText(core::FixedText(acids ? t.BaseVolume : t.AcidVolume, 3, decimal));
        m_xmax->setEnabled(true);
    }
}

// Runs on every tab change and stores the checked kind before testing the new tab. Redirecting to
// Menu re-enters this method with PageMenu, which belongs to every kind, so the recursion stops
// there.
void TitrationModelWindow::PageChanged(int index) {
    const int kind = CheckedKind();
    m_state.Titration.TitrandKind = static_cast<std::uint16_t>(kind);
    m_substances[0]->IonicBox()->setEnabled(kind == core::TitrandOneAcid);
    if (!PageBelongs(kind, index)) {
        m_pages->setCurrentIndex(PageMenu);
        return;
    }
    if (index == PageTitrant)
        ShowTitrantPage();
}

// Reads Xmaks., the titrant concentration, the titrant pK and the sample volume from the first
// page of the titrand's kind, storing each accepted value at once. On the first refused value it
// shows that field's tab, focuses the field and returns false; values read before it stay stored.
bool TitrationModelWindow::ReadFields() {
    auto& t = m_state.Titration;
    const QChar decimal = m_state.Config.DecimalSeparator;
    const bool acids = AcidKind();
    struct Read {
        QLineEdit* Field;
        FieldRange Range;
        double* Target;
        int Page;
    };
    QLineEdit* sample = acids ? m_substances[0]->VolumeField() : m_substances[2]->VolumeField();
    const int samplePage = acids ? PageAcid1 : PageBase1;
    // Refusals are reported in this order, Xmaks. first. For acids, Xmaks. is the base volume with
    // its own range; for bases, it is the acid volume with the plain volume range.
    const std::array<Read, 4> reads = {{
        {m_xmax, acids ? XmaxAcidRange : VolumeRange, acids ? &t.BaseVolume : &t.AcidVolume,
         PageTitrant},
        {m_titrantConc, ConcentrationRange, acids ? &t.BaseConc : &t.AcidConc, PageTitrant},
        {sample, VolumeRange, acids ? &t.AcidVolume : &t.BaseVolume, samplePage},
        {m_titrantPk, TitrantPkRange, acids ? &t.TitrantPKb : &t.TitrantPKs, PageTitrant},
    }};
    for (const Read& r : reads) {
        if (!r.Field->isEnabled())
            continue;  // "Xmaks." over measured data is the data's
        const std::optional<double> v = ReadModelField(r.Field->text(), r.Range);
        if (!v) {
            m_pages->setCurrentIndex(r.Page);
            r.Field->setFocus();
            return false;
        }
        *r.Target = *v;
        // Only the concentration text is rewritten: four decimals, right-justified to eight
        // characters. With a comma separator, for example, 0.1 becomes "  0,1000".
        if (r.Field == m_titrantConc)
            r.Field->setText(core::FixedText(*v, 4, decimal).rightJustified(8, u' '));
    }
    return true;
}

void TitrationModelWindow::Compute() {
    if (!m_auto->isChecked())
        return;
    // TitrandKind is stored even when a field is then refused. The changed callback runs only
    // after a curve has been computed.
    m_state.Titration.TitrandKind = static_cast<std::uint16_t>(CheckedKind());
    if (!ReadFields())
        return;
    ComputeTitrationCurve(m_state);
    if (m_changed)
        m_changed();
}

// Starts from the field's value, or, when that is refused, from the stored titrant pK of the
// current kind. It moves 0.1 within -20..20; for example, 19.95 up gives 20.05, which is clamped
// to 20.00. While Auto is up, the new text stays only in the field.
void TitrationModelWindow::StepTitrantPk(bool up) {
    auto& t = m_state.Titration;
    double v = ReadModelField(m_titrantPk->text(), TitrantPkRange)
                   .value_or(AcidKind() ? t.TitrantPKb : t.TitrantPKs);
    if (up && v < 19.99)
        v += 0.1;
    if (!up && v > -19.99)
        v -= 0.1;
    v = std::clamp(v, -20.0, 20.0);
    m_titrantPk->setText(core::FixedText(v, 2, m_state.Config.DecimalSeparator));
    Compute();
}

// Clears TitrationModelOn only when no model curve is shown, then tells the main window. Accepting
// the event lets the window close and be destroyed.
void TitrationModelWindow::closeEvent(QCloseEvent* event) {
    if (!m_state.Graphics.ModelShown)
        m_state.Analysis.TitrationModelOn = false;
    if (m_changed)
        m_changed();
    event->accept();
}

}  // namespace velora::graph::ui
