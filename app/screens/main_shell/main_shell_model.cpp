/*
 * Serves the shell's tabs and actions from two fixed tables and keeps the current tab number. QML
 * reads the tables as lists and sends back positions in them; a tab position becomes a component
 * with its properties, an action position becomes a route pushed on the navigator. The download
 * flag is passed on from the indicator, which _start() sets going.
 */
#include "screens/main_shell/main_shell_model.h"

#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "navigation/screen_table.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

struct TabSpec
{
    const char *screenId;
    const char *label;
};

// The position here is the tab number that _onTabTap, tabComponent and tabProperties take. The
// size is fixed by kTabCount: one entry too many does not compile, but one too few leaves null
// strings at the end.
constexpr std::array<TabSpec, MainShellModel::kTabCount> kTabs{{
    {"home", "Trang chủ"},
    {"top_views", "Xếp hạng"},
    {"explore", "Khám phá"},
    {"short_drama", "Short"},
    {"schedule", "Lịch chiếu"},
}};

struct ActionSpec
{
    const char *label;
    const char *screenId;
    std::optional<LibraryTab> libraryTab; // the library's actions open it on this tab
};

// runAction takes a position in this table, the same order that actions() hands out, so reordering
// entries changes both together.
constexpr std::array<ActionSpec, 5> kActions{{
    {"Tìm kiếm", "search", std::nullopt},
    {"Lịch sử", "library", LibraryTab::History},
    {"Xem sau", "library", LibraryTab::WatchLater},
    {"Tải xuống", "downloads", std::nullopt},
    {"Cài đặt", "settings", std::nullopt},
}};

} // namespace

MainShellModel::MainShellModel(QObject *parent)
    : ScreenModel(parent)
{
    connect(&_downloads, &DownloadIndicator::activeChanged, this, &MainShellModel::activeDownloadsChanged);
}

void MainShellModel::_start()
{
    // The returned task is dropped on purpose of the call: a QCoro task starts at once and runs on
    // without its handle.
    _downloads.start();
}

QVariantList MainShellModel::tabs() const
{
    QVariantList list;
    for (const auto &tab : kTabs)
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(tab.label)},
                                {QStringLiteral("screenId"), QString::fromLatin1(tab.screenId)}});
    return list;
}

QVariantList MainShellModel::actions() const
{
    QVariantList list;
    for (const auto &action : kActions)
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(action.label)},
                                {QStringLiteral("screenId"), QString::fromLatin1(action.screenId)}});
    return list;
}

// A tap on the tab already shown, or a number outside the table, changes nothing and sends no
// signal.
void MainShellModel::_onTabTap(int index)
{
    if (index < 0 || index >= kTabCount || index == _currentTab)
        return;
    _currentTab = index;
    emit currentTabChanged();
}

void MainShellModel::runAction(int index)
{
    if (index < 0 || index >= int(kActions.size()))
        return;
    const ActionSpec &action = kActions[size_t(index)];
    // Two actions share the "library" id and differ only in their tab: position 2 opens the
    // library on WatchLater, while position 3 has no tab and takes the "downloads" route from the
    // screen table.
    Navigator::instance().pushRoute(action.libraryTab ? libraryRoute(*action.libraryTab)
                                                      : ScreenTable::route(QString::fromLatin1(action.screenId)));
}

QUrl MainShellModel::tabComponent(int index) const
{
    if (index < 0 || index >= kTabCount)
        return {};
    return ScreenTable::route(QString::fromLatin1(kTabs[size_t(index)].screenId)).component;
}

QVariantMap MainShellModel::tabProperties(int index) const
{
    if (index < 0 || index >= kTabCount)
        return {};
    QVariantMap properties = ScreenTable::route(QString::fromLatin1(kTabs[size_t(index)].screenId)).properties;
    // A tab has no page under it to return to, so the placeholder page is told to hide its back
    // button; other screens keep the properties from the table.
    if (ScreenTable::route(QString::fromLatin1(kTabs[size_t(index)].screenId)).component
        == ScreenTable::placeholderComponent())
        properties.insert(QStringLiteral("showBack"), false);
    return properties;
}

int MainShellModel::bottomInset(int safeAreaBottom)
{
    // An inset of 0 gives 12, and one of 34 stays 34.
    return std::max(safeAreaBottom, kMinBottomInset);
}

qreal MainShellModel::barWidth(qreal windowWidth)
{
    // The bar keeps 24 free on both sides up to its widest size: a window of 1000 gives 900, one
    // of 800 gives 752, and one of 40 gives 0 instead of -8.
    return std::max<qreal>(0, std::min<qreal>(kBarMaxWidth, windowWidth - 2 * kBarSideMargin));
}
