#pragma once

#include <QDir>
#include <QString>

// A QTemporaryDir template for a folder named `name-XXXXXX` under TAVELO_TEST_TMP,
// the build's scratch folder (created when missing).
inline QString testTemplate(const QString &name)
{
    const QString base = qEnvironmentVariable("TAVELO_TEST_TMP", QDir::tempPath());
    QDir().mkpath(base);
    return base + "/" + name + "-XXXXXX";
}
