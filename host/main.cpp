#include "config/app_config.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Tavelo %s\n", AppConfig::productVersion().toUtf8().constData());
    return 0;
}
