// The start-up peer: a minimal Qt Quick window with one text, on the same
// OpenGL scene graph as the program, that prints the wall clock and its
// resident memory at its first frame and quits.
#include "process_memory.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { visible: true; width: 1200; height: 800; color: '#0F0F23'\n"
                    "  Text { anchors.centerIn: parent; text: 'Tavelo'; color: 'white'; font.pixelSize: 24 } }");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        std::printf("first frame at epoch %lld ms\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        const ResidentMemory memory = residentMemory();
        std::printf("resident at that frame: peak %lld kB, now %lld kB\n", static_cast<long long>(memory.peakKb),
                    static_cast<long long>(memory.currentKb));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::SingleShotConnection);
    return app.exec();
}
