// What every run builds: the runtime's own options.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu/ads.h"
#include "platform/storage/datadir.h"
#include "scenes/runtime.h"
#include "temp_dir.h"

namespace tira {
namespace {

TEST(Runtime, TheDataFolderHoldsTheSaveFileEvenWithPreferencesInMemory) {
    testutil::TempDir elsewhere, dir;
    paths::SetDataDir(elsewhere.Path());
    RuntimeOptions o;
    o.memoryPrefs = true;
    o.dataDir = dir.Path();
    std::string err;
    auto rt = Runtime::Create(o, err);
    ASSERT_TRUE(rt) << err;
    Ads::Guardar();
    EXPECT_TRUE(std::filesystem::exists(dir.File("12122.yin")));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("12122.yin")));
}

}  // namespace
}  // namespace tira
