// Toasts: the newest replaces the current one after its exit animation and
// then stays a full display time; long messages stop at three lines.
#include "qml_support.h"

#include "startup/app_root.h"

#include "theme/app_notify.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

class TestToasts : public QObject
{
    Q_OBJECT

private slots:
    void newestReplacesCurrent()
    {
        AppNotify notify(nullptr);
        QSignalSpy current(&notify, &AppNotify::currentChanged);

        notify.success("Đã lưu");
        QCOMPARE(notify.phase(), AppNotify::Showing);
        QCOMPARE(notify.message(), QStringLiteral("Đã lưu"));
        QCOMPARE(notify.type(), int(AppNotify::Success));
        QVERIFY(notify.displayTimer().isActive());
        QCOMPARE(notify.displayTimer().interval(), 3000);

        // A second toast: the first leaves at once, with only its exit animation.
        notify.error("Lỗi mạng");
        QCOMPARE(notify.phase(), AppNotify::Leaving);
        QVERIFY(!notify.displayTimer().isActive());
        QVERIFY(notify.exitTimer().isActive());
        QCOMPARE(notify.message(), QStringLiteral("Đã lưu")); // still the old one while it leaves

        // A third while the first is still leaving: only the newest will show.
        notify.warning("Sắp hết dung lượng");
        QCOMPARE(notify.phase(), AppNotify::Leaving);

        notify._onExitFinished();
        QCOMPARE(notify.phase(), AppNotify::Showing);
        QCOMPARE(notify.message(), QStringLiteral("Sắp hết dung lượng"));
        QCOMPARE(notify.type(), int(AppNotify::Warning));
        QVERIFY(notify.displayTimer().isActive());
        QVERIFY(notify.displayTimer().remainingTime() > 2900); // a full 3 s from now
        QCOMPARE(current.count(), 2);

        // Its time is up: it leaves, and the area is empty after the exit animation.
        notify._onDisplayTimeout();
        QCOMPARE(notify.phase(), AppNotify::Leaving);
        notify._onExitFinished();
        QCOMPARE(notify.phase(), AppNotify::Hidden);
        QVERIFY(!notify.hasPending());
    }

    void realTimersRunTheSameSequence()
    {
        AppNotify notify(nullptr);
        notify.success("Một");
        notify.success("Hai");
        QTRY_COMPARE_WITH_TIMEOUT(notify.message(), QStringLiteral("Hai"), 2000);
        QCOMPARE(notify.phase(), AppNotify::Showing);
    }

    void longMessageIsCutAfterThreeLines()
    {
        QQmlEngine engine;
        AppRoot::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tavelo\nToastCard { width: 360 }", QUrl("qrc:/test/ToastTest.qml"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *card = qobject_cast<QQuickItem *>(object.get());
        card->setProperty("message", "Dòng một\nDòng hai\nDòng ba\nDòng bốn\nDòng năm");
        auto *text = card->property("textItem").value<QQuickItem *>();
        QVERIFY(text);
        QCOMPARE(text->property("lineCount").toInt(), 3);
        QVERIFY(text->property("truncated").toBool());

        card->setProperty("message", "Ngắn");
        QCOMPARE(text->property("lineCount").toInt(), 1);
        QVERIFY(!text->property("truncated").toBool());
        QVERIFY(card->height() >= 58);
    }
};

QTEST_MAIN(TestToasts)
#include "test_toasts.moc"
