#pragma once

// The application root in a real window over a fresh profile, for the window tests
// of the downloads, offline player and library screens: clicks, hovers, keys, and
// screenshots into $TAVELO_SCREENSHOT_DIR when it is set.

#include "config/app_config.h"
#include "startup/app_root.h"
#include "startup/navigator.h"
#include "theme/app_theme.h"
#include "test_temp.h"
#include "visible_text.h"
#include "widgets/find_item.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct AppWindow
{
    QTemporaryDir profile{testTemplate("screen")};
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<AppRoot> root;

    // Before any window exists: OpenGL for the video, the app's style and fonts, a fresh profile.
    void prepare(const QString &origin)
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        AppTheme::loadFonts();
        AppConfig::setProfileDir(profile.path());
        AppConfig::setOrigin(origin);
    }

    QString documents() const { return profile.path() + "/documents"; }

    bool open(int width, int height)
    {
        view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(width, height);
        root = std::make_unique<AppRoot>(AppRoot::Options{});
        if (!root->load(*view))
            return false;
        view->show();
        view->requestActivate();
        return QTest::qWaitForWindowActive(view.get());
    }

    void close()
    {
        Navigator::instance().popToFirst();
        QTest::qWait(300);
        root.reset();
        view.reset();
    }

    QQuickItem *stack() const { return findItem(view->rootObject(), "navigator"); }
    QQuickItem *currentPage() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    // An item of the current page, or of the window's overlay (dialogs, menus).
    QQuickItem *item(const QString &name) const
    {
        if (QQuickItem *found = findItem(currentPage(), name))
            return found;
        return findItem(view->contentItem(), name);
    }
    QQuickItem *text(const QString &text) const { return findVisibleText(view->contentItem(), text); }

    QPoint centre(QQuickItem *target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton)
    {
        QVERIFY(target);
        QTest::mouseClick(view.get(), button, Qt::NoModifier, centre(target));
    }
    void hover(QQuickItem *target)
    {
        QVERIFY(target);
        QTest::mouseMove(view.get(), centre(target));
    }
    // A press, a drag of dx in steps, and a release.
    void drag(QQuickItem *target, int dx, int dy = 0)
    {
        QVERIFY(target);
        const QPoint start = centre(target);
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, start);
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(view.get(), start + QPoint(dx * i / steps, dy * i / steps));
            QTest::qWait(16);
        }
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, dy));
    }
    void resize(int width, int height)
    {
        view->resize(width, height);
        QTRY_COMPARE(view->rootObject()->width(), double(width));
    }
    static void settle() { QTest::qWait(450); } // longer than any page transition

    // Saves what the window shows when screenshots are asked for.
    void shot(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(250); // pictures and animations settle
        QDir().mkpath(dir);
        view->grabWindow().save(dir + "/" + name + ".png");
    }
};
