// What Next makes of Linux's own kinds of names in Step 1: links, and
// characters that Windows would refuse or take as wildcards.
#include "../Driver.h"
#include "../WindowTest.h"

#include "ui/Unit1.h"

#include <unistd.h>

TEST_F(WindowTest, NextFollowsLinksAndTakesAQuestionMarkLiterally)
{
    WriteFile(path("gold.gs0"), {1, 2, 3});
    WriteFile(path("x?y"), {});
    ASSERT_EQ(::symlink(path("gold.gs0").c_str(), path("link.gs0").c_str()), 0);
    ASSERT_EQ(::symlink(path("missing").c_str(), path("dangling.gs0").c_str()), 0);
    startProgram();
    expectNextFollows({
        {path("link.gs0"), true},
        {path("x?y"), true}, // a name with a question mark, taken literally
        {path("*.gs0"), false}, // no wildcards
        {path("gold.gs?"), false},
        {path("dangling.gs0"), false},
    });
}
