// The manifest dialogs in a real window: what they show, and that their
// buttons and outside taps answer the awaiting service.
#include "visible_text.h"
#include "widgets/manifest_dialogs/manifest_dialog_presenter.h"
#include "theme/app_theme.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

// Runs the manifest dialogs inside one QQuickView that is built once and shared by the tests. A
// test asks the presenter to show a dialog, waits until the popup reports itself open, finds
// labels and buttons by their visible text, and sends real mouse or key events to the window. It
// then waits for the awaited answer, or for the dialog to go. Window and presenter outlive each
// test, so a test answers or closes what it opened before the next begins.
Q_IMPORT_QML_PLUGIN(TaveloPlugin)

using Choice = ManifestPresenter::UpdateChoice;

namespace {

AppManifest release(const QString &downloadUrl)
{
    AppManifest manifest;
    manifest.version = QStringLiteral("1.3.0");
    manifest.versionCode = 3;
    manifest.downloadUrl = downloadUrl;
    // The message carries a backslash followed by the letter n, two characters and not a line
    // break.
    manifest.message = QStringLiteral("**Mới**: xem phim mượt hơn\\n[sm]Sửa lỗi nhỏ[/sm]");
    return manifest;
}

// An installer whose progress the test sets by hand.
class ShownInstaller : public UpdateInstaller
{
public:
    // The base gets empty or null collaborators; the tests use only its setters and its cancelled
    // signal. The using declarations below let the test call the two setters directly.
    ShownInstaller() : UpdateInstaller({}, nullptr, release(QStringLiteral("https://updates.example/setup.exe"))) {}
    using UpdateInstaller::setFraction;
    using UpdateInstaller::setStatus;
};

} // namespace

class TestManifestDialogs : public QObject
{
    Q_OBJECT

    QQuickView view;
    // A reference to the singleton, so state left by one test is still there in the next.
    ManifestDialogPresenter &presenter = ManifestDialogPresenter::instance();

    QQuickItem *find(const QString &text) { return findVisibleText(view.contentItem(), text); }

    // Clicks the centre of the item in scene coordinates, so the event passes through the window's
    // normal delivery. A failed QVERIFY returns only from this helper: the failure is recorded,
    // but the calling test runs on.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // Whether the named popup has finished opening (its layout is in place).
    bool opened(const char *popupName)
    {
        const QObject *popup = view.rootObject()->findChild<QObject *>(QString::fromLatin1(popupName));
        return popup && popup->property("opened").toBool();
    }

    // Does nothing unless the environment variable names a directory, so ordinary runs skip the
    // 300 ms wait.
    void screenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(300); // let the opening animation finish
        QDir().mkpath(dir);
        view.grabWindow().save(QDir(dir).filePath(name));
    }

