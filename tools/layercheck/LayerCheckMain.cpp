// hobnook-layercheck <repository root>: prints every include that crosses the
// layers the wrong way and fails when there is one. CTest runs it on the tree.
#include <cstdio>
#include <filesystem>

#include "LayerCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hobnook-layercheck <repository root>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    if (!std::filesystem::is_directory(root / "src")) {
        std::fprintf(stderr, "hobnook-layercheck: %s has no src folder\n", argv[1]);
        return 2;
    }
    const Hobnook::LayerCheck::LayerReport report = Hobnook::LayerCheck::LayerCheck::Run(root);
    for (const Hobnook::LayerCheck::LayerViolation& violation : report.violations) {
        std::printf("%s\n", violation.Describe().c_str());
    }
    std::printf("layer check: %zu areas, %d files, %d includes, %zu violations\n", report.areas.size(),
                report.filesChecked, report.includesChecked, report.violations.size());
    return report.violations.empty() ? 0 : 1;
}
