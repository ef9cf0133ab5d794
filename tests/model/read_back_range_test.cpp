// The writers' look at what a reader builds of a point: read at six decimals, less the origin
// offset the file is opened under, then stored and seen within the range. A file is opened in the
// session it was written in, under the document's offset, and after New, under none.
#include <cmath>

#include <gtest/gtest.h>

#include "model/model_range.h"
#include "model/read_back_range.h"

TEST(ReadBackRange, PointsAreJudgedUnderTheSessionsOffsetAndUnderNone) {
    const double above = std::nextafter(kModelRange, 2 * kModelRange);
    struct Case {
        double written, offset;
        RangeFault fault;
    };
    const Case cases[] = {
        {1.0, 0, RangeFault::kNone},
        {kModelRange, 0, RangeFault::kNone},
        {-kModelRange, -1e299, RangeFault::kNone},
        {above, 0, RangeFault::kPoint},
        // Seen where it was written, but stored past the range once the offset is taken off.
        {9e299, -2e299, RangeFault::kPoint},
        {-9e299, 2e299, RangeFault::kPoint},
        // Stored within the range under the offset, but read after New it lies past it.
        {above, 1e299, RangeFault::kPoint},
        // Six decimals leave a small number within the range whatever the offset.
        {0.0000005, -kModelRange, RangeFault::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.written << " under " << c.offset);
        for (int axis = 0; axis < 3; ++axis) {
            double written[3] = {0, 0, 0}, offset[3] = {0, 0, 0};
            written[axis] = c.written;
            offset[axis] = c.offset;
            ReadBackRange check(offset);
            check.Point(written);
            EXPECT_EQ(check.Fault(), c.fault) << "axis " << axis;
        }
    }
}
