// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "DataTestSupport.h"
#include "data/DataFolderWarning.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace {

// Opens a store at a path that runs through an ordinary file, so its folder cannot exist, and
// checks the whole warning text.
TEST(DataFolderWarning, NamesAFolderThatCannotBeUsedAndTheReason) {
    engine::Log::SetEnabled(false);
    datatest::TempFolder temp;
    { std::ofstream(temp / "file") << "x"; }
    // Nothing can be created below a regular file, so this fails even for root, which a permission
    // test would not.
    const auto below = engine::PrefStore::Open(temp / "file" / "data" / "prefs.db");
    const auto warning = brimlow::DataFolderWarning(*below);
    ASSERT_TRUE(warning.has_value());
    EXPECT_EQ(*warning, "the data folder " + (temp / "file" / "data").string() +
                            " cannot be used (Not a directory); progress will not be kept");

    // A store that keeps its file, or lives in memory on purpose, says nothing.
    EXPECT_FALSE(brimlow::DataFolderWarning(*engine::PrefStore::Open(temp / "ok" / "prefs.db")));
    EXPECT_FALSE(brimlow::DataFolderWarning(*engine::PrefStore::InMemory()));
    // The switch is shared by the whole process, so later tests need it back on.
    engine::Log::SetEnabled(true);
}

}  // namespace
