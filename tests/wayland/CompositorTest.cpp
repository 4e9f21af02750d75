// The adapters against a real compositor: run by with_sway.sh, whose two outputs they expect.
#include <gtest/gtest.h>

#include <wayland-client.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "linux/wayland/LayerSurface.h"
#include "linux/wayland/ShmBuffers.h"
#include "linux/wayland/WaylandConnection.h"

namespace {

// Each test gets its own connection to the running compositor. Events arrive only while the
// connection is dispatched, so a test that waits for a configure, a frame or a release goes
// through DispatchUntil.
class Compositor : public ::testing::Test {
protected:
    void SetUp() override
    {
        wl_display* display = wl_display_connect(nullptr);
        ASSERT_NE(display, nullptr) << "no compositor: run under tests/wayland/with_sway.sh";
        connection_ = std::make_unique<WaylandConnection>(display);
    }

    // Dispatches until done says so, for at most two seconds.
    bool DispatchUntil(const std::function<bool()>& done)
    {
        // A steady clock, so that setting the system time cannot shorten or stretch the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done()) {
            // False means either that the time ran out or that the roundtrip failed. The time is
            // checked between roundtrips, after the condition has had its turn.
            if (std::chrono::steady_clock::now() > end || !connection_->Roundtrip()) return false;
        }
        return true;
    }

    const WaylandOutput& OutputNamed(const std::string& name)
    {
        for (const WaylandOutput* output : connection_->ReadyOutputs()) {
            if (output->Name() == name) return *output;
        }
        // The result is a reference, so there is nothing to return for an unknown name. The test
        // framework reports the exception as a failure of the test.
        throw std::runtime_error("no output " + name);
    }

    std::unique_ptr<WaylandConnection> connection_;
};

TEST_F(Compositor, TheOutputsAreTheirLogicalPlacesAndScales)
{
    const auto outputs = connection_->ReadyOutputs();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(OutputNamed("HEADLESS-1").Logical(), (PixelRect{0, 0, 1280, 800}));
    EXPECT_EQ(OutputNamed("HEADLESS-1").IntegerScale(), 1);
    // 1600 x 1200 device pixels at scale 2.
    EXPECT_EQ(OutputNamed("HEADLESS-2").Logical(), (PixelRect{1280, 0, 800, 600}));
    EXPECT_EQ(OutputNamed("HEADLESS-2").IntegerScale(), 2);
    EXPECT_TRUE(WaylandConnection::OffersLayerShell(connection_->Display()));
    // What the seat's part is handed: the seat now, and the globals for its own binding.
    wl_seat* told = nullptr;
    // The seat must be handed over during the call itself, as nothing is dispatched before the
    // check.
    const int watch = connection_->WatchSeat([&told](wl_seat* seat) { told = seat; });
    EXPECT_NE(told, nullptr);
    EXPECT_EQ(told, connection_->Seat());
    // The callback writes to a local variable, so the watch is ended while that variable still
    // exists.
    connection_->ForgetSeatWatch(watch);
    bool sawCompositor = false;
    // Globals already announced must be passed on during the call, with no roundtrip in between.
    // The flag is or-ed so that later globals do not clear it.
    connection_->WatchGlobals([&sawCompositor](wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
        sawCompositor = sawCompositor || std::string(interface) == "wl_compositor";
    });
    EXPECT_TRUE(sawCompositor);
}

TEST_F(Compositor, ABufferIsDrawnAgainOnlyOnceReleasedAndThenTakesWhatItMissed)
{
    int framesDone = 0;
    LayerSurface::Events events;
    events.FrameDone = [&framesDone] { ++framesDone; };
    LayerSurface surface(*connection_, OutputNamed("HEADLESS-2"), LayerSurface::Layer::Top, "sorvane-test", events);
    // The size is in device pixels: 460 at scale 2 gives the logical width of 230 checked next.
    surface.SetSize(460, 780, 2.0);
    EXPECT_EQ(surface.Scaling().LogicalWidth, 230);
    surface.SetMargins({100, 50});
    // A layer surface is first committed without a buffer and may be given one only after the
    // compositor has configured it, hence the wait.
    surface.Commit();
    ASSERT_TRUE(DispatchUntil([&surface] { return surface.IsConfigured(); }));

    ShmBufferSet buffers(connection_->Shm());
    buffers.Resize(460, 780);
    const ShmBufferSet::Ready first = buffers.Free();
    ASSERT_NE(first.Buffer, nullptr);
    // A new buffer lacks everything.
    ASSERT_EQ(first.Lacks->Count(), 1u);
    EXPECT_EQ((*first.Lacks)[0], (PixelRect{0, 0, 460, 780}));
    ShmBuffer* a = first.Buffer;
    a->Pixels().Fill(0xFF000000u);
    // Tells the set that this buffer is now up to date. From here on it collects the changes it
    // misses, which is what the last part of the test reads.
    buffers.Taken(*a);
    ChangedRects whole(1);
    whole.Add({0, 0, 460, 780});
    surface.Show(*a, whole);
    // Stays true until the compositor releases the buffer; drawing into it before then could show
    // on screen.
    EXPECT_TRUE(a->Busy());
    EXPECT_TRUE(surface.FramePending());

    // While the compositor holds the first, the next frame gets another.
    const PixelRect needle{10, 20, 30, 40};
    // Reported after the first buffer was taken, so that one misses it.
    buffers.Changed(needle);
    const ShmBufferSet::Ready second = buffers.Free();
    ASSERT_NE(second.Buffer, nullptr);
    ASSERT_NE(second.Buffer, a);
    ShmBuffer* b = second.Buffer;
    // The second buffer is new and holds no picture yet, so all of it is drawn and not just the
    // needle.
    b->Pixels().Fill(0xFF000000u);
    buffers.Taken(*b);
    ChangedRects damage(4);
    damage.Add(needle);
    // The next picture waits for the frame callback of the one before.
    ASSERT_TRUE(DispatchUntil([&framesDone] { return framesDone > 0; }));
    surface.Show(*b, damage);

    // Released once the compositor took the second; it then lacks both changes since it was shown.
    ASSERT_TRUE(DispatchUntil([a] { return !a->Busy(); }));
    const PixelRect figure{400, 740, 50, 30};
    buffers.Changed(figure);
    const ShmBufferSet::Ready again = buffers.Free();
    // The released buffer is used again instead of a third being made.
    ASSERT_EQ(again.Buffer, a);
    // The two places are far apart and are kept as separate rectangles, in the order they were
    // reported.
    ASSERT_EQ(again.Lacks->Count(), 2u);
    EXPECT_EQ((*again.Lacks)[0], needle);
    EXPECT_EQ((*again.Lacks)[1], figure);
    EXPECT_EQ(buffers.Count(), 2u);
}

