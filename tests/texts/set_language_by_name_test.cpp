/*
 * Checks how a stored language name leads to the function that writes its texts, and what a switch
 * does to the shared buffers. The first two tests look only at which initialiser a name selects
 * and write no buffer; the LanguageSwitch tests plant marker texts, apply a language and see which
 * markers survive. The last test ties the names offered in the picker to that same selection.
 * English is both a language and the fallback for an unknown name, which is why it gets separate
 * treatment in several places.
 */
#include "texts/init_texts.h"
#include "texts/language_picker_names.h"
#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

struct LanguageCase
{
    const char* name;
    t_language_initialiser expected;
};

// Compares function addresses and runs none of the initialisers, so it needs no fixture to restore
// the texts.
TEST(SetLanguageByName, EachOfTheNamesSelectsItsOwnInitialiser)
{
    const LanguageCase cases[] = {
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
    for (const LanguageCase& c : cases)
    {
        // The name is added to the message because a failed comparison would otherwise show only
        // two addresses.
        EXPECT_EQ(find_language_initialiser(c.name), c.expected) << c.name;
    }
}

struct UnknownNameCase
{
    const char* why;
    const char* name;
};

// The match is exact: case, blanks and partial names all count as differences. A null name is a
// permitted input and gives English as well.
TEST(SetLanguageByName, AnyOtherNameSelectsEnglish)
{
    const UnknownNameCase cases[] = {
        {"lower case", "english"},
        {"upper case", "GERMAN"},
        {"trailing blank is not trimmed", "German "},
        {"leading blank is not trimmed", " French"},
        {"the empty text", ""},
        {"Romanian is stored as Romana", "Romanian"},
        {"a prefix of a name", "Slov"},
        {"a name in its own language", "Deutsch"},
        {"no text at all", nullptr},
    };
    for (const UnknownNameCase& c : cases)
    {
        EXPECT_EQ(find_language_initialiser(c.name), &init_texts_english) << c.why;
    }
}

// The buffers are shared by the whole program: each case starts from English.
class LanguageSwitch : public ::testing::Test
{
  protected:
    // Resetting before as well as after makes a case independent of what tests outside this
    // fixture left in the buffers.
    void SetUp() override { set_language_by_name("English"); }
    void TearDown() override { set_language_by_name("English"); }
};

TEST_F(LanguageSwitch, UnknownNamesWriteTheEnglishTexts)
{
    for (const char* name : {"english", "GERMAN", "German ", ""})
    {
        // English was already applied in SetUp, so without these German markers the checks would
        // pass even if the call wrote nothing. They are planted again for every name, because the
        // previous pass has replaced them.
        copy_ui_text(g_txt_invalid_number, "Ungueltige Zahl");
        copy_ui_text(g_txt_trim_edge, "Kante besaeumen");
        set_language_by_name(name);
        EXPECT_STREQ(g_txt_invalid_number, "Invalid number") << '"' << name << '"';
        EXPECT_STREQ(g_txt_trim_edge, "Trim the edge") << '"' << name << '"';
    }
}

struct GapCase
{
    const char* language;
    // Not const, since the test writes its marker through this pointer.
    char* lacked_buffer; // a message this language does not translate
    const char* why;
};

TEST_F(LanguageSwitch, ALanguageRunsWithoutAnEnglishPassBeforeIt)
{
    // Texts the previous language left in buffers the new one does not write
    // must stay: a switch at run time applies the new language alone.
    const GapCase cases[] = {
        {"German", g_txt_paste_from_clipboard, "one of the newest messages"},
        {"German", g_txt_group, "one of the newest messages"},
        {"Chinese", g_txt_reused, "a language no picker offers"},
        {"Hindi", g_txt_fit, "a language no picker offers"},
        {"Romana", g_txt_product, "the one message Romanian lacks"},
    };
    for (const GapCase& c : cases)
    {
        // The marker takes 3 bytes with its NUL, so it fits even the buffer of "Fit", which holds
        // 4. It has to be written before the switch, and its survival shows that the language was
        // applied with no English pass in front.
        std::strcpy(c.lacked_buffer, "Zz");
        set_language_by_name(c.language);
        EXPECT_STREQ(c.lacked_buffer, "Zz") << c.language << ": " << c.why;
        // Removes the marker and the language's texts, so that the second German case starts from
        // the same state as the first.
        set_language_by_name("English");
    }
}

TEST(LanguagePickerNames, OfferAllButChineseAndHindiInAlphabeticalOrder)
{
    // The 36 names of the first test less Chinese and Hindi. An ASSERT, because the indexing below
    // relies on the count.
    ASSERT_EQ(k_language_picker_count, 34);
    EXPECT_STREQ(g_language_picker_names[k_language_picker_english], "English");
    // Eight names sort before English, from Afrikaans to Dutch, which makes its index 8 when
    // counted from 0. A new language that sorts earlier moves it.
    EXPECT_EQ(k_language_picker_english, 8);
    for (int i = 0; i < k_language_picker_count; ++i)
    {
        const char* name = g_language_picker_names[i];
        if (i > 0)
        {
            // Strictly less, so a name offered twice fails as well as one out of order.
            EXPECT_LT(std::strcmp(g_language_picker_names[i - 1], name), 0) << name << " out of order";
        }
        EXPECT_STRNE(name, "Chinese");
        EXPECT_STRNE(name, "Hindi");
        // Every offered name must be one the language selection knows.
        if (i != k_language_picker_english)
        {
            // Getting the English initialiser here would mean that the name was not recognised.
            // English itself is left out because for it that result is the right one.
            EXPECT_NE(find_language_initialiser(name), &init_texts_english) << name;
        }
    }
}

} // namespace
