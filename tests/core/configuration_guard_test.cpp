// Never write what nobody read: what keymap.bin held at the load decides whether the
// configuration the program holds may be written.
#include <gtest/gtest.h>

#include "core/model/configuration_guard.h"

namespace velmora {
namespace {

TEST(ConfigurationGuard, OnlyAWholeConfigurationMayBeWritten) {
  struct Case {
    StoredConfiguration loaded;
    WriteRefusal expected;
  } cases[] = {
      {StoredConfiguration::Whole, WriteRefusal::None},
      {StoredConfiguration::None, WriteRefusal::NothingRead},
      {StoredConfiguration::Partial, WriteRefusal::ShortFile},
      {StoredConfiguration::Damaged, WriteRefusal::DamagedFile},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckConfigurationWritable(c.loaded), c.expected) << static_cast<int>(c.loaded);
    EXPECT_EQ(MayWriteConfiguration(c.loaded), c.expected == WriteRefusal::None) << static_cast<int>(c.loaded);
  }
}

}  // namespace
}  // namespace velmora
