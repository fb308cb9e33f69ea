/*
 * Edits which instruments the settings file turns on, as a check list. RunSettingsDialog collects
 * the distinct instrument numbers, gets the file's path, bytes and new-file flag from
 * SettingsSourceForDialog, and opens the dialog. The dialog's SettingsEditor is built from those
 * bytes, with CatalogueName giving entry names. On OK, Accept copies each row's tick into the
 * editor by index and saves; the dialog closes only when the save succeeds.
 */
#include "files/ui/SettingsDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/AppState.h"
#include "core/ui/DialogButtons.h"
#include "files/SettingsReader.h"
#include "instruments/InstrumentTable.h"

namespace velora::files::ui {

SettingsDialog::SettingsDialog(core::AppState& state, const SettingsDialogSource& source,
                               QWidget* parent)
    : QDialog(parent),
      m_state(state),
      m_path(source.Path),
      m_isNew(source.IsNew),
      m_editor(source.Bytes, CatalogueName) {
    setObjectName(QStringLiteral("Indstil"));
    setWindowTitle(QStringLiteral("Velora.ini, indstil..."));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Vælg apparater ON/OFF i Velora.ini"), this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("CheckListBox1"));
    // One row per editor entry, in the editor's order; Accept relies on row i being entry i.
    for (const SettingsEntry& e : m_editor.Entries()) {
        auto* item = new QListWidgetItem(e.Text, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(e.Enabled ? Qt::Checked : Qt::Unchecked);
    }
    column->addWidget(m_list);
    // Kept from the first version of the dialog, hidden: ticks or clears every entry.
    m_markAll = new QCheckBox(QStringLiteral("Marker alle apparter"), this);
    m_markAll->setObjectName(QStringLiteral("CheckBox1"));
    m_markAll->setVisible(false);
    // Each toggle sets every row, overwriting any ticks the user made by hand.
    connect(m_markAll, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    column->addWidget(m_markAll);
    // OK is routed through Accept instead of straight to accept, so writing comes first.
    QPushButton* ok = core::ui::AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::Accept);
    resize(420, 480);
}

void SettingsDialog::Accept() {
    for (int i = 0; i < m_list->count(); ++i)
        m_editor.SetEnabled(static_cast<std::size_t>(i),
                            m_list->item(i)->checkState() == Qt::Checked);
    // A failed save leaves the dialog open with the ticks as they were.
    if (SaveSettingsEdits(m_state, m_path, m_editor, {}, m_isNew))
        accept();
}

QString CatalogueName(int number) {
    return QString::fromStdString(instruments::NamesOf(number));
}

bool RunSettingsDialog(core::AppState& state, QWidget* parent) {
    std::vector<int> numbers;
    // ListOrder can name one number on several lines. Duplicates are dropped by a linear search
    // and the rest sorted ascending, so 7, 3, 7, 1 becomes 1, 3, 7.
    for (const instruments::ListLine line : instruments::ListOrder()) {
        if (std::find(numbers.begin(), numbers.end(), line.Number) == numbers.end())
            numbers.push_back(line.Number);
    }
    std::sort(numbers.begin(), numbers.end());
    // The per-user configuration folder with "/velora" added; it is passed along with
    // SettingsFolders().
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/velora");
    const SettingsDialogSource source =
        SettingsSourceForDialog(state, SettingsFolders(), folder, numbers, CatalogueName);
    // An empty path means no file to edit; the dialog is not shown and false is returned.
    if (source.Path.isEmpty())
        return false;
    SettingsDialog dialog(state, source, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace velora::files::ui
