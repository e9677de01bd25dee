// The demonstration program's settings and the objects describing them.
#include "dlglab/demo/tssetlst.h"

#include <gtest/gtest.h>

#include "dlglab/dxdatobj.h"

namespace {

// Fills a settings record and a list of objects whose data pointers lead into that record. The
// list does not own the objects, so TearDown deletes them while both members still exist.
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_setup(&setup);
        setup_to_collection(&setup, &list);
    }
    void TearDown() override
    {
        // The deleted pointers stay in the list and its count does not change, so nothing may use
        // the items after this loop.
        for (int16_t i = 1; i <= list.get_count(); ++i)
            delete item(i);
    }
    ttyped_data_obj* item(int16_t position)
    {
        // at() gives an untyped pointer; the cast holds because setup_to_collection alone fills
        // this list.
        return static_cast<ttyped_data_obj*>(list.at(position));
    }

    setup_record setup;
    object_list list{10};
};

TEST_F(SetupTest, InitialValues)
{
    EXPECT_STREQ("filename.dat", setup.file_name);
    EXPECT_STREQ("Rectangle", setup.string_data);
    EXPECT_EQ(255u, setup.rect_color);
}

TEST_F(SetupTest, ThreeObjectsInOrder)
{
    struct Expected {
        const char* line;
        tdata_type type;
        uint16_t len;
        const char* pattern;
        // Compared by address: the object must point into the record itself, not at a copy, for an
        // edit to reach the settings.
        void* data;
    };
    const Expected expected[] = {
        {"Input File Name: filename.dat", tdata_file_name, 80, "*.DAT", setup.file_name},
        {"String Data: Rectangle", tdata_string, 40, "", setup.string_data},
        {"Rect Color: RGB(255,0,0)", tdata_rgb_color, 17, "", &setup.rect_color},
    };
    // Stops here on a wrong count, since the loop dereferences item(i) without a null check.
    ASSERT_EQ(3, list.get_count());
    for (int16_t i = 1; i <= 3; ++i) {
        const Expected& e = expected[i - 1];
        ttyped_data_obj* object = item(i);
        EXPECT_STREQ(e.line, object->get_display_str(80)) << "position " << i;
        EXPECT_EQ(e.type, object->type) << "position " << i;
        EXPECT_EQ(e.len, object->len) << "position " << i;
        EXPECT_STREQ(e.pattern, object->file_pattern) << "position " << i;
        EXPECT_EQ(e.data, object->data) << "position " << i;
        EXPECT_EQ(i, object->id);
    }
}

TEST(Setup, FullListReleasesWhatItRefuses)
{
    // Under the sanitizer build a refused object that is not released is
    // reported as a leak.
    setup_record setup;
    init_setup(&setup);
    // With one slot, the second and third objects are refused and the file entry alone remains,
    // which the test must delete.
    object_list list(1);
    setup_to_collection(&setup, &list);
    ASSERT_EQ(1, list.get_count());
    ttyped_data_obj* first = static_cast<ttyped_data_obj*>(list.at(1));
    EXPECT_STREQ("Input File Name: filename.dat", first->get_display_str(80));
    delete first;
}

}  // namespace
