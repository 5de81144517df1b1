// The key-routing table on the headless backend: keys go to the active window, posted messages
// are dispatched by the driver.
#include "platform/headless/headless_driver.h"
#include "tests/platform/key_routing_table.h"
#include "tests/platform/lifecycle_table.h"

namespace {

class Headless final : public keyrouting::Backend {
  public:
    void Deliver(WWindow& window, const keyrouting::Key& key, bool up) override {
        // The driver finds the active window itself: the one the case made, or the modal box
        // that disabled it.
        const WWindow* active = headless::ActiveWindow();
        EXPECT_TRUE(active == &window || active == nullptr || !window.Enabled());
        headless::KeyOptions options;
        options.control = key.control;
        options.shift = key.shift;
        options.alt = key.alt;
        if (up) {
            headless::KeyUp(key.virtualKey, options);
        } else {
            headless::KeyDown(key.virtualKey, options);
        }
    }
    void Settle() override { headless::DispatchPending(); }
};

TEST(KeyRouting, Headless) {
    headless::Reset();
    Headless backend;
    keyrouting::RunTable(backend);
    EXPECT_TRUE(headless::TopLevelWindows().empty());
}

TEST(WindowLifecycle, Headless) {
    headless::Reset();
    Headless backend;
    lifecycle::RunTable(backend);
    EXPECT_TRUE(headless::TopLevelWindows().empty());
}

}  // namespace
