// png2jpeg IN.png OUT.jpg [QUALITY]
// Re-encodes a rasterized picture as JPEG (quality 1..100, default 90). The
// picture should be opaque: JPEG has no alpha, transparent pixels lose it.
// OUT is written under a temporary name and renamed, so a failed run never
// leaves a file that looks up to date.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: png2jpeg IN.png OUT.jpg [QUALITY 1..100]\n");
        return 2;
    }
    int quality = 90;
    if (argc == 4) {
        char* end = nullptr;
        const long q = std::strtol(argv[3], &end, 10);
        if (*end != '\0' || q < 1 || q > 100) {
            std::fprintf(stderr, "png2jpeg: quality must be 1..100, got \"%s\"\n", argv[3]);
            return 2;
        }
        quality = int(q);
    }
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (!picture) {
        std::fprintf(stderr, "png2jpeg: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const std::string part = std::string(argv[2]) + ".part";
    const int saved = IMG_SaveJPG(picture, part.c_str(), quality);
    SDL_FreeSurface(picture);
    if (saved != 0) {
        std::fprintf(stderr, "png2jpeg: cannot write %s: %s\n", argv[2], IMG_GetError());
        std::remove(part.c_str());
        return 1;
    }
    if (std::rename(part.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "png2jpeg: cannot rename %s to %s\n", part.c_str(), argv[2]);
        std::remove(part.c_str());
        return 1;
    }
    return 0;
}
