/*
 * Checks how WaylandSeatKeys loads a keymap from a file descriptor, turns key codes into symbols
 * and tells which modifiers are held. libxkbcommon compiles a US keymap to text; that text goes
 * through a memory file into LoadKeymap, and the modifier masks are worked out from the same text
 * so that their bits fit. One test follows a good keymap through modifier changes, the other
 * failed loads before and after a good one.
 */
#include "linux/wayland/WaylandSeatKeys.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <linux/input-event-codes.h>
#include <cstdlib>
#include <string>

namespace {

// A keymap as a compositor hands it over: its text in a file, with the NUL the text ends in.
int KeymapFile(const std::string& text)
{
    // The write leaves the file offset at the end, so a reader has to map the file or seek back.
    const int fd = ::memfd_create("keymap", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, text.c_str(), text.size() + 1), static_cast<ssize_t>(text.size() + 1));
    return fd;
}

std::string UsKeymapText()
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The library allocates this text with malloc and leaves it to the caller, hence the copy and
    // std::free.
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    std::string result(text);
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return result;
}

// The modifier masks of the keymap the compositor would send: the index of each named modifier.
std::uint32_t MaskOf(const std::string& keymapText, const char* name)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap =
        xkb_keymap_new_from_string(context, keymapText.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // A modifier's index is its bit: Shift at 0 gives mask 1, Control at 2 gives 4.
    const std::uint32_t mask = 1u << xkb_keymap_mod_get_index(keymap, name);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return mask;
}

TEST(SeatKeys, ReadsTheCompositorsKeymapAndTellsCtrlShiftAndSymbols)
{
    const std::string text = UsKeymapText();
    ASSERT_FALSE(text.empty());
    WaylandSeatKeys keys;
    ASSERT_TRUE(keys.LoadKeymap(KeymapFile(text), static_cast<std::uint32_t>(text.size() + 1))) << keys.Problem();
    EXPECT_EQ(keys.SymbolOf(KEY_A), static_cast<std::uint32_t>(XKB_KEY_a));
    EXPECT_EQ(keys.SymbolOf(KEY_ESC), static_cast<std::uint32_t>(XKB_KEY_Escape));
    EXPECT_FALSE(keys.Held().Ctrl);

    keys.UpdateModifiers(MaskOf(text, XKB_MOD_NAME_CTRL), 0, 0, 0);
    EXPECT_TRUE(keys.Held().Ctrl);
    EXPECT_FALSE(keys.Held().Shift);
    // Each update replaces the whole state: Shift's mask alone also lets Ctrl go, and the same key
    // now gives "A" instead of "a".
    keys.UpdateModifiers(MaskOf(text, XKB_MOD_NAME_SHIFT), 0, 0, 0);
    EXPECT_TRUE(keys.Held().Shift);
    EXPECT_FALSE(keys.Held().Ctrl);
    EXPECT_EQ(keys.SymbolOf(KEY_A), static_cast<std::uint32_t>(XKB_KEY_A));
    keys.Reset();
    EXPECT_FALSE(keys.Held().Shift);
}

TEST(SeatKeys, AKeymapThatCannotBeReadIsRefusedAndThePreviousOneKept)
{
    const std::string text = UsKeymapText();
    WaylandSeatKeys keys;
    // 13 is the twelve characters and the NUL, so the size is right and the text itself is what
    // gets refused.
    EXPECT_FALSE(keys.LoadKeymap(KeymapFile("not a keymap"), 13));
    EXPECT_FALSE(keys.Problem().empty());
    EXPECT_FALSE(keys.HasKeymap());
    EXPECT_EQ(keys.SymbolOf(KEY_A), 0u);

    ASSERT_TRUE(keys.LoadKeymap(KeymapFile(text), static_cast<std::uint32_t>(text.size() + 1)));
    // A size of zero and a bad descriptor both fail, yet the keymap loaded just before must go on
    // answering.
    EXPECT_FALSE(keys.LoadKeymap(KeymapFile(""), 0));
    EXPECT_FALSE(keys.LoadKeymap(-1, 100));
    EXPECT_TRUE(keys.HasKeymap());
    EXPECT_EQ(keys.SymbolOf(KEY_A), static_cast<std::uint32_t>(XKB_KEY_a));
}

}  // namespace
