/*
 * Reads a row's heading and only type-checks its "see more" address.
 */
#include "data/dto/home_section_lang.h"

HomeSectionLang HomeSectionLang::fromJson(const JsonValue &json)
{
    HomeSectionLang section;
    section.sectionTitle = json.text("section_title");
    json.expect("see_more_url", JsonValue::Type::String);
    return section;
}
