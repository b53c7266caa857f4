/*
 * Runs collidingBoxes over a table of box pairs, each box given by its centre now, its centre a
 * frame before and its size. Every pair is tried both ways round, because the answer must not
 * depend on which body comes first.
 */
#include "entities/collision.h"

#include <gtest/gtest.h>

using irr::core::vector3df;

namespace
{

struct Body {
    vector3df now, before;
    float width, height;
};

struct Case {
    const char *what;
    Body a, b;
    bool touch;
};

// A body that has not moved: both positions are equal, so only the boxes as they stand decide.
Body still(float x, float y, float w, float h, float z = 0)
{
    return {{x, y, z}, {x, y, z}, w, h};
}

// A position whose three coordinates all lie within this distance of zero counts as not set, and
// the pair never touches. One coordinate at 0.000002 is already enough to make it a real place.
const float e = 0.000001f;

const Case cases[] = {
    {"overlap", still(10, 10, 20, 20), still(15, 15, 20, 20), true},
    {"apart in x", still(10, 10, 10, 10), still(30, 10, 10, 10), false},
    {"apart in y", still(10, 10, 10, 10), still(10, 30, 10, 10), false},
    {"shared edge", still(5, 50, 10, 10), still(15, 50, 10, 10), true},
    {"shared corner", still(5, 5, 10, 10), still(15, 15, 10, 10), true},
    {"just apart", still(5, 5, 10, 10), still(15.01f, 5, 10, 10), false},
    {"z ignored", still(10, 10, 10, 10, 0), still(10, 10, 10, 10, 500), true},
    // A shot below a rock last frame and above it now passes through it.
    {"sweep", {{0, 300, 0}, {0, 200, 0}, 10, 40}, still(0, 250, 20, 20), true},
    {"no sweep without the old position", still(0, 300, 10, 40), still(0, 250, 20, 20), false},
    {"first now at zero", {{e, -e, e}, {5, 5, 0}, 50, 50}, still(5, 5, 50, 50), false},
    {"first before at zero", {{5, 5, 0}, {0, 0, 0}, 50, 50}, still(5, 5, 50, 50), false},
    {"second now at zero", still(5, 5, 50, 50), {{-e, e, -e}, {5, 5, 0}, 50, 50}, false},
    {"second before at zero", still(5, 5, 50, 50), {{5, 5, 0}, {0, 0, 0}, 50, 50}, false},
    {"ship at the origin", still(0, 0, 50, 50), still(0, 0, 60, 60), false},
    {"just off zero", still(0, 0.000002f, 50, 50), still(0, 10, 60, 60), true},
};

} // namespace

TEST(CollidingBoxes, Cases)
{
    for (const Case &c : cases) {
        EXPECT_EQ(collidingBoxes(c.a.now, c.a.before, c.a.width, c.a.height, c.b.now, c.b.before, c.b.width,
                                 c.b.height),
                  c.touch)
            << c.what;
        EXPECT_EQ(collidingBoxes(c.b.now, c.b.before, c.b.width, c.b.height, c.a.now, c.a.before, c.a.width,
                                 c.a.height),
                  c.touch)
            << c.what << ", swapped";
    }
}
