#pragma once
// A picture in memory as straight-alpha 8-bit RGBA, top row first: what the
// art tools load, compose and save. PNG input and output go through SDL_image.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace dw::tools {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

class RgbaImage {
public:
    // Largest side accepted from a file, in pixels; bigger pictures are a content mistake.
    static constexpr int kMaxSide = 16384;

    RgbaImage() = default;
    // width, height in pixels (each 0..kMaxSide); every pixel starts as `fill`.
    RgbaImage(int width, int height, Rgba fill = {});

    // Returns nothing and sets `error` (naming the file) when the file is missing or not a picture.
    static std::optional<RgbaImage> Load(const std::filesystem::path& path, std::string& error);
    // A copy of any SDL surface's pixels; returns nothing and sets `error` when SDL cannot convert it.
    static std::optional<RgbaImage> FromSurface(SDL_Surface* surface, std::string& error);
    // The picture as PNG file bytes; nothing (and `error` set) for an empty picture
    // or when SDL_image cannot encode it.
    std::optional<std::vector<std::uint8_t>> EncodePng(std::string& error) const;
    // Writes EncodePng() atomically (tools/OutputFile.h): an interrupted save leaves
    // the old file or the new one, never a torn PNG. False with `error` set on failure.
    bool Save(const std::filesystem::path& path, std::string& error) const;

    int Width() const { return width_; }    // pixels
    int Height() const { return height_; }  // pixels
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // x, y in pixels from the top-left; must lie inside the picture.
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba colour);

    // Fills a rectangle (pixels, clipped to the picture) with `colour`, replacing what was there.
    void Fill(int x, int y, int width, int height, Rgba colour);
    // Copies `source` with its top-left at (x, y), replacing pixels; clipped to this picture.
    void Copy(const RgbaImage& source, int x, int y);
    // Draws `source` over this picture with its top-left at (x, y), alpha-blended; clipped.
    void Blend(const RgbaImage& source, int x, int y);
    // The rectangle (pixels) as a new picture; parts outside this picture stay transparent.
    RgbaImage Crop(int x, int y, int width, int height) const;
    // A resampled copy of width x height pixels, each output pixel the area-weighted
    // average of the source pixels it covers (alpha-weighted, so edges do not darken).
    RgbaImage Resized(int width, int height) const;

private:
    std::size_t Offset(int x, int y) const { return (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace dw::tools