private slots:
    void initTestCase()
    {
        AppTheme::loadFonts();
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(view.engine());
        // The host is created from inline QML with an empty URL, so a QML mistake appears only
        // through errorString below. The root has the same 900 by 640 size as the window.
        component.setData("import QtQuick\nimport Tavelo\n"
                          "Rectangle { width: 900; height: 640; color: AppTheme.pageBackground\n"
                          "  ManifestDialogHost { anchors.fill: parent } }",
                          QUrl());
        QObject *root = component.create();
        QVERIFY2(root, qPrintable(component.errorString()));
        view.setContent(QUrl(), &component, root);
        view.resize(900, 640);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        presenter.setMounted(true);
    }

    void updateOfferAnswers_data()
    {
        QTest::addColumn<QString>("downloadUrl");
        QTest::addColumn<QString>("press"); // a button text, or "outside"
        QTest::addColumn<int>("choice");
        QTest::newRow("later") << "https://h/setup.exe" << "Để sau" << int(Choice::Later);
        QTest::newRow("update") << "https://h/setup.exe" << "Cập nhật" << int(Choice::Update);
        QTest::newRow("tap outside") << "https://h/setup.exe" << "outside" << int(Choice::Dismissed);
        QTest::newRow("no download, later") << "" << "Để sau" << int(Choice::Later);
    }

    void updateOfferAnswers()
    {
        QFETCH(QString, downloadUrl);
        QFETCH(QString, press);
        QFETCH(int, choice);
        // The returned task stays in a local variable while the QTRY macros run the event loop,
        // which lets the dialog open and be answered in between.
        auto answer = presenter.showUpdateOffer(release(downloadUrl));
        QTRY_VERIFY(opened("updateOfferDialog"));
        // The action row is laid out on the next polish, after the popup has opened.
        if (!downloadUrl.isEmpty())
            QTRY_VERIFY(find(QStringLiteral("Cập nhật"))->x() > find(QStringLiteral("Để sau"))->x());
        QVERIFY(find(QStringLiteral("Phiên bản mới")));
        QVERIFY(find(QStringLiteral("v1.3.0")));
        // "Cập nhật" is offered only with an installer address.
        QCOMPARE(find(QStringLiteral("Cập nhật")) != nullptr, !downloadUrl.isEmpty());
        // Only rows with a distinct picture save one: the row without a download, and the "later"
        // row.
        if (downloadUrl.isEmpty())
            screenshot(QStringLiteral("manifest-update-info.png"));
        else if (press == QStringLiteral("Để sau"))
            screenshot(QStringLiteral("manifest-update.png"));

        // The point (10, 10) is in the window's top left corner, away from the dialog.
        if (press == QLatin1String("outside"))
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        else
            click(find(press));
        QTRY_VERIFY(answer.isReady());
        // waitFor takes the task by move, so readiness has to be checked before this line. As the
        // task is ready by then, the call does not wait for further input.
        QCOMPARE(int(QCoro::waitFor(std::move(answer))), choice);
        // Waiting for the text to go keeps the next data row from finding labels of a dialog that
        // is still closing.
        QTRY_VERIFY(!find(QStringLiteral("Phiên bản mới")));
    }

    void announcementShowsItsTitleOrTheDefault()
    {
        // The title is left unset for the first showing, which must fall back to the default
        // heading.
        ManifestAnnouncement announcement;
        announcement.enabled = true;
        announcement.message = QStringLiteral("Chào mừng bạn đến với **Tavelo**!\\n[lg]Phim mới mỗi ngày[/lg]");
        auto closed = presenter.showAnnouncement(announcement);
        QTRY_VERIFY(opened("announcementDialog"));
        QVERIFY(find(QStringLiteral("Thông báo")));
        screenshot(QStringLiteral("manifest-announcement.png"));
        click(find(QStringLiteral("Đóng")));
        QTRY_VERIFY(closed.isReady());

        // The same announcement is shown again with a title, and the default heading must then be
        // absent.
        announcement.title = QStringLiteral("Bảo trì hệ thống");
        auto second = presenter.showAnnouncement(announcement);
        QTRY_VERIFY(opened("announcementDialog"));
        QVERIFY(find(QStringLiteral("Bảo trì hệ thống")));
        QVERIFY(!find(QStringLiteral("Thông báo")));
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTRY_VERIFY(second.isReady());
    }

    void progressCannotBeDismissedOnlyCancelled()
    {
        ShownInstaller installer;
        installer.setStatus(QStringLiteral("Đang tải v1.3.0..."));
        presenter.showUpdateProgress(&installer);
        QTRY_VERIFY(opened("updateProgressDialog"));
        QVERIFY(find(QStringLiteral("Đang tải cập nhật")));
        QVERIFY(!find(QStringLiteral("0%"))); // indeterminate: no percentage yet
        installer.setFraction(0.5);
        installer.setStatus(QStringLiteral("Đang tải: 50.0 / 100.0 MB"));
        QTRY_VERIFY(find(QStringLiteral("50%")));
        screenshot(QStringLiteral("manifest-progress.png"));

        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::keyClick(&view, Qt::Key_Escape);
        // The pause gives a wrong dismissal time to take effect; checking at once could pass while
        // the dialog was still closing.
        QTest::qWait(200);
        QVERIFY(find(QStringLiteral("Đang tải cập nhật")));

        // The spy starts after the outside tap and Escape, so its count of one belongs to the
        // button alone.
        QSignalSpy cancelled(&installer, &UpdateInstaller::cancelled);
        click(find(QStringLiteral("Hủy")));
        QCOMPARE(cancelled.count(), 1);
        // The presenter was given the address of a local installer, so the dialog is closed before
        // that object goes out of scope.
        presenter.closeUpdateProgress();
        QTRY_VERIFY(!find(QStringLiteral("Đang tải cập nhật")));
    }

    void errorDialog()
    {
        presenter.showError(QStringLiteral("Tải cập nhật thất bại. Vui lòng thử lại."));
        QTRY_VERIFY(opened("errorDialog"));
        QVERIFY(find(QStringLiteral("Lỗi")));
        QVERIFY(find(QStringLiteral("Tải cập nhật thất bại. Vui lòng thử lại.")));
        screenshot(QStringLiteral("manifest-error.png"));
        click(find(QStringLiteral("Đóng")));
        QTRY_VERIFY(!presenter.errorOpen());
    }

    void serverTextIsEscaped()
    {
        // Tags in the server's text come out as entities, while the span and br made from ** and
        // the two-character \n remain real markup.
        QCOMPARE(ManifestDialogPresenter::styledText(QStringLiteral("<b>x</b> & **y**\\nz")),
                 QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; <span style=\"font-weight:700\">y</span><br>z"));
    }
};

QTEST_MAIN(TestManifestDialogs)
#include "test_manifest_dialogs.moc"
