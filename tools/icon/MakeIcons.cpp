// Writes the game's icon at the sizes desktops look for, as OUT/<size>x<size>/apps/NAME.png (the
// layout of an icon theme's folder), so that the build can install the folder as it is.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/icon/GameIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR NAME\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string sized = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = out / sized / "apps";
        std::filesystem::create_directories(folder);
        std::string error;
        if (!GameIcon::draw(size).savePng((folder / (std::string(argv[2]) + ".png")).string(), error)) {
            std::fprintf(stderr, "make_icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
