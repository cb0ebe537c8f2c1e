// Where a window goes when it is first shown: at its place, or centred on
// the screen by its outer size; kept inside the work area; by the frame its
// window manager gives it; in the screen's units at any scale.
#include "ToolkitTest.h"

using namespace toolkit;

namespace {

using PlacementTest = ToolkitTest;

// Place is the outer frame's top left in 96-dpi units; a designed place past the work area is
// pulled back by the outer size: client 400x300 at 900,700 on 1024x768 gives 1024-400 = 624 and
// 768-300 = 468, and with a 4,24,4,4 frame the outer 408x328 gives 616 and 440.
TEST_F(PlacementTest, AWindowIsCentredOrKeptInsideTheWorkAreaByItsOuterSize)
{
    const Rect screen(0, 0, 1024, 768);
    const Rect belowAPanel(0, 30, 1024, 738);
    const Margins noFrame;
    const Margins frame{4, 24, 4, 4};
    const struct {
        const char* what;
        Rect screen;
        Rect workArea;
        int dpi;
        Margins frame; // in device pixels
        FormPosition position;
        Point place;
        Size client;
        Point placed;       // at 96 dpi
        Point devicePlaced; // on the screen
    } cases[] = {
        {"inside", screen, screen, 96, noFrame, FormPosition::Designed, {100, 80}, {400, 300}, {100, 80}, {100, 80}},
        {"off the bottom right", screen, screen, 96, noFrame, FormPosition::Designed, {900, 700}, {400, 300},
         {624, 468}, {624, 468}},
        {"off the bottom right, framed", screen, screen, 96, frame, FormPosition::Designed, {900, 700}, {400, 300},
         {616, 440}, {616, 440}},
        {"off the top left", screen, screen, 96, noFrame, FormPosition::Designed, {-50, -20}, {400, 300}, {0, 0},
         {0, 0}},
        {"below a panel", screen, belowAPanel, 96, noFrame, FormPosition::Designed, {100, 0}, {400, 300}, {100, 30},
         {100, 30}},
        {"larger than the work area", screen, belowAPanel, 96, noFrame, FormPosition::Designed, {50, 50},
         {1200, 900}, {0, 30}, {0, 30}},
        {"on a small screen", Rect(0, 0, 640, 480), Rect(0, 0, 640, 480), 96, noFrame, FormPosition::Designed,
         {300, 250}, {400, 300}, {240, 180}, {240, 180}},
        {"centred", screen, screen, 96, noFrame, FormPosition::ScreenCenter, {0, 0}, {401, 301}, {311, 233},
         {311, 233}},
        {"centred, framed", screen, screen, 96, frame, FormPosition::ScreenCenter, {0, 0}, {401, 301}, {307, 219},
         {307, 219}},
        // The screen's middle, the work area below the panel aside.
        {"centred below a panel", screen, belowAPanel, 96, noFrame, FormPosition::ScreenCenter, {0, 0}, {400, 700},
         {312, 34}, {312, 34}},
        {"centred, larger than the screen", screen, screen, 96, noFrame, FormPosition::ScreenCenter, {0, 0},
         {1100, 800}, {0, 0}, {0, 0}},
        {"centred at scale 2", Rect(0, 0, 2048, 1536), Rect(0, 0, 2048, 1536), 192, frame,
         FormPosition::ScreenCenter, {0, 0}, {401, 301}, {309, 226}, {618, 452}},
        {"off the bottom right at scale 2", Rect(0, 0, 2048, 1536), Rect(0, 0, 2048, 1536), 192, noFrame,
         FormPosition::Designed, {900, 700}, {400, 300}, {624, 468}, {1248, 936}},
        {"off the bottom right at scale 1.5", Rect(0, 0, 1536, 1152), Rect(0, 0, 1536, 1152), 144, noFrame,
         FormPosition::Designed, {900, 700}, {400, 300}, {624, 468}, {936, 702}},
    };
    // Centring rounds down: 401x301 gives (1024-401)/2 = 311 and (768-301)/2 = 233; at 192 dpi the
    // screen is 1024x768 in these units and the frame halves to 2,12,2,2, so the outer 405x315
    // centres at 309,226, shown at 618,452 on the device.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshApplication();
        // Set before the form is made and shown, so the first showing places it by this screen,
        // work area, dpi and frame.
        null::SetScreen(c.screen, c.workArea, c.dpi);
        null::SetWindowFrame(c.frame);
        TForm* form = NewForm();
        form->setClientSize(c.client.width, c.client.height);
        form->setPlace(c.place.x, c.place.y);
        form->setPosition(c.position);
        form->Show();
        // Once the frame watch has seen the frame.
        null::Advance(50);
        EXPECT_EQ(form->Place(), c.placed);
        // The device place is the logical place times dpi/96: at 144 dpi, 624 x 1.5 = 936 and 468
        // x 1.5 = 702.
        EXPECT_EQ(null::DevicePlace(*form), c.devicePlaced);
        // Placement moves the window only; the client size it was given is kept.
        EXPECT_EQ(form->ClientSize(), c.client);
    }
}

