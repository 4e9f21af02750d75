/*
 * Recovers the site word by adding alternating offsets to its bytes, then joins it with the fixed
 * parts and the given page path.
 */
#include "app/SiteAddress.h"

std::string UnscrambleWord(std::string_view word)
{
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Index 0 is position 1, an odd position.
        const unsigned offset = (i % 2 == 0) ? SiteOddOffset : SiteEvenOffset;
        // Read as unsigned char so that codes above 0x7F stay positive where char is signed.
        const unsigned code = static_cast<unsigned char>(word[i]);
        out.push_back(static_cast<char>(static_cast<unsigned char>((code + offset) & 0xFFu)));
    }
    return out;
}

std::string SiteWord() { return UnscrambleWord(ScrambledSiteWord); }

std::string SiteAddress(std::string_view pagePath)
{
    std::string address(SiteScheme);
    address += SiteHostPrefix;
    address += SiteWord();
    address += SiteSuffix;
    address += pagePath;
    return address;
}
