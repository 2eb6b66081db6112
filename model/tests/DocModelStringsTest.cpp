// The library registers the texts it reads by id when it loads: this program
// registers none of them itself.
#include <gtest/gtest.h>

#include "DocModelStrings.h"
#include "StringTable.h"

TEST(DocModelStrings, RegisteredWhenTheLibraryLoads)
{
    EXPECT_EQ(BvnLoadString(kIdsSubmit), "submit");
    EXPECT_EQ(BvnLoadString(4631), "submit");
    EXPECT_EQ(BvnLoadString(4632), "reset");
    EXPECT_EQ(BvnLoadString(4647), "More Info");
}
