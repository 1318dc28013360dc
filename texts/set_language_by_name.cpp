/*
 * Turns a language name into the function that writes its texts, by a linear search through a
 * constant table. Lookup and execution are separate, so a caller can obtain the initialiser
 * without changing any message.
 */
#include "texts/set_language_by_name.h"

#include "texts/init_texts.h"

#include <cstring>

namespace
{

// Pairs a name with the function to run; the name must match the picker's spelling exactly, as in
// "Romana", or that choice ends up as English.
struct t_language_entry
{
    const char* name;
    t_language_initialiser initialiser;
};

// Tested in this order; the first equal name wins.
const t_language_entry k_languages[] = {
    {"Afrikaans", init_texts_afrikaans},   {"Albanian", init_texts_albanian},
    {"Arabic", init_texts_arabic},         {"Bulgarian", init_texts_bulgarian},
    {"Chinese", init_texts_chinese},       {"Croatian", init_texts_croatian},
    {"Czech", init_texts_czech},           {"Danish", init_texts_danish},
    {"Dutch", init_texts_dutch},           {"English", init_texts_english},
    {"Estonian", init_texts_estonian},     {"Finnish", init_texts_finnish},
    {"French", init_texts_french},         {"German", init_texts_german},
    {"Greek", init_texts_greek},           {"Hungarian", init_texts_hungarian},
    {"Indonesian", init_texts_indonesian}, {"Italian", init_texts_italian},
    {"Korean", init_texts_korean},         {"Latvian", init_texts_latvian},
    {"Lithuanian", init_texts_lithuanian}, {"Malaysian", init_texts_malaysian},
    {"Norwegian", init_texts_norwegian},   {"Polish", init_texts_polish},
    {"Portuguese", init_texts_portuguese}, {"Romana", init_texts_romana},
    {"Russian", init_texts_russian},       {"Slovak", init_texts_slovak},
    {"Slovenian", init_texts_slovenian},   {"Spanish", init_texts_spanish},
    {"Swedish", init_texts_swedish},       {"Thai", init_texts_thai},
    {"Turkish", init_texts_turkish},       {"Ukrainian", init_texts_ukrainian},
    {"Vietnamese", init_texts_vietnamese}, {"Hindi", init_texts_hindi},
};

} // namespace

// The null test comes first because strcmp must not be given a null pointer. The result is never
// null: "german" in lower case matches no entry and yields the English initialiser.
t_language_initialiser find_language_initialiser(const char* name)
{
    if (name == nullptr)
    {
        return init_texts_english;
    }
    for (const t_language_entry& language : k_languages)
    {
        if (std::strcmp(language.name, name) == 0)
        {
            return language.initialiser;
        }
    }
    return init_texts_english;
}

void set_language_by_name(const char* name)
{
    // Can be called without a check, since the lookup returns a function for every input.
    find_language_initialiser(name)();
}
