#include "files/ui/QtFileDialogs.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace velora::files::ui {

namespace {

// File names on Linux are case-sensitive, while our patterns are written in capitals: each
// pattern "*.DAT" also matches "*.dat".
QString BothCases(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return filter;
    QStringList patterns;
    const QString inside = filter.mid(open + 1, close - open - 1);
    for (const QString& p :
         inside.split(QRegularExpression(QStringLiteral("[ ;]+")), Qt::SkipEmptyParts)) {
        if (!patterns.contains(p))
            patterns << p;
        if (!patterns.contains(p.toLower()))
            patterns << p.toLower();
    }
    return filter.left(open + 1) + patterns.join(QLatin1Char(' ')) + filter.mid(close);
}

}  // namespace

QString QtFileDialogs::OpenFileName(core::FileDialogRequest& request) {
    return Run(request, QFileDialog::ExistingFile).value(0);
}

QStringList QtFileDialogs::OpenFileNames(core::FileDialogRequest& request) {
    return Run(request, QFileDialog::ExistingFiles);
}

QString QtFileDialogs::SaveFileName(core::FileDialogRequest& request) {
    return Run(request, QFileDialog::AnyFile).value(0);
}

QStringList QtFileDialogs::Run(core::FileDialogRequest& request, QFileDialog::FileMode mode) {
    QFileDialog dialog(m_parent, request.Title, request.Directory);
    QStringList filters;
    for (const QString& f : request.Filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        filters << BothCases(f);
    }
    dialog.setNameFilters(filters);
    if (request.FilterIndex >= 0 && request.FilterIndex < filters.size()) {
        dialog.selectNameFilter(filters[request.FilterIndex]);
    }
    dialog.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave
                                                      : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The file type is put back on a cancel too: choosing the picture series and cancelling is
    // how a series is asked for.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        request.FilterIndex = static_cast<int>(chosen);
    if (!accepted)
        return {};
    return dialog.selectedFiles();
}

}  // namespace velora::files::ui
