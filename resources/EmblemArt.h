#pragma once
// The product's emblem: a small processor package with a gauge on its lid, designed in 48 x 48
// units. One design, drawn by the program's own sampling at any size (the About window, the
// desktop's and the Windows program's icons, the installer's pictures) and written as SVG by the
// picture generator, so every platform and every processor shows the same pixels.
#include <cstdint>

#include "resources/GaugeArtwork.h"

namespace emblem {

inline constexpr double DesignSize = EmblemDesignedSize;

// Pins: four on each side, stopping short of the corners.
inline constexpr int PinCount = 4;
inline constexpr double PinFirst = 14.0, PinStep = 6.0, PinWidth = 2.6, PinLength = 6.0, PinCorner = 0.8;
inline constexpr double PinNearEdge = 3.0, PinFarEdge = 39.0;
inline constexpr std::uint32_t PinColour = 0xFF8A95A6;

// Package body with a thin bright rim (a pen centred on the body's outline), shaded from top to
// bottom.
inline constexpr double BodyEdge = 8.5, BodySize = 31.0, BodyCorner = 4.0, RimWidth = 1.2;
inline constexpr double BodyShadeTop = 8.0, BodyShadeBottom = 40.0;
inline constexpr std::uint32_t BodyTopColour = 0xFF2A5280, BodyBottomColour = 0xFF12263E, RimColour = 0xFF4C86C4;

// Gauge on the lid: a fan of the dial's colours (angles counter-clockwise from three o'clock),
// shaded from left to right, a needle turned clockwise from upright, and its hub.
inline constexpr double PivotLeft = 24.0, PivotTop = 31.0;
inline constexpr double FanOuter = 13.0, FanInner = 5.5, FanStart = 28.0, FanSpan = 124.0;
inline constexpr std::uint32_t FanLeftColour = 0xFF3C6FA6, FanRightColour = 0xFF6FA8DE;
inline constexpr double NeedleTurn = 38.0, NeedleLength = 14.5, NeedleTipHalf = 0.6, NeedleBaseHalf = 1.9;
inline constexpr std::uint32_t NeedleColour = 0xFFF69540;
inline constexpr double HubRadius = 3.2;
inline constexpr std::uint32_t HubInnerColour = 0xFFF0A05A, HubOuterColour = 0xFFD6711A;

}  // namespace emblem

// What the emblem is drawn on: opaque black, which the About window keys out, or nothing.
enum class EmblemGround { Black, Clear };

// The emblem at size x size pixels.
StraightPicture DrawEmblem(int size, EmblemGround ground);

// `top` laid over the opaque `picture` with its top-left corner at (left, top), rounded once per
// channel; what falls outside `picture` is left out.
void LayOver(StraightPicture& picture, const StraightPicture& top, int left, int topRow);
