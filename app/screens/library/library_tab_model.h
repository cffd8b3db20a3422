#pragma once

#include "core/load_generation.h"
#include "data/local/watch_entry.h"
#include "data/local/watch_later_entry.h"
#include "navigation/screen_model.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class WatchStore;

// What both library tabs share: the list read from the watch store, the loading
// state, the card under the mouse (wide layout) and the Delete key acting on it.
class LibraryTabModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the library's tabs create their own models")
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(int hoveredIndex READ hoveredIndex NOTIFY hoveredIndexChanged)

public:
    explicit LibraryTabModel(WatchStore &store, QObject *parent = nullptr);

    virtual QVariantList entries() const = 0;
    virtual int count() const = 0;
    bool isLoading() const { return _loading; }
    int hoveredIndex() const { return _hovered; }

    // Reads the list again (first build, pull-to-refresh, after a removal).
    Q_INVOKABLE void load();
    QCoro::Task<void> loadAsync();
    // Removes entry i (ignored outside the list); no confirmation.
    Q_INVOKABLE void remove(int index);
    QCoro::Task<void> removeAsync(int index);
    Q_INVOKABLE virtual void open(int index) = 0;

    // The pointer entered or left card i; leaving clears the mark only if it is still i.
    Q_INVOKABLE void setHovered(int index);
    Q_INVOKABLE void clearHovered(int index);
    // Delete or Backspace: removes the hovered card; false (key not handled) without one.
    Q_INVOKABLE bool handleDeleteKey();

signals:
    void entriesChanged();
    void loadingChanged();
    void hoveredIndexChanged();

protected:
    // Opening the tab: its list.
    void _start() override { load(); }
    virtual QCoro::Task<void> _read() = 0;              // reads the store into the list
    virtual QCoro::Task<void> _removeEntry(int index) = 0; // the store's removal
    virtual QString _title(int index) const = 0;
    virtual QString _removedSuffix() const = 0;          // " khỏi lịch sử" / " khỏi xem sau"
    virtual QString _removeFailed() const = 0;

    WatchStore &_store;

private:
    bool _loading = true;
    int _hovered = -1;
    LoadGeneration _loads;
};

// "Lịch sử": one card per title, its most recent episode; a card reopens the player there.
class HistoryTabModel : public LibraryTabModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool opening READ isOpening NOTIFY openingChanged)

public:
    explicit HistoryTabModel(QObject *parent = nullptr);
    explicit HistoryTabModel(WatchStore &store, QObject *parent = nullptr);

    QVariantList entries() const override;
    int count() const override { return int(_entries.size()); }
    const QList<WatchEntry> &list() const { return _entries; }
    bool isOpening() const { return _opening; }

    void open(int index) override;
    // Opens the player on the entry's episode; once it closes, the tab reloads.
    QCoro::Task<void> openAsync(int index);

    // Grid of the wide layout, for a given available width.
    Q_INVOKABLE static int columns(double width);
    Q_INVOKABLE static double cellWidth(double width);
    Q_INVOKABLE static double cellHeight(double width);
    static constexpr int kSpacing = 14;

signals:
    void openingChanged();

protected:
    QCoro::Task<void> _read() override;
    QCoro::Task<void> _removeEntry(int index) override;
    QString _title(int index) const override;
    QString _removedSuffix() const override { return QStringLiteral(" khỏi lịch sử"); }
    QString _removeFailed() const override { return QStringLiteral("Không thể xóa khỏi lịch sử"); }

private:
    void _reloadWhenClosed(int pageId);

    QList<WatchEntry> _entries;
    bool _opening = false;
};

// "Xem sau": the bookmarked titles; a card opens the title's detail screen.
class WatchLaterTabModel : public LibraryTabModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WatchLaterTabModel(QObject *parent = nullptr);
    explicit WatchLaterTabModel(WatchStore &store, QObject *parent = nullptr);

    QVariantList entries() const override;
    int count() const override { return int(_entries.size()); }
    const QList<WatchLaterEntry> &list() const { return _entries; }

    void open(int index) override;

    Q_INVOKABLE static int columns(double width);
    Q_INVOKABLE static double cellWidth(double width);
    Q_INVOKABLE static double cellHeight(double width);
    static constexpr int kSpacing = 12;

protected:
    QCoro::Task<void> _read() override;
    QCoro::Task<void> _removeEntry(int index) override;
    QString _title(int index) const override;
    QString _removedSuffix() const override { return QStringLiteral(" khỏi xem sau"); }
    QString _removeFailed() const override { return QStringLiteral("Không thể xóa khỏi xem sau"); }

private:
    QList<WatchLaterEntry> _entries;
};
