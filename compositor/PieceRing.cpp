#include "compositor/PieceRing.h"

#include <stdexcept>
#include <string>

PieceRing::PieceRing(MarkingServer& server, std::size_t partPixels, bool withMarks, std::uint32_t lastMark)
    : server_(server), partPixels_(partPixels), withMarks_(withMarks), lastMark_(lastMark & MarkMask)
{
}

std::size_t PieceRing::Take(std::size_t pixels)
{
    if (pixels == 0 || pixels > partPixels_)
        throw std::length_error(
            "no room for a piece of " + std::to_string(pixels) + " pixels in parts of " + std::to_string(partPixels_));
    if (frameStart_) {
        frameStart_ = false;
        leftPart_ = false;
        // The server has read every piece so far: the frame starts again at the room's beginning.
        if (withMarks_ && unmarked_ == 0 && Reached(lastMark_)) {
            part_ = 0;
            used_ = 0;
            for (std::uint64_t& by : readBy_) by = 0;
        }
    }
    if (used_ + pixels > partPixels_) NextPart();
    const std::size_t offset = static_cast<std::size_t>(part_) * partPixels_ + used_;
    used_ += pixels;
    sinceMark_ += pixels;
    unmarked_ |= 1u << part_;
    return offset;
}

void PieceRing::EndFrame()
{
    if (frameStart_) return;
    frameStart_ = true;
    // Marked when it went on into another part, or took a quarter part since the last mark: small
    // frames (a few gauges, a usage figure) then start over on the same warm pages instead of
    // walking through the whole part, which would keep half a megabyte more of it in memory.
    if (withMarks_ && unmarked_ != 0 && (leftPart_ || sinceMark_ >= partPixels_ / 4)) AskForMark(false);
}

bool PieceRing::Reached(std::uint32_t mark)
{
    // Within half the count behind the last mark told: the counts wrap round.
    return ((server_.LastMark() - mark) & MarkMask) < (MarkMask + 1) / 2;
}

void PieceRing::NextPart()
{
    const int next = (part_ + 1) % Parts;
    if (!withMarks_)
        readBy_[part_] = server_.AskForAnswer();
    else if ((unmarked_ & (1u << next)) != 0)
        // The frame went round the whole ring: its first parts are marked now, to be waited for.
        AskForMark(true);
    else
        server_.Send();
    part_ = next;
    used_ = 0;
    leftPart_ = true;
    AwaitPart(part_);
}

std::uint32_t PieceRing::AskForMark(bool toAwait)
{
    lastMark_ = (lastMark_ + 1) & MarkMask;
    if (lastMark_ == 0) lastMark_ = 1;
    if (toAwait)
        server_.AskForMarkToAwait(lastMark_);
    else
        server_.AskForMark(lastMark_);
    for (int part = 0; part < Parts; ++part)
        if ((unmarked_ & (1u << part)) != 0) readBy_[part] = lastMark_;
    unmarked_ = 0;
    sinceMark_ = 0;
    return lastMark_;
}

void PieceRing::AwaitPart(int part)
{
    const std::uint64_t by = readBy_[part];
    if (by == 0) return;
    readBy_[part] = 0;
    if (!withMarks_) {
        server_.AwaitAnswer(by);
        return;
    }
    const auto mark = static_cast<std::uint32_t>(by);
    // Usually written long ago: the part was handed over a frame or more before. A server that is
    // behind writes it as soon as it gets there.
    for (int pause = 0; pause < PausesBeforeAsking && !Reached(mark); ++pause)
        if (!server_.Pause()) return;
    if (Reached(mark)) return;
    // Once the server answers, it has done everything asked before, the mark too.
    if (!server_.AwaitAnswer(server_.AskForAnswer()) || Reached(mark)) return;
    // A server that does not tell marks as asked is asked for answers from now on; it has read
    // everything so far.
    withMarks_ = false;
    for (std::uint64_t& by : readBy_) by = 0;
    unmarked_ = 0;
}
