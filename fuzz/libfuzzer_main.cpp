// The libFuzzer entry of one harness; TAVELO_FUZZ_TARGET names its target.

#include "fuzz_targets.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Some readers run as QCoro tasks and use Qt's text codecs: both want an application object.
    static QCoreApplication app(*argc, *argv);
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::TAVELO_FUZZ_TARGET(QByteArrayView(data, qsizetype(size)));
    return 0;
}
