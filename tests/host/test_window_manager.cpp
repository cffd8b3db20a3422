// The window manager layer on a real X11 window under Xvfb: full screen on
// and off, and the dark title-bar variant when the desktop prefers dark.
#include "test_temp.h"
#include "platform/window_manager.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Reads the theme variant back from the X server as raw bytes. An absent atom, an absent property
// and a failed request all give an empty array, which the light rows expect, while "no-x11" can
// match no row.
QByteArray themeVariantOf(QWindow &window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return "no-x11";
    xcb_connection_t *c = x11->connection();
    const char name[] = "_GTK_THEME_VARIANT";
    // The 1 asks only for an existing atom, so the lookup does not create the name it is testing
    // for.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, strlen(name), name), nullptr);
    if (!atom)
        return {};
    // The 0 after the connection keeps the property in place. The length counts 32-bit units, so
    // up to 256 bytes are read. Calling winId() creates the native window if there is none yet, so
    // the window need not be shown.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window.winId()), atom->atom, XCB_ATOM_ANY, 0, 64), nullptr);
    QByteArray value;
    if (reply)
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    // The caller owns xcb replies. The bytes were copied into the array above, and freeing a null
    // reply does nothing.
    free(reply);
    free(atom);
    return value;
}

// The file is closed when this function returns, so the settings are on disk before the caller
// creates its window manager.
void writeGtkSettings(const QString &home, const QByteArray &content)
{
    QDir().mkpath(home + "/.config/gtk-3.0");
    QFile file(home + "/.config/gtk-3.0/settings.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

    QTemporaryDir _home{testTemplate("home")};
    // Saved while the object is constructed, before initTestCase() points HOME at the temporary
    // directory.
    QByteArray _realHome = qgetenv("HOME");

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips all the test functions, not just this one.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X11 display (the tests run under Xvfb)");
        QVERIFY(_home.isValid());
        qputenv("HOME", _home.path().toUtf8());
    }
    void cleanupTestCase() { qputenv("HOME", _realHome); }

    void titleBarFollowsTheDesktopPreference_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("variant");
        QTest::newRow("prefers dark") << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=1\n") << QByteArray("dark");
        QTest::newRow("dark theme name") << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n") << QByteArray("dark");
        QTest::newRow("light") << QByteArray("[Settings]\ngtk-theme-name=Adwaita\n") << QByteArray();
        QTest::newRow("no settings") << QByteArray() << QByteArray();
    }

    void titleBarFollowsTheDesktopPreference()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, variant);
        // The rows share one home directory. Without this, "no settings" would still find the file
        // written for "light".
        QFile::remove(_home.path() + "/.config/gtk-3.0/settings.ini");
        if (!settings.isEmpty())
            writeGtkSettings(_home.path(), settings);
        // Declared before the manager, so it is destroyed after it and the pointer given to
        // setWindow() stays valid throughout.
        QWindow window;
        WindowManager manager;
        manager.setWindow(&window);
        QCOMPARE(themeVariantOf(window), variant);
    }

    void fullScreenOnAndOff()
    {
        QWindow window;
        window.resize(400, 300);
        WindowManager manager;
        manager.setWindow(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        manager.setFullScreen(true);
        QVERIFY(manager.isFullScreen());
        manager.setFullScreen(false);
        QVERIFY(!manager.isFullScreen());
        // Checks the window's own state as well, since the manager's answer alone would not show
        // that the window left full screen.
        QVERIFY(!(window.windowStates() & Qt::WindowFullScreen));
    }
};

QTEST_MAIN(TestWindowManager)
#include "test_window_manager.moc"
