#pragma once
// Addresses on the maker's web site. The site word is kept only in scrambled form, so that it
// cannot be found by searching the program's text; it is recovered afresh whenever needed.
#include <cstdint>
#include <string>
#include <string_view>

// Added to each 8-bit code: one offset at odd positions (counted from 1), the other at even ones.
inline constexpr std::uint8_t SiteOddOffset = 0x9D;
inline constexpr std::uint8_t SiteEvenOffset = 0x51;

inline constexpr std::string_view ScrambledSiteWord = "\xD9\x14\xCF\x1A\xD2\x21\xC4";
inline constexpr std::string_view SiteScheme = "http://";
inline constexpr std::string_view SiteHostPrefix = "www.";
inline constexpr std::string_view SiteSuffix = ".com";

// Page paths: empty or starting with '/'.
inline constexpr std::string_view WebsitePage = "";
inline constexpr std::string_view TermsPage = "/terms.htm";
inline constexpr std::string_view ContactPage = "/contact.htm";
inline constexpr std::string_view HelpPage = "/sorvane.htm";

// Shifts every code by its position's offset, keeping the low 8 bits; the result is as long as
// the input.
std::string UnscrambleWord(std::string_view word);

// The plain site word, unscrambled on every call and never kept.
std::string SiteWord();

// scheme + host prefix + site word + suffix + page path.
std::string SiteAddress(std::string_view pagePath);
