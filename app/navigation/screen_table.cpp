/*
 * Maps screen ids to the QML file, class name and label of each screen, and builds page routes
 * from them. A request enters through route(), which looks the id up with find() in one constant
 * table and copies the match into a new PageRoute. When the id is unknown or its entry has no
 * valid URL, the route points at the placeholder page instead, so callers get an openable route
 * without checking for failure.
 */
#include "navigation/screen_table.h"

#include <array>

namespace {

const QUrl kPlaceholder(QStringLiteral("qrc:/Tavelo/screens/placeholder/PlaceholderScreen.qml"));

// Built on the first call and kept until the program ends, so pointers to its entries stay valid.
// The size 16 is written in both the return type and the table: a new row needs both raised. Too
// large a size would compile and leave blank entries at the end, which a lookup of an empty id
// would match.
const std::array<ScreenEntry, 16> &entries()
{
    // Ids must be unique, since a lookup stops at the first match. "settings" and
    // "settings_compact" share a class name but open different QML files. The trailing true on the
    // three player rows sets ownsKeys.
    static const std::array<ScreenEntry, 16> table{{
        {QStringLiteral("home"), QStringLiteral("HomeScreen"), QStringLiteral("Trang chủ"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/home/HomeScreen.qml"))},
        {QStringLiteral("top_views"), QStringLiteral("TopViewsScreen"), QStringLiteral("Xếp hạng"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/top_views/TopViewsScreen.qml"))},
        {QStringLiteral("explore"), QStringLiteral("ExploreScreen"), QStringLiteral("Khám phá"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/explore/ExploreScreen.qml"))},
        {QStringLiteral("short_drama"), QStringLiteral("ShortDramaScreen"), QStringLiteral("Short"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/short_drama/ShortDramaScreen.qml"))},
        {QStringLiteral("schedule"), QStringLiteral("ScheduleScreen"), QStringLiteral("Lịch chiếu"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/schedule/ScheduleScreen.qml"))},
        {QStringLiteral("search"), QStringLiteral("SearchScreen"), QStringLiteral("Tìm kiếm"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/search/SearchScreen.qml"))},
        {QStringLiteral("library"), QStringLiteral("LibraryScreen"), QStringLiteral("Thư viện"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/library/LibraryScreen.qml"))},
        {QStringLiteral("downloads"), QStringLiteral("DownloadScreen"), QStringLiteral("Tải xuống"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/downloads/DownloadScreen.qml"))},
        {QStringLiteral("settings"), QStringLiteral("SettingsScreen"), QStringLiteral("Cài đặt"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/settings/SettingsScreen.qml"))},
        {QStringLiteral("settings_compact"), QStringLiteral("SettingsScreen"), QStringLiteral("Cài đặt"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/settings/CompactSettingsScreen.qml"))},
        {QStringLiteral("detail"), QStringLiteral("VideoDetailScreen"), QStringLiteral("Chi tiết phim"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/detail/VideoDetailScreen.qml"))},
        {QStringLiteral("player"), QStringLiteral("PlayerScreen"), QStringLiteral("Trình phát"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/player/PlayerScreen.qml")), true},
        {QStringLiteral("video_list"), QStringLiteral("VideoListScreen"), QStringLiteral("Danh sách phim"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/video_list/VideoListScreen.qml"))},
        {QStringLiteral("person"), QStringLiteral("PersonDetailScreen"), QStringLiteral("Diễn viên"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/person/PersonDetailScreen.qml"))},
        {QStringLiteral("short_player"), QStringLiteral("ShortPlayerScreen"), QStringLiteral("Short"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/short_player/ShortPlayerScreen.qml")), true},
        {QStringLiteral("offline_player"), QStringLiteral("OfflinePlayerScreen"), QStringLiteral("Xem ngoại tuyến"),
         QUrl(QStringLiteral("qrc:/Tavelo/screens/offline_player/OfflinePlayerScreen.qml")), true},
    }};
    return table;
}

} // namespace

namespace ScreenTable {

// Linear search with a case-sensitive comparison. The result points into the shared table, so the
// caller must not delete it; an unknown id gives null.
const ScreenEntry *find(const QString &id)
{
    for (const auto &entry : entries())
        if (entry.id == id)
            return &entry;
    return nullptr;
}

QUrl placeholderComponent()
{
    return kPlaceholder;
}

// The route's name stays empty here; RouteTable::resolve fills it in for named routes. For an
// unknown id such as "abc", the result has an empty screenClass, the placeholder component and
// title = "abc".
PageRoute route(const QString &id, const QVariantMap &properties, PageRoute::Transition transition)
{
    PageRoute route;
    route.screenId = id;
    route.transition = transition;
    route.properties = properties;
    const ScreenEntry *entry = find(id);
    route.screenClass = entry ? entry->screenClass : QString();
    // A default-constructed QUrl is invalid, so an entry added without a QML file takes the
    // placeholder branch.
    if (entry && entry->component.isValid()) {
        route.component = entry->component;
    } else {
        route.component = kPlaceholder;
        // Must follow the copy of the caller's properties: insert replaces an existing "title", so
        // the placeholder shows the screen's label even when the caller passed its own title.
        route.properties.insert(QStringLiteral("title"), entry ? entry->label : id);
    }
    return route;
}

} // namespace ScreenTable
