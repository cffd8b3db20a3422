#pragma once

#include "services/hls/drive_space.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

// Size and free space of the drive that holds the documents folder: on Windows
// through a "powershell" query of the drive, elsewhere from the file system.
namespace DriveFigures {

// The drive letter of a Windows path: its first character ("C" for an empty path),
// upper-cased. Only A–Z is accepted: anything else would change the query.
std::optional<QChar> driveLetter(const QString &documentsDir);

// The arguments of "powershell" that print the drive's total and free bytes.
QStringList powershellArguments(QChar driveLetter);

// Two non-empty lines: total, then free (each 0 when it does not parse);
// anything shorter gives zeros.
DriveSpace parsePowershellOutput(const QString &output);

// Runs the query; zeros when the program cannot start, fails or the letter is not A–Z.
QCoro::Task<DriveSpace> queryPowershell(QString documentsDir, QString program = QStringLiteral("powershell"));

// The file system's own figures for the volume holding the folder (or its nearest
// existing parent); zeros when they cannot be read.
DriveSpace fileSystemSpace(const QString &folder);

// The platform's query.
QCoro::Task<DriveSpace> query(QString documentsDir);

} // namespace DriveFigures
