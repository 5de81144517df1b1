// The one table of how a window goes, run against every backend that ctest can run, each
// answered as Windows answers it: Destroy inside the window's own DestroyEvent does nothing
// more (false); the window still exists while its DestroyEvent runs; a gone window is not
// enabled; the takedown after a modal run raises DestroyEvent; a deleted default or cancel
// button is no longer pressed by Enter or Esc; a close request posted before the window went
// reaches nothing; a key the system delivers to a window a modal box disabled goes to the box.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/virtual_keys.h"
#include "platform/w_window.h"
#include "res/resource_ids.h"
#include "tests/platform/key_routing_table.h"

namespace lifecycle {

// What the handlers heard, in order, separated by blanks.
struct Journal {
    std::string heard;
    WWindow* window = nullptr;
    std::function<void(Journal&)> onDestroy;
    std::function<void(Journal&)> onCreate;

    void Add(const std::string& what) { heard += (heard.empty() ? "" : " ") + what; }
    bool OnDestroy(WObject* /*source*/, WEventData* /*data*/) {
        Add("destroy");
        if (onDestroy) {
            onDestroy(*this);
        }
        return false;
    }
    bool OnCreate(WObject* /*source*/, WEventData* /*data*/) {
        Add("create");
        if (onCreate) {
            onCreate(*this);
        }
        return false;
    }
    bool OnClose(WObject* /*source*/, WEventData* /*data*/) {
        Add("close");
        return false;
    }
    bool OnClick(WObject* /*source*/, WEventData* /*data*/) {
        Add("click");
        return false;
    }
    void Bind(WWindow& w) {
        window = &w;
        w.Bind(WEventId::Destroy, WHandler<&Journal::OnDestroy>(this));
        w.Bind(WEventId::Create, WHandler<&Journal::OnCreate>(this));
        w.Bind(WEventId::Close, WHandler<&Journal::OnClose>(this));
    }
};

struct Case {
    const char* name;
    std::function<std::string(keyrouting::Backend&)> run;
    const char* heard;
};

inline std::string Yes(bool value) {
    return value ? "yes" : "no";
}

inline const Case cases[] = {
    {"Destroy inside its own DestroyEvent does nothing more",
     [](keyrouting::Backend&) {
         WModelessDialog form;
         Journal j;
         j.Bind(form);
         j.onDestroy = [](Journal& journal) {
             journal.Add("again " + Yes(journal.window->Destroy()));
         };
         EXPECT_TRUE(form.Create(nullptr, ID_Form1));
         j.Add("destroyed " + Yes(form.Destroy()));
         return j.heard;
     },
     "create destroy again no destroyed yes"},
    {"the window exists during its DestroyEvent, not after",
     [](keyrouting::Backend&) {
         WModelessDialog form;
         Journal j;
         j.Bind(form);
         j.onDestroy = [](Journal& journal) {
             journal.Add("exists " + Yes(journal.window->Exists()));
         };
         EXPECT_TRUE(form.Create(nullptr, ID_Form1));
         form.Destroy();
         j.Add("exists " + Yes(form.Exists()));
         return j.heard;
     },
     "create destroy exists yes exists no"},
    {"a gone window is not enabled",
     [](keyrouting::Backend&) {
         WModelessDialog form;
         Journal j;
         EXPECT_TRUE(form.Create(nullptr, ID_Form1));
         j.Add("enabled " + Yes(form.Enabled()));
         form.Destroy();
         j.Add("enabled " + Yes(form.Enabled()));
         return j.heard;
     },
     "enabled yes enabled no"},
    {"the takedown after a modal run raises DestroyEvent",
     [](keyrouting::Backend&) {
         WDialog box;
         Journal j;
         j.Bind(box);
         j.onCreate = [](Journal& journal) { static_cast<WDialog*>(journal.window)->EndDialog(7); };
         j.Add("made " + Yes(box.RunModal(nullptr, ID_About)));
         j.Add("result " + std::to_string(box.Result()) + " exists " + Yes(box.Exists()));
         return j.heard;
     },
     "create destroy made yes result 7 exists no"},
    {"a deleted default and cancel button is pressed no more",
     [](keyrouting::Backend& backend) {
         WDialog box;
         Journal j;
         EXPECT_TRUE(box.Create(nullptr, ID_About));
         {
             WCommandButton ok;
             EXPECT_TRUE(ok.Attach(box, ID_About_cb_OK));
             ok.Bind(WEventId::Click, WHandler<&Journal::OnClick>(&j));
             box.SetDefaultButton(&ok);
             box.SetCancelButton(&ok);
             backend.Deliver(box, keyrouting::Key{vk::Return}, false);
         }
         j.Add(std::string("default ") + (box.DefaultButton() == nullptr ? "none" : "left") +
               " cancel " + (box.CancelButton() == nullptr ? "none" : "left"));
         backend.Deliver(box, keyrouting::Key{vk::Return}, false);
         backend.Deliver(box, keyrouting::Key{vk::Escape}, false);
         box.Destroy();
         return j.heard;
     },
     "click default none cancel none"},
    {"a close request posted before the window went reaches nothing",
     [](keyrouting::Backend& backend) {
         Journal j;
         {
             WModelessDialog form;
             j.Bind(form);
             EXPECT_TRUE(form.Create(nullptr, ID_Form1));
             form.RequestClose();
             form.Destroy();
         }
         backend.Settle();
         return j.heard;
     },
     "create destroy"},
    {"a key for a window a modal box disabled goes to the box",
     [](keyrouting::Backend& backend) {
         WModelessDialog form;
         WDialog box;
         WCommandButton ok;
         Journal j;
         EXPECT_TRUE(form.Create(nullptr, ID_Form1));
         j.Bind(box);
         j.onCreate = [&](Journal& journal) {
             EXPECT_TRUE(ok.Attach(box, ID_About_cb_OK));
             ok.Bind(WEventId::Click, WHandler<&Journal::OnClick>(&journal));
             box.SetCancelButton(&ok);
             journal.Add("form enabled " + Yes(form.Enabled()));
             backend.Deliver(form, keyrouting::Key{vk::Escape}, false);
             box.EndDialog(0);
         };
         j.Add("made " + Yes(box.RunModal(&form, ID_About)));
         form.Destroy();
         return j.heard;
     },
     "create form enabled no click destroy made yes"},
};

inline void RunTable(keyrouting::Backend& backend) {
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(backend), c.heard) << c.name;
    }
}

}  // namespace lifecycle
