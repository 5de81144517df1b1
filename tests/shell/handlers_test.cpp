// The main window's handlers: what each answers, the order in which bound handlers run, the
// keys reaching the game, and the teardown of exactly the runtime bindings.
#include "engine/virtual_keys.h"
#include "res/resource_ids.h"
#include "tests/shell/shell_support.h"

namespace {

using HandlersTest = MainWindowTest;

// Each handler is called directly rather than through a raise, and the cases share one window in
// order: HandleKeyUp only finds keyLeft back at 0 after HandleKeyDown set it to 1, TurnTick needs
// the timer OnEasy started, and OnClose comes last because it destroys the window.
TEST_F(HandlersTest, EachHandlerAnswersAsTheWindowNeeds) {
    WKeyEventData key;
    key.virtualKey = vk::A;
    WPaintEventData paint;
    WEventData plain;
    struct Case {
        const char* name;
        std::function<bool()> call;
        bool answer;
        // Checked after the call, on the state the handler left behind.
        std::function<bool()> effect;
    };
    const Case cases[] = {
        {"HandleKeyDown", [&] { return window->HandleKeyDown(window, &key); }, false,
         [&] { return window->game.state.keyLeft == 1; }},
        {"HandleKeyUp", [&] { return window->HandleKeyUp(window, &key); }, false,
         [&] { return window->game.state.keyLeft == 0; }},
        {"OnPaint", [&] { return window->OnPaint(window, &paint); }, false,
         [&] { return headless::Describe(*window).blits > 0; }},
        {"OnEasy", [&] { return window->OnEasy(window->easyItem, &plain); }, false,
         [&] { return window->stepTimer->Running() && window->game.state.level == 1; }},
        {"TurnTick", [&] { return window->TurnTick(window->stepTimer, &plain); }, false,
         [&] { return window->stepTimer->Running(); }},
        {"OnHard", [&] { return window->OnHard(window->hardItem, &plain); }, false,
         [&] { return window->stepTimer->Running() && window->game.state.level == 41; }},
        {"OnExit", [&] { return window->OnExit(window->exitItem, &plain); }, false,
         [&] { return headless::QueuedMessages() == 1 && window->Exists(); }},
        {"OnClose", [&] { return window->OnClose(window, &plain); }, true,
         [&] { return !window->Exists() && headless::QuitPending(); }},
    };
    // The answer shows whether a handler bound before it still runs: only OnClose answers true,
    // while OnExit answers false and just queues one message, leaving the window standing.
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.answer) << c.name;
        EXPECT_TRUE(c.effect()) << c.name;
    }
}

// Counts its calls and answers as told, so a test can either stop a raise or let it pass through.
struct Probe {
    int calls = 0;
    bool answer = false;
    bool Handle(WObject* /*source*/, WEventData* /*data*/) {
        ++calls;
        return answer;
    }
};

// Handlers bound at runtime run before the window's own. A true answer keeps HandleKeyDown from
// running, and a false one lets the key through.
TEST_F(HandlersTest, AHandlerBoundLaterRunsFirstAndATrueAnswerStopsTheWindowsOwn) {
    Probe blocker{0, true};
    const WEventHandler handler = WHandler<&Probe::Handle>(&blocker);
    ASSERT_TRUE(window->Bind(WEventId::KeyDown, handler));
    ASSERT_TRUE(headless::KeyDown(vk::A));
    EXPECT_EQ(blocker.calls, 1);
    EXPECT_EQ(window->game.state.keyLeft, 0);  // HandleKeyDown never ran
    blocker.answer = false;
    ASSERT_TRUE(headless::KeyDown(vk::A));
    EXPECT_EQ(blocker.calls, 2);
    EXPECT_EQ(window->game.state.keyLeft, 1);
    // Unbound by the same handler value, since Unbind removes the newest matching binding.
    window->Unbind(WEventId::KeyDown, handler);

    // A probe bound to a menu item runs before the command; answering true cancels it.
    Probe menuProbe{0, true};
    // Bound after the window's own Click binding on this item, so it runs first and its answer
    // decides whether OnEasy runs.
    window->easyItem->Bind(WEventId::Click, WHandler<&Probe::Handle>(&menuProbe));
    EXPECT_TRUE(headless::ClickMenuItem(ID_Easy));
    EXPECT_EQ(menuProbe.calls, 1);
    // Stays stopped because OnEasy never ran after the probe answered true.
    EXPECT_FALSE(window->stepTimer->Running());
    menuProbe.answer = false;
    // The accelerator raises the same item's Click as the menu click, so the probe is called a
    // second time and, answering false now, lets OnEasy start the timer.
    EXPECT_TRUE(headless::PressAccelerator(vk::E));
    EXPECT_EQ(menuProbe.calls, 2);
    EXPECT_TRUE(window->stepTimer->Running());
}

