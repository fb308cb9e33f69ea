#pragma once
// "Velora.ini, indstil...": the instruments of the settings file as a sorted check list, written
// back on OK through a SettingsEditor. "Annuller" writes nothing.

#include <QDialog>
#include <QString>
#include <memory>

#include "files/SettingsEditor.h"

class QCheckBox;
class QListWidget;

namespace velora::core {
class AppState;
}

namespace velora::files::ui {

class SettingsDialog : public QDialog {
  public:
    SettingsDialog(core::AppState& state, const SettingsDialogSource& source,
                   QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    QCheckBox* MarkAll() const { return m_markAll; }

  private:
    void Accept();
    core::AppState& m_state;
    QString m_path;
    bool m_isNew = false;
    SettingsEditor m_editor;
    QListWidget* m_list = nullptr;
    QCheckBox* m_markAll = nullptr;
};

// The catalogue's name of an instrument number, empty when it has none.
QString CatalogueName(int number);

// "Indstillinger...": finds the settings file (or starts one in memory, written on OK) and shows
// the dialog. True after OK.
bool RunSettingsDialog(core::AppState& state, QWidget* parent);

}  // namespace velora::files::ui
