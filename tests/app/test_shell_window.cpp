// The root in a real window: back keys and the mouse back button, the shell's
// actions and tabs.
#include "qml_support.h"

#include "navigation/navigator.h"
#include "navigation/screen_table.h"
#include "startup/app_root.h"
#include "theme/app_theme.h"
#include "widgets/find_item.h"
#include "window_activation.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

class TestShellWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQuickView> _view;
    std::unique_ptr<AppRoot> _root;
    QStringList _screens;

    QQuickItem *stack() const { return findItem(_view->rootObject(), "navigator"); }
    QQuickItem *item(const char *name) const
    {
        QQuickItem *found = findItem(_view->rootObject(), QString::fromLatin1(name));
        if (!found)
            qWarning() << "no item named" << name;
        return found;
    }
    QQuickItem *currentPage() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    int stackDepth() const { return stack()->property("depth").toInt(); }

    // Input waits for the navigator to be idle (it drops what comes during a page's
    // entrance or exit) and makes the window active, as a user's click does.
    void clickItem(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton)
    {
        QVERIFY(target);
        QVERIFY(makeActive(*_view));
        settle();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(_view.get(), button, Qt::NoModifier, centre.toPoint());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QVERIFY(makeActive(*_view));
        settle();
        QTest::keyClick(_view.get(), key, modifiers);
    }

    // A page with a list over the shell, its entrance over.
    void pushGallery()
    {
        PageRoute gallery;
        gallery.screenClass = "CardGallery";
        gallery.component = QUrl("qrc:/Tavelo/widgets/CardGallery.qml");
        Navigator::instance().pushRoute(gallery);
        settle();
        QCOMPARE(stackDepth(), 2);
    }

    // A page transition started by the last input is over.
    void settle()
    {
        QTest::qWait(50);
        QTRY_VERIFY_WITH_TIMEOUT(!stack()->property("busy").toBool(), 10000);
    }

private slots:
    void initTestCase()
    {
        AppTheme::loadFonts();
        _view = std::make_unique<QQuickView>();
        _view->setResizeMode(QQuickView::SizeRootObjectToView);
        _view->resize(1000, 700);
        _root = std::make_unique<AppRoot>(AppRoot::Options{{}, [this](const QString &name) { _screens << name; }});
        QVERIFY(_root->load(*_view));
        _view->show();
        QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
        QVERIFY(makeActive(*_view));
        QCOMPARE(_screens, QStringList{"home"});
    }

    void cleanupTestCase()
    {
        _root.reset();
        _view.reset();
    }

    void escapeOnTheShellDoesNothing()
    {
        QCOMPARE(Navigator::instance().depth(), 1);
        key(Qt::Key_Escape);
        QCOMPARE(Navigator::instance().depth(), 1);
        QCOMPARE(stackDepth(), 1);
    }

    void searchActionOpensTheSearchScreen()
    {
        clickItem(item("actionItem0")); // "Tìm kiếm"
        settle();
        QCOMPARE(stackDepth(), 2);
        QCOMPARE(currentPage()->objectName(), QStringLiteral("searchScreen"));
        auto *field = findItem(currentPage(), "searchField");
        QVERIFY(makeActive(*_view));
        QVERIFY(field && field->hasActiveFocus()); // typing goes straight into the field
        QCOMPARE(_screens.last(), QStringLiteral("search"));

        // Escape in the field still goes back.
        key(Qt::Key_Escape);
        settle();
        QCOMPARE(stackDepth(), 1);
        QCOMPARE(_screens.last(), QStringLiteral("home"));
    }

    void altLeftPopsLeftAloneDoesNot()
    {
        clickItem(item("actionItem2")); // "Xem sau": library on its watch-later tab
        settle();
        QCOMPARE(stackDepth(), 2);
        QCOMPARE(currentPage()->property("initialTab").toInt(), 1);

        key(Qt::Key_Left);
        settle();
        QCOMPARE(stackDepth(), 2);
        key(Qt::Key_Left, Qt::AltModifier);
        settle();
        QCOMPARE(stackDepth(), 1);
    }

    void mouseBackButtonPopsOverAList()
    {
        pushGallery();
        auto *list = findItem(currentPage(), "cardRow");
        QVERIFY(list);
        clickItem(list, Qt::BackButton);
        settle();
        QCOMPARE(stackDepth(), 1);
        // A left click on the shell body is not taken by the back shell.
        clickItem(item("shellBody"));
        QCOMPARE(stackDepth(), 1);
    }

    // A modal popup that may not be dismissed (as the update's progress) takes
    // the back keys and the mouse back button: they do nothing, the page stays.
    void backUnderAModalThatStaysDoesNothing()
    {
        pushGallery();
        QQmlComponent component(_view->engine());
        component.setData("import QtQuick\nimport QtQuick.Controls\n"
                          "Popup { modal: true; closePolicy: Popup.NoAutoClose; width: 200; height: 100 }",
                          QUrl());
        QPointer<QObject> popup = component.create(); // the page owns it and takes it along
        QVERIFY2(popup, qPrintable(component.errorString()));
        popup->setParent(currentPage());
        popup->setProperty("parent", QVariant::fromValue<QQuickItem *>(currentPage()));
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        currentPage()->forceActiveFocus(); // focus stays on the page below, as after a page's entrance

        key(Qt::Key_Escape);
        key(Qt::Key_Left, Qt::AltModifier);
        QTest::qWait(300);
        QVERIFY(popup->property("opened").toBool());
        QCOMPARE(stackDepth(), 2);

        QMetaObject::invokeMethod(popup, "close");
        QTRY_VERIFY(!popup->property("opened").toBool());
        key(Qt::Key_Escape);
        settle();
        QCOMPARE(stackDepth(), 1);
    }

    void tabsKeepTheirScreens()
    {
        QQuickItem *home = item("tab0")->property("item").value<QQuickItem *>();
        QVERIFY(home);
        QCOMPARE(home->objectName(), QStringLiteral("homeScreen")); // the real home screen, not a placeholder
        clickItem(item("tabItem2"));
        QVERIFY(!item("tab0")->isVisible());
        QVERIFY(item("tab2")->isVisible());
        QTRY_VERIFY(item("tab2")->property("item").value<QQuickItem *>()); // built in the background
        auto *explore = item("tab2")->property("item").value<QQuickItem *>();
        QCOMPARE(explore->objectName(), QStringLiteral("exploreScreen"));
        clickItem(item("tabItem0"));
        QVERIFY(item("tab0")->isVisible());
        QCOMPARE(item("tab0")->property("item").value<QQuickItem *>(), home); // the same screen, state kept
    }

    void barFollowsTheWindowWidth()
    {
        auto *bar = item("navBar");
        _view->resize(700, 700);
        QTRY_COMPARE(bar->width(), 700.0 - 48);
        _view->resize(1300, 700);
        QTRY_COMPARE(bar->width(), 900.0);
        QCOMPARE(bar->x(), (1300.0 - 900) / 2);
    }
};

QTEST_MAIN(TestShellWindow)
#include "test_shell_window.moc"
