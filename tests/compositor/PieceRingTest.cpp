// The ring of parts a display server reads pieces from, against a server of the test's own that
// reads what it is handed in order, as fast as each test lets it: no piece is ever given memory
// the server has not read yet, whether the server keeps up, is behind, does not tell marks, or is
// gone, and marks are asked for only as often as they are needed, with pieces to carry them.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "compositor/PieceRing.h"

namespace {

constexpr std::size_t Part = 1000;

class ReadingServer final : public MarkingServer {
public:
    // How much the server reads: everything at once, one item each pause, or nothing until asked
    // for an answer.
    enum class Pace { KeepsUp, OnePerPause, OnlyAnswers };
    Pace pace = Pace::KeepsUp;
    bool writesMarks = true;
    bool gone = false;
    std::uint32_t told = 0;  // the last mark told
    std::vector<std::uint32_t> marksAsked;
    // Marks for a later frame asked for with no piece handed out since the last sending: each
    // costs a request, where one that rides on a piece costs none.
    int loneMarks = 0;
    // Marks the frame awaits itself, told where they can be watched.
    int marksToAwait = 0;
    int answersAsked = 0;
    int answersAwaited = 0;
    int pauses = 0;
    int sends = 0;

    // A piece the ring placed; it goes to the server with the next mark, answer or frame's end.
    void Draw(std::size_t offset, std::size_t pixels)
    {
        for (const Item& item : unread)
            if (item.Pixels > 0 && offset < item.Offset + item.Pixels && item.Offset < offset + pixels)
                ADD_FAILURE() << "a piece at " << offset << " over one at " << item.Offset << " not read yet";
        unread.push_back({offset, pixels, 0, 0});
        unsent = true;
    }
    // The frame's end sends what is left.
    void EndFrame()
    {
        unsent = false;
        Settle();
    }

