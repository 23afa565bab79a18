// Telling a click from a long press by the stamps of press and release.
#include "Fakes.h"

TEST(Click, TimeStampIsTheMillisecondOfTheMinute)
{
    EXPECT_EQ(TimeStamp({13, 45, 0, 0}), 0);
    EXPECT_EQ(TimeStamp({13, 45, 12, 345}), 12345);
    // The largest stamp, 59 * 1000 + 999, still fits the 16 bits TimeStamp returns.
    EXPECT_EQ(TimeStamp({23, 59, 59, 999}), 59999);
}

TEST(Click, HeldUnderHalfASecondIsAClick)
{
    // IsClick adds a minute before taking the modulo, so a release stamp below the press stamp
    // still gives the held time: 59950 to 50 is -59900 + 60000 = 100.
    const struct {
        std::uint16_t down, up;
        bool click;
        const char* why;
    } cases[] = {
        {1000, 1120, true, "120 ms"},
        {1000, 1600, false, "600 ms"},
        {1000, 1499, true, "499 ms"},
        {1000, 1500, false, "exactly half a second"},
        {7000, 7000, true, "press and release in the same millisecond"},
        {59950, 50, true, "100 ms across the turn of the minute"},
        {59000, 500, false, "1.5 s across the turn of the minute"},
        {59999, 498, true, "499 ms across the turn of the minute"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsClick(c.down, c.up), c.click) << c.why;
}

TEST(Click, PressAndReleaseStampTheState)
{
    TGameFixture f;
    f.Clock.Set(59, 950);
    f.Game.RecordMouseDown();
    EXPECT_EQ(f.Game.State.MouseDownStamp, 59950);
    f.Clock.Set(0, 50);
    EXPECT_TRUE(f.Game.RecordMouseUp());
    EXPECT_EQ(f.Game.State.MouseUpStamp, 50);
    // RecordMouseUp leaves MouseDownStamp at 59950, so this release counts as held for 700 - 59950
    // + 60000 = 750 ms, past the limit of 500.
    f.Clock.Set(0, 700);
    EXPECT_FALSE(f.Game.RecordMouseUp()) << "a second release is judged against the same press";
}
