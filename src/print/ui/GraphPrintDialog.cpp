/*
 * Builds the graph print dialog from AppState's print settings and the paged device's layout, and
 * keeps the size fields in step with the device page. FillSizes recomputes m_limits and the range
 * hints from the page and margin, and for any item but the user-defined one it rewrites the
 * fields. It runs on construction, on a new list item, on an orientation change and after the
 * printer set-up. CheckedSettings checks the fields against m_limits. Accept writes the checked
 * settings to AppState and only then closes the dialog, while the preview gets them without
 * storing.
 */
#include "print/ui/GraphPrintDialog.h"

#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/ui/DialogButtons.h"
#include "print/PrintCommands.h"
#include "print/ui/PrintDialogParts.h"

namespace velora::print::ui {

GraphPrintDialog::GraphPrintDialog(core::AppState& state, QPagedPaintDevice& device,
                                   std::function<void()> setup,
                                   std::function<void(const core::PrintSettings&)> preview,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state),
      m_device(device),
      m_setup(std::move(setup)),
      m_preview(std::move(preview)) {
    setObjectName(QStringLiteral("Fgrafsiz"));
    setWindowTitle(QStringLiteral("Udskriv graf"));
    const core::PrintSettings& print = state.Print;
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);

    m_sizes = new QComboBox(this);
    m_sizes->setObjectName(QStringLiteral("SizeList"));
    m_sizes->addItems(SizeChoiceNames());
    // A stored choice past the end selects the last item.
    m_sizes->setCurrentIndex(std::min<int>(print.SizeChoice, m_sizes->count() - 1));
    form->addRow(QStringLiteral("Størrelse:"), m_sizes);
    auto sizeField = [this, form](const char* name, const QString& label, QLabel*& hint) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        form->addRow(label, field);
        hint = new QLabel(this);
        hint->setStyleSheet(QStringLiteral("color: blue"));
        form->addRow(QString(), hint);
        return field;
    };
    m_height = sizeField("HeightField", QStringLiteral("Højde / pixels:"), m_heightHint);
    m_width = sizeField("WidthField", QStringLiteral("Bredde / pixels:"), m_widthHint);
    m_copies = AddCopiesField(*form, this, print.Copies);

    auto* orientation = new QGroupBox(QStringLiteral("Orientering"), this);
    auto* radios = new QHBoxLayout(orientation);
    m_portrait = new QRadioButton(QStringLiteral("portræt"), orientation);
    m_landscape = new QRadioButton(QStringLiteral("landskab"), orientation);
    m_landscape->setObjectName(QStringLiteral("LandscapeButton"));
    radios->addWidget(m_portrait);
    radios->addWidget(m_landscape);
    // The radio buttons start from the device's orientation, not from the stored settings.
    const bool landscape = device.pageLayout().orientation() == QPageLayout::Landscape;
    (landscape ? m_landscape : m_portrait)->setChecked(true);
    column->addWidget(orientation);

    m_memo = new QCheckBox(QStringLiteral("Udskriv memo"), this);
    m_memo->setChecked(print.PrintMemo != 0);
    column->addWidget(m_memo);
    m_inverted = new QCheckBox(QStringLiteral("Udskriv invers"), this);
    m_inverted->setChecked(print.PrintInverted != 0);
    // The inverted option is visible only while a picture is shown.
    m_inverted->setVisible(state.Shell.PictureShown != 0);
    column->addWidget(m_inverted);

    const PrintButtons buttons = AddPrintButtons(*column, this, QStringLiteral("Printersetup.."));
    m_ok = core::ui::AddOkCancelRow(*this, *column);

    // FillSizes runs before the stored size is written, so m_limits and the hints are set; the
    // stored PrintHeight and PrintWidth then fill the fields whatever item is selected.
    FillSizes();
    m_height->setText(core::IntegerText(print.PrintHeight));
    m_width->setText(core::IntegerText(print.PrintWidth));

    connect(m_sizes, &QComboBox::currentIndexChanged, this, &GraphPrintDialog::FillSizes);
    connect(m_landscape, &QRadioButton::toggled, this, &GraphPrintDialog::SetOrientation);
    connect(buttons.Setup, &QPushButton::clicked, this, [this] {
        if (m_setup)
            m_setup();
        const bool across = m_device.pageLayout().orientation() == QPageLayout::Landscape;
        // Blocking the landscape button's signals keeps SetOrientation from writing the
        // orientation back to the device while the buttons follow what the set-up chose.
        const QSignalBlocker block(m_landscape);
        (across ? m_landscape : m_portrait)->setChecked(true);
        FillSizes();
    });
    connect(buttons.Preview, &QPushButton::clicked, this, [this] {
        // The preview gets only settings that pass the checks and leaves AppState unchanged.
        if (const auto settings = CheckedSettings(); settings && m_preview)
            m_preview(*settings);
    });
    connect(m_ok, &QPushButton::clicked, this, &GraphPrintDialog::Accept);
    m_ok->setFocus();
}

