#pragma once
// The files the simulator reads: its script and the reply files a script names. A teacher may
// hand it any name, so only a regular file is read (a FIFO would block, /dev/zero never ends),
// never more than a cap, and a reply file only from the script's own folder or below it.

#include <QByteArray>
#include <QString>
#include <optional>

namespace velora::sim {

// Scripts and reply files are small; anything larger is refused.
inline constexpr qint64 MaxSimFileBytes = 1 << 20;

// The bytes of a regular file of at most MaxSimFileBytes, or nothing with the reason in error.
std::optional<QByteArray> ReadSimFile(const QString& path, QString& error);

// The file name inside folder (after following links and "..") or an empty text when it leads
// out of the folder.
QString FileInsideFolder(const QString& folder, const QString& name);

}  // namespace velora::sim
