/*
 * Checks that a stored, scrambled site word turns back into readable text and that page addresses
 * are built on it. The expected word comes from character codes, apart from the code under test,
 * and both the unscrambled word and the finished addresses are compared with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SiteAddress.h"

namespace {

// The site word, spelled by its character codes.
std::string ExpectedSiteWord()
{
    const int codes[] = {118, 101, 108, 107, 111, 114, 97};
    std::string word;
    for (const int c : codes) word.push_back(static_cast<char>(c));
    return word;
}

}  // namespace

TEST(UnscrambleWord, EmptyGivesEmpty) { EXPECT_EQ(UnscrambleWord(""), ""); }

TEST(UnscrambleWord, KeepsTheLengthIncludingZeroBytes)
{
    for (const std::string& input : {std::string("a"), std::string("ab"), std::string(5, '\0'), std::string(300, 'z')})
        EXPECT_EQ(UnscrambleWord(input).size(), input.size());
}

TEST(UnscrambleWord, ShiftsOddAndEvenPositionsApartAndWrapsWithinEightBits)
{
    // Position 1 and 3 are odd, 2 and 4 even; 0xFF plus any offset above zero wraps.
    const std::string input("\x00\x00\xFF\xFF", 4);
    const std::string out = UnscrambleWord(input);
    // Stops the test on a wrong length, since the reads by index below would run past the end.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(out[0]), SiteOddOffset);
    EXPECT_EQ(static_cast<unsigned char>(out[1]), SiteEvenOffset);
    // 0xFF plus an offset n is 255 + n, which kept to eight bits is n - 1.
    EXPECT_EQ(static_cast<unsigned char>(out[2]), static_cast<unsigned char>(SiteOddOffset - 1));
    EXPECT_EQ(static_cast<unsigned char>(out[3]), static_cast<unsigned char>(SiteEvenOffset - 1));
    EXPECT_NE(SiteOddOffset, SiteEvenOffset);
}

TEST(SiteWord, TheStoredFormUnscramblesToTheSiteWord)
{
    EXPECT_EQ(UnscrambleWord(ScrambledSiteWord), ExpectedSiteWord());
    EXPECT_EQ(SiteWord(), ExpectedSiteWord());
    // The stored text must not hold the word in plain form.
    EXPECT_EQ(ScrambledSiteWord.find(ExpectedSiteWord()), std::string_view::npos);
}

TEST(SiteAddress, JoinsSchemeHostAndPagePath)
{
    const std::string host = "http://www." + ExpectedSiteWord() + ".com";
    const std::pair<std::string_view, std::string> cases[] = {{WebsitePage, host}, {TermsPage, host + "/terms.htm"},
        {ContactPage, host + "/contact.htm"}, {HelpPage, host + "/sorvane.htm"}};
    // WebsitePage adds nothing after the host.
    for (const auto& [page, address] : cases) EXPECT_EQ(SiteAddress(page), address);
}