TEST_F(PlacementTest, TheFirstWindowIsPlacedAgainByItsFrameOnceKnownAndTheNextOnesByItAtOnce)
{
    null::SetWindowFrame({4, 24, 4, 4});
    TForm* first = NewForm();
    TForm* second = NewForm();
    for (TForm* form : {first, second})
        form->setPlace(900, 700);
    first->Show();
    // With no frame known at its first showing, the window is kept inside by its client size
    // alone; once the frame is seen, 10 later, it is moved again by its outer size, and a later
    // window uses that frame at once.
    EXPECT_EQ(first->Place(), (Point{624, 468})) << "placed with no frame known";
    null::Advance(10);
    EXPECT_EQ(first->Place(), (Point{616, 440})) << "placed by its frame";
    second->Show();
    EXPECT_EQ(second->Place(), (Point{616, 440})) << "placed by the first window's frame";

    // Placed once: shown again, a window stays where it was put.
    first->Hide();
    // A second showing keeps the place it is given, 900,700, even past the work area and after the
    // frame watch has had time to run.
    first->setPlace(900, 700);
    first->Show();
    null::Advance(1000);
    EXPECT_EQ(first->Place(), (Point{900, 700}));
}

TEST_F(PlacementTest, AWindowIsPlacedAtOnceByTheFrameOfAWindowOfItsBorderFirst)
{
    // The second margins are the frame given to windows with a dialog border.
    null::SetWindowFrame({4, 24, 4, 4}, Margins{3, 20, 3, 3});
    TForm* main = NewForm();
    TForm* firstDialog = NewForm();
    TForm* secondDialog = NewForm();
    for (TForm* form : {main, firstDialog, secondDialog}) {
        if (form != main)
            form->setBorderStyle(BorderStyle::Dialog);
        form->setClientSize(400, 300);
        form->setPlace(900, 700);
    }
    main->Show();
    null::Advance(50);
    firstDialog->Show();
    EXPECT_EQ(firstDialog->Place(), (Point{616, 440})) << "by the main window's frame, the only one known";
    null::Advance(50);
    EXPECT_EQ(firstDialog->Place(), (Point{616, 440})) << "inside by its own frame too";
    secondDialog->Show();
    // By the dialog frame the outer size is 406x323, so 1024-406 = 618 and 768-323 = 445; the
    // first dialog's 616,440 from the main frame is already inside by that, so it is left there.
    EXPECT_EQ(secondDialog->Place(), (Point{618, 445})) << "by the first dialog's frame";
}

TEST_F(PlacementTest, AnOuterSizeIsMadeTheClientSizeLessTheFrame)
{
    const struct {
        Margins frame;
        Size client;
    } cases[] = {
        {{}, {300, 200}},
        {{4, 24, 4, 4}, {292, 172}},
    };
    for (const auto& c : cases) {
        FreshApplication();
        null::SetWindowFrame(c.frame);
        TForm* form = NewForm();
        form->setOuterSize(300, 200);
        form->Show();
        null::Advance(50);
        // 300x200 is the outer size: less 4+4 across and 24+4 down, the client is 292x172; with no
        // frame the two are the same.
        EXPECT_EQ(form->ClientSize(), c.client) << c.frame.top;
    }
}

TEST(Placement, CentredInTheAreaNeverAboveOrLeftOfItAndKeptInsideIt)
{
    const Rect area(10, 30, 1000, 700);
    const struct {
        Rect outer;
        Point centred;
        Point kept;
    } cases[] = {
        {{0, 0, 301, 201}, {359, 279}, {10, 30}},
        {{500, 400, 300, 200}, {360, 280}, {500, 400}},
        {{900, 600, 300, 200}, {360, 280}, {710, 530}},
        {{-100, -100, 300, 200}, {360, 280}, {10, 30}},
        {{900, 600, 1100, 800}, {10, 30}, {10, 30}},
        {{0, 0, 999, 701}, {10, 30}, {10, 30}},
    };
    for (const auto& c : cases) {
        // In area 10,30,1000,700, 301x201 centres at 10+(1000-301)/2 = 359 and 30+(700-201)/2 =
        // 279, rounding down; on an axis where the size is larger than the area, it takes the
        // area's left or top, as 999x701 does down only.
        EXPECT_EQ(CentredIn(c.outer.size(), area), c.centred) << c.outer.width << " x " << c.outer.height;
        // The far edge is pulled back to the area's: 900+300 is past 1010, giving 1010-300 = 710,
        // and 600+200 is past 730, giving 530; a place before the area, or a size too large, takes
        // the area's top left.
        EXPECT_EQ(KeptInside(c.outer, area), c.kept) << c.outer.x << ", " << c.outer.y;
    }
}

} // namespace
