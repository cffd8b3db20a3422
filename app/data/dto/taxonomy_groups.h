#pragma once

#include "data/dto/taxonomy.h"

// The "data" object of the taxonomies endpoint: one lenient list per type.
struct TaxonomyGroups
{
    QList<Taxonomy> category;
    QList<Taxonomy> country;
    QList<Taxonomy> kind;
    QList<Taxonomy> format;
    QList<Taxonomy> server;

    static TaxonomyGroups fromJson(const JsonValue &json);
};
