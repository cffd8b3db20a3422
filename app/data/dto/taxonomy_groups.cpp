#include "data/dto/taxonomy_groups.h"

TaxonomyGroups TaxonomyGroups::fromJson(const JsonValue &json)
{
    TaxonomyGroups groups;
    groups.category = Taxonomy::listFromJson(json, "category");
    groups.country = Taxonomy::listFromJson(json, "country");
    groups.kind = Taxonomy::listFromJson(json, "kind");
    groups.format = Taxonomy::listFromJson(json, "format");
    groups.server = Taxonomy::listFromJson(json, "server");
    return groups;
}
