/*
 * Holds the state of a person's page and pages through their titles. The slug has to be set before
 * _start() runs load(), which fetches the person together with page 1; scrolling then leads
 * through nearEndCheck and loadMore to the further pages. PageLoader keeps the paging state,
 * VideoPageList the titles, and the model's own fields the facts.
 */
#pragma once

#include "navigation/screen_model.h"
#include "widgets/page_loader.h"
#include "widgets/video_page_list.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// A cast or crew member's page: the person's facts and biography, and every
// title they took part in, paged as the user scrolls.
class PersonModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasPerson READ hasPerson NOTIFY stateChanged)
    Q_PROPERTY(QString name READ name NOTIFY stateChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY stateChanged)
    Q_PROPERTY(QString bio READ bio NOTIFY stateChanged)
    Q_PROPERTY(int birthYear READ birthYear NOTIFY stateChanged)
    Q_PROPERTY(QString nationality READ nationality NOTIFY stateChanged)
    Q_PROPERTY(int videoCount READ videoCount NOTIFY stateChanged)
    Q_PROPERTY(QString backdropUrl READ backdropUrl NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(VideoPageList *titles READ titles CONSTANT)

public:
    // Counted in UTF-16 units, as QString does: a text of 200 gets no link, one of 201 does.
    static constexpr int kBioToggleLength = 200;

    explicit PersonModel(QObject *parent = nullptr);

    QString slug() const { return _slug; }
    // Setting a slug does not load anything; the next load() reads it.
    void setSlug(const QString &slug);
    bool loading() const { return _pages.loading(); }
    bool loadingMore() const { return _pages.loadingMore(); }
    bool hasPerson() const { return _hasPerson; }
    QString name() const { return _name; }
    QString avatarUrl() const { return _avatarUrl; }
    QString bio() const { return _bio; }
    int birthYear() const { return _birthYear; }
    QString nationality() const { return _nationality; }
    int videoCount() const { return _videoCount; }
    // The poster of the first title in the list, so it is empty while the list is.
    QString backdropUrl() const;
    bool hasMore() const { return _pages.hasMore(); }
    int page() const { return _pages.page(); }
    VideoPageList *titles() const { return _titles; }

    // Whether a biography gets the "Xem thêm" / "Thu gọn" link.
    Q_INVOKABLE static bool bioHasToggle(const QString &bio) { return bio.size() > kBioToggleLength; }

    // Page 1 (once, when the screen opens).
    Q_INVOKABLE void load();
    // Does nothing unless the loader says a further page may be asked for, so repeated scroll
    // events are harmless to call it with.
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void nearEndCheck(qreal offset, qreal maxExtent);
    Q_INVOKABLE void openVideo(int index);

signals:
    void slugChanged();
    void stateChanged();
    // Sent with page 1 and false when the first load fails; a load whose ticket has gone stale
    // sends nothing.
    void loadFinished(int page, bool ok);

protected:
    // Opening: the person and the first page of titles.
    void _start() override;

private:
    // Fills the person's fields before it hands the titles to the loader, because stateChanged is
    // sent only by the callback given to _pages. On failure the fields keep their former values.
    QCoro::Task<void> _load();
    // The request carries its own copy of the slug and page total. With 3 pages, page 2 still
    // reports more and page 3 ends the list.
    QCoro::Task<void> _loadMore();

    QString _slug;
    // Must stay declared before _pages: members are built in this order, and the constructor
    // passes this pointer to the loader.
    VideoPageList *_titles;
    PageLoader _pages;
    bool _hasPerson = false;
    QString _name;
    QString _avatarUrl;
    QString _bio;
    // Zero when the answer gives no year; _videoCount does the same for a missing count.
    int _birthYear = 0;
    QString _nationality;
    int _videoCount = 0;
    int _totalPages = 0; // as page 1 said
};
