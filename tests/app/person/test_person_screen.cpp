// The person page in a real window on the sample catalogue: opened from a
// cast avatar on a title's detail, the paged titles with their heading, the
// collapsing header, the biography's toggle, and a failed first page. Saves
// screenshots when TAVELO_SCREENSHOT_DIR is set.
#include "qml_support.h"

#include "config/app_config.h"
#include "data/api/site_api_service.h"
#include "sample_server.h"
#include "startup/app_root.h"
#include "startup/navigator.h"
#include "test_temp.h"
#include "theme/app_theme.h"
#include "person_model.h"
#include "visible_text.h"
#include "widgets/video_card_data.h"
#include "startup/screen_table.h"
#include "widgets/find_item.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickStyle>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestPersonScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    QTemporaryDir profile{testTemplate(QStringLiteral("person"))};
    std::unique_ptr<QQuickView> _view;
    std::unique_ptr<AppRoot> _root;

    QQuickItem *stack() const { return findItem(_view->rootObject(), "navigator"); }
    QQuickItem *currentPage() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *item(const QString &name) const { return findItem(currentPage(), name); }
    PersonModel *model() const { return currentPage()->findChild<PersonModel *>(); }

    void click(QQuickItem *target)
    {
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    void shot(const QString &name, int waitMs = 600)
    {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(waitMs);
        QDir().mkpath(dir);
        QVERIFY(_view->grabWindow().save(dir + "/" + name + ".png"));
    }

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
        Navigator::instance().pushRoute(ScreenTable::route(
            "person", {{"personSlug", slug}, {"personName", name}}));
        QTest::qWait(450);
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("personScreen"));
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
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        AppTheme::loadFonts();
        QVERIFY(server.start());
        QVERIFY(profile.isValid());
        AppConfig::setOrigin(QString::fromStdString(server.origin()));
        AppConfig::setProfileDir(profile.path());
        _view = std::make_unique<QQuickView>();
        _view->setResizeMode(QQuickView::SizeRootObjectToView);
        _view->resize(1300, 800);
        _root = std::make_unique<AppRoot>(AppRoot::Options{});
        QVERIFY(_root->load(*_view));
        _view->show();
        _view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(_view.get()));
    }

    void cleanupTestCase()
    {
        _root.reset();
        _view.reset();
    }

    void init()
    {
        server.clearFaults();
        server.clearRequests();
        SiteApiService::instance().clearCache();
    }

    void cleanup()
    {
        server.clearRawResponses();
        Navigator::instance().popToFirst();
        QTest::qWait(450);
        _view->resize(1300, 800);
    }

    void fromCastAvatarWithPaging()
    {
        // A title's detail, then the first actor's avatar.
        Navigator::instance().pushRoute(ScreenTable::route("detail", {{"slug", "than-y-an-danh"}}));
        QTest::qWait(450);
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("videoDetailScreen"));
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
        QVERIFY2(avatarY > 0 && avatarY < _view->height(), qPrintable(QString::number(avatarY)));
        const int depth = Navigator::instance().depth();
        click(avatar);
        QTRY_COMPARE(Navigator::instance().depth(), depth + 1);
        QTest::qWait(450);
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("personScreen"));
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
        shot("person-expanded");

        // Collapsed: the header pinned at 56.
        scrollBy(500);
        QTRY_COMPARE(item("personHeader")->height(), 56.0);
        shot("person-collapsed");
        _view->resize(500, 800);
        QTest::qWait(100);
        shot("person-collapsed-narrow");
        _view->resize(1300, 800);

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

        // Pulled down past the top: the header stretches.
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
            shot("person-short-bio");
            return;
        }
        QVERIFY(findVisibleText(currentPage(), "Xem thêm"));
        const qreal collapsed = item("bioText")->height();
        shot("person-long-bio-collapsed");
        click(item("bioToggle"));
        QTRY_VERIFY(findVisibleText(currentPage(), "Thu gọn"));
        QVERIFY(item("bioText")->height() >= collapsed);
        QVERIFY(item("bioText")->property("maximumLineCount").toInt() > 8);
        shot("person-long-bio-expanded");
        click(item("bioText"));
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
        shot("person-failed");
    }
};

QTEST_MAIN(TestPersonScreen)
#include "test_person_screen.moc"
