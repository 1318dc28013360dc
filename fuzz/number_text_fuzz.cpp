// The number, measure and fraction texts a user types or a file holds, on any
// text: the locale-free readers, the strict parsers of typed numbers, the
// measure parser ("12.5", "2 3/16") in both character widths, the rule of
// the file readers (parse_stored) and the fraction parser. A measure that is
// accepted has a finite value, every value read prints into its documented
// buffer, and the text printed for an accepted measure reads back to it.
#include "fuzz/fuzz_input.h"

#include "geometry/fraction.h"
#include "geometry/measure.h"
#include "geometry/number_text.h"
#include "geometry/xml_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{

const char* const k_target = "number_text";

void expect_printable(double v)
{
    char real_text[k_real_text_size];
    if (size_t(format_real(real_text, sizeof real_text, v)) >= sizeof real_text)
        fuzz_fault(k_target, "a real text did not fit its buffer");
    char number_text[k_number_text_size];
    if (size_t(format_number(number_text, v)) >= sizeof number_text)
        fuzz_fault(k_target, "a number text did not fit its buffer");
}

void read_plain_numbers(const char* text)
{
    expect_printable(text_to_real(text));
    double value = 0.0;
    const char* end = nullptr;
    if (text_to_real_prefix(text, &value, &end) && (end < text || end > text + std::strlen(text)))
        fuzz_fault(k_target, "a number's end lies outside its text");
    text_to_int(text);
    text_to_int64(text);
    long whole = 0;
    parse_long_strict(text, &whole);
    double real = 0.0;
    if (parse_double_strict(text, &real))
        expect_printable(real);
}

void check_measure(const t_measure& measure, bool accepted)
{
    if (accepted && !std::isfinite(measure.whole))
        fuzz_fault(k_target, "a measure text was accepted with a non-finite value");
    char text[k_measure_text_size];
    if (size_t(measure.format(text)) >= sizeof text)
        fuzz_fault(k_target, "a measure text did not fit its buffer");
}

bool same_fields(const t_measure& read, const t_measure& printed)
{
    // The whole part prints within 1e-6, relative beyond 1; a fraction of
    // numerator 0 is not printed, whatever its denominator ("0 -0/2").
    const double tolerance = 1e-6 * std::fmax(1.0, std::fabs(printed.whole));
    const bool same_fraction = printed.numerator == 0 ? read.numerator == 0
                                                      : read.numerator == printed.numerator &&
                                                            read.denominator == printed.denominator;
    return same_fraction && std::fabs(read.whole - printed.whole) <= tolerance;
}

// Every text format writes is taken by the strict parsers and the file
// readers' rule, and gives back the fraction and the whole part.
void expect_read_back(const t_measure& accepted)
{
    char text[k_measure_text_size];
    accepted.format(text);
    t_measure strict;
    if (!strict.parse(text) || !same_fields(strict, accepted))
        fuzz_fault(k_target, "a printed measure did not read back strictly");
    t_measure stored;
    if (!stored.parse_stored(text) || !same_fields(stored, accepted))
        fuzz_fault(k_target, "a printed measure did not read back as a stored size");
    std::unique_ptr<wchar_t[]> wide_text(accepted.to_wide_text());
    t_measure wide;
    if (!wide.parse(wide_text.get()) || !same_fields(wide, accepted))
        fuzz_fault(k_target, "a printed measure did not read back from its wide text");
}

void read_measures(const char* text, const std::wstring& wide)
{
    t_measure narrow_measure;
    const bool narrow_accepted = narrow_measure.parse(text);
    check_measure(narrow_measure, narrow_accepted);
    if (narrow_accepted)
        expect_read_back(narrow_measure);
    t_measure stored_measure;
    const bool stored_accepted = stored_measure.parse_stored(text);
    check_measure(stored_measure, stored_accepted);
    if (stored_accepted)
        expect_read_back(stored_measure);
    if (narrow_accepted && !stored_accepted)
        fuzz_fault(k_target, "a measure text taken strictly was refused as a stored size");
    t_measure wide_measure;
    check_measure(wide_measure, wide_measure.parse(wide.c_str()));
    t_measure classified;
    uint8_t kind = 0;
    t_measure::classify_wide_text(wide.c_str(), &classified, &kind);
    if (kind > 2)
        fuzz_fault(k_target, "a measure text was given a kind beyond 2");
}

void read_fraction(const std::wstring& wide)
{
    t_fraction fraction;
    if (!fraction.parse(wide.c_str()))
        return;
    // The comparisons must answer consistently for any parts the text holds.
    const t_fraction one(1);
    if (!(fraction == fraction) || fraction < fraction || fraction > fraction)
        fuzz_fault(k_target, "a fraction does not equal itself");
    if ((fraction < one) + (fraction == one) + (fraction > one) != 1)
        fuzz_fault(k_target, "a fraction is not exactly one of below, equal to and above 1");
    char* printed = fraction.to_text();
    delete[] printed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz_text(data, size);
    // The wide forms take each byte as one character, so that any code up to
    // 255 (blanks, signs, the no-break space) reaches the wide parsers.
    std::wstring wide;
    for (size_t i = 0; i < size && data[i] != 0; ++i)
        wide.push_back(wchar_t(data[i]));
    read_plain_numbers(text.c_str());
    read_measures(text.c_str(), wide);
    read_fraction(wide);
    return 0;
}
