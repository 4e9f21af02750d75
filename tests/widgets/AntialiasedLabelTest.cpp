/*
 * Checks how a label's Antialiased flag and the style strategy of its font relate, since the two
 * can disagree. The tests make labels with and without forced antialiasing, then write the flag or
 * replace the font and read both back. Writing true puts PreferAntialias into the font, writing
 * false changes the flag alone, and a font set from outside drops the strategy while the flag
 * stays true.
 */
#include <QEvent>
#include <QFont>
#include <QWidget>
#include <gtest/gtest.h>

#include "desktop/qt/about/AntialiasedLabel.h"

namespace {

// The strategy is a set of bits, so one bit is masked; a test for equality would miss fonts that
// carry other strategy flags too.
bool ForcesAntialias(const QFont& f) { return (f.styleStrategy() & QFont::PreferAntialias) != 0; }

// Counts font changes the label goes through.
class FontChangeCounter : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange) ++Count;
        // False lets the event go on to the label, so counting does not alter how it takes the new
        // font.
        return false;
    }
};

TEST(AALabel, MadeInCodeIsAntialiasedAndOpaque)
{
    QWidget window;
    AntialiasedLabel label(&window);
    EXPECT_TRUE(label.Antialiased());
    EXPECT_TRUE(label.property("Antialiased").toBool());
    EXPECT_TRUE(ForcesAntialias(label.font()));
    EXPECT_TRUE(label.autoFillBackground());
    EXPECT_FALSE(label.Transparent());
    label.SetTransparent(true);
    EXPECT_FALSE(label.autoFillBackground());

    AntialiasedLabel orphan;
    EXPECT_TRUE(orphan.Antialiased());
    EXPECT_TRUE(ForcesAntialias(orphan.font()));
}

TEST(AALabel, FollowsTheParentFontAtConstruction)
{
    QWidget window;
    QFont big(QStringLiteral("DejaVu Serif"));
    big.setPixelSize(31);
    // Set before the label exists, so size and family are there for its constructor to pick up.
    window.setFont(big);
    AntialiasedLabel label(&window);
    EXPECT_EQ(label.font().pixelSize(), 31);
    EXPECT_EQ(label.font().family(), big.family());
}

TEST(AALabel, LoadedByAWindowKeepsTheFontsOwnQuality)
{
    QWidget window;
    AntialiasedLabel label(&window, false);
    EXPECT_FALSE(label.Antialiased());
    EXPECT_FALSE(label.property("Antialiased").toBool());
    EXPECT_FALSE(ForcesAntialias(label.font()));
    EXPECT_EQ(label.font().styleStrategy(), window.font().styleStrategy());
}

TEST(AALabel, WritingFalseLeavesTheForcedQualityInPlace)
{
    AntialiasedLabel label;
    ASSERT_TRUE(ForcesAntialias(label.font()));
    label.setProperty("Antialiased", false);
    EXPECT_FALSE(label.Antialiased());
    EXPECT_TRUE(ForcesAntialias(label.font()));
}

TEST(AALabel, FontChangeDropsTheForcingUntilTheNextWrite)
{
    AntialiasedLabel label;
    QFont other(QStringLiteral("DejaVu Sans"));
    other.setPixelSize(25);
    label.setFont(other);
    EXPECT_TRUE(label.Antialiased());
    EXPECT_FALSE(ForcesAntialias(label.font()));

    label.SetAntialiased(true);
    EXPECT_TRUE(ForcesAntialias(label.font()));
    EXPECT_EQ(label.font().pixelSize(), 25);
    EXPECT_EQ(label.font().family(), other.family());
}

TEST(AALabel, EveryWriteMakesTheFontAnew)
{
    struct {
        // The four pairs include writes that leave the flag as it was; these must still give one
        // font change.
        bool Start, Write;
    } writes[] = {{true, true}, {false, false}, {true, false}, {false, true}};
    for (const auto& w : writes) {
        SCOPED_TRACE(testing::Message() << w.Start << "->" << w.Write);
        QWidget window;
        AntialiasedLabel label(&window, w.Start);
        FontChangeCounter counter;
        // Installed after construction, so fonts set by the constructor are not counted.
        label.installEventFilter(&counter);
        label.SetAntialiased(w.Write);
        EXPECT_EQ(counter.Count, 1);
        EXPECT_EQ(label.Antialiased(), w.Write);
    }
}

}  // namespace
