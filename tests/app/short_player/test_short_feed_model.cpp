#include "short_feed_model.h"

#include "platform/video/abstract_video_controller.h"

#include <QSet>
#include <QSignalSpy>
#include <QtTest>

namespace {

VideoItem title(const QString &slug)
{
    VideoItem item;
    item.slug = slug;
    item.poster = "/posters/" + slug + ".jpg";
    return item;
}

} // namespace

class TestShortFeedModel : public QObject
{
    Q_OBJECT

private slots:
    // The rows read what each page shows from the player model: the error card
    // and the video only on the current page; a page redraws when its title
    // changes or when it becomes or stops being the current one.
    void pagesFollowTheirTitles()
    {
        QSet<QString> failed;
        ShortFeedModel feed([&failed](const QString &slug, bool current) {
            ShortFeedModel::PageState page;
            page.loaded = true;
            page.error = current && failed.contains(slug);
            return page;
        });
        feed.reset({title("a"), title("b"), title("c")});
        QCOMPARE(feed.rowCount(), 3);
        const QHash<int, QByteArray> roles = feed.roleNames();
        QCOMPARE(roles.value(ShortFeedModel::SlugRole), QByteArray("slug"));
        QCOMPARE(roles.value(ShortFeedModel::ErrorRole), QByteArray("error"));
        QCOMPARE(feed.data(feed.index(1), ShortFeedModel::SlugRole).toString(), QString("b"));
        QVERIFY(feed.data(feed.index(1), ShortFeedModel::PosterRole).toString().endsWith("b.jpg"));
        QVERIFY(feed.data(feed.index(0), ShortFeedModel::CurrentRole).toBool());

        QSignalSpy redrawn(&feed, &QAbstractItemModel::dataChanged);
        failed.insert("b");
        feed.titleChanged("b");
        QCOMPARE(redrawn.size(), 1);
        QCOMPARE(redrawn.at(0).at(0).value<QModelIndex>().row(), 1);
        QVERIFY(!feed.data(feed.index(1), ShortFeedModel::ErrorRole).toBool()); // not on screen

        redrawn.clear();
        feed.setCurrent(1);
        QCOMPARE(redrawn.size(), 2); // the page left and the page reached
        QVERIFY(feed.data(feed.index(1), ShortFeedModel::ErrorRole).toBool());
        QVERIFY(!feed.data(feed.index(0), ShortFeedModel::CurrentRole).toBool());
        feed.titleChanged("gone"); // a title no longer in the feed
        QCOMPARE(redrawn.size(), 2);

        QSignalSpy inserted(&feed, &QAbstractItemModel::rowsInserted);
        feed.append({title("d"), title("e")});
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(feed.count(), 5);
        QCOMPARE(feed.indexOf("e"), 4);
        feed.append({});
        QCOMPARE(inserted.size(), 1);
        QVERIFY(!feed.data(feed.index(9), ShortFeedModel::SlugRole).isValid());
    }
};

QTEST_GUILESS_MAIN(TestShortFeedModel)
#include "test_short_feed_model.moc"