// Each case presses and releases one key. The held sum must be exactly 1 when a flag is expected
// and 0 otherwise, and 0 again after the release.
TEST_F(HandlersTest, KeysReachTheGameAsHeldFlags) {
    struct Case {
        uint32_t key;
        headless::KeyOptions options;
        // A pointer to the GameState member that the key should set.
        uint8_t GameState::*flag;  // null: no flag changes
    };
    headless::KeyOptions ctrl;
    ctrl.control = true;
    headless::KeyOptions repeat;
    repeat.autoRepeat = true;
    const Case cases[] = {
        {vk::A, {}, &GameState::keyLeft},
        {vk::Numpad4, {}, &GameState::keyLeft},
        {vk::D, {}, &GameState::keyRight},
        {vk::S, repeat, &GameState::keyRight},
        {vk::Z, {}, &GameState::keyDown},
        {vk::Numpad2, {}, &GameState::keyDown},
        {vk::A, ctrl, &GameState::keyLeft},  // Ctrl+A is no accelerator: the key goes on
        {vk::Left, {}, nullptr},             // the arrow keys are not the game's
    };
    for (const Case& c : cases) {
        GameState& s = window->game.state;
        // KeyDown succeeds even for keys the game ignores, so only the flags tell whether the key
        // reached the game.
        ASSERT_TRUE(headless::KeyDown(c.key, c.options));
        const int held = s.keyLeft + s.keyRight + s.keyDown;
        if (c.flag != nullptr) {
            EXPECT_EQ(s.*(c.flag), 1) << c.key;
            EXPECT_EQ(held, 1) << c.key;
        } else {
            EXPECT_EQ(held, 0) << c.key;
        }
        ASSERT_TRUE(headless::KeyUp(c.key));
        EXPECT_EQ(s.keyLeft + s.keyRight + s.keyDown, 0) << c.key;
    }
}

TEST_F(HandlersTest, DestructionRemovesTheRuntimeBindingsAndThePartsButNotTheObject) {
    // Started first so that a running step timer exists when the window is destroyed.
    ASSERT_TRUE(headless::ClickMenuItem(ID_Easy));
    ASSERT_TRUE(window->Destroy());
    EXPECT_FALSE(window->Exists());
    EXPECT_EQ(mainWindow, window);  // the object outlives its window
    for (WEventId event : {WEventId::KeyDown, WEventId::KeyUp, WEventId::Paint}) {
        EXPECT_FALSE(window->HasHandler(event)) << static_cast<int>(event);
    }
    // These three stay bound to the object after destruction, unlike the runtime bindings above.
    for (WEventId event : {WEventId::Create, WEventId::Close, WEventId::Destroy}) {
        EXPECT_TRUE(window->HasHandler(event)) << static_cast<int>(event);
    }
    EXPECT_EQ(window->canvas, nullptr);
    EXPECT_EQ(window->view.Canvas(), nullptr);
    EXPECT_EQ(window->menuBar, nullptr);
    EXPECT_EQ(window->MenuBar(), nullptr);
    EXPECT_EQ(window->gamePopup, nullptr);
    EXPECT_EQ(window->helpPopup, nullptr);
    EXPECT_EQ(window->easyItem, nullptr);
    EXPECT_EQ(window->aboutBox, nullptr);
    EXPECT_EQ(window->stepTimer, nullptr);
    // With no running timers, a tick reaches no handler and Tick returns 0.
    EXPECT_EQ(headless::RunningTimers(), 0);
    EXPECT_EQ(headless::Tick(), 0);
    EXPECT_FALSE(headless::Paint(window));
    // A window that no longer exists cannot be destroyed again.
    EXPECT_FALSE(window->Destroy());  // only once
}

}  // namespace
