// Language names as a settings file or a command line brings them: any text
// finds an initialiser (English for names it does not know) and applying it
// leaves the program's texts in place.
#include "fuzz/fuzz_input.h"

#include "texts/set_language_by_name.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string name = fuzz_text(data, size);
    if (find_language_initialiser(name.c_str()) == nullptr)
        fuzz_fault("language_names", "a language name found no initialiser");
    set_language_by_name(name.c_str());
    set_language_by_name("English");
    return 0;
}
