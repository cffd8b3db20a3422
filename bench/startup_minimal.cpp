// The start-up peer: a minimal Qt Quick window with one text, on the same
// OpenGL scene graph as the program, that prints the wall clock at its first
// frame and quits.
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
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::SingleShotConnection);
    return app.exec();
}
