/*
 * Builds trace events through chained field calls and checks that each becomes one finished JSON
 * line, collected by a recorder that is the sink only while it is in scope.
 */
#include "level/trace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tira {
namespace {

TEST(Trace, WritesOneJsonObjectPerEventOnlyWhileASinkIsSet) {
    { trace::Event("nobody_listens").Int("x", 1); }  // no sink: nothing, and no crash
    std::vector<std::string> lines;
    {
        trace::Recorder rec;
        const int cantidad[] = {1, 0, 2};
        trace::Event("launch")
            .Int("bird", 3)
            .Num("vx", 21.5)
            .Num("bad", std::nan(""))
            .Bool("ok", true)
            .Str("name", "a\"b\\c\n")
            .Ints("cantidad", cantidad);
        // Copied out because the recorder and its lines end with this block.
        lines = rec.lines;
        EXPECT_TRUE(rec.Has("launch"));
        EXPECT_FALSE(rec.Has("launc"));
    }
    ASSERT_EQ(lines.size(), 1u);
    // JSON has no NaN, so that number becomes null, and the quote, backslash and newline in the
    // name come out escaped.
    EXPECT_EQ(lines[0],
              "{\"t\":0,\"ev\":\"launch\",\"bird\":3,\"vx\":21.5,\"bad\":null,\"ok\":true,"
              "\"name\":\"a\\\"b\\\\c\\n\",\"cantidad\":[1,0,2]}");
    EXPECT_FALSE(trace::On());  // the recorder put the empty sink back
    EXPECT_EQ(trace::Field(lines[0], "vx"), 21.5);
    EXPECT_EQ(trace::Field(lines[0], "missing", -7), -7);
}

}  // namespace
}  // namespace tira
