#include "resources/AreaAveraging.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One source pixel's share of one target pixel along an axis.
struct Share {
    int Source;
    std::uint64_t Weight;
};

// Measured in units of 1/target of a source pixel, target pixel t covers [t*source, (t+1)*source)
// and source pixel s covers [s*target, (s+1)*target): the overlaps are whole numbers, and each
// target pixel's shares add up to `source`, so the arithmetic stays exact.
std::vector<std::vector<Share>> SharesAlong(int source, int target)
{
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(target));
    for (int t = 0; t < target; ++t) {
        const long long from = static_cast<long long>(t) * source, to = from + source;
        for (long long s = from / target; s * target < to && s < source; ++s) {
            const long long overlap = std::min(to, (s + 1) * target) - std::max(from, s * target);
            if (overlap > 0) shares[static_cast<std::size_t>(t)].push_back({static_cast<int>(s), static_cast<std::uint64_t>(overlap)});
        }
    }
    return shares;
}

// Half up, as a rounded mean of non-negative values.
std::uint32_t RoundedQuotient(std::uint64_t sum, std::uint64_t count)
{
    return static_cast<std::uint32_t>((sum + count / 2) / count);
}

}  // namespace

StraightPicture AreaAveraged(const StraightPicture& picture, int width, int height)
{
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Pixels.size() != static_cast<std::size_t>(picture.Width) * picture.Height)
        throw std::invalid_argument("area averaging: the picture is empty or its pixels do not match its size");
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("area averaging: no picture can be " + std::to_string(width) + "x" +
                                    std::to_string(height));
    const auto across = SharesAlong(picture.Width, width);
    const auto down = SharesAlong(picture.Height, height);
    // Every target pixel's weights add up to the source's area in these units.
    const std::uint64_t area = static_cast<std::uint64_t>(picture.Width) * picture.Height;
    StraightPicture result(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint64_t alpha = 0, red = 0, green = 0, blue = 0;
            for (const Share& row : down[static_cast<std::size_t>(y)]) {
                const std::uint32_t* source = picture.Row(row.Source);
                for (const Share& column : across[static_cast<std::size_t>(x)]) {
                    const std::uint32_t pixel = source[column.Source];
                    const std::uint64_t weight = row.Weight * column.Weight;
                    const std::uint64_t covered = weight * (pixel >> 24);
                    alpha += covered;
                    red += covered * ((pixel >> 16) & 0xFF);
                    green += covered * ((pixel >> 8) & 0xFF);
                    blue += covered * (pixel & 0xFF);
                }
            }
            std::uint32_t out = RoundedQuotient(alpha, area) << 24;
            if (alpha > 0)
                out |= RoundedQuotient(red, alpha) << 16 | RoundedQuotient(green, alpha) << 8 | RoundedQuotient(blue, alpha);
            result.Row(y)[x] = out;
        }
    }
    return result;
}
