// What a card shows inside its body: the letterboxed monitor, the windows on it, the caption texts.
#include "core/card_face.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace kiv::core;

namespace {
const CardRect BODY{8, 8, 248, 134}; // card 1
}

TEST(CardFace, MonitorKeepsTheLayoutsAspectInsideThePictureRoom)
{
    // The room is 200 x 86 from (28, 13); what is left beside the monitor is split in two.
    struct Case {
        CanvasSize size;
        CardRect monitor;
    };
    const Case cases[] = {
        {{1920, 1080}, {51, 13, 203, 98}}, // 16:9, bars left and right
        {{3840, 2160}, {51, 13, 203, 98}}, // the size does not matter, the aspect does
        {{1920, 1200}, {59, 13, 195, 98}}, // 16:10 is narrower than 16:9
        {{1024, 768}, {70, 13, 184, 98}},  // 4:3
        {{1280, 1024}, {74, 13, 180, 98}}, // 5:4
        {{3840, 1080}, {28, 27, 227, 83}}, // 32:9 is wider than the room: bars above and below
        {{0, 1080}, {51, 13, 203, 98}},    // a size that cannot be drawn: the usual 16:9
    };
    for (const auto &c : cases)
        EXPECT_EQ(cardMonitorRect(BODY, c.size), c.monitor) << c.size.width << " x " << c.size.height;
}

TEST(CardFace, MonitorAndCaptionStayInsideTheBody)
{
    for (const CanvasSize size : {CanvasSize{1920, 1080}, CanvasSize{1080, 1920}, CanvasSize{10000, 1}}) {
        const CardRect m = cardMonitorRect(BODY, size);
        EXPECT_GE(m.x0, BODY.x0);
        EXPECT_LE(m.x1, BODY.x1);
        EXPECT_GE(m.y0, BODY.y0);
        EXPECT_LT(m.y1, BODY.y0 + card::CAPTION_TITLE_Y) << "the picture must not cover the caption";
    }
    EXPECT_LT(card::CAPTION_TITLE_Y + card::CAPTION_PIXEL_SIZE, card::CAPTION_DETAIL_Y + 1);
    EXPECT_LE(card::CAPTION_DETAIL_Y + card::CAPTION_PIXEL_SIZE + 2, card::CARD_H);
}

TEST(CardFace, WindowsAreFractionsOfTheDrawnMonitor)
{
    const CardRect monitor = cardMonitorRect(BODY, {1920, 1080}); // 153 x 86 from (51, 13)
    struct Case {
        WindowRatio window;
        CardRect rect;
    };
    const Case cases[] = {
        {WindowRatio::list(0, 0, 0.5, 0.5), {51, 13, 127, 56}},
        {WindowRatio::list(0, 0, 1, 1), {51, 13, 204, 99}}, // one beyond the monitor's last pixel
        {WindowRatio::list(-0.5, 0, 0.25, 1), {-25, 13, 89, 99}}, // not clipped; truncated toward zero
    };
    for (const auto &c : cases)
        EXPECT_EQ(cardWindowRect(monitor, c.window), c.rect);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(cardWindowRect(monitor, WindowRatio::list(0, nan, 1, 1)).has_value());
    EXPECT_EQ(cardWindowRect(monitor, WindowRatio::list(0, 0, 1e300, 1))->x1, 1000000000);
}

TEST(CardFace, CaptionTexts)
{
    EXPECT_EQ(cardTitle(57, std::string("cmv057")), "57  cmv057");
    EXPECT_EQ(cardTitle(3, std::nullopt), "3");
    EXPECT_EQ(cardTitle(3, std::string()), "3");
    EXPECT_EQ(canvasSizeText({3840, 2160}), "3840 \u00d7 2160");

    CustomLayout record;
    EXPECT_EQ(cardCanvasSize(record), (CanvasSize{1920, 1080}));
    record.layout = LayoutData{CanvasSize{1024, 768}, std::nullopt};
    EXPECT_EQ(cardCanvasSize(record), (CanvasSize{1024, 768}));
    record.layout = LayoutData{CanvasSize{1024, -1}, std::nullopt};
    EXPECT_EQ(cardCanvasSize(record), (CanvasSize{1920, 1080}));
}

TEST(CardFace, AspectAsMonitorsAreSold)
{
    struct Case {
        CanvasSize size;
        std::optional<std::string> aspect;
    };
    const Case cases[] = {
        {{1920, 1080}, "16:9"}, {{3840, 2160}, "16:9"}, {{1920, 1200}, "16:10"}, {{1024, 768}, "4:3"},
        {{1280, 1024}, "5:4"},  {{2560, 1080}, "21:9"}, {{3440, 1440}, "21:9"},  {{1080, 1920}, "9:16"},
        {{3840, 1080}, "32:9"}, {{1000, 1000}, "1:1"},  {{1366, 768}, std::nullopt}, {{0, 1080}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(aspectText(c.size), c.aspect) << c.size.width << " x " << c.size.height;
}
