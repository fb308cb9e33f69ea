/*
 * Builds the modal about dialog: a bold heading with the version from kVersion, a read-only text
 * describing the program, and one OK button that accepts.
 */
#include "core/ui/AboutBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "Version.h"

namespace velora::core::ui {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Om Velora"));
    auto* title = new QLabel(QStringLiteral("Velora ") + QString::fromLatin1(kVersion), this);
    title->setObjectName(QStringLiteral("VersionLabel"));
    // The heading starts from the label's own font and is made bold and four points larger.
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    title->setFont(bold);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("AboutText"));
    text->setReadOnly(true);
    text->setPlainText(QStringLiteral(
        "Velora er et program til dataopsamling og databehandling i skolens naturfag. "
        "Programmet læser målinger fra apparater på den serielle port, fra lydkortet eller fra "
        "en indbygget simulation, tegner dem som graf og skriver dem i en tabel. Bagefter kan "
        "data skaleres og analyseres med regression, modelfunktion og fit, integration, "
        "tangenter, ekstrema, nulpunkter, differentiation, logaritmiske akser, Fourierspektre "
        "og titrermodeller. Data gemmes i programmets egne tekstfiler."));
    auto* buttons = new QDialogButtonBox(this);
    // The only button has the accept role, and only accepted is connected; Escape still closes the
    // dialog through QDialog's own reject.
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // Built with this, the layout becomes the dialog's own and stacks heading, text and button
    // from top to bottom; 420 by 260 is only the starting size.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(420, 260);
}

}  // namespace velora::core::ui
