/*
 * Finds positions for a set of rectangles in one atlas with power-of-two sides. Pack adds the
 * padding to the sizes, sorts the resulting cells and runs PackStrip once per candidate width.
 * PackStrip fixes the width and lets the height grow, tracking the lower boundary of the filled
 * area as a list of segments. Pack then rounds the height up, drops results that are too tall, and
 * keeps the best layout with the padding taken off again.
 */
#include "tools/atlas/AtlasPacker.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace dw::tools {
namespace {

// Gives the smallest power of two not below v: 100 becomes 128, 64 stays 64, and 0 or 1 gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// The top edge of the filled area over [x, x + width).
struct Segment {
    // y grows downward, so a larger y means more is filled. The segments run left to right without
    // gaps and together span the strip; the scan and the update below rely on that.
    int x, y, width;
};

// Packs cells (sizes including padding) into a strip `stripWidth` wide;
// returns the cells' top-left corners and the strip height used.
bool PackStrip(const std::vector<AtlasSize>& cells, const std::vector<std::size_t>& order, int stripWidth,
               std::vector<AtlasRect>& placed, int& usedHeight) {
    std::vector<Segment> sky{{0, 0, stripWidth}};
    placed.assign(cells.size(), {});
    usedHeight = 0;
    for (const std::size_t index : order) {
        const AtlasSize cell = cells[index];
        // sky.size() stands for "no spot found yet".
        std::size_t best = sky.size();
        int bestX = 0, bestY = 0;
        for (std::size_t i = 0; i < sky.size(); ++i) {
            const int x = sky[i].x;
            // Later segments start further right, so none of them can fit either.
            if (x + cell.width > stripWidth) break;
            int y = 0;
            // The cell must clear the deepest segment it spans. With segments {0, 10, 30} and {30,
            // 4, 70}, a cell 40 wide would sit at y 10 from x 0 but at y 4 from x 30, so x 30
            // wins.
            for (std::size_t j = i; j < sky.size() && sky[j].x < x + cell.width; ++j) y = std::max(y, sky[j].y);
            // Lowest spot wins; scanning left to right keeps the leftmost of equals.
            if (best == sky.size() || y < bestY) {
                best = i;
                bestX = x;
                bestY = y;
            }
        }
        // Happens only for a cell wider than the strip, as x 0 suits the others. Height is not
        // limited here; Pack checks it.
        if (best == sky.size()) return false;
        placed[index] = {bestX, bestY, cell.width, cell.height};
        usedHeight = std::max(usedHeight, bestY + cell.height);

        // Raise the skyline under the new cell: cut the segments it covers, insert its top.
        const int right = bestX + cell.width;
        std::vector<Segment> next;
        next.reserve(sky.size() + 2);
        for (const Segment& s : sky) {
            const int sRight = s.x + s.width;
            if (sRight <= bestX || s.x >= right) {
                next.push_back(s);
                continue;
            }
            if (s.x < bestX) next.push_back({s.x, s.y, bestX - s.x});
            // bestX is the start of a segment, so the new top is inserted once, before what
            // remains on the right. A 40x20 cell at (30, 4) turns {30, 4, 70} into {30, 24, 40}
            // and {70, 4, 30}.
            if (s.x <= bestX) next.push_back({bestX, bestY + cell.height, cell.width});
            if (sRight > right) next.push_back({right, s.y, sRight - right});
        }
        sky.clear();
        for (const Segment& s : next) {
            // Neighbours at equal height merge, which keeps later scans short.
            if (!sky.empty() && sky.back().y == s.y) sky.back().width += s.width;
            else sky.push_back(s);
        }
    }
    return true;
}

}  // namespace

std::optional<AtlasLayout> AtlasPacker::Pack(const std::vector<AtlasSize>& sizes, const Options& options, std::string& error) {
    if (sizes.empty()) {
        error = "no sprites to pack";
        return std::nullopt;
    }
    if (options.padding < 0 || options.maxSide < 1) {
        error = "padding must be 0 or more and the largest side 1 or more";
        return std::nullopt;
    }
    const int inset = options.padding / 2;
    std::vector<AtlasSize> cells;
    cells.reserve(sizes.size());
    int widest = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const AtlasSize s = sizes[i];
        if (s.width <= 0 || s.height <= 0) {
            error = "sprite " + std::to_string(i) + " has no pixels (" + std::to_string(s.width) + "x" + std::to_string(s.height) + ")";
            return std::nullopt;
        }
        // Half the padding before and after: neighbours end up `padding` apart.
        const AtlasSize cell{s.width + options.padding, s.height + options.padding};
        // The limit applies to the padded cell: with padding 2 and maxSide 8192, a sprite 8191
        // wide is refused.
        if (cell.width > options.maxSide || cell.height > options.maxSide) {
            error = "sprite " + std::to_string(i) + " (" + std::to_string(s.width) + "x" + std::to_string(s.height) +
                    ") is larger than an atlas of " + std::to_string(options.maxSide) + " pixels";
            return std::nullopt;
        }
        widest = std::max(widest, cell.width);
        cells.push_back(cell);
    }

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices, not cells, so results can be stored in input order. Being stable, it keeps
    // equal sizes in input order too, so the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (cells[a].height != cells[b].height) return cells[a].height > cells[b].height;
        return cells[a].width > cells[b].width;
    });

    std::optional<AtlasLayout> best;
    std::vector<AtlasRect> placed;
    // When maxSide is not a power of two, the width stays below it: with maxSide 3000, a widest
    // cell of 2500 would need 4096, so no width is tried and the error below is given.
    for (int width = NextPowerOfTwo(widest); width <= options.maxSide; width *= 2) {
        int used = 0;
        if (!PackStrip(cells, order, width, placed, used)) continue;
        const int height = NextPowerOfTwo(used);
        // Too tall at this width is not final, since a wider strip may need less height.
        if (height > options.maxSide) continue;
        const auto area = std::int64_t(width) * height;
        // Between 256x1024, 512x512 and 1024x256, tried in that order, 512x512 replaces the first
        // and survives the third. On a full tie the narrower, earlier one stays.
        if (best) {
            const auto bestArea = std::int64_t(best->width) * best->height;
            // Equal area: prefer the squarer atlas.
            if (area > bestArea || (area == bestArea && std::max(width, height) >= std::max(best->width, best->height))) continue;
        }
        AtlasLayout layout{width, height, {}};
        layout.rects.reserve(sizes.size());
        // Moves from cell to picture: the corner shifts by the inset and the size is the unpadded
        // one. With padding 2, a cell at (0, 0) gives a picture at (1, 1).
        for (std::size_t i = 0; i < sizes.size(); ++i)
            layout.rects.push_back({placed[i].x + inset, placed[i].y + inset, sizes[i].width, sizes[i].height});
        best = std::move(layout);
        if (width > options.maxSide / 2) break;
    }
    if (!best) {
        error = "the " + std::to_string(sizes.size()) + " sprites do not fit in an atlas of " + std::to_string(options.maxSide) + "x" +
                std::to_string(options.maxSide) + " pixels";
        return std::nullopt;
    }
    return best;
}

}  // namespace dw::tools
