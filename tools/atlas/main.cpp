// atlas OUT.png OUT.json NAME=IN.png[:px,py] ...
// Packs the named pictures into one power-of-two atlas with 2 px padding and writes its index.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/atlas/AtlasBuilder.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: atlas OUT.png OUT.json NAME=IN.png[:px,py] ...\n"
                             "  px, py: pivot in 0..1 from the sprite's bottom-left (default 0.5,0.5)\n");
        return 2;
    }
    std::string error;
    std::vector<dw::tools::SpriteSource> sprites;
    for (int i = 3; i < argc; ++i) {
        auto sprite = dw::tools::AtlasBuilder::ParseArgument(argv[i], error);
        if (!sprite) {
            std::fprintf(stderr, "atlas: error: %s\n", error.c_str());
            return 1;
        }
        sprites.push_back(std::move(*sprite));
    }
    if (!dw::tools::AtlasBuilder::Build(sprites, argv[1], argv[2], {}, error)) {
        std::fprintf(stderr, "atlas: error: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
