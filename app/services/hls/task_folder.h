#pragma once

#include <QString>

// Task folders under the downloads folder. A task's folder is always a direct
// child of the downloads folder, whatever its id or a stored path says.
namespace TaskFolder {

// The folder name of a task id: the id itself when it is a plain file name;
// otherwise the id with every path-changing character replaced and a hash of the
// whole id appended, so distinct ids keep distinct folders.
QString nameFor(const QString &id);

// The task's folder: downloadsDir + "/" + nameFor(id).
QString pathFor(const QString &downloadsDir, const QString &id);

// True when `path` names a direct child of the downloads folder that a task may
// use (as pathFor makes them); a tampered stored path is not.
bool isTaskFolder(const QString &downloadsDir, const QString &path);

// Deletes the folder with everything in it, but only when it lies inside the
// downloads folder (checked on the cleaned and on the resolved path). A symbolic
// link is removed, never followed. Errors are ignored.
void removeConfined(const QString &downloadsDir, const QString &path);

} // namespace TaskFolder
