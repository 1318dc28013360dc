// The main of a fuzz target built without libFuzzer: every argument is an
// input file or a folder of input files (not searched below), each handed
// once to LLVMFuzzerTestOneInput in name order. A target that finds a fault
// aborts; a folder without inputs or an unreadable file fails the replay, so
// that a corpus that went missing is noticed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{

bool replay_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Named first, so that a fault found in it shows which input it was.
    std::fprintf(stderr, "replaying %s\n", path.string().c_str());
    // An empty input gets a valid pointer, as libFuzzer hands it.
    const uint8_t none = 0;
    const uint8_t* data = bytes.empty() ? &none : reinterpret_cast<const uint8_t*>(bytes.data());
    LLVMFuzzerTestOneInput(data, bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s INPUT_FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    int32_t replayed = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path argument(argv[i]);
        std::error_code error;
        std::vector<std::filesystem::path> inputs;
        if (std::filesystem::is_directory(argument, error))
        {
            for (const auto& entry : std::filesystem::directory_iterator(argument, error))
                if (entry.is_regular_file(error))
                    inputs.push_back(entry.path());
            std::sort(inputs.begin(), inputs.end());
            if (inputs.empty())
            {
                std::fprintf(stderr, "no inputs in %s\n", argv[i]);
                return 1;
            }
        }
        else
            inputs.push_back(argument);
        for (const std::filesystem::path& input : inputs)
        {
            if (!replay_file(input))
                return 1;
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return 0;
}
