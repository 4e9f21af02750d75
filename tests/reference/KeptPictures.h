#pragma once
// Pictures made from other pictures (converted, padded, resampled), kept so that each is made
// once however many gauges ask for it, instead of once per gauge or per frame. They are made
// from a short list of artwork, so a short list of results will do; when it is full the oldest
// goes (a gauge that still shows it holds its own reference).
#include <QImage>

#include <array>
#include <cstddef>

// The source's pixels as straight ARGB32 with every alpha at 255: drawn, the copy puts its
// colours down whatever alpha the source carried.
QImage OpaqueCopy(const QImage& source);

// The picture make() makes from source in the way how names (each caller numbers its own
// ways), made the first time it is asked for. Every caller keeps a list of its own.
template <typename Make>
const QImage& KeptPicture(const QImage& source, double how, Make make)
{
    struct Entry {
        qint64 Source = 0;
        double How = 0.0;
        QImage Picture;
    };
    static std::array<Entry, 16> kept;
    static std::size_t next = 0;
    for (const Entry& entry : kept)
        if (!entry.Picture.isNull() && entry.Source == source.cacheKey() && entry.How == how) return entry.Picture;
    Entry& entry = kept[next];
    next = (next + 1) % kept.size();
    entry = Entry{source.cacheKey(), how, make()};
    return entry.Picture;
}
