// A window that takes dropped files takes a single local file, and refuses
// every other drop.
#include "ToolkitTest.h"

#include "toolkit/Form.h"

#include <optional>

using namespace toolkit;

// DropData holds the local paths and the count of items dropped; a drop is taken only when the
// count is 1 and that item is a local file, so one path with a count of 2 is refused, as is a path
// known as a folder.
TEST(Drop, AWindowTakesOneLocalFileAndNothingElse)
{
    const struct {
        const char* what;
        DropData data;
        bool handled; // a window without a handler takes nothing
        bool taken;
    } cases[] = {
        {"a file", {{"/home/user/a.gs0"}, 1}, true, true},
        {"a file, no handler", {{"/home/user/a.gs0"}, 1}, false, false},
        {"two files", {{"/home/user/a.gs0", "/home/user/b.gs0"}, 2}, true, false},
        {"a file and a web address", {{"/home/user/a.gs0"}, 2}, true, false},
        {"a web address", {{}, 1}, true, false},
        {"text", {{}, 0}, true, false},
        {"a folder", {{"/home/user/saves"}, 1}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        null::Reset();
        // Registered each round before the application is made, so the drop of this path is seen
        // as a folder and not a file.
        null::AddFolder("/home/user/saves");
        int argc = 1;
        char name[] = "toolkit";
        char* argv[] = {name, nullptr};
        // Each round has its own application and form, so a handler set in one round is gone in
        // the next.
        TApplication app(argc, argv);
        TForm* form = nullptr;
        app.CreateForm(form);
        std::optional<std::string> dropped;
        if (c.handled)
            form->setOnDropFile([&dropped](const std::string& path) { dropped = path; });
        form->Show();
        EXPECT_EQ(null::Drop(*form, c.data), c.taken);
        EXPECT_EQ(dropped.has_value(), c.taken);
        if (c.taken) {
            EXPECT_EQ(*dropped, c.data.localFiles.front());
        }
    }
}