void GraphPrintDialog::FillSizes() {
    const QSize page = PageOf(m_device);
    m_limits = SizeLimits(page, GraphPageMargin(page));
    m_heightHint->setText(QStringLiteral("200..") + core::IntegerText(m_limits.MaxHeight));
    m_widthHint->setText(QStringLiteral("200..") + core::IntegerText(m_limits.MaxWidth));
    const int choice = m_sizes->currentIndex();
    const bool typed = choice == SizeChoiceUser;
    // The fields accept typing only for the user-defined item.
    m_height->setReadOnly(!typed);
    m_width->setReadOnly(!typed);
    const auto& view = m_state.Graphics.View;
    auto field = [](const QLineEdit* edit) {
        // A field that is not an integer counts as 0, and the value is clamped to 0..INT_MAX
        // before the cast to int.
        return static_cast<int>(std::clamp<long long>(core::ParseInteger(edit->text()).value_or(0),
                                                      0, std::numeric_limits<int>::max()));
    };
    const QSize current(field(m_width), field(m_height));
    const QSize size =
        SizeForChoice(choice, m_limits, QSize(view.PlotWidth, view.PlotHeight), current);
    // Fields are rewritten only when the item gives a different size, so the user-defined and
    // empty items leave the typed text as it is.
    if (size != current) {
        m_height->setText(core::IntegerText(size.height()));
        m_width->setText(core::IntegerText(size.width()));
    }
}

void GraphPrintDialog::SetOrientation(bool landscape) {
    // The page size changes with the orientation, so the limits and any list-derived size are
    // worked out again.
    m_device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    FillSizes();
}

std::optional<core::PrintSettings> GraphPrintDialog::CheckedSettings() {
    const SizeCheck check = CheckPrintSize(m_height->text(), m_width->text(), m_limits);
    if (check.Refused != SizeField::None) {
        (check.Refused == SizeField::Height ? m_height : m_width)->setFocus();
        return std::nullopt;
    }
    // Starts from the stored settings, so fields this dialog does not show keep their values.
    core::PrintSettings s = m_state.Print;
    // Past the check, both sizes lie in 200..the limit.
    s.PrintWidth = static_cast<std::uint16_t>(check.Size.width());
    s.PrintHeight = static_cast<std::uint16_t>(check.Size.height());
    s.Copies = static_cast<std::uint16_t>(m_copies->value());
    s.PrintMemo = m_memo->isChecked() ? 1 : 0;
    s.PrintInverted = m_inverted->isChecked() ? 1 : 0;
    // currentIndex is -1 when no item is selected; that is stored as 0.
    s.SizeChoice = static_cast<std::uint16_t>(std::max(m_sizes->currentIndex(), 0));
    s.Landscape = m_landscape->isChecked();
    return s;
}

void GraphPrintDialog::Accept() {
    if (const auto settings = CheckedSettings()) {
        m_state.Print = *settings;
        accept();
    }
}

}  // namespace velora::print::ui
