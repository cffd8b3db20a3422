/*
 * Holds the sample installer script as one static string and hashes those same bytes on each call,
 * so the published checksum matches the text that sampleInstaller returns.
 */
#include "installer.h"

#include <QCryptographicHash>

namespace sample {

const std::string &sampleInstaller()
{
    static const std::string script = "#!/bin/sh\n"
                                      "# Tavelo sample installer: installs nothing.\n"
                                      "echo \"Tavelo sample installer 1.2.0: nothing to install.\"\n";
    return script;
}

std::string sampleInstallerSha256()
{
    const std::string &script = sampleInstaller();
    return QCryptographicHash::hash(QByteArrayView(script.data(), qsizetype(script.size())), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

} // namespace sample
