#pragma once

// Windows-only pieces of the host, in plain Win32: the console, COM, the
// start-up arguments as UTF-8 and the title bar's dark or light look.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace win32 {

// Output goes to the console of the process that started us; under a debugger
// without one, a new console is created and stdout/stderr reopened on it.
void attachConsole();

// COM for this thread, apartment-threaded. Returns whether it must be uninitialised.
bool initComApartment();
void uninitCom();

// UTF-16 to UTF-8; stops at 32767 characters; invalid UTF-16 gives "".
std::string utf8FromWide(const wchar_t *text);
// The process's command-line arguments after the program name, as UTF-8;
// empty when the command line cannot be split.
std::vector<std::string> commandLineArgumentsUtf8();

// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize\AppsUseLightTheme
// (nullopt when it cannot be read).
std::optional<DWORD> readAppsUseLightTheme(HKEY root = HKEY_CURRENT_USER);
// A value of 0 asks for dark windows.
constexpr bool darkTitleBarFor(DWORD appsUseLightTheme) { return appsUseLightTheme == 0; }

// Sets the window's immersive dark-mode attribute from the registry value;
// changes nothing when the value cannot be read. Returns whether it was set.
bool applyTitleBarTheme(HWND window);
// Applies the theme now and again whenever the colorisation colour changes.
bool followTitleBarTheme(HWND window);

} // namespace win32
