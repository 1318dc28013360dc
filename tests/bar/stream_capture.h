#ifndef ZARN_TESTS_BAR_STREAM_CAPTURE_H
#define ZARN_TESTS_BAR_STREAM_CAPTURE_H

#include <clocale>
#include <cstdio>
#include <string>

// Everything a dump function writes into a C stream, as one string.
template <typename Writer> std::string CaptureStream(Writer write)
{
    FILE* f = std::tmpfile();
    if (f == nullptr)
        return "<no temporary file>";
    write(f);
    std::string text;
    std::rewind(f);
    for (int ch = std::fgetc(f); ch != EOF; ch = std::fgetc(f))
        text.push_back(static_cast<char>(ch));
    std::fclose(f);
    return text;
}

// Switches LC_NUMERIC to a decimal-comma locale for its lifetime; active()
// is false when none is installed.
class CommaLocale
{
  public:
    CommaLocale()
    {
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        saved_ = old != nullptr ? old : "C";
        active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                  std::setlocale(LC_NUMERIC, "de_DE") != nullptr;
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool active() const { return active_; }

  private:
    std::string saved_;
    bool active_ = false;
};

#endif
