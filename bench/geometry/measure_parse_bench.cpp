// The measure parser on ten million sizes per iteration, as the file readers
// (parse_stored) and the entry grids (parse, narrow and wide) take them. The
// texts are drawn once, with a fixed seed, from a pool of 4,096:
//  - mixed: the sizes files and grids hold (whole numbers, decimals, the
//    fraction form, a unit word after the number, inches, feet, a sign,
//    "1200 x 600", blanks around), every one in plain ASCII;
//  - marked: sizes with marks beyond ASCII (a no-break or thin space before a
//    unit, a Cyrillic unit word, an ideographic space, the Arabic marks,
//    primes, a vulgar fraction, the fraction slash, digits of other scripts);
//  - code page: the same kind of marks saved in Windows-1252, bytes that are
//    no UTF-8 (a vulgar fraction, a superscript, a no-break space or a micro
//    sign before a unit, the code page's own quotes and dashes, a byte it
//    leaves undefined).
// The label is a digest of every verdict and every field read (FNV-1a over
// the verdict, the whole part's bits, numerator and denominator), so that two
// builds that read the same texts the same way show the same label.

#include "geometry/code_point.h"
#include "geometry/measure.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr size_t k_pool_size = 4096;
constexpr int64_t k_texts_per_iteration = 10000000;

// A small deterministic generator, so that every build parses the same texts.
struct t_draw
{
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint32_t next(uint32_t bound)
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>((state >> 33) % bound);
    }
};

std::string number(uint32_t n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", n);
    return text;
}

std::string mixed_text(t_draw& draw)
{
    const std::string whole = number(1 + draw.next(3000));
    const uint32_t denominators[] = {2, 4, 8, 16, 32, 64};
    const uint32_t denominator = denominators[draw.next(6)];
    const std::string fraction = number(1 + draw.next(denominator - 1)) + "/" + number(denominator);
    switch (draw.next(14))
    {
    case 0:
    case 1:
    case 2:
        return whole;
    case 3:
    case 4:
        return whole + "." + number(draw.next(100));
    case 5:
        return whole + " " + fraction;
    case 6:
        return fraction;
    case 7:
        return whole + "mm";
    case 8:
        return whole + " mm";
    case 9:
        return whole + "\"";
    case 10:
        return whole + " " + fraction + " in";
    case 11:
        return "-" + whole + " " + fraction;
    case 12:
        return whole + " x " + number(1 + draw.next(3000));
    default:
        return "  " + whole + "'";
    }
}

std::string marked_text(t_draw& draw)
{
    static const char* const marks[] = {
        "\u00A0mm", "\u2009mm", " \u043C\u043C", "\u3000",  "\u066C", "\u066B", "\u2032", "\u2019",
        "\u00BD",   "\u2044",   "\u00B2",        " \u0662", "\u200B", "\uFEFF", "\u00B7", "\u02C8",
    };
    const std::string whole = number(1 + draw.next(3000));
    const char* const mark = marks[draw.next(sizeof marks / sizeof marks[0])];
    return whole + mark + (draw.next(2) == 0 ? number(draw.next(1000)) : std::string());
}

std::string code_page_text(t_draw& draw)
{
    static const char* const marks[] = {
        "\xBD", "\xBC", "\xBE", "\xB2", "\xB3",  "\xB9", "\xA0mm", "\xB5m",
        "\xB7", "\x92", "\x96", "\xD7", " \xE9", "\x81", "\x9D",   " \xBD mm",
    };
    const std::string whole = number(1 + draw.next(3000));
    const char* const mark = marks[draw.next(sizeof marks / sizeof marks[0])];
    return whole + mark + (draw.next(2) == 0 ? number(draw.next(1000)) : std::string());
}

std::vector<std::string> pool_of(std::string (*text)(t_draw&))
{
    t_draw draw;
    std::vector<std::string> pool;
    for (size_t i = 0; i < k_pool_size; ++i)
        pool.push_back(text(draw));
    return pool;
}

