/*
 * Wraps the Win32 calls a host needs around its window. Arguments are split by the shell and
 * converted one by one to UTF-8. The title bar takes its look from the registry:
 * followTitleBarTheme() applies it once, then a window subclass applies it again on each colour
 * change until the window is destroyed.
 */
#include "win32_host.h"

#include <commctrl.h>
#include <dwmapi.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>

#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
// Must stay below the dwmapi.h include: where the SDK declares this name as an enumerator, an
// earlier macro would break that declaration.
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

namespace win32 {

void attachConsole()
{
    // Without a parent console, a new one is made just for a debugger, so a normal start opens no
    // extra window.
    if (::AttachConsole(ATTACH_PARENT_PROCESS) || !::IsDebuggerPresent())
        return;
    if (!::AllocConsole())
        return;
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

bool initComApartment()
{
    const HRESULT result = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE, meaning COM was already initialised on this thread, counts as success too and also
    // needs its own uninitCom().
    return SUCCEEDED(result);
}

void uninitCom()
{
    ::CoUninitialize();
}

std::string utf8FromWide(const wchar_t *text)
{
    if (!text)
        return {};
    int length = 0;
    while (length < 32767 && text[length] != L'\0')
        ++length;
    if (length == 0)
        return {};
    // The first call just measures. The length is passed explicitly, so the size has no terminator
    // in it, and it can exceed the length: U+1EA3 is one UTF-16 unit but three UTF-8 bytes.
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string result(size_t(size), '\0');
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, result.data(), size, nullptr, nullptr) != size)
        return {};
    return result;
}

std::vector<std::string> commandLineArgumentsUtf8()
{
    int count = 0;
    wchar_t **arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> result;
    if (!arguments)
        return result;
    // Starts at 1 to skip the program name. An argument that fails to convert stays in the list as
    // "", so the others keep their positions.
    for (int i = 1; i < count; ++i)
        result.push_back(utf8FromWide(arguments[i]));
    ::LocalFree(arguments);
    return result;
}

std::optional<DWORD> readAppsUseLightTheme(HKEY root)
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The type flag makes a value that is not a DWORD fail, which reads as absent.
    const LSTATUS status = ::RegGetValueW(root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                          L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool applyTitleBarTheme(HWND window)
{
    const std::optional<DWORD> light = readAppsUseLightTheme();
    if (!light)
        return false;
    const BOOL dark = darkTitleBarFor(*light) ? TRUE : FALSE;
    return SUCCEEDED(::DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof(dark)));
}

namespace {

LRESULT CALLBACK themeFollower(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // The message is still passed on below, so the window's own handling is unchanged. The id 1
    // must match the one given to SetWindowSubclass, or the removal finds nothing.
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        applyTitleBarTheme(window);
    else if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(window, themeFollower, 1);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

bool followTitleBarTheme(HWND window)
{
    applyTitleBarTheme(window);
    // The result tells whether the follower was installed, not whether the first apply worked.
    return ::SetWindowSubclass(window, themeFollower, 1, 0) != FALSE;
}

} // namespace win32
