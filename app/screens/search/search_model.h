#pragma once

#include "core/load_generation.h"

#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// The search screen's state: the query waits 500 ms after the last keystroke
// (or runs at once on Enter), needs two characters after trimming, and only
// the newest query may fill the results.
class SearchModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(BodyState bodyState READ bodyState NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool searched READ searched NOTIFY stateChanged)
    Q_PROPERTY(QVariantList results READ results NOTIFY stateChanged)

public:
    enum class BodyState { Hint, Loading, Results, NoResults, Error };
    Q_ENUM(BodyState)

    static constexpr int kDebounceMs = 500;
    static constexpr int kMinLength = 2;

    explicit SearchModel(QObject *parent = nullptr);

    QString text() const { return _text; }
    BodyState bodyState() const;
    bool loading() const { return _loading; }
    bool searched() const { return _searched; }
    bool failed() const { return _failed; }
    QVariantList results() const { return _results; }
    // The query the results belong to.
    QString resultsQuery() const { return _resultsQuery; }

    // Every change of the field's text.
    Q_INVOKABLE void textEdited(const QString &text);
    // Enter: searches at once.
    Q_INVOKABLE void submit();
    // "Thử lại" after a failed search.
    Q_INVOKABLE void retry() { submit(); }
    // Opens the detail of a result.
    Q_INVOKABLE void openResult(int index);

    // The pending search, and its handler (tests call it instead of waiting).
    const QTimer &debounceTimer() const { return _debounce; }
    void _onDebounceTimeout();

signals:
    void textChanged();
    void stateChanged();
    // The newest search has ended (results, no results or failure).
    void searchFinished(const QString &query);

private:
    QCoro::Task<void> _search(QString query);
    void _drop();

    QString _text;
    QTimer _debounce;
    LoadGeneration _loads;
    bool _loading = false;
    bool _searched = false;
    bool _failed = false;
    QVariantList _results;
    QString _resultsQuery;
};
