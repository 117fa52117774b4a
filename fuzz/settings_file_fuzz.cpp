// libFuzzer target: the thumbnail settings reader on arbitrary text. Besides "no crash, no leak,
// no undefined behaviour" it checks that a refusal always comes with a reason and that accepted
// settings stay within the ranges the renderer expects.
#include "formats/settings_file.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    std::string error;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    auto settings = kiv::formats::parseThumbnailSettings(text, &error);
    if (!settings) {
        if (error.empty()) {
            std::fprintf(stderr, "settings_file_fuzz: refusal without a reason\n");
            std::abort();
        }
        return 0;
    }
    if (settings->outlineWidth < 1 || settings->outlineWidth > 10) {
        std::fprintf(stderr, "settings_file_fuzz: outline width %d out of range\n", settings->outlineWidth);
        std::abort();
    }
    return 0;
}
