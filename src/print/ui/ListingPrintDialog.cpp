/*
 * Builds the print dialog for data points or table rows: two spin boxes for the first and last
 * item, a copies field and a memo box. Range reads the current fields for the preview and for any
 * caller. Accept checks that the range does not run backwards, then stores only the copies and the
 * memo flag in AppState's print settings.
 */
#include "print/ui/ListingPrintDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"
#include "print/ui/PrintDialogParts.h"

namespace velora::print::ui {

ListingPrintDialog::ListingPrintDialog(core::AppState& state, Listing listing, int count,
                                       ListingRange range, std::function<void()> setup,
                                       std::function<void(ListingRange)> preview, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state) {
    const bool points = listing == Listing::Data;
    setObjectName(QStringLiteral("Fudskriv"));
    setWindowTitle(points ? QStringLiteral("Udskriv data") : QStringLiteral("Udskriv tabel"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);
    auto rangeField = [this, form, count](const char* name, const QString& label, int value) {
        auto* field = new QSpinBox(this);
        field->setObjectName(QString::fromLatin1(name));
        // With count 0 the fields still allow 1, and QSpinBox clamps a starting value outside
        // 1..count into the range.
        field->setRange(1, std::max(count, 1));
        field->setValue(value);
        form->addRow(label, field);
        return field;
    };
    m_first = rangeField("FirstField",
                         points ? QStringLiteral("Fra måling:") : QStringLiteral("Fra række:"),
                         range.First);
    m_last = rangeField("LastField",
                        points ? QStringLiteral("Til måling:") : QStringLiteral("Til række:"),
                        range.Last);
    m_copies = AddCopiesField(*form, this, state.Print.Copies);
    m_memo = new QCheckBox(QStringLiteral("Udskriv memo"), this);
    m_memo->setChecked(state.Print.PrintMemo != 0);
    column->addWidget(m_memo);
    const PrintButtons buttons = AddPrintButtons(*column, this, QStringLiteral("Printersetup..."));
    m_ok = core::ui::AddOkCancelRow(*this, *column);
    // setup and preview are moved into the lambdas that call them; either may be empty.
    connect(buttons.Setup, &QPushButton::clicked, this, [setup = std::move(setup)] {
        if (setup)
            setup();
    });
    connect(buttons.Preview, &QPushButton::clicked, this, [this, preview = std::move(preview)] {
        // The preview gets the range as it stands, even one that runs backwards; only OK checks
        // its order.
        if (preview)
            preview(Range());
    });
    connect(m_ok, &QPushButton::clicked, this, &ListingPrintDialog::Accept);
    m_ok->setFocus();
}

ListingRange ListingPrintDialog::Range() const {
    return {m_first->value(), m_last->value()};
}

void ListingPrintDialog::Accept() {
    // A range that runs backwards is refused at its end.
    if (m_first->value() > m_last->value()) {
        m_last->setFocus();
        return;
    }
    // The range is not stored in AppState; it is available only through Range.
    m_state.Print.Copies = static_cast<std::uint16_t>(m_copies->value());
    m_state.Print.PrintMemo = m_memo->isChecked() ? 1 : 0;
    accept();
}

}  // namespace velora::print::ui
