// Checks the Windows pieces on Windows or under wine: the UTF-8 conversion of
// arguments and the dark-mode decision read from the registry. Prints one line
// per failed check and exits with the number of failures.
#include "win32_host.h"
#include "../window_geometry.h"

#include <cstdio>
#include <string>

namespace {

int failures = 0;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::printf("FAIL: %s\n", what);
        ++failures;
    }
}

const wchar_t *kPersonalize = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

bool writeLightTheme(HKEY root, DWORD value)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(root, kPersonalize, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok = ::RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD,
                                     reinterpret_cast<const BYTE *>(&value), sizeof(value)) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return ok;
}

} // namespace

int main()
{
    // Arguments: Vietnamese text survives; unpaired surrogates give an empty argument.
    check(win32::utf8FromWide(L"Phim hay \u1EA3nh") == "Phim hay \xE1\xBA\xA3nh", "UTF-16 to UTF-8");
    const wchar_t broken[] = {L'a', 0xD800, L'b', 0};
    check(win32::utf8FromWide(broken).empty(), "invalid UTF-16 gives an empty argument");
    std::wstring longText(40000, L'x');
    check(win32::utf8FromWide(longText.c_str()).size() == 32767, "conversion stops at 32767 characters");

    // The dark-mode decision from the registry, on a scratch key of our own.
    HKEY scratch = nullptr;
    check(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\TaveloCheck", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &scratch, nullptr) == ERROR_SUCCESS, "scratch key");
    check(!win32::readAppsUseLightTheme(scratch).has_value(), "missing value reads as absent");
    check(writeLightTheme(scratch, 0), "write 0");
    auto value = win32::readAppsUseLightTheme(scratch);
    check(value && win32::darkTitleBarFor(*value), "0 means a dark title bar");
    check(writeLightTheme(scratch, 1), "write 1");
    value = win32::readAppsUseLightTheme(scratch);
    check(value && !win32::darkTitleBarFor(*value), "1 means a light title bar");
    ::RegCloseKey(scratch);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TaveloCheck");

    // The window geometry rule shared with the Qt host.
    constexpr WindowGeometry small = windowGeometryFor(1366, 768);
    check(small.x == 83 && small.y == 40 && small.width == 1200 && small.height == 688, "geometry on 1366x768");

    // COM and a real window with the theme applied (the attribute may be unsupported under wine).
    check(win32::initComApartment(), "COM apartment");
    HWND window = ::CreateWindowExW(0, L"STATIC", L"Tavelo", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    check(window != nullptr, "window");
    if (window) {
        check(win32::followTitleBarTheme(window), "title bar follows the theme");
        ::SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
        ::DestroyWindow(window);
    }
    win32::uninitCom();

    std::printf("%s (%d failed)\n", failures == 0 ? "win32 checks passed" : "win32 checks FAILED", failures);
    return failures;
}