TEST_F(Compositor, ABufferThatMissedMoreChangesThanItHasRoomForStillLacksEveryOne)
{
    int framesDone = 0;
    LayerSurface::Events events;
    events.FrameDone = [&framesDone] { ++framesDone; };
    LayerSurface surface(*connection_, OutputNamed("HEADLESS-1"), LayerSurface::Layer::Top, "sorvane-test", events);
    surface.SetSize(300, 200, 1.0);
    surface.Commit();
    ASSERT_TRUE(DispatchUntil([&surface] { return surface.IsConfigured(); }));

    ShmBufferSet buffers(connection_->Shm());
    buffers.SetOpaque(true);
    buffers.Resize(300, 200);
    ShmBuffer* first = buffers.Free().Buffer;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Opaque());
    first->Pixels().Fill(0xFF000000u);
    buffers.Taken(*first);
    ChangedRects whole(1);
    whole.Add({0, 0, 300, 200});
    surface.Show(*first, whole);

    // Two frames of thin needle rows while the compositor holds the first, more of them than a
    // buffer keeps apart.
    std::vector<PixelRect> changes;
    for (std::size_t i = 0; i < ShmBufferSet::LackRoom + 50; ++i)
        changes.push_back({static_cast<int>(i * 7 % 290), static_cast<int>(i % 199), 3, 1});
    for (const PixelRect& change : changes) buffers.Changed(change);
    ShmBuffer* second = buffers.Free().Buffer;
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    second->Pixels().Fill(0xFF000000u);
    buffers.Taken(*second);
    ASSERT_TRUE(DispatchUntil([&framesDone] { return framesDone > 0; }));
    surface.Show(*second, whole);

    // The first, once released, lacks every one of them, however they were put together.
    ASSERT_TRUE(DispatchUntil([first] { return !first->Busy(); }));
    const ShmBufferSet::Ready again = buffers.Free();
    ASSERT_EQ(again.Buffer, first);
    // There are 50 more changes than LackRoom, so the list is full and some of its rectangles must
    // cover several changes.
    EXPECT_EQ(again.Lacks->Count(), again.Lacks->Capacity());
    // Serves as a mask: 1 where the buffer says it lacks something, 0 elsewhere. Joined rectangles
    // may cover more than the changes did, which costs extra drawing, but a changed pixel left at
    // 0 would keep an old picture on screen.
    Picture lacked(300, 200);
    lacked.Fill(0u);
    for (const PixelRect& rect : *again.Lacks) lacked.Fill(1u, rect);
    for (const PixelRect& change : changes)
        for (int y = change.Top; y < change.Bottom(); ++y)
            for (int x = change.Left; x < change.Right(); ++x) ASSERT_EQ(lacked.Pixel(x, y), 1u) << x << "," << y;

    // Translucent from now on: buffers that keep their alpha, each lacking everything.
    buffers.SetOpaque(false);
    // The buffers drawn so far were opaque, so none of their content may count as up to date after
    // the switch.
    const ShmBufferSet::Ready translucent = buffers.Free();
    ASSERT_NE(translucent.Buffer, nullptr);
    EXPECT_FALSE(translucent.Buffer->Opaque());
    ASSERT_EQ(translucent.Lacks->Count(), 1u);
    EXPECT_EQ((*translucent.Lacks)[0], (PixelRect{0, 0, 300, 200}));
}

}  // namespace
