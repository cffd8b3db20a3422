// libcurl, loaded on the first call instead of with the program.
//
// libcurl brings two dozen libraries with it (TLS, Kerberos, LDAP, SSH, IDN,
// ...). Linked with the program they were loaded, relocated and partly made
// resident at every start, although only a download uses them. The program
// therefore does not link libcurl: the functions of it that the download
// engine calls are defined here and forward to the library, which is opened
// the first time one of them runs. Without the library each call fails the
// way libcurl reports a failure (a null handle, CURLE_FAILED_INIT), so a
// download fails with an error and nothing else is affected.
#define CURL_DISABLE_TYPECHECK // the type-checking macros would rename the definitions below
#include <curl/curl.h>

#include "core/console.h"

#include <QLibrary>

#include <cstdarg>

namespace {

struct CurlLibrary
{
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_setopt) multiSetopt = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_socket_action) multiSocketAction = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_share_init) shareInit = nullptr;
    decltype(&curl_share_setopt) shareSetopt = nullptr;
    decltype(&curl_share_cleanup) shareCleanup = nullptr;
};

template<typename Function>
bool resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

CurlLibrary open()
{
    // Stays loaded until the process ends: handles and callbacks outlive any owner here.
    static QLibrary library(QStringLiteral("curl"), 4);
    CurlLibrary curl;
    if (!library.load()) {
        Console::line(QStringLiteral("[Downloads] libcurl cannot be loaded: ") + library.errorString());
        return curl;
    }
    const bool complete = resolve(library, "curl_global_init", curl.globalInit)
        && resolve(library, "curl_easy_init", curl.easyInit) && resolve(library, "curl_easy_setopt", curl.easySetopt)
        && resolve(library, "curl_easy_getinfo", curl.easyGetinfo)
        && resolve(library, "curl_easy_cleanup", curl.easyCleanup)
        && resolve(library, "curl_easy_strerror", curl.easyStrerror)
        && resolve(library, "curl_multi_init", curl.multiInit)
        && resolve(library, "curl_multi_setopt", curl.multiSetopt)
        && resolve(library, "curl_multi_add_handle", curl.multiAddHandle)
        && resolve(library, "curl_multi_remove_handle", curl.multiRemoveHandle)
        && resolve(library, "curl_multi_socket_action", curl.multiSocketAction)
        && resolve(library, "curl_multi_info_read", curl.multiInfoRead)
        && resolve(library, "curl_multi_cleanup", curl.multiCleanup)
        && resolve(library, "curl_share_init", curl.shareInit)
        && resolve(library, "curl_share_setopt", curl.shareSetopt)
        && resolve(library, "curl_share_cleanup", curl.shareCleanup);
    if (!complete) {
        Console::line(QStringLiteral("[Downloads] libcurl lacks a function the downloads need: ") + library.errorString());
        return {};
    }
    return curl;
}

const CurlLibrary &curl()
{
    static const CurlLibrary library = open();
    return library;
}

// Each option of the three setopt calls takes one argument, whose type its
// number tells (easy and multi options) or the option itself (share options).
enum class ArgumentKind { Long, Int, Pointer, Function, OffT };

ArgumentKind kindOfOption(int option)
{
    if (option < CURLOPTTYPE_OBJECTPOINT)
        return ArgumentKind::Long;
    if (option < CURLOPTTYPE_FUNCTIONPOINT)
        return ArgumentKind::Pointer;
    if (option < CURLOPTTYPE_OFF_T)
        return ArgumentKind::Function;
    if (option < CURLOPTTYPE_BLOB)
        return ArgumentKind::OffT;
    return ArgumentKind::Pointer;
}

ArgumentKind kindOfShareOption(CURLSHoption option)
{
    switch (option) {
    case CURLSHOPT_SHARE:
    case CURLSHOPT_UNSHARE:
        return ArgumentKind::Int;
    case CURLSHOPT_LOCKFUNC:
    case CURLSHOPT_UNLOCKFUNC:
        return ArgumentKind::Function;
    default:
        return ArgumentKind::Pointer;
    }
}

