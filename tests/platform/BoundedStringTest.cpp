// The bounded copies into 256-byte fields: an exact fit is taken, one more
// character is refused and leaves the field empty.
#include "BoundedString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FitCase {
    size_t length;
    bool fits;
};

const FitCase kFitCases[] = {
    {0, true},
    {255, true},   // 255 characters and the NUL fill the field exactly
    {256, false},  // one past the exact fit
    {1000, false},
};

}  // namespace

TEST(BoundedString, CopyTakesAnExactFitAndRefusesOneMore)
{
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.length);
        char field[256];
        memset(field, 'x', sizeof field);  // a refusal must not leave old bytes
        const std::string text(c.length, 'a');
        EXPECT_EQ(CopyBounded(field, text.c_str()), c.fits);
        EXPECT_EQ(std::string(field), c.fits ? text : std::string());
    }
}

TEST(BoundedString, JoinTakesAnExactFitAndRefusesOneMore)
{
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.length);
        // Split the text over the three parts, the way a folder, a name and
        // an ending are joined into a path.
        const std::string text(c.length, 'a');
        const std::string a = text.substr(0, c.length / 2);
        const std::string b = text.substr(c.length / 2, c.length / 4);
        const std::string rest = text.substr(a.size() + b.size());
        char field[256];
        memset(field, 'x', sizeof field);
        EXPECT_EQ(JoinBounded(field, a.c_str(), b.c_str(), rest.c_str()), c.fits);
        EXPECT_EQ(std::string(field), c.fits ? text : std::string());
    }
}
