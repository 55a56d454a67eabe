// Reference counting of shared objects: the last release deletes, and only the last.
#include "foundation/memory/ZCRefManager.h"

#include <gtest/gtest.h>

namespace
{

// An object that adds to an outside counter when destroyed lets the tests see when the last
// reference goes, both through the member functions and through the pointer helpers.
class Counted : public ZCRefManager
{
public:
    explicit Counted(int* deletions) : m_deletions(deletions) {}
    ~Counted() override { ++*m_deletions; }

private:
    int* m_deletions;
};

TEST(RefManager, LastReleaseDeletesThroughTheVirtualDestructor)
{
    int deletions = 0;
    ZCRefManager* object = new Counted(&deletions);
    EXPECT_EQ(1, object->RefCount());
    EXPECT_EQ(object, object->AddRef());
    EXPECT_EQ(2, object->RefCount());
    EXPECT_EQ(1, object->Release());
    EXPECT_EQ(0, deletions);
    // Once this returns 0 the object is gone, so the test reads only the counter on its own stack.
    EXPECT_EQ(0, object->Release());
    EXPECT_EQ(1, deletions);
}

TEST(RefManager, HelpersKeepTheTypeAndClearThePointer)
{
    int deletions = 0;
    Counted* object = new Counted(&deletions);
    Counted* second = ZUAddRef(object);
    EXPECT_EQ(object, second);
    // Clears just the pointer passed in; "object" still holds its own reference.
    ZUReleaseRef(second);
    EXPECT_EQ(nullptr, second);
    EXPECT_EQ(0, deletions);
    ZUReleaseRef(object);
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(1, deletions);

    Counted* none = nullptr;
    EXPECT_EQ(nullptr, ZUAddRef(none));
    ZUReleaseRef(none);
}

} // namespace
