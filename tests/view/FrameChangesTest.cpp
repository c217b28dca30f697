// When the view says a frame would change the picture: after a frame is drawn
// nothing has changed, and each thing a frame reads (a tile's state or phase,
// the waves, the pointer under the Spotlight, the keyboard outline, the
// display set-up, the tileset) makes the next frame needed, while what the
// frame does not read (the pointer without the Spotlight, updates of a board
// at rest) does not.
#include "ViewFixture.h"

#include <functional>
#include <mutex>
#include <string>

namespace {

using FrameChangesTest = ViewTest;

struct Change {
    const char* what;
    std::function<void(FrameChangesTest&)> before;  // set up, then a frame is drawn
    std::function<void(FrameChangesTest&)> change;
    bool redraws;
};

void OnBoard(const std::function<void()>& change)
{
    std::lock_guard board(boardLock);
    change();
}

}  // namespace

TEST_F(FrameChangesTest, OnlyWhatTheFrameReadsMakesANewFrameNeeded)
{
    const auto nothing = [](FrameChangesTest&) {};
    const auto spotlight = [](FrameChangesTest& t) {
        bSpotlight = true;
        t.view->InitDisplay(kWidth, kHeight);
    };
    const auto waves = [](FrameChangesTest&) { bWaves = true; };
    const auto turning = [](FrameChangesTest& t) { OnBoard([&] { t.game->Clicked(2, 1); }); };
    const auto outlined = [](FrameChangesTest& t) { t.view->KeyDown(B_RIGHT_ARROW); };
    const auto update = [](FrameChangesTest& t) { OnBoard([&] { t.game->UpdateState(0.01f); }); };
    const Change changes[] = {
        {"nothing", nothing, nothing, false},
        {"a click turns a tile", nothing, turning, true},
        {"an update moves the turning tile", turning, update, true},
        {"an update of a board at rest", nothing, update, false},
        {"a new board size", nothing, [](FrameChangesTest& t) { t.NewGame(6, 6); }, true},
        {"the pointer moves, no Spotlight", nothing,
         [](FrameChangesTest& t) { t.view->MouseMoved(30, 40, B_INSIDE_VIEW); }, false},
        {"the pointer moves under the Spotlight", spotlight,
         [](FrameChangesTest& t) { t.view->MouseMoved(30, 40, B_INSIDE_VIEW); }, true},
        {"the pointer leaves", spotlight, [](FrameChangesTest& t) { t.view->MouseMoved(30, 40, B_EXITED_VIEW); },
         false},
        {"an arrow key shows the outline", nothing, outlined, true},
        {"an arrow key moves it", outlined, outlined, true},
        {"the pointer hides it", outlined, [](FrameChangesTest& t) { t.view->MouseMoved(1, 1, B_INSIDE_VIEW); }, true},
        {"the display is set up", nothing, [](FrameChangesTest& t) { t.view->InitDisplay(kWidth, kHeight); }, true},
        {"the tileset is uploaded", nothing, [](FrameChangesTest& t) { t.LoadTileset("Plain"); }, true},
        {"Wavy Surface switched on", nothing, waves, true},
        {"a kick moves the field", waves,
         [](FrameChangesTest& t) {
             OnBoard([&] {
                 t.game->Perturb(2, 1, 1.5f);
                 t.game->UpdateState(0.01f);
             });
         },
         true},
        {"an update of a field at rest", waves, update, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        LayBoard(5, 4, TILE_DOWN);
        bSpotlight = false;
        bWaves = false;
        view->InitDisplay(kWidth, kHeight);
        view->MouseMoved(0, 0, B_INSIDE_VIEW);
        c.before(*this);
        view->RenderFrame();
        EXPECT_FALSE(view->FrameChanged()) << "just drawn";

        c.change(*this);
        EXPECT_EQ(view->FrameChanged(), c.redraws);

        view->RenderFrame();
        EXPECT_FALSE(view->FrameChanged()) << "drawn again";
    }
}
