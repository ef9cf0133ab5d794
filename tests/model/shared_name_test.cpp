// Shared names: equal values share one copy, and a name reads back as the string it was given.
#include <gtest/gtest.h>

#include "model/cad_text.h"
#include "model/shared_name.h"

namespace {

TEST(SharedName, EqualNamesShareOneCopy) {
    const SharedName a("stdtext"), b(wxString("std") + "text"), other("romans");
    EXPECT_EQ(&a.Get(), &b.Get()) << "one copy for equal names";
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == other);
    EXPECT_EQ(a.Get(), "stdtext");
    EXPECT_EQ(other.Get(), "romans");
    // The empty name, given or default, reads as an empty string.
    EXPECT_TRUE(SharedName() == SharedName(""));
    EXPECT_TRUE(SharedName().Get().empty());

    // A name let go by its last holder is held anew when it comes back.
    {
        const SharedName once(wxString("only here"));
        EXPECT_EQ(once.Get(), "only here");
    }
    const SharedName again("only here");
    EXPECT_EQ(again.Get(), "only here");

    // Texts of one style share its name; a text given another style keeps its own.
    CadText t1, t2;
    t1.SetStyle("stdtext");
    t2.SetStyle(wxString("stdtext"));
    EXPECT_EQ(&t1.GetStyle(), &t2.GetStyle());
    t2.SetStyle("romans");
    EXPECT_EQ(t1.GetStyle(), "stdtext");
    EXPECT_EQ(t2.GetStyle(), "romans");
}

}  // namespace
