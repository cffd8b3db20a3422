// The person page in a real window on the sample catalogue: opened from a
// cast avatar on a title's detail, the paged titles with their heading, the
// collapsing header, the biography's toggle, and a failed first page. Saves
// screenshots when TAVELO_SCREENSHOT_DIR is set.
#include "app_window.h"
#include "qml_support.h"

#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "person_model.h"
#include "sample_server.h"
#include "theme/app_theme.h"
#include "visible_text.h"
#include "widgets/video_card_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

class TestPersonScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;

    QQuickItem *currentPage() const { return w.currentPage(); }
    QQuickItem *item(const QString &name) const { return w.pageItem(name); }
    PersonModel *model() const { return w.pageModel<PersonModel>(); }

    static constexpr const char *kPersons = "/api/sites/phim/persons/";

    QList<int> pagesAsked(const QString &slug) const
    {
        QList<int> pages;
        for (const auto &request : server.requests())
            if (QString::fromStdString(request.path) == QString::fromLatin1(kPersons) + slug)
                pages.append(QString::fromStdString(request.param("page")).toInt());
        return pages;
    }

    void openPerson(const QString &slug, const QString &name)
    {
        Navigator::instance().pushRoute(personRoute({slug, name}));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("personScreen"));
        w.waitIdle();
        QVERIFY(model());
        QTRY_VERIFY_WITH_TIMEOUT(!model()->loading(), 5000);
    }

    void setPerson(const char *slug, const QString &bio, int birthYear, const QString &nationality)
    {
        QJsonObject person{{"name", "Thử Nghiệm"}, {"slug", slug}, {"bio", bio}, {"video_count", 12}};
        if (birthYear)
            person["birth_year"] = birthYear;
        if (!nationality.isEmpty())
            person["nationality"] = nationality;
        const QJsonObject body{{"success", true}, {"person", person}, {"videos", QJsonArray()}, {"page", 1},
                               {"total_pages", 1}};
        server.setRawResponse(std::string(kPersons) + slug, 200, "application/json",
                              QJsonDocument(body).toJson().toStdString());
    }

    QQuickItem *grid() const { return item("personGrid"); }
    void scrollBy(qreal dy)
    {
        grid()->setProperty("contentY", grid()->property("contentY").toReal() + dy);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        QVERIFY(w.open(1300, 800));
    }

    void cleanupTestCase() { w.close(); }

    void init()
    {
        server.clearFaults();
        server.clearRequests();
        AppWindow::clearApiCache();
    }

    void cleanup()
    {
        server.clearRawResponses();
        w.popToFirst();
        w.view->resize(1300, 800);
    }

    void fromCastAvatarWithPaging()
    {
        // A title's detail, then the first actor's avatar.
        Navigator::instance().pushRoute(detailRoute({"than-y-an-danh", {}, {}}, PageRoute::Transition::Standard));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
        w.waitIdle();
        QQuickItem *actors = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((actors = item("actorsRow")) && actors->isVisible(), 5000);
        QQuickItem *list = findItem(actors, "castList");
        QVERIFY(list);
        QQuickItem *avatar = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, avatar), Q_ARG(int, 0))
                    && avatar);
        // Scroll the detail page until the avatar is in the window (once its content has settled).
        QTest::qWait(800);
        for (QQuickItem *up = avatar->parentItem(); up; up = up->parentItem())
            if (up != list && up->inherits("QQuickFlickable")) {
                const qreal y = avatar->mapToItem(up, QPointF(0, 0)).y();
                up->setProperty("contentY", up->property("contentY").toReal() + y - 200);
                break;
            }
        QTest::qWait(300);
        const qreal avatarY = avatar->mapToScene(QPointF(0, avatar->height() / 2)).y();
        QVERIFY2(avatarY > 0 && avatarY < w.view->height(), qPrintable(QString::number(avatarY)));
        const int depth = Navigator::instance().depth();
        w.click(avatar);
        QTRY_COMPARE(Navigator::instance().depth(), depth + 1);
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("personScreen"));
        w.waitIdle();
        const QString slug = currentPage()->property("personSlug").toString();
        QVERIFY(!slug.isEmpty());
        QVERIFY(!currentPage()->property("personName").toString().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!model()->loading(), 5000);
        QVERIFY(model()->hasPerson());
        QVERIFY(findVisibleText(currentPage(), model()->name()));
        QVERIFY(model()->titles()->count() > 0);
        QVERIFY(findVisibleText(currentPage(), QStringLiteral("Tham gia %1 phim").arg(model()->titles()->count())));
        QCOMPARE(pagesAsked(slug), QList<int>{1});
    }

    void pagesAsTheUserScrolls()
    {
        openPerson("nguyen-minh-thu", "Nguyễn Minh Thư");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(model()->titles()->count(), 30);
        QVERIFY(model()->hasMore());
        QVERIFY(findVisibleText(currentPage(), "Tham gia 30 phim"));
        QVERIFY(!model()->avatarUrl().isEmpty());
        QVERIFY(model()->avatarUrl().startsWith("http"));
        QVERIFY(!model()->backdropUrl().isEmpty());
        QTRY_COMPARE(item("avatarImage")->property("status").toInt(), 1); // Image.Ready
        w.shot("person-expanded");

        // Collapsed: the header pinned at 56.
        scrollBy(500);
        QTRY_COMPARE(item("personHeader")->height(), 56.0);
        w.shot("person-collapsed");
        w.view->resize(500, 800);
        QTest::qWait(100);
        w.shot("person-collapsed-narrow");
        w.view->resize(1300, 800);

        // To the end: page 2, then page 3, one at a time; then nothing more.
        for (int i = 0; i < 50 && model()->hasMore(); ++i) {
            scrollBy(100000);
            QTest::qWait(100);
        }
        QTRY_COMPARE_WITH_TIMEOUT(model()->page(), 3, 5000);
        QVERIFY(!model()->hasMore());
        const int total = model()->titles()->count();
        QVERIFY(total > 60);
        QTRY_VERIFY(findVisibleText(currentPage(), QStringLiteral("Tham gia %1 phim").arg(total))
                    || grid()->property("contentY").toReal() > 300);
        scrollBy(100000);
        QTest::qWait(300);
        QCOMPARE(pagesAsked("nguyen-minh-thu"), (QList<int>{1, 2, 3}));

        // Back at the top (the grid re-estimates its origin while it lays out the
        // first rows again), then pulled down past it: the header stretches.
        grid()->setProperty("contentY", grid()->property("originY").toReal());
        QTRY_COMPARE(item("personHeader")->height(), 300.0);
        grid()->setProperty("contentY", grid()->property("originY").toReal() - 60);
        QTRY_VERIFY(item("personHeader")->height() > 300);
        QVERIFY(item("personBackdrop")->scale() > 1);
    }

    void biographyToggle_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("toggle");
        QTest::newRow("200 characters") << 200 << false;
        QTest::newRow("201 characters") << 201 << true;
    }

    void biographyToggle()
    {
        QFETCH(int, length);
        QFETCH(bool, toggle);
        QString bio;
        while (bio.size() < length)
            bio += QStringLiteral("Diễn viên kỳ cựu của màn ảnh. ");
        bio = bio.left(length - 1) + "X";
        setPerson("tieu-su", bio, 1990, "Việt Nam");
        openPerson("tieu-su", "Tiểu Sử");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(model()->bio().size(), length);
        QVERIFY(item("personFacts")->isVisible());
        QVERIFY(item("personDivider")->isVisible());
        QVERIFY(findVisibleText(currentPage(), "Giới thiệu"));
        QCOMPARE(item("bioToggle")->isVisible(), toggle);
        QVERIFY(findVisibleText(currentPage(), "Chưa có phim nào"));
        if (!toggle) {
            w.shot("person-short-bio");
            return;
        }
        QVERIFY(findVisibleText(currentPage(), "Xem thêm"));
        const qreal collapsed = item("bioText")->height();
        w.shot("person-long-bio-collapsed");
        w.click(item("bioToggle"));
        QTRY_VERIFY(findVisibleText(currentPage(), "Thu gọn"));
        QVERIFY(item("bioText")->height() >= collapsed);
        QVERIFY(item("bioText")->property("maximumLineCount").toInt() > 8);
        w.shot("person-long-bio-expanded");
        w.click(item("bioText"));
        QTRY_VERIFY(findVisibleText(currentPage(), "Xem thêm"));
    }

    void factsOnlyWhenBirthYearOrNationality()
    {
        // Only a biography (and a number of titles): no facts, no divider.
        setPerson("chi-tieu-su", "Một người kể chuyện.", 0, QString());
        openPerson("chi-tieu-su", "Chỉ Tiểu Sử");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(item("personInfo")->isVisible());
        QVERIFY(!item("personFacts")->isVisible());
        QVERIFY(!item("personDivider")->isVisible());
        QVERIFY(findVisibleText(currentPage(), "Một người kể chuyện."));
    }

    void failedFirstPage()
    {
        server.addFault({.pathPattern = "/persons/", .status = 500, .failNext = 1});
        openPerson("nguyen-minh-thu", "Tên Tạm");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!model()->hasPerson());
        QVERIFY(findVisibleText(currentPage(), "Tên Tạm"));
        QVERIFY(!item("personInfo")->isVisible());
        QVERIFY(findVisibleText(currentPage(), "Chưa có phim nào"));
        w.shot("person-failed");
    }
};

QTEST_MAIN(TestPersonScreen)
#include "test_person_screen.moc"
