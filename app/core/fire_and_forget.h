#pragma once

#include <QString>
#include <QCoro/QCoroTask>

// Runs a task that nobody waits for. A failure is written to the console
// (prefixed by `context` when given) instead of vanishing with the task.
QCoro::Task<void> fireAndForget(QCoro::Task<void> task, QString context = QString());
