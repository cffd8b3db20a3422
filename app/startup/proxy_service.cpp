#include "startup/proxy_service.h"

ProxyService *ProxyService::_instance = nullptr;

ProxyService &ProxyService::instance()
{
    if (!_instance)
        _instance = new ProxyService();
    return *_instance;
}

QCoro::Task<void> ProxyService::init()
{
    if (!_initialized) {
        _initialized = true;
        emit changed();
    }
    co_return;
}

QCoro::Task<bool> ProxyService::fetchProxyConfig()
{
    co_await init();
    co_return false;
}

QCoro::Task<void> ProxyService::ready()
{
    co_return;
}