// The narrow texts as wide ones, code point by code point.
std::vector<std::wstring> wide_pool_of(const std::vector<std::string>& pool)
{
    std::vector<std::wstring> wide;
    for (const std::string& s : pool)
    {
        std::wstring w;
        for (size_t i = 0; i < s.size();)
        {
            uint32_t code = 0;
            i += decode_utf8(s.c_str() + i, &code);
            w.push_back(static_cast<wchar_t>(code));
        }
        wide.push_back(w);
    }
    return wide;
}

// The order in which the pool's texts are taken: fixed, and long enough that
// the branch predictor cannot learn it.
const std::vector<uint16_t>& order()
{
    static const std::vector<uint16_t> indices = []
    {
        t_draw draw;
        draw.state = 12345;
        std::vector<uint16_t> v(1 << 16);
        for (uint16_t& i : v)
            i = static_cast<uint16_t>(draw.next(k_pool_size));
        return v;
    }();
    return indices;
}

void digest_of(uint64_t* digest, bool verdict, const t_measure& m)
{
    uint64_t whole_bits = 0;
    std::memcpy(&whole_bits, &m.whole, sizeof whole_bits);
    const uint64_t parts[] = {verdict ? 1u : 0u, whole_bits, static_cast<uint64_t>(m.numerator),
                              static_cast<uint64_t>(m.denominator)};
    for (uint64_t part : parts)
    {
        *digest ^= part;
        *digest *= 1099511628211ull;
    }
}

template <class Text, class Parse>
void run_parses(benchmark::State& state, const std::vector<Text>& pool, Parse parse)
{
    const std::vector<uint16_t>& at = order();
    uint64_t digest = 0;
    int64_t accepted = 0;
    for (auto _ : state)
    {
        digest = 14695981039346656037ull;
        accepted = 0;
        for (int64_t i = 0; i < k_texts_per_iteration; ++i)
        {
            t_measure m;
            const bool ok = parse(m, pool[at[static_cast<size_t>(i) & 0xFFFF]].c_str());
            accepted += ok ? 1 : 0;
            // Only the first pass of the pool goes into the digest; the rest repeats it.
            if (i < 0x10000)
                digest_of(&digest, ok, m);
            benchmark::DoNotOptimize(m);
        }
    }
    char label[64];
    std::snprintf(label, sizeof label, "digest %016llx accepted %lld",
                  static_cast<unsigned long long>(digest), static_cast<long long>(accepted));
    state.SetLabel(label);
    state.SetItemsProcessed(state.iterations() * k_texts_per_iteration);
}

void BM_ParseStoredMixedSizes(benchmark::State& state)
{
    static const std::vector<std::string> pool = pool_of(mixed_text);
    run_parses(state, pool, [](t_measure& m, const char* text) { return m.parse_stored(text); });
}

void BM_ParseTypedMixedSizes(benchmark::State& state)
{
    static const std::vector<std::string> pool = pool_of(mixed_text);
    run_parses(state, pool, [](t_measure& m, const char* text) { return m.parse(text); });
}

void BM_ParseTypedWideMixedSizes(benchmark::State& state)
{
    static const std::vector<std::wstring> pool = wide_pool_of(pool_of(mixed_text));
    run_parses(state, pool, [](t_measure& m, const wchar_t* text) { return m.parse(text); });
}

void BM_ParseStoredMarkedSizes(benchmark::State& state)
{
    static const std::vector<std::string> pool = pool_of(marked_text);
    run_parses(state, pool, [](t_measure& m, const char* text) { return m.parse_stored(text); });
}

void BM_ParseStoredCodePageSizes(benchmark::State& state)
{
    static const std::vector<std::string> pool = pool_of(code_page_text);
    run_parses(state, pool, [](t_measure& m, const char* text) { return m.parse_stored(text); });
}

} // namespace

BENCHMARK(BM_ParseStoredMixedSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseTypedMixedSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseTypedWideMixedSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseStoredMarkedSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseStoredCodePageSizes)->Unit(benchmark::kMillisecond);
