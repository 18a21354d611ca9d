// libFuzzer target; build with -DOCTOLINE_FUZZ=ON (clang), run with scripts/fuzz.
#include "FuzzEntryPoints.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string violation = octo::fuzz::SettingsFile(octo::fuzz::AsText(data, size));
    if (!violation.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", violation.c_str());
        std::abort();
    }
    return 0;
}