using AnyFunction = void (*)();

// Calls `forward` with the one argument in `arguments`, read as its kind.
template<typename Forward>
auto withArgument(ArgumentKind kind, va_list arguments, Forward forward)
{
    switch (kind) {
    case ArgumentKind::Long: return forward(va_arg(arguments, long));
    case ArgumentKind::Int: return forward(va_arg(arguments, int));
    case ArgumentKind::Function: return forward(va_arg(arguments, AnyFunction));
    case ArgumentKind::OffT: return forward(va_arg(arguments, curl_off_t));
    case ArgumentKind::Pointer: break;
    }
    return forward(va_arg(arguments, void *));
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags)
{
    return curl().globalInit ? curl().globalInit(flags) : CURLE_FAILED_INIT;
}

CURL *curl_easy_init(void)
{
    return curl().easyInit ? curl().easyInit() : nullptr;
}

CURLcode curl_easy_setopt(CURL *easy, CURLoption option, ...)
{
    if (!curl().easySetopt)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    const CURLcode result = withArgument(kindOfOption(option), arguments,
                                         [&](auto value) { return curl().easySetopt(easy, option, value); });
    va_end(arguments);
    return result;
}

CURLcode curl_easy_getinfo(CURL *easy, CURLINFO info, ...)
{
    if (!curl().easyGetinfo)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    void *target = va_arg(arguments, void *); // every query writes through one pointer
    va_end(arguments);
    return curl().easyGetinfo(easy, info, target);
}

void curl_easy_cleanup(CURL *easy)
{
    if (curl().easyCleanup)
        curl().easyCleanup(easy);
}

const char *curl_easy_strerror(CURLcode code)
{
    return curl().easyStrerror ? curl().easyStrerror(code) : "libcurl is not available";
}

CURLM *curl_multi_init(void)
{
    return curl().multiInit ? curl().multiInit() : nullptr;
}

CURLMcode curl_multi_setopt(CURLM *multi, CURLMoption option, ...)
{
    if (!curl().multiSetopt)
        return CURLM_INTERNAL_ERROR;
    va_list arguments;
    va_start(arguments, option);
    const CURLMcode result = withArgument(kindOfOption(option), arguments,
                                          [&](auto value) { return curl().multiSetopt(multi, option, value); });
    va_end(arguments);
    return result;
}

CURLMcode curl_multi_add_handle(CURLM *multi, CURL *easy)
{
    return curl().multiAddHandle ? curl().multiAddHandle(multi, easy) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM *multi, CURL *easy)
{
    return curl().multiRemoveHandle ? curl().multiRemoveHandle(multi, easy) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_socket_action(CURLM *multi, curl_socket_t socket, int mask, int *running)
{
    return curl().multiSocketAction ? curl().multiSocketAction(multi, socket, mask, running) : CURLM_INTERNAL_ERROR;
}

CURLMsg *curl_multi_info_read(CURLM *multi, int *queued)
{
    if (!curl().multiInfoRead) {
        *queued = 0;
        return nullptr;
    }
    return curl().multiInfoRead(multi, queued);
}

CURLMcode curl_multi_cleanup(CURLM *multi)
{
    return curl().multiCleanup ? curl().multiCleanup(multi) : CURLM_INTERNAL_ERROR;
}

CURLSH *curl_share_init(void)
{
    return curl().shareInit ? curl().shareInit() : nullptr;
}

CURLSHcode curl_share_setopt(CURLSH *share, CURLSHoption option, ...)
{
    if (!curl().shareSetopt)
        return CURLSHE_NOT_BUILT_IN;
    va_list arguments;
    va_start(arguments, option);
    const CURLSHcode result = withArgument(kindOfShareOption(option), arguments,
                                           [&](auto value) { return curl().shareSetopt(share, option, value); });
    va_end(arguments);
    return result;
}

CURLSHcode curl_share_cleanup(CURLSH *share)
{
    return curl().shareCleanup ? curl().shareCleanup(share) : CURLSHE_NOT_BUILT_IN;
}

} // extern "C"
