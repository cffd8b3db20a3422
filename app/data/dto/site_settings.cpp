#include "data/dto/site_settings.h"

SiteSettings SiteSettings::fromJson(const JsonValue &json)
{
    for (const char *key : {"name", "domain", "logo_url", "favicon_url", "description", "default_lang", "enabled_langs"})
        json.expect(key, JsonValue::Type::String);
    return {};
}
