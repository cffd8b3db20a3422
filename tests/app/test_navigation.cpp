// Named routes, the analytics screen names of page changes, the back keys and
// the swipe rules.
#include "qml_support.h"

#include "navigation/desktop_back_shell.h"
#include "navigation/navigator.h"
#include "navigation/route_table.h"
#include "navigation/screen_table.h"
#include "navigation/swipe_navigation.h"
#include "startup/desktop_analytics_observer.h"

#include <QTest>

#include <memory>

// Checks the navigation rules without loading any page. The table-driven tests pair a slot with
// one named the same plus "_data": Qt Test runs the data slot first, then calls the test once for
// each row. The tests that need a page stack build their own Navigator on the local stack, so
// pages pushed in one test do not reach the next. They drive it through its push and pop calls and
// then look at its depth, a task's result or the names handed to an observer. The swipe test
// instead feeds finger positions to a SwipeNavigation and compares the action returned by each
// move.
class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void routeTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen"); // "" = no route
        QTest::addColumn<QString>("slug");
        // -1 means the row makes no claim about the tab, as an empty slug makes none about the
        // slug.
        QTest::addColumn<int>("libraryTab");
        QTest::newRow("detail with slug") << "/detail/abc" << "detail" << "abc" << -1;
        // Segments after the slug are ignored: "/detail/abc/extra" still gives slug "abc".
        QTest::newRow("detail with more segments") << "/detail/abc/extra" << "detail" << "abc" << -1;
        QTest::newRow("detail alone") << "/detail" << "" << "" << -1;
        QTest::newRow("detail with empty slug") << "/detail/" << "" << "" << -1;
        QTest::newRow("search") << "/search" << "search" << "" << -1;
        QTest::newRow("search with query part") << "/search?q=abc" << "search" << "" << -1;
        QTest::newRow("library later") << "/library/later" << "library" << "" << 1;
        QTest::newRow("library history") << "/library/history" << "library" << "" << 0;
        // An unknown tab name falls back to tab 0, while "/library" with no segment at all gives
        // no route.
        QTest::newRow("library other") << "/library/xyz" << "library" << "" << 0;
        QTest::newRow("library alone") << "/library" << "" << "" << -1;
        QTest::newRow("settings") << "/settings" << "settings_compact" << "" << -1;
        QTest::newRow("settings with more") << "/settings/anything/else" << "settings_compact" << "" << -1;
        QTest::newRow("root") << "/" << "" << "" << -1;
        QTest::newRow("unknown") << "/player/abc" << "" << "" << -1;
        QTest::newRow("empty") << "" << "" << "" << -1;
    }

    void routeTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, screen);
        QFETCH(QString, slug);
        QFETCH(int, libraryTab);
        const auto route = RouteTable::resolve(name);
        // Leaves before the checks below, which dereference the route and so need one.
        if (screen.isEmpty()) {
            QVERIFY2(!route, qPrintable(name + " should yield no route"));
            return;
        }
        QVERIFY(route);
        QCOMPARE(route->screenId, screen);
        // The route keeps the name exactly as asked for, so "/search?q=abc" stays whole although
        // the screen is just "search".
        QCOMPARE(route->name, name);
        QVERIFY(route->component.isValid());
        if (!slug.isEmpty())
            QCOMPARE(route->properties.value("slug").toString(), slug);
        if (libraryTab >= 0)
            QCOMPARE(route->properties.value("initialTab").toInt(), libraryTab);
    }

    void toSnakeCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("detail") << "VideoDetailScreen" << "video_detail";
        QTest::newRow("player") << "PlayerScreen" << "player";
        QTest::newRow("offline player") << "OfflinePlayerScreen" << "offline_player";
        QTest::newRow("shell") << "MainShell" << "main_shell";
        // A digit followed by a capital starts a new word, but a letter followed by a digit does
        // not: "Top10Views" becomes "top10_views", not "top_10_views".
        QTest::newRow("digit before capital") << "Top10ViewsScreen" << "top10_views";
        // Only the trailing "Screen" is cut, so the leading one survives as "screen".
        QTest::newRow("Screen only at the end") << "ScreenSaverScreen" << "screen_saver";
    }

    void toSnakeCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(DesktopAnalyticsObserver::_toSnakeCase(name), expected);
    }

    // Page changes through the navigator report what comes into view.
    void screenNamesOfPageChanges()
    {
        Navigator navigator(nullptr);
        QStringList reported;
        // The callback writes to the list by reference, so the list must be declared before the
        // observer and outlive it.
        DesktopAnalyticsObserver observer([&](const QString &name) { reported << name; });
        navigator.addObserver(&observer);

        PageRoute shell;
        shell.screenClass = "MainShell";
        navigator.setRoot(shell);
        navigator.pushExpand("detail", {{"slug", "abc"}});   // unnamed, class-based
        navigator.maybePop();                                 // the shell comes back
        navigator.pushScreen("search");
        navigator.pushNamed("/settings");                     // named: the name without "/"
        navigator.pushNamed("/detail/xyz");
        PageRoute sheet = ScreenTable::route("downloads");
        sheet.fullPage = false;                               // dialogs and sheets are not reported
        navigator.pushRoute(sheet);
        navigator.maybePop();                                 // back onto /detail/xyz
        // The stack is now shell, search, settings, library: the replacement took the place of
        // /detail/xyz and is reported once, without the settings page beneath showing up in
        // between.
        navigator.replaceTop(ScreenTable::route("library"));
        // Pages come off one at a time and each one uncovered is reported, which gives the closing
        // "settings", "search", "home".
        navigator.popToFirst();

        QCOMPARE(reported, (QStringList{"home", "video_detail", "home", "search", "settings", "detail/xyz",
                                        "detail/xyz", "library", "settings", "search", "home"}));
        // The observer is declared after the navigator and so destroyed before it; removing it
        // here leaves the navigator no pointer to a dead object.
        navigator.removeObserver(&observer);
    }

    void pushCompletesWithResultWhenPopped()
    {
        Navigator navigator(nullptr);
        navigator.setRoot(PageRoute{});
        auto task = navigator.push(ScreenTable::route("search"));
        // The page is on the stack as soon as push returns, before anyone awaits the task.
        QCOMPARE(navigator.depth(), 2);
        QVERIFY(!task.isReady());
        navigator.maybePop(QVariant(42));
        // The awaiting caller resumes after the pop has finished, not inside it.
        QVERIFY(!task.isReady());
        // waitFor runs the event loop until the task completes, which gives the postponed
        // resumption its chance to deliver 42.
        QCOMPARE(QCoro::waitFor(std::move(task)).toInt(), 42);
        QCOMPARE(navigator.depth(), 1);
        QVERIFY(!navigator.maybePop()); // nothing above the shell
    }

    void popGuardRefusesButBackIsHandled()
    {
        Navigator navigator(nullptr);
        navigator.setRoot(PageRoute{});
        const int id = navigator.pushRoute(ScreenTable::route("search"));
        bool allow = false;
        // The guard belongs to the route with this id and is asked again on each pop, so changing
        // the captured flag is enough to let the second attempt through.
        navigator.setPopGuard(id, [&] { return allow; });
        // True means the back request was dealt with, not that a page left: the depth is still 2.
        QVERIFY(navigator.maybePop());
        QCOMPARE(navigator.depth(), 2);
        allow = true;
        QVERIFY(navigator.maybePop());
        QCOMPARE(navigator.depth(), 1);
    }

    void unbuiltScreensOpenThePlaceholderWithTheirLabel()
    {
        // Whichever screens are still to be built open the placeholder with their label.
        for (const QString id : {"home", "top_views", "explore", "short_drama", "schedule", "search", "library",
                                 "downloads", "settings", "settings_compact", "detail", "player", "video_list",
                                 "person", "short_player", "offline_player"}) {
            const ScreenEntry *entry = ScreenTable::find(id);
            QVERIFY2(entry, qPrintable(id));
            const PageRoute route = ScreenTable::route(id);
            QCOMPARE(route.screenClass, entry->screenClass);
            // The expectation follows the table entry, so this test needs no change when a screen
            // gains its component.
            if (entry->component.isValid()) {
                QCOMPARE(route.component, entry->component);
                QVERIFY(!route.properties.contains("title"));
            } else {
                QCOMPARE(route.component, ScreenTable::placeholderComponent());
                QCOMPARE(route.properties.value("title").toString(), entry->label);
            }
        }
        // An id missing from the table still gives a usable route, with the id itself as the
        // title.
        const PageRoute unknown = ScreenTable::route("nowhere");
        QCOMPARE(unknown.component, ScreenTable::placeholderComponent());
        QCOMPARE(unknown.properties.value("title").toString(), QStringLiteral("nowhere"));
    }

    void backKeys_data()
    {
        QTest::addColumn<int>("key");
        // Key and modifiers travel as plain ints and are cast back to flags for the call.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("back");
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("browser back") << int(Qt::Key_Back) << int(Qt::NoModifier) << true;
        QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier) << true;
        QTest::newRow("left alone") << int(Qt::Key_Left) << int(Qt::NoModifier) << false;
        QTest::newRow("ctrl+left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << false;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << false;
        QTest::newRow("alt+right") << int(Qt::Key_Right) << int(Qt::AltModifier) << false;
    }

    void backKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, back);
        QCOMPARE(DesktopBackShell::isBackKey(key, Qt::KeyboardModifiers(modifiers)), back);
    }

    void swipeRules()
    {
        SwipeNavigation swipe;
        // One finger: more than 80 px to the right pops, exactly 80 does not.
        swipe.pointerDown(1, {100, 300});
        QCOMPARE(swipe.pointerMove(1, {180, 300}), SwipeNavigation::Action::None);
        // 181 - 100 = 81 px, just past the limit; the 10 px of downward drift does not spoil the
        // swipe.
        QCOMPARE(swipe.pointerMove(1, {181, 310}), SwipeNavigation::Action::PopTop);
        QCOMPARE(swipe.pointerMove(1, {300, 310}), SwipeNavigation::Action::None); // tracking ended
        swipe.pointerUp(1);

        // Moving left or down with one finger does nothing.
        swipe.pointerDown(2, {300, 100});
        QCOMPARE(swipe.pointerMove(2, {100, 400}), SwipeNavigation::Action::None);
        swipe.pointerUp(2);

        // Two fingers: more than 120 px down returns to the first page.
        swipe.pointerDown(3, {100, 100});
        swipe.pointerDown(4, {200, 100});
        // 200 px to the right would pop with one finger, but the second finger rules that out.
        QCOMPARE(swipe.pointerMove(3, {300, 100}), SwipeNavigation::Action::None); // no one-finger swipe now
        QCOMPARE(swipe.pointerMove(4, {200, 220}), SwipeNavigation::Action::None);
        // 221 - 100 = 121 px. Finger 3 has moved only sideways, so one finger going down far
        // enough is sufficient.
        QCOMPARE(swipe.pointerMove(4, {200, 221}), SwipeNavigation::Action::PopToFirst);
        swipe.pointerUp(3);
        swipe.pointerUp(4);

        // Held off (a player is open): nothing happens. Holds are counted: a
        // second player opened over the first and closed again leaves it off.
        {
            auto first = std::make_unique<SwipeNavigation::Hold>();
            {
                SwipeNavigation::Hold second;
            }
            // The inner hold is gone but the outer one still counts. The state is asked of the
            // class, not of an object, so holds act on a swipe object they were never given.
            QVERIFY(!SwipeNavigation::isEnabled());
            swipe.pointerDown(5, {0, 0});
            QCOMPARE(swipe.pointerMove(5, {200, 0}), SwipeNavigation::Action::None);
            swipe.pointerUp(5);
        }
        // The last hold ended with the block above, which turns swipes on again.
        QVERIFY(SwipeNavigation::isEnabled());
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestNavigation)
#include "test_navigation.moc"