    void AskForMark(std::uint32_t mark) override
    {
        if (!unsent) ++loneMarks;
        Mark(mark);
    }
    void AskForMarkToAwait(std::uint32_t mark) override
    {
        ++marksToAwait;
        Mark(mark);
    }
    void Send() override
    {
        ++sends;
        unsent = false;
        Settle();
    }
    std::uint32_t LastMark() override { return told; }
    bool Pause() override
    {
        ++pauses;
        if (gone) return false;
        if (pace == Pace::OnePerPause && !unread.empty()) Read(1);
        return true;
    }
    std::uint64_t AskForAnswer() override
    {
        ++answersAsked;
        unsent = false;
        unread.push_back({0, 0, 0, ++lastTicket});
        Settle();
        return lastTicket;
    }
    bool AwaitAnswer(std::uint64_t ticket) override
    {
        ++answersAwaited;
        if (gone) return false;
        while (!unread.empty()) {
            const bool answer = unread.front().Ticket == ticket;
            Read(1);
            if (answer) return true;
        }
        return true;  // answered before
    }

private:
    struct Item {
        std::size_t Offset, Pixels;
        std::uint32_t Mark;
        std::uint64_t Ticket;
    };
    void Mark(std::uint32_t mark)
    {
        marksAsked.push_back(mark);
        unsent = false;
        unread.push_back({0, 0, mark, 0});
        Settle();
    }
    void Settle()
    {
        if (pace == Pace::KeepsUp && !gone) Read(unread.size());
    }
    void Read(std::size_t count)
    {
        for (; count > 0 && !unread.empty(); --count) {
            if (unread.front().Mark != 0 && writesMarks) told = unread.front().Mark;
            unread.pop_front();
        }
    }
    std::deque<Item> unread;
    bool unsent = false;
    std::uint64_t lastTicket = 0;
};

// frames frames of count pieces of pixels each; the offset of each frame's first piece.
std::vector<std::size_t> Frames(PieceRing& ring, ReadingServer& server, int frames, int count, std::size_t pixels)
{
    std::vector<std::size_t> firsts;
    for (int frame = 0; frame < frames; ++frame) {
        for (int piece = 0; piece < count; ++piece) {
            const std::size_t offset = ring.Take(pixels);
            EXPECT_LE(offset + pixels, ring.RoomPixels());
            if (piece == 0) firsts.push_back(offset);
            server.Draw(offset, pixels);
        }
        ring.EndFrame();
        server.EndFrame();
    }
    return firsts;
}

// With a server that keeps up: a frame that goes on into another part is marked at its end and
// the next one starts at the room's beginning. Frames of a few pieces go on through the first
// part; the one that ends a quarter part on is marked, and the next starts over. A frame larger
// than the room is marked where it comes round to its first part too, a mark it awaits itself.
// Nothing waits, and every mark for a later frame goes with pieces.
TEST(PieceRing, AsksForAMarkOnlyWhenAFrameLeavesAPartOrAQuarterOfOne)
{
    {
        SCOPED_TRACE("frames of four parts");
        ReadingServer server;
        PieceRing ring(server, Part, true);
        const std::vector<std::size_t> firsts = Frames(ring, server, 24, 32, 120);
        EXPECT_EQ(server.marksAsked.size(), 24u);
        EXPECT_EQ(firsts, std::vector<std::size_t>(24, 0));
        // Each part left is sent at once, three a frame.
        EXPECT_EQ(server.sends, 24 * 3);
        EXPECT_EQ(server.pauses, 0);
        EXPECT_EQ(server.answersAsked, 0);
        EXPECT_EQ(server.loneMarks, 0);
        EXPECT_EQ(server.marksToAwait, 0);
    }
    {
        SCOPED_TRACE("frames of two small pieces");
        ReadingServer server;
        PieceRing ring(server, Part, true);
        const std::vector<std::size_t> firsts = Frames(ring, server, 13, 2, 50);
        EXPECT_EQ(firsts, (std::vector<std::size_t>{0, 100, 200, 0, 100, 200, 0, 100, 200, 0, 100, 200, 0}));
        EXPECT_EQ(server.marksAsked.size(), 4u);
        EXPECT_EQ(server.pauses, 0);
        EXPECT_EQ(server.answersAsked, 0);
        EXPECT_EQ(server.loneMarks, 0);
        EXPECT_EQ(server.marksToAwait, 0);
    }
    {
        SCOPED_TRACE("frames larger than the room");
        ReadingServer server;
        PieceRing ring(server, Part, true);
        // Nine parts a frame: one mark where it comes round, one at its end.
        const std::vector<std::size_t> firsts = Frames(ring, server, 5, 90, 99);
        EXPECT_EQ(server.marksAsked.size(), 5u * 2);
        EXPECT_EQ(server.marksToAwait, 5);
        EXPECT_EQ(firsts, std::vector<std::size_t>(5, 0));
        EXPECT_EQ(server.pauses, 0);
        EXPECT_EQ(server.answersAsked, 0);
        EXPECT_EQ(server.loneMarks, 0);
    }
}

// A server that is behind, by a little or by a lot, and frames of every size up to more than the
// whole room: the server reading Draw's overlap check is the test. A server that reads on while
// watched is never asked for an answer; one that reads only when asked is, after the pauses.
TEST(PieceRing, NeverHandsOutWhatTheServerHasNotRead)
{
    struct Case {
        const char* Name;
        ReadingServer::Pace Pace;
        int Count;
        std::size_t Pixels;
        bool Answers;
    };
    const Case cases[] = {
        {"behind, small frames", ReadingServer::Pace::OnePerPause, 3, 170, false},
        {"behind, frames of a few parts", ReadingServer::Pace::OnePerPause, 30, 130, false},
        {"behind, pieces of a whole part", ReadingServer::Pace::OnePerPause, 3, Part, false},
        {"behind, a frame larger than the room", ReadingServer::Pace::OnePerPause, 90, 99, false},
        {"reads when asked, frames of a few parts", ReadingServer::Pace::OnlyAnswers, 30, 130, true},
        {"reads when asked, a frame larger than the room", ReadingServer::Pace::OnlyAnswers, 90, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ReadingServer server;
        server.pace = c.Pace;
        PieceRing ring(server, Part, true);
        Frames(ring, server, 20, c.Count, c.Pixels);
        EXPECT_GT(server.pauses, 0);
        EXPECT_EQ(server.answersAsked > 0, c.Answers);
        EXPECT_TRUE(ring.WithMarks());
    }
}

// The marks count round in 24 bits and skip 0: a server behind by a frame is waited for rightly
// on both sides of the turn.
TEST(PieceRing, MarksCountRound)
{
    ReadingServer server;
    server.pace = ReadingServer::Pace::OnePerPause;
    const std::uint32_t last = PieceRing::MarkMask - 3;
    server.told = last;
    PieceRing ring(server, Part, true, last);
    Frames(ring, server, 12, 25, 130);
    ASSERT_GE(server.marksAsked.size(), 8u);
    EXPECT_EQ(server.marksAsked[0], PieceRing::MarkMask - 2);
    EXPECT_EQ(server.marksAsked[2], PieceRing::MarkMask);
    EXPECT_EQ(server.marksAsked[3], 1u);
    EXPECT_EQ(server.answersAsked, 0);

    server.told = PieceRing::MarkMask;
    EXPECT_TRUE(ring.Reached(PieceRing::MarkMask - 1));
    EXPECT_FALSE(ring.Reached(1));
    server.told = 2;
    EXPECT_TRUE(ring.Reached(PieceRing::MarkMask));
    EXPECT_TRUE(ring.Reached(1));
    EXPECT_FALSE(ring.Reached(3));
}

// Without marks (a server known not to tell them, or one that never does) each part left is
// followed by a request whose answer is awaited before the part is used again.
TEST(PieceRing, WithoutMarksAwaitsAnAnswerPerPart)
{
    for (const bool marksMissing : {true, false}) {
        SCOPED_TRACE(marksMissing ? "no marks" : "marks the server never tells");
        ReadingServer server;
        server.pace = ReadingServer::Pace::OnlyAnswers;
        server.writesMarks = false;
        PieceRing ring(server, Part, !marksMissing);
        Frames(ring, server, 20, 30, 130);
        EXPECT_FALSE(ring.WithMarks());
        const int pausesThen = server.pauses;
        const std::size_t marksThen = server.marksAsked.size();
        Frames(ring, server, 20, 30, 130);
        EXPECT_EQ(server.pauses, pausesThen) << "watched for marks again";
        EXPECT_EQ(server.marksAsked.size(), marksThen);
        // Four parts a frame, each awaited once it comes round again.
        EXPECT_GE(server.answersAwaited, 20 * 4);
    }
}

// A connection that is gone answers nothing: the ring goes on without waiting, at most one
// pause for each part it comes to.
TEST(PieceRing, GoesOnWhenTheConnectionIsGone)
{
    for (const bool withMarks : {true, false}) {
        ReadingServer server;
        server.pace = ReadingServer::Pace::OnlyAnswers;
        server.gone = true;
        PieceRing ring(server, Part, withMarks);
        for (int frame = 0; frame < 10; ++frame) {
            for (int piece = 0; piece < 30; ++piece) ring.Take(130);
            ring.EndFrame();
        }
        EXPECT_LE(server.pauses, 10 * 4);
        EXPECT_LE(server.answersAwaited, 10 * 4);
    }
}

TEST(PieceRing, RefusesAnEmptyPieceAndOneLargerThanAPart)
{
    ReadingServer server;
    PieceRing ring(server, Part, true);
    EXPECT_THROW(ring.Take(0), std::length_error);
    EXPECT_THROW(ring.Take(Part + 1), std::length_error);
    EXPECT_EQ(ring.Take(Part), 0u);
}

}  // namespace
