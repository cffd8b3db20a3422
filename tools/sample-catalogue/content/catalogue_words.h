#pragma once

// Vocabulary the catalogue generator composes titles, descriptions and
// biographies from. Everything is invented.

#include <string>
#include <vector>

namespace sample::words {

struct Pair {
    std::string vi;
    std::string en; // for modifiers: an English pattern with "%s" where the noun goes
};

const std::vector<Pair> &titleNouns();
const std::vector<Pair> &titleModifiers();
const std::vector<Pair> &shortSubjects();
const std::vector<Pair> &shortPredicates();

struct Hero {
    std::string name;
    bool female;
};
const std::vector<Hero> &heroes();
const std::vector<std::string> &jobs();
const std::vector<std::string> &places();
// Sentences with {name}, {job}, {place}, {pron} ("cô"/"anh") placeholders.
const std::vector<std::string> &openings();
const std::vector<std::string> &middles();
const std::vector<std::string> &endings();
const std::vector<std::string> &shortPlots();

struct Nationality {
    std::string countrySlug; // the titles' country this nationality acts in
    std::string nationality; // "Việt Nam"
    std::vector<std::string> birthplaces;
    std::vector<std::string> surnames;
    std::vector<std::string> givenNames;
    bool surnameFirst;
};
const std::vector<Nationality> &nationalities();
const std::vector<std::string> &bioSentences();

} // namespace sample::words
